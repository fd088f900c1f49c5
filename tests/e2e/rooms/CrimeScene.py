"""Case 2's cold store and the body: from the Row's COLD STORE board into the dark store; the
lamp's tip once the dark has stood a moment (a screenshot); the lamp taken from the inventory
and held over the drag marks (a screenshot: a lit disc of them round the cursor, the rest still
dark); every clue of the store's room_ext.ini clicked with the lamp, its message read, taken.
The slab opens the body; its head and coat open the first examination: the wound and the coat
clicked with the lamp, the comb the coat turned over taken (its credit), Maren's summing-up read
and the examination done (WINPUZZLE, the case's PuzzleComplete; a screenshot: the wound examined
and the coat open); Continue leaves it, which files the victim's card. The hand and legs open
the second examination: the thread taken; the card rung at the first lamp click and opened at
the second, taken in its close-up, and gone from the examination; the legs rung and opened,
their mud looked at. The notepads: the store's lists the body and its four clues, none struck at
first; once each close-up's work is done the case strikes its line, the examination's before the
body's and the body's before the Row's lead (a screenshot back at the slab, both its lines
struck, and in the store, every line struck). The case file's Gaslight page shows the card (a
screenshot); Menu, Exit, Yes: the save holds the store with no clue left, the coat opened and
the comb credited, and the card taken."""
import configparser
import os

import numpy as np

from gamerun import (PROFILES_LOAD_FAILED, click, event_line, expect_clean_run, expect_in_order,
                     expect_no_complaints, frames, leave_with_save, read_records, read_screenshot, room_shown,
                     run_game, save_path, share_matching)
from roomkit import (BACK, GASLIGHT, GASLIGHT_INTRO, REST, SAVE_VERSION, SKY, Room, close_up, gaslight_start,
                     notepad_written, screenshot)

# The panel: the lamp's inventory slot, Continue, Clues; a point of the message window over
# the room's foot (a click there closes the message); the Close of the tip the case file shows
# on its first opening.
INVENTORY_FIRST = (26, 590)
CONTINUE = (602, 734)
CLUES = (46, 737)
MESSAGE = (600, 690)
CARDS_TIP_CLOSE = (840, 452)
# The lamp's light: its radius, the band above the cursor checked as lit (clear of the lamp's
# picture at the cursor) and how far along that band the dark is checked.
LIGHT_RADIUS = 40
LIT_ROWS = (-34, -22)
LIT_HALF_WIDTH = 10
DARK_COLUMNS = (60, 140)
CARD = "VICTIM_HALVERD_ALLEY_BLOOD2"
# The case's events that strike the notepads' lines of the body, in the order the walk gives them.
STRUCK = [event_line("SetTaskCompleted", name, GASLIGHT) for name in
          ("HeadExamined", "GloveCardTaken", "HeelsExamined", "HandsExamined", "BodyExamined", "LeadBody")]


def store_clues(program):
    """The clues of the store: the sections of its room_ext.ini, in file order."""
    ini = configparser.ConfigParser(strict=False, inline_comment_prefixes=(";",))
    ini.optionxform = str
    ini.read(os.path.join(program, "GameData", "_Investigations", GASLIGHT, "ColdStore", "room_ext.ini"),
             encoding="utf-8-sig")
    return ini.sections()


def lamp_click(point, ms=1500):
    """The held lamp over the point, one frame to light it, a click; its message read."""
    return ["move %d %d" % point, "wait 3", click(point), frames(ms), click(MESSAGE), frames(1500)]


def walk(program, home):
    row = Room(program, "Rooms", "GaslightRow")
    store = Room(program, "Rooms", "ColdStore")
    victim = close_up(program, "Victim")
    exam = close_up(program, "VictimExam")
    exam2 = close_up(program, "VictimExam2")
    card_room = close_up(program, "DeadWomenExam2Card")
    legs = close_up(program, "VictimLegs")
    cards = Room(program, "Global", "InvCards")
    until = lambda line: 'until "%s" %s' % (home.log, line)
    # Each room a click opens or goes back to is waited for by its log line.
    shown = lambda room: [until(room_shown(room)), frames(500)]
    script = gaslight_start(program, home)
    script += ["# The Row's message closed; the COLD STORE board leads into the store.", click(SKY), frames(1000),
               click(row.centre("BOARD_COLDSTORE")), *shown("ColdStore"), click(MESSAGE),
               "# The dark stands: Maren says what her lamp is for.", until(event_line("ShowMessage", "LampTip", "ColdStore")),
               frames(500), click(MESSAGE), frames(1000), *screenshot(),
               "# The lamp from the inventory, held over the drag marks: a disc of them shows.", click(INVENTORY_FIRST),
               "wait 5", "move %d %d" % store.centre("DRAG_MARKS"), "wait 10", frames(500), "screenshot"]
    script += ["# Every clue of the store clicked with the lamp: its message, and it is taken."]
    for clue in store_clues(program):
        script += lamp_click(store.centre(clue))
    script += ["# The lamp back; the slab opens the body, and its head and coat the first examination.",
               click(INVENTORY_FIRST), "wait 5", click(store.centre("VICTIM_SPOT")), *shown("Victim"), click(MESSAGE),
               frames(1000), click(victim.centre("BODY_SPOT")), *shown("VictimExam"), click(MESSAGE), frames(1000),
               "# With the lamp: the wound looked at, the coat opened (the comb turns over), the comb taken.",
               click(INVENTORY_FIRST), "wait 5"]
    script += lamp_click(exam.centre("WOUND_BELLY_F"))
    script += ["move %d %d" % exam.centre("JACKET_PICK"), "wait 3", click(exam.centre("JACKET_PICK")),
               until(event_line("EventForItem", "CoatOpened", "VictimExam")), frames(1000)]
    script += lamp_click(exam.centre("EVID_COMB_FLIP"))
    script += ["# Maren sums up; the examination is done.", until(event_line("ShowMessage", "ExamSummed", "VictimExam")),
               frames(500), click(MESSAGE), until(event_line("PuzzleComplete", "VictimExamined", GASLIGHT)),
               click(INVENTORY_FIRST), "move %d %d" % REST, "wait 10", frames(500), "screenshot",
               "# Continue leaves the examination, which files her card; the hand and legs open the second.",
               click(CONTINUE), *shown("Victim"), click(victim.centre("HANDS_SPOT")), *shown("VictimExam2"),
               click(MESSAGE),
               frames(1000), click(INVENTORY_FIRST), "wait 5"]
    script += lamp_click(exam2.centre("THREAD"))
    script += ["# The card: rung at the first lamp click, opened at the second (once the ring's message is read)."]
    script += lamp_click(exam2.centre("CARD"))
    script += [until(event_line("EventForItem", "CardRinged", "VictimExam2")), frames(500),
               "move %d %d" % exam2.centre("CARD"), "wait 3", click(exam2.centre("CARD")), *shown("DeadWomenExam2Card"),
               "# Taken in its close-up; Back to the examination, where it is gone.",
               click(card_room.centre("CARD")), until(event_line("ShowMessage", "CardRead", "DeadWomenExam2Card")),
               frames(500), click(MESSAGE), frames(1500), click(BACK), *shown("VictimExam2"),
               "# The legs: rung, then opened; their mud looked at; Back.", click(INVENTORY_FIRST), "wait 5"]
    script += lamp_click(exam2.centre("CLUE_LEGS"))
    script += [until(event_line("EventForItem", "LegsRinged", "VictimExam2")), frames(500),
               "move %d %d" % exam2.centre("CLUE_LEGS"), "wait 3", click(exam2.centre("CLUE_LEGS")), *shown("VictimLegs"),
               click(legs.centre("LEGS_MUD")), frames(1500), click(MESSAGE), frames(1000),
               "# The body's lines struck, back to the Row's lead, as the mud's look ends its close-ups' work.",
               until(STRUCK[-1]), click(BACK), *shown("VictimExam2"), click(BACK), *shown("Victim"),
               *screenshot(), click(BACK), *shown("ColdStore"), *screenshot(),
               "# The case file: its Gaslight page holds the victim's card.", click(CLUES), frames(3000),
               click(CARDS_TIP_CLOSE), frames(1000), click(cards.centre("GASLIGHT_TAB")), frames(2000),
               *screenshot(), click(BACK), frames(2000)]
    script += ["# Leave by the menu: the game is saved."] + leave_with_save()
    return script, store, exam, cards


def expect_lit_disc(failures, store, shot):
    """Round the cursor the drag marks show as drawn; farther along the same rows the floor is dark."""
    x, y = store.centre("DRAG_MARKS")
    floor = store.composite(hidden=set(store.places) - {"BACKGROUND"})
    marked = store.composite(hidden=set(store.places) - {"BACKGROUND", "DRAG_MARKS"})
    rows = slice(y + LIT_ROWS[0], y + LIT_ROWS[1])
    near = slice(x - LIT_HALF_WIDTH, x + LIT_HALF_WIDTH)
    failures.check(np.abs(marked[rows, near] - floor[rows, near]).mean() > 10,
                   "store: the drag marks' picture hardly differs from the floor round the cursor")
    share = share_matching(shot[rows, near], marked[rows, near], tolerance=16)
    failures.check(share > 0.8, "store: the lamp shows the drag marks in %.0f%% of the disc's pixels" % (100 * share))
    for far in (slice(x - DARK_COLUMNS[1], x - DARK_COLUMNS[0]), slice(x + DARK_COLUMNS[0], x + DARK_COLUMNS[1])):
        share = share_matching(shot[rows, far], floor[rows, far], tolerance=16)
        failures.check(share > 0.9, "store: outside the disc the floor is dark in %.0f%% of its pixels" % (100 * share))


def expect_examined(failures, exam, shot):
    """The wound shows examined and the coat open, each as its picture."""
    expected = exam.composite(hidden=set(exam.places) - {"BACKGROUND", "WOUND_BELLY", "JACKET_OPEN"})
    for item in ("WOUND_BELLY", "JACKET_OPEN"):
        box = exam.box(item)
        share = share_matching(shot[box], expected[box], tolerance=16)
        failures.check(share > 0.9, "exam: %s matches its picture in %.0f%% of its pixels" % (item, 100 * share))


def expect_card_filed(failures, cards, shot):
    box = cards.box("ICO_" + CARD)
    expected = cards.composite(hidden=set(cards.places) - {"BACKGROUND", "GASLIGHT_OPENED", "CLOSE_GASLIGHT", "ICO_" + CARD})
    share = share_matching(shot[box], expected[box], tolerance=16)
    failures.check(share > 0.9, "case file: the victim's card shows in %.0f%% of its place" % (100 * share))


def expect_struck(failures, program, first, slab, done):
    """The store's notepad: its title over the body and four clues, none struck at first, every
    one struck at last; the slab's: its title over both halves, struck. (Each title takes one
    line.)"""
    (lines, struck), (slab_lines, slab_struck), (done_lines, done_struck) = (
        notepad_written(shot, program) for shot in (first, slab, done))
    failures.check(lines >= 6 and struck == 0, "store: the notepad first shows %d lines, %d struck" % (lines, struck))
    failures.check(done_lines == lines and done_struck == lines - 1,
                   "store: the notepad at last shows %d lines, %d struck" % (done_lines, done_struck))
    failures.check(slab_lines >= 3 and slab_struck == slab_lines - 1,
                   "slab: the notepad shows %d lines, %d struck" % (slab_lines, slab_struck))


def expect_saved(failures, home):
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    store = payloads.get("CrimeScene : ColdStore")
    exam = payloads.get("DeadWomenExam : VictimExam")
    exam2 = payloads.get("DeadWomenExam2 : VictimExam2")
    if not failures.check(None not in (store, exam, exam2), "save: records %r" % sorted(payloads)):
        return
    # The store's record ends with the clues left (int32), three flags and the prompt's timer.
    failures.check(store[-11:-7] == b"\0\0\0\0", "save: the store keeps clues %r" % store[-11:-7])
    failures.check(store[-5] == 1, "save: the store's prompt is not done")
    # The first examination's flags before its timer: comb credited, coat opened, then three more.
    failures.check((exam[-9], exam[-8]) == (1, 1), "save: comb credit %d, coat opened %d" % (exam[-9], exam[-8]))
    failures.check(exam2[-1] == 1, "save: the card is not taken in the second examination")


def play(program, home, failures):
    script, store, exam, cards = walk(program, home)
    code, stderr, log = run_game(home.program, home, "crime", script)
    expect_clean_run(failures, "crime", code, stderr, log)
    expect_in_order(failures, "crime", log, [
        "Load investigation: " + GASLIGHT, GASLIGHT_INTRO, event_line("ShowMessage", "LampTip", "ColdStore"),
        event_line("EventForItem", "CoatOpened", "VictimExam"), event_line("ShowMessage", "ExamSummed", "VictimExam"),
        event_line("PuzzleComplete", "VictimExamined", GASLIGHT), event_line("EventForItem", "CardRinged", "VictimExam2"),
        event_line("ShowMessage", "CardRead", "DeadWomenExam2Card"),
        event_line("EventForItem", "LegsRinged", "VictimExam2"), "ovk7 Engine stopped"])
    expect_in_order(failures, "crime", log, [event_line("PuzzleComplete", "VictimExamined", GASLIGHT), STRUCK[0],
                                              event_line("ShowMessage", "CardRead", "DeadWomenExam2Card"), STRUCK[1],
                                              event_line("EventForItem", "LegsRinged", "VictimExam2"), *STRUCK[2:]])
    expect_no_complaints(failures, "crime", log, allowed=(PROFILES_LOAD_FAILED,))
    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i)) for i in range(6)]
    store_open, disc, examined, slab, store_done, case_file = shots
    if disc is not None:
        expect_lit_disc(failures, store, disc)
    if examined is not None:
        expect_examined(failures, exam, examined)
    if case_file is not None:
        expect_card_filed(failures, cards, case_file)
    if all(shot is not None for shot in (store_open, slab, store_done)):
        expect_struck(failures, program, store_open, slab, store_done)
    expect_saved(failures, home)
