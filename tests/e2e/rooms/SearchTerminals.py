"""The hall of records' index machines on case 2's start. The Row's A-board opens the hall, its
catalogue engine the catalogue: a wrong password shows the error slip, which stays through
the Return that refused it and goes with the next; the right password opens the name stage,
whose line stands alone (the password's line, its rule too, gone; the name's drawn only now).
Menu, Exit, Yes saves and shows the main menu; Play again: the catalogue is still in its name
stage. An unknown name, then two names of its cards show CLOSE; CLOSE ends the catalogue,
whose event runs, and the panel's Continue goes back to the hall.
The courier index: its title and solve offer come with the entry; a word it does not know
empties its lines; keywords over two lines (Tab, then Return) find the card; its two messages
closed, the card is printed and CONTINUE shows; CONTINUE ends it and Continue goes back. The
second register: keywords that share a word find the note; READ CARD opens it; CONTINUE ends
it. In a fresh home, each machine opened in turn: Solve, Yes (and for the indexes what
follows their result) ends it. The three play side by side, the indexes in a fresh home too.
"""
import os
import shutil

from gamerun import (EXIT_YES, MENU, MENU_EXIT, PLAY, PROFILES_LOAD_FAILED, Home, click, event_line,
                     expect_clean_run, expect_in_order, expect_no_complaints, leave_with_save, read_records,
                     read_screenshot, room_shown, run_game, save_path, share_matching)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, REST, SAVE_VERSION, Room, gaslight_start, message_covers, pause,
                     share_beside, side_by_side)

HALL = "RecordsHall"
CATALOGUE = "CatalogueEngine"
CATALOGUE_DONE = event_line("PuzzleComplete", "CatalogueRead", GASLIGHT)
INDEX = "CourierIndex"
REGISTER = "CourierIndex2"
INDEX_READY = event_line("EventForItem", "IndexSolveOffered", INDEX)
INDEX_PRINTED = event_line("EventForItem", "IndexCardPrinted", INDEX)
INDEX_DONE = event_line("PuzzleComplete", "CouriersFound", GASLIGHT)
REGISTER_DONE = event_line("PuzzleComplete", "DeliveryNoteRead", GASLIGHT)
CLERK_SPEAKS = event_line("ShowMessage", "ClerkSpeaks", HALL)
# The panel's Continue and Solve over the room (GameDialogs.agui); Solve's Yes stands where the
# exit's does.
CONTINUE = (602, 734)
SOLVE = (933, 734)
SOLVE_YES = EXIT_YES
# On the message window (GameDialogs.agui): a click there closes a message.
MESSAGE = (600, 680)


def open_hall(program, home):
    """From the settled Row: the A-board, then the hall stands with Maren's first words; on
    this first visit the front desk's clerk murmurs, and once he has done, his words are
    closed."""
    board = Room(program, "Rooms", "GaslightRow").centre("BOARD_RECORDS_HALL")
    return ["# The Row's A-board: the hall of records.", "move %d %d" % board, "wait 5",
                                click(board)] + pause(2500) + \
        ["# The clerk's murmur waited out, his words closed.", 'until "%s" %s' % (home.log, CLERK_SPEAKS)] + \
        pause(1000) + [click(MESSAGE)] + pause(1000)


def open_machine(program, spot):
    """In the hall: a machine's spot, then its close-up, the pointer out of the way."""
    at = Room(program, "Rooms", HALL).centre(spot)
    return ["# The hall's %s." % spot, "move %d %d" % at, "wait 5", click(at)] + pause(2500) + \
        ["move %d %d" % REST, "wait 5"]


def enter(text):
    """Typed on the machine's keys, then Return."""
    return ["type " + text, "wait 5", "key Return", "wait 10"]


def catalogue_played(program, home, failures):
    """The catalogue from its password to CLOSE, with a save and a Play in the name stage. Gives
    the screenshots: opened, refused, name stage, name stage again, CLOSE shown, back in the hall."""
    script = gaslight_start(program, home) + open_hall(program, home) + open_machine(program, "CATALOGUE_ENGINE")
    script += ['until "%s" %s' % (home.log, room_shown(CATALOGUE))]
    script += ["screenshot", "# A wrong password: the slip stays through its Return."] + enter("Gaslight")
    script += ["screenshot", "key Return", "wait 10"]
    script += ["# The password: the name stage."] + enter("lamplight") + ["wait 10", "screenshot"]
    script += ["# Menu, Exit, Yes: saved, the main menu; Play again: the name stage as it was left.",
               click(MENU), "wait 10", click(MENU_EXIT), "wait 10", click(EXIT_YES), "wait 20", click(PLAY),
               'until "%s" %s' % (home.log, room_shown(CATALOGUE))]
    script += pause(500) + ["move %d %d" % REST, "wait 10", "screenshot"]
    script += ["# An unknown name, then two of the cards."] + enter("Felix Ardent")
    script += enter("Wenna Hale") + enter("Ossian Crane") + ["wait 10", "screenshot"]
    exit_plate = Room(program, "Puzzles", CATALOGUE).centre("EXIT")
    script += ["# The card's message closed by a click; CLOSE: the catalogue's event, then Continue.",
               click(MESSAGE), "wait 20", "move %d %d" % exit_plate, "wait 5",
               click(exit_plate), 'until "%s" %s' % (home.log, CATALOGUE_DONE)] + pause(1500)
    script += ["move %d %d" % REST, "wait 5", click(CONTINUE)] + pause(2500) + ["move %d %d" % REST, "wait 5",
                                                                               "screenshot"]
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "catalogue", script)
    expect_clean_run(failures, "catalogue", code, stderr, lines)
    expect_in_order(failures, "catalogue", lines, [GASLIGHT_INTRO, CATALOGUE_DONE, "ovk7 Engine stopped"])
    failures.check(lines.count(GASLIGHT_INTRO) == 1, "catalogue: Play started the case afresh")
    expect_no_complaints(failures, "catalogue", lines, allowed=(PROFILES_LOAD_FAILED,))
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    failures.check("LibraryDatabase : " + CATALOGUE in payloads, "no record of the catalogue in the save")
    return [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i)) for i in range(6)]


def expect_picture(failures, name, shot, room, item, least):
    """The item's picture stands at its place in the shot (text the game writes over it aside,
    and a message standing over a part of it)."""
    box = room.box(item)
    share = share_beside(shot, room.composite(), box, message_covers(shot, room.program), tolerance=16)
    failures.check(share > least, "%s: %s matches its picture in %.0f%% of its pixels" % (name, item, 100 * share))


def expect_absent(failures, name, shot, room, item):
    """Where the item's picture would stand, the room's background shows."""
    box = room.box(item)
    share = share_matching(shot[box], room.composite(hidden={item})[box], tolerance=16)
    failures.check(share > 0.9, "%s: %s's place shows the background in %.0f%% of its pixels" % (name, item, 100 * share))


def check_catalogue(failures, program, shots):
    opened, refused, names, again, done, back = shots
    catalogue = Room(program, "Puzzles", CATALOGUE)
    slip = Room(program, "Puzzles", CATALOGUE)
    # The slip is an object of its own, not of the layout: its picture at the scene's place.
    slip.places["ERR"] = ("ERR", 247 + catalogue.at[0], 330 + catalogue.at[1])
    # Each entry line's rule shows with its line and goes with it: the name's is not drawn
    # before the name stage, the password's not after it.
    if opened is not None:
        catalogue.expect_shown(failures, "opened", opened, hidden={"OK_NAME", "EXIT", "LINE_NAME"}, bottom=600)
        expect_picture(failures, "opened", opened, catalogue, "LINE_PASS", 0.9)
        for item in ("OK_NAME", "LINE_NAME"):
            expect_absent(failures, "opened", opened, catalogue, item)
    if refused is not None:
        expect_picture(failures, "refused", refused, slip, "ERR", 0.75)
        expect_picture(failures, "refused", refused, catalogue, "LINE_PASS", 0.9)
    for name, shot in (("names", names), ("again", again)):
        if shot is not None:
            for item in ("OK_NAME", "LINE_NAME"):
                expect_picture(failures, name, shot, catalogue, item, 0.9)
            for item in ("OK_PASS", "LINE_PASS"):
                expect_absent(failures, name, shot, catalogue, item)
            expect_absent(failures, name, shot, slip, "ERR")
    if names is not None and again is not None:
        rows, columns = slice(100, 250), slice(catalogue.at[0] + 150, catalogue.at[0] + 695)
        share = share_matching(again[rows, columns], names[rows, columns], tolerance=12)
        failures.check(share > 0.97, "again: the entry lines match the first play in %.0f%%" % (100 * share))
    if done is not None:
        expect_picture(failures, "done", done, catalogue, "EXIT", 0.9)
    if back is not None:
        Room(program, "Rooms", HALL).expect_shown(failures, "back in the hall", back, bottom=600)


def click_item(room, item):
    at = room.centre(item)
    return ["move %d %d" % at, "wait 5", click(at), "wait 10"]


def close_message():
    return [click(MESSAGE)] + pause(800)


def index_walk(program, home):
    """The courier index from its entry to CONTINUE, and Continue back to the hall."""
    index = Room(program, "Puzzles", INDEX)
    edit = index_line(program, 1)
    script = open_machine(program, "INDEX_COURIER") + ['until "%s" %s' % (home.log, INDEX_READY)] + pause(500)
    script += ["# A word the index does not know: its lines emptied."]
    script += [click(edit), "wait 5", "type pistol", "key Return"] + pause(500) + ["screenshot"] + close_message()
    script += ["# The two groups over two lines, Tab between them, then Return: the card."]
    script += [click(edit), "wait 5", "type gunsmith parcel", "key Tab", "type Wardrobe Playhouse", "key Return"]
    script += pause(800) + ["move %d %d" % REST, "wait 5", "screenshot"]
    script += ["# Its messages closed: the card printed, CONTINUE."] + close_message() + close_message()
    script += ['until "%s" %s' % (home.log, INDEX_PRINTED)] + pause(1500)
    script += click_item(index, "CONTINUE_BTN") + ['until "%s" %s' % (home.log, INDEX_DONE)] + pause(1000)
    script += close_message() + [click(CONTINUE)] + pause(2500)
    return script


def index_line(program, line):
    """The middle of a keyword line of the index machines' card window, on the screen."""
    room = Room(program, "Puzzles", INDEX)
    return room.at[0] + 254 + 170, room.at[1] + 160 + 40 * line + 14


def register_walk(program, home):
    """The second register from a search to CONTINUE, and Continue back to the hall."""
    register = Room(program, "Puzzles", REGISTER)
    script = open_machine(program, "INDEX_COURIER2") + ["# Keywords sharing a word: the note found."]
    script += [click(index_line(program, 1)), "wait 5", "type delivery note wardrobe", "key Return"]
    script += pause(800) + ["move %d %d" % REST, "wait 5", "screenshot"] + close_message()
    script += ["# READ CARD: the note; CONTINUE."] + click_item(register, "HYPERLINK") + pause(500)
    script += ["move %d %d" % REST, "wait 5", "screenshot"]
    script += click_item(register, "CONTINUE_BTN") + ['until "%s" %s' % (home.log, REGISTER_DONE)] + pause(1000)
    script += close_message() + [click(CONTINUE)] + pause(2500)
    return script


def indexes_played(program, home, failures):
    """Both indexes played from the hall. Gives the screenshots: index emptied, index found,
    register found, note read."""
    script = gaslight_start(program, home) + open_hall(program, home) + index_walk(program, home)
    script += register_walk(program, home) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "indexes", script)
    expect_clean_run(failures, "indexes", code, stderr, lines)
    expect_in_order(failures, "indexes", lines, [GASLIGHT_INTRO, INDEX_READY, INDEX_PRINTED, INDEX_DONE,
                                                 REGISTER_DONE, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "indexes", lines, allowed=(PROFILES_LOAD_FAILED,))
    return [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i)) for i in range(4)]


def check_indexes(failures, program, shots):
    emptied, found, register_found, note = shots
    index = Room(program, "Puzzles", INDEX)
    register = Room(program, "Puzzles", REGISTER)
    lines = (slice(195, 335), slice(index.at[0] + 250, index.at[0] + 600))
    if emptied is not None:
        # The lines as the machine's picture draws them: nothing typed on them.
        share = share_matching(emptied[lines], index.composite()[lines], tolerance=16)
        failures.check(share > 0.97, "emptied: the keyword lines are bare in %.0f%% of their pixels" % (100 * share))
    if found is not None:
        share = share_matching(found[lines], index.composite()[lines], tolerance=16)
        failures.check(share < 0.99, "found: the keywords stand on their lines (%.1f%% bare)" % (100 * share))
        expect_picture(failures, "found", found, index, "SEARCH_BTN", 0.9)
    if register_found is not None:
        expect_picture(failures, "register found", register_found, register, "HYPERLINK", 0.9)
    if note is not None:
        page = Room(program, "Puzzles", REGISTER)
        page.places["ARTICLE"] = ("ARTICLE", 190 + page.at[0], 70 + page.at[1])
        expect_picture(failures, "note", note, page, "ARTICLE", 0.6)
        expect_absent(failures, "note", note, register, "HYPERLINK")


def solve_yes():
    return ["# Solve, Yes.", "move %d %d" % SOLVE, "wait 5", click(SOLVE), "wait 20", click(SOLVE_YES)] + pause(800)


def solved_fresh(program, home, failures):
    """Each machine opened from the hall in a fresh home and solved by the panel."""
    index = Room(program, "Puzzles", INDEX)
    register = Room(program, "Puzzles", REGISTER)
    script = gaslight_start(program, home) + open_hall(program, home) + open_machine(program, "CATALOGUE_ENGINE")
    script += solve_yes() + ['until "%s" %s' % (home.log, CATALOGUE_DONE)] + pause(1000) + [click(CONTINUE)]
    script += pause(2500) + open_machine(program, "INDEX_COURIER") + ['until "%s" %s' % (home.log, INDEX_READY)]
    script += pause(500) + solve_yes() + close_message() + close_message()
    script += ['until "%s" %s' % (home.log, INDEX_PRINTED)] + pause(1500) + click_item(index, "CONTINUE_BTN")
    script += ['until "%s" %s' % (home.log, INDEX_DONE)] + pause(1000) + close_message() + [click(CONTINUE)]
    script += pause(2500) + open_machine(program, "INDEX_COURIER2") + solve_yes() + close_message()
    script += click_item(register, "HYPERLINK") + pause(500) + click_item(register, "CONTINUE_BTN")
    script += ['until "%s" %s' % (home.log, REGISTER_DONE)] + pause(1000) + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "solve", script)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, [GASLIGHT_INTRO, CATALOGUE_DONE, INDEX_DONE, REGISTER_DONE,
                                               "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))


def play(program, home, failures):
    fresh = (Home(), Home())
    shots = {}
    try:
        side_by_side(failures, lambda: shots.update(catalogue=catalogue_played(program, home, failures)),
                     lambda: shots.update(indexes=indexes_played(program, fresh[0], failures)),
                     lambda: solved_fresh(program, fresh[1], failures))
    finally:
        for other in fresh:
            shutil.rmtree(other.root, ignore_errors=True)
    if "catalogue" in shots:
        check_catalogue(failures, program, shots["catalogue"])
    if "indexes" in shots:
        check_indexes(failures, program, shots["indexes"])
