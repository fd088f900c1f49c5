"""Case 2's room 7 at the Blue Anchor, from the Row's Blue Anchor sign: Maren's first words
read, the gas starts (a screenshot: the gas over the room); the time runs out (a screenshot in
the last seconds, darker than the first), the retry card is taken and the gas runs again; the
shoes carried to the window bounce off with a remark; the table carried to it breaks it: the
glass goes and the gas clears (a screenshot: the room as its pictures show it broken, no gas),
its message and the search's message read, the search added. Menu, Exit, Yes; Play continues
in the room during the search: Maren's words on coming back are the room's plain one line, not
the gas's (a screenshot), and no gas comes back (a screenshot); the three clues examined,
each with its message, the case's PuzzleComplete; Menu, Exit, Yes: the room's record holds the
search and its clues. Side by side, in fresh homes: into the room, the gas started, Solve,
Yes: the window breaks and the gas clears; and into the room, Solve and Yes while Maren's first
words still stand (the gas's event waiting for them): the window breaks all the same, the gas
clears, and the search follows once the words are read. Every step that waits on the room waits
on its log."""
import os

from gamerun import event_line, leave_with_save, read_records, read_screenshot, save_path, share_matching
from roomkit import (GASLIGHT, MESSAGE, MESSAGE_TOP, ROOM_AT, SAVE_VERSION, Room, beside_a_fresh_home, gaslight_start,
                     ink_lines, message_box, message_covers, pause, played, screenshot, share_beside, solve_confirmed,
                     tap)
from _gaslight import play_again

ROOM = "Motel"
GAS_ON = event_line("EventForItem", "MotelGas", ROOM)
SEARCH_ADDED = event_line("AddISpyToTask", "MotelSearch", ROOM)
SEARCHED = event_line("PuzzleComplete", "MotelSearched", GASLIGHT)


def room_line(operation, text):
    return "CMotelCrimeScene::%s(). Room '%s': %s" % (operation, ROOM, text)


ENTERED = room_line("Enter", "entered in the gas")
LAST_SECONDS = room_line("Update", "air for")
GAS_WON = room_line("Update", "the gas has won")
GAS_AGAIN = room_line("PutPickedItemToInventory", "the gas runs again")
SHOES_REFUSED = room_line("OnMouseClickWithItem", "TUFLI bounces off the window")
BROKEN_BY_TABLE = room_line("BreakWindow", "the window is broken by the table")
BROKEN_BY_SOLVE = room_line("BreakWindow", "the window is broken by the solve")
CLEARED = room_line("Update", "the gas has cleared")
SEARCH_BEGINS = room_line("Update", "the search begins")
CLUES = (("IZOLENTA", "CLUE_2"), ("SHEM", "CLUE_3"), ("F_BED_CLUE", "CLUE_4"))
EXAMINED = [room_line("ExamineClues", "%s examined, %s given" % clue) for clue in CLUES]
# What the break leaves out of the room's pictures: the retry card, the table gone through the
# window and the window whole (its smashed picture lies over it).
BROKEN_HIDDEN = {"TRYAGAIN", "TABLE", "F_WINDOW"}


def until(home, line):
    return 'until "%s" %s' % (home.log, line)


def up_to_the_room(program, home):
    """Case 2's start, then the Blue Anchor's sign up to room 7: Maren's first words stand."""
    row = Room(program, "Rooms", "GaslightRow")
    script = gaslight_start(program, home)
    script += ["# The Blue Anchor's sign leads up to room 7."]
    return script + tap(row.centre("SIGN_MOTEL"), 100) + [until(home, ENTERED)] + pause(1000)


def into_room(program, home):
    """Up to room 7, Maren's words read: the gas on."""
    script = up_to_the_room(program, home) + ["# Maren's first words read."] + tap(MESSAGE, 500)
    return script + [until(home, GAS_ON)]


def message_lines(shot, program):
    """The lines of text in the message window standing in the shot (its text widget at 112, 30,
    420 x 90 in GameDialogs.agui, dark ink on the paper); 0 without a message."""
    box = message_box(shot, program)
    if not box:
        return 0
    rows, columns = box
    text = shot[rows.start + 30:rows.start + 120, columns.start + 112:columns.start + 532]
    return len(ink_lines(text.mean(axis=-1) < 100))


def left_shoe(room):
    """A point on the left shoe: the middle of the pair falls between them."""
    rows, columns = room.box("TUFLI")
    return columns.start + 25, rows.start + 35


def room_view(shot):
    """The room view above the message window."""
    return shot[ROOM_AT[1]:MESSAGE_TOP, ROOM_AT[0]:ROOM_AT[0] + 845]


def play(program, home, failures):
    beside_a_fresh_home(failures, lambda: walked(program, home, failures),
                        lambda fresh: solved(program, fresh, failures),
                        lambda fresh: solved_under_the_words(program, fresh, failures))


def walked(program, home, failures):
    room = Room(program, "Rooms", ROOM)
    script = into_room(program, home)
    script += ["# The gas stands."] + pause(500) + screenshot()
    script += ["# The last seconds: the room darkens."] + [until(home, LAST_SECONDS)] + pause(1200) + screenshot()
    script += ["# The time runs out; the retry card taken starts the gas again.", until(home, GAS_WON)] + pause(300)
    script += tap(room.centre("TRYAGAIN"), 300) + [until(home, GAS_AGAIN)]
    script += ["# The shoes to the window bounce off: a remark, read."]
    script += tap(left_shoe(room), 300) + tap(room.centre("F_WINDOW"), 100) + [until(home, SHOES_REFUSED)]
    script += pause(500) + tap(MESSAGE, 500)
    script += ["# The table through the window: the gas clears, its message shows."]
    script += tap(room.centre("TABLE"), 300) + tap(room.centre("F_WINDOW"), 100) + [until(home, BROKEN_BY_TABLE)]
    script += [until(home, CLEARED)] + pause(800) + screenshot()
    script += ["# Both messages read: the search is added."]
    script += tap(MESSAGE, 100) + [until(home, SEARCH_BEGINS)] + pause(500) + tap(MESSAGE, 100)
    script += [until(home, SEARCH_ADDED)] + pause(500) + leave_with_save()
    played(home, failures, "motel", script, [ENTERED, GAS_ON, LAST_SECONDS, GAS_WON, GAS_AGAIN, SHOES_REFUSED,
                                            BROKEN_BY_TABLE, CLEARED, SEARCH_BEGINS, SEARCH_ADDED])

    script = ["# Play continues in the room during the search; Maren's words on entering (shot) read."]
    script += play_again(home) + screenshot() + tap(MESSAGE, 500) + screenshot()
    script += ["# The three clues examined, each message read."]
    for (clue, _), examined in zip(CLUES, EXAMINED):
        script += tap(room.centre(clue), 100) + [until(home, examined)] + pause(500) + tap(MESSAGE, 500)
    script += [until(home, SEARCHED)] + pause(500) + leave_with_save()
    played(home, failures, "motel continued", script, EXAMINED + [SEARCHED])

    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i)) for i in range(5)]
    clean = room.composite(hidden={"BROKGLASS", "ZERKALOBROKEN", "TRYAGAIN"})
    broken = room.composite(hidden=BROKEN_HIDDEN)
    if shots[0] is not None:
        # The gas lies over the room: far from the room's own pictures.
        share = share_matching(room_view(shots[0]), room_view(clean), tolerance=12)
        failures.check(share < 0.8, "entry: the room matches its gasless pictures in %.0f%% of its pixels" % (100 * share))
    if shots[0] is not None and shots[1] is not None:
        first, last = room_view(shots[0]).mean(), room_view(shots[1]).mean()
        failures.check(last < 0.85 * first, "last seconds: the room's mean %.1f is not darker than %.1f" % (last, first))
    window = room.box("F_WINDOW")
    if shots[3] is not None:
        # The gas gone, her words on coming back are the room's plain one line, not the gas's.
        lines = message_lines(shots[3], program)
        failures.check(lines == 1, "continued: Maren's words take %d lines, not the plain words' one" % lines)
    for index, name in ((2, "cleared"), (4, "continued")):
        if shots[index] is not None:
            # The room view above the message's scripted place, and beside the message wherever it stands.
            view = (slice(ROOM_AT[1], MESSAGE_TOP), slice(ROOM_AT[0], ROOM_AT[0] + 845))
            covered = message_covers(shots[index], program)
            share = share_beside(shots[index], broken, view, covered)
            failures.check(share > 0.9, "%s: the room matches its broken pictures in %.0f%% of its pixels"
                           % (name, 100 * share))
            # The smashed pane, not the whole one, stands in the window (beside the message).
            smashed = share_beside(shots[index], broken, window, covered)
            whole = share_beside(shots[index], clean, window, covered)
            failures.check(smashed > 0.95 and smashed > whole + 0.1, "%s: the window matches its smashed picture in "
                           "%.0f%% of its pixels, its whole one in %.0f%%" % (name, 100 * smashed, 100 * whole))
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    record = payloads.get("MotelCrimeScene : " + ROOM)
    if failures.check(record is not None, "save: no record of the room in %r" % sorted(payloads)):
        # Phase 2 (int32), the swarm not saved, the search started, the reserved byte and the
        # three clues examined; then its flags and two sound records.
        failures.check(b"\x02\x00\x00\x00\x00\x01\x00\x01\x01\x01" in record,
                       "save: no phase 2 with the search and its three clues in the room's record")


def solved(program, home, failures):
    """A fresh home: into the room, the gas started, then Solve and Yes: the window breaks."""
    script = into_room(program, home) + pause(500)
    script += solve_confirmed() + [until(home, BROKEN_BY_SOLVE), until(home, CLEARED)] + pause(500)
    script += tap(MESSAGE, 100) + [until(home, SEARCH_BEGINS)] + pause(500) + tap(MESSAGE, 500) + leave_with_save()
    played(home, failures, "motel solve", script, [ENTERED, GAS_ON, BROKEN_BY_SOLVE, CLEARED, SEARCH_BEGINS])


def solved_under_the_words(program, home, failures):
    """A fresh home: into the room, and while Maren's first words stand, before the gas has
    started, Solve and Yes: the window breaks and the gas clears; the words of the clearing read,
    the gas's event runs and the search begins."""
    script = up_to_the_room(program, home) + ["# Her first words still stand."] + solve_confirmed()
    script += [until(home, BROKEN_BY_SOLVE), until(home, CLEARED)] + pause(500)
    script += tap(MESSAGE, 100) + [until(home, SEARCH_BEGINS)] + pause(500) + tap(MESSAGE, 500)
    script += [until(home, SEARCH_ADDED)] + pause(500) + leave_with_save()
    lines = played(home, failures, "motel solve under her words", script,
                   [ENTERED, BROKEN_BY_SOLVE, CLEARED, SEARCH_BEGINS, SEARCH_ADDED])
    broken = next((i for i, line in enumerate(lines) if line.startswith(BROKEN_BY_SOLVE)), None)
    gas = next((i for i, line in enumerate(lines) if line.startswith(GAS_ON)), None)
    failures.check(broken is not None and (gas is None or gas > broken),
                   "motel solve under her words: the gas started before the solve broke the window")
    failures.check(not any(line.startswith(GAS_WON) for line in lines), "motel solve under her words: the gas won")
