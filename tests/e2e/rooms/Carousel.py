"""Case 2's bookshop: from the Row's bookseller's barrow into his bookstore and through its
curtained arch into the back room, where the wanted
books all run on the top shelf (the decoys on the others); a click on one spot of that shelf
every quarter of a second picks each as it passes, until the room's event has stopped the
shelves (every wanted book found). WINPUZZLE's event once the slowest halts (their speed falls
by 10 px/s each second), Continue back to the bookstore, and the saved room stopped with no book
left.
Side by side, in a fresh home: into the room, Solve, Yes: the shelves halt and the puzzle
completes."""
import os
import struct

from gamerun import (MENU_READY, PLAYER, PROFILES_LOAD_FAILED, click, event_line, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, leave_with_save, read_records, read_screenshot,
                     room_shown, run_game, save_path)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, REST, ROOM_AT, SAVE_VERSION, Room, beside_a_fresh_home,
                     gaslight_start)

ROOM = "Bookshop"
STORE = "Bookstore"
# The Row's bookseller's barrow (gaslight_row.py's SPOTS), in screen pixels.
BARROW = (ROOM_AT[0] + 272, ROOM_AT[1] + 699)
# The bookstore's curtained arch to the back room (bookstore.py's SPOTS).
BACK_ROOM = (ROOM_AT[0] + 730, ROOM_AT[1] + 330)
# A spot in the middle of the top shelf, at the books' half height (room.ini SHELF1, the
# books standing on its belt).
TOP_SHELF = (ROOM_AT[0] + 420, ROOM_AT[1] + 188)
SOLVE = (933, 734)
SOLVE_YES = (417, 442)
CONTINUE = (602, 734)
# The top shelf's loop is 731 px long and runs at 80 px/s: every book passes the spot within
# about 9 s of game time, each taking 0.6 s to cross it; the clicks, at least 0.24 s of game
# time apart however slowly the game runs, go on a while longer.
CLICKS = 45
FOUND_EVENT = event_line("EventForItem", "BooksFound", ROOM)
COMPLETE_EVENT = event_line("PuzzleComplete", "BooksPicked", GASLIGHT)
BOOKS = {"BOOK_ISP_%d" % n for n in range(1, 5)} | {"#N_BOOK_%d" % n for n in range(1, 11)} | {"#N_BOOK_ISP_4_"}


def into_back_room(home):
    """Script lines: the barrow, then the bookstore's arch, each room waited for by its log line."""
    return ["# Into the bookstore from the barrow, then through its arch into the back room.", click(BARROW),
            'until "%s" %s' % (home.log, room_shown(STORE)), "wait 20", click(BACK_ROOM),
            'until "%s" %s' % (home.log, room_shown(ROOM)), "wait 20"]


def expect_saved_stopped(failures, name, home, books_left):
    """The room's record ends in its stopped and sound bytes and the two counts of books left:
    the wanted books' count falls with each one clicked (Solve picks without clicks)."""
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    payload = records.get("Carousel : " + ROOM)
    if not failures.check(payload is not None, "%s: no record of %s in the save: %r" % (name, ROOM, list(records))):
        return
    stopped, _, left, others_left = struct.unpack_from("<??ii", payload, len(payload) - 10)
    failures.check(stopped and left == books_left and others_left == 0,
                   "%s: saved stopped %r, wanted books left %d, others %d" % (name, stopped, left, others_left))


def pick_all(program, home, room):
    script = gaslight_start(program, home)
    script += into_back_room(home) + ["move %d %d" % REST, "wait 2", "screenshot"]
    script += ["# One spot of the top shelf clicked every quarter of a second."]
    for _ in range(CLICKS):
        script += [click(TOP_SHELF), frames(250), "wait 6"]
    script += ['until "%s" %s' % (home.log, FOUND_EVENT), "move %d %d" % REST]
    script += ['until "%s" %s' % (home.log, COMPLETE_EVENT), "wait 20", "screenshot", click(CONTINUE),
               'until "%s" %s' % (home.log, room_shown(STORE)), "wait 20"]
    return script


def play_through(program, home, failures, room):
    script = pick_all(program, home, room) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "books", script)
    expect_clean_run(failures, "books", code, stderr, lines)
    expect_in_order(failures, "books", lines, ["ovk7 Engine v1.7 started", MENU_READY,
                                               'Created new profile "%s"' % PLAYER, "Load investigation: " + GASLIGHT,
                                               GASLIGHT_INTRO, "Screenshot saved", FOUND_EVENT, COMPLETE_EVENT,
                                               "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE_EVENT) == 1, "books: %d completion events" % lines.count(COMPLETE_EVENT))
    expect_no_complaints(failures, "books", lines, allowed=(PROFILES_LOAD_FAILED,))
    # The books stand where the shelves have run them: only the room above the top shelf is
    # compared, on entering and once won.
    for number, name in ((0, "books entered"), (1, "books won")):
        shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % number))
        if shot is not None:
            room.expect_shown(failures, name, shot, hidden=BOOKS, bottom=120)
    expect_saved_stopped(failures, "books", home, 0)


def solve(program, home, failures):
    script = gaslight_start(program, home) + into_back_room(home)
    script += ["# Solve, Yes.", click(SOLVE), "wait 20", click(SOLVE_YES), "move %d %d" % REST]
    script += ['until "%s" %s' % (home.log, COMPLETE_EVENT), "wait 20", click(CONTINUE),
               'until "%s" %s' % (home.log, room_shown(STORE)), "wait 20"]
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "solve", script)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, ["Load investigation: " + GASLIGHT, COMPLETE_EVENT,
                                               "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
    expect_saved_stopped(failures, "solve", home, 4)


def play(program, home, failures):
    room = Room(program, "Puzzles", ROOM)
    beside_a_fresh_home(failures, lambda: play_through(program, home, failures, room),
                        lambda fresh: solve(program, fresh, failures))
