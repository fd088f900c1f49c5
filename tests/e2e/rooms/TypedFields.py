"""Every text field of case 2 typed faster than the frames come: once as a burst (every key of a
word pressed and released within one frame) and once at 25 keys a second with no key held
across a frame (type --every 1), in four games side by side, two walks at each pace:
- the row: the new detective's name "Ossian Crane" (the profile made under it); the diner's word
  machine, SOLVE and each test's theme letters with Return until one wins; the records engine
  through the police call box: "Ossian Crane" typed (a screenshot of the field), Return files
  him (the slip, no message), then "Amos Reddle" files the other man (the names' message).
- the hall: the profile's name again; the catalogue: its password opens the name stage,
  "Ossian Crane" typed (a screenshot) draws his card (its message), then "Amos Reddle" typed
  into the box the look-up emptied (a screenshot) draws his own; the courier index: keywords
  over two lines, Tab between (a screenshot), Return prints its card; the second register: its
  keywords (a screenshot), Return shows the note's link.
In each room at least one field is typed with the mouse resting on the panel (its plate, the
notepad, the inventory), where the keys reach the room as they do over it.
The fields hold what was typed, whole, doubled letters, capitals and blanks: the profile file,
the log and the save's records say so, each field's screenshot at one pace matches the other's
and shows text on it, and the rooms answer the right names."""
import os
import re

import PoliceLab as lab
import SearchTerminals as terminals
import WordMachine as machine
from gamerun import (click, expect_in_order, frames, leave_with_save, load_rgba, read_records, read_screenshot,
                     room_shown, save_path, share_matching)
from roomkit import (BACK, ROOM_AT, SAVE_VERSION, Room, beside_a_fresh_home, gaslight_start, message_box, pause, played,
                     rest_on_panel, screenshot)
from shell_e2e import read_profiles

NAME = "Ossian Crane"
OTHER = "Amos Reddle"
PACES = (("burst", "type --burst"), ("taps", "type --every 1"))
CREATED = 'Created new profile "%s"' % NAME
# The keywords of the indexes' searches, per line.
INDEX_WORDS = ("gunsmith parcel", "Wardrobe Playhouse")
REGISTER_WORDS = "delivery note wardrobe"
# The screenshots of each walk, in the order it takes them: a name, and the fields (room, text
# object) it shows typed.
ROW_SHOTS = (("engine typed", [(lab.ENGINE, "editboxtext")]), ("Crane filed", []), ("Reddle filed", []))
HALL_SHOTS = (("name stage", []), ("catalogue typed", [(terminals.CATALOGUE, "edit_name")]), ("card", []),
              ("catalogue second typed", [(terminals.CATALOGUE, "edit_name")]),
              ("index typed", [(terminals.INDEX, "edit1"), (terminals.INDEX, "edit2")]),
              ("register typed", [(terminals.REGISTER, "edit1")]), ("note", []))


def typed(typing, text):
    """The text typed at the pace, then frames for the room to show it."""
    return ["%s %s" % (typing, text), "wait 5"]


def field_box(program, room, item):
    """The screen box (rows, columns) of a puzzle's text object."""
    objects = lab.ini_sections(os.path.join(program, "GameData", "Language", "English", "_Locations", "Puzzles",
                                            room, "objects.ini"))[item]
    x, y = int(objects["X"]) + ROOM_AT[0], int(objects["Y"]) + ROOM_AT[1]
    return slice(y, y + int(objects["Height"])), slice(x, x + int(objects["Width"]))


def expect_whole_profile(failures, name, home, lines):
    """The new detective's box held the name as typed: the log and the profile file say so."""
    failures.check(CREATED in lines, "%s: no profile under %r: %r" % (
        name, NAME, [line for line in lines if line.startswith("Created new profile")]))
    current, _ = read_profiles(failures, home.profiles)
    failures.check(current is not None and current["name"] == NAME,
                   "%s: the profile is named %r" % (name, current and current["name"]))


def expect_typed(failures, name, payloads, record, texts):
    """The room's record holds each text as a box's whole text."""
    payload = payloads.get(record)
    if not failures.check(payload is not None, "%s: no record %s in the save" % (name, record)):
        return
    for text in texts:
        failures.check(text.encode("cp1251") + b"\0" in payload, "%s: %s holds no box text %r" % (name, record, text))


def expect_same_fields(failures, program, walk, shot_list, by_pace):
    """Each field typed at one pace looks as typed at the other (but for the caret's blink), and
    holds text: its place differs from the room's bare pictures."""
    first, second = (by_pace.get(pace) for pace, _ in PACES)
    if first is None or second is None:
        return
    for (shot_name, fields), a, b in zip(shot_list, first, second):
        for room, item in fields if a is not None and b is not None else ():
            box = field_box(program, room, item)
            same = share_matching(a[box], b[box], tolerance=16)
            failures.check(same > 0.97, "%s %s: %s typed at both paces matches in %.1f%% of its pixels" % (
                walk, shot_name, item, 100 * same))
            bare = share_matching(a[box], Room(program, "Puzzles", room).composite()[box], tolerance=16)
            failures.check(bare < 0.99, "%s %s: %s shows no text (%.1f%% bare)" % (walk, shot_name, item, 100 * bare))


# ---- the row: the word machine and the records engine ----

def themes_left(program):
    """Each test's theme letters that are not free, in the order they are typed (no letter is
    bought here)."""
    texts = open(os.path.join(program, "GameData", "Language", "English", "_Locations", "Puzzles", machine.ROOM,
                              "room.txt"), encoding="utf-8-sig").read()
    left = []
    for test in sorted(set(re.findall(r"^(T\d+)_THEME", texts, re.M))):
        theme = re.search(r'^%s_THEME = "(.*)"' % test, texts, re.M).group(1).upper()
        free = re.search(r'^%s_FREE = "(.*)"' % test, texts, re.M).group(1).upper()
        left.append("".join(letter for letter in theme if letter not in free))
    return left


def row_walk(program, home, typing):
    engine = lab.Engine(program)
    word_machine = Room(program, "Puzzles", machine.ROOM)
    row = Room(program, "Rooms", "GaslightRow")
    hq = Room(program, "Rooms", "PoliceHQ")
    script = gaslight_start(program, home, NAME, typing)
    script += machine.open_machine() + ['until "%s" %s' % (home.log, room_shown(machine.ROOM))]
    script += ["# The free-letters panel closes on a click.", click(machine.BARE), frames(800)]
    for number, letters in enumerate(themes_left(program)):
        script += ["# SOLVE and a theme, the mouse on the panel: a wrong one shows its message, the right one wins.",
                   click(machine.machine(word_machine, "SOLVE")), "wait 10"] + rest_on_panel(number)
        script += typed(typing, letters)
        script += ["key Return", frames(1500), click(machine.ON_MESSAGE), frames(800)]
    script += ["# The ticket picked; Continue back to the Row."] + machine.pick_ticket(word_machine)
    script += ['until "%s" %s' % (home.log, machine.WON), frames(1500), click(machine.CONTINUE), frames(2000)]
    script += ["# The call box: the bureau; its records engine, its names page."]
    script += lab.into(row.centre("CALL_BOX")) + lab.into(hq.centre("ENGINE_SPOT"))
    script += lab.tap(engine.centre("btn_lookname"))
    script += ["# Crane typed, the mouse on the panel; Return files him: the slip stands."] + rest_on_panel(1)
    script += typed(typing, NAME) + screenshot()
    script += ["key Return", "wait 10"] + screenshot() + lab.tap(engine.centre("err"))
    script += ["# Reddle: both men on file, their message over the slip."] + typed(typing, OTHER)
    script += ["key Return", "wait 20"] + screenshot() + [click(lab.NAMES_MESSAGE), "wait 20"]
    return script + leave_with_save()


def check_row(failures, name, program, home, lines, shots):
    expect_in_order(failures, name, lines, [CREATED, machine.WON, room_shown(lab.ENGINE)])
    payloads = dict(read_records(failures, save_path(home, NAME), SAVE_VERSION))
    failures.check("PoliceComputer : " + lab.ENGINE in payloads, "%s: no record of the records engine" % name)
    engine = lab.Engine(program)
    x, y, w, h = engine.box("err")
    slip = (slice(y, y + h), slice(x, x + w))
    note = load_rgba(os.path.join(engine.images, "NOTE.png"))[:h, :w, :3]
    for shot_name, shot, message in (("Crane", shots[1], False), ("Reddle", shots[2], True)):
        if shot is None:
            continue
        shown = share_matching(shot[slip], note, tolerance=40)
        failures.check(shown > 0.5, "%s: %s is not answered by the filed slip (%.0f%%)" % (name, shot_name, 100 * shown))
        failures.check((message_box(shot, program) is not None) == message,
                       "%s: after %s a message %s" % (name, shot_name, "is missing" if message else "stands"))


# ---- the hall: the catalogue and the two indexes ----

# The catalogue's card of the second name typed.
OTHER_CARD = "RES3"


def expect_card(failures, name, program, payloads, key):
    """The catalogue's result line shows the card of that text key: a record of the save holds
    its text."""
    texts = open(os.path.join(program, "GameData", "Language", "English", "_Locations", "Puzzles",
                              terminals.CATALOGUE, "room.txt"), encoding="utf-8-sig").read()
    card = re.search(r'^%s = "(.*)"' % key, texts, re.M).group(1)
    failures.check(any(card.encode("utf-16-le") + b"\0\0" in payload for payload in payloads.values()),
                   "%s: the catalogue does not show the card %s" % (name, key))


def hall_walk(program, home, typing):
    index = terminals.index_line(program, 1)
    script = gaslight_start(program, home, NAME, typing) + terminals.open_hall(program, home)
    script += terminals.open_machine(program, "CATALOGUE_ENGINE")
    script += ['until "%s" %s' % (home.log, room_shown(terminals.CATALOGUE))] + pause(500)
    script += ["# The password: the name stage."] + typed(typing, "lamplight") + ["key Return", "wait 10"]
    script += screenshot() + ["# Crane typed, the mouse on the panel; Return: his card, and its message."]
    script += rest_on_panel(1) + typed(typing, NAME)
    script += screenshot() + ["key Return", "wait 20"] + screenshot() + terminals.close_message()
    script += ["# Reddle typed into the emptied box; Return: his card."] + typed(typing, OTHER) + screenshot()
    script += ["key Return", "wait 20"]
    script += ["# Back in the hall; the courier index: two lines, Tab between, the mouse on the panel; Return: its "
               "card."]
    script += lab.tap(BACK) + pause(2000) + terminals.open_machine(program, "INDEX_COURIER")
    script += ['until "%s" %s' % (home.log, terminals.INDEX_READY)] + pause(500)
    script += [click(index), "wait 5"] + rest_on_panel(0) + typed(typing, INDEX_WORDS[0]) + ["key Tab"]
    script += typed(typing, INDEX_WORDS[1])
    script += screenshot() + ["key Return"] + pause(800) + terminals.close_message() + terminals.close_message()
    script += ['until "%s" %s' % (home.log, terminals.INDEX_PRINTED)] + pause(1500)
    script += ["# Back in the hall; the second register, the mouse on the panel: its note's link."]
    script += lab.tap(BACK) + pause(2000) + terminals.open_machine(program, "INDEX_COURIER2")
    script += [click(index), "wait 5"] + rest_on_panel(2) + typed(typing, REGISTER_WORDS) + screenshot()
    script += ["key Return"] + pause(800) + screenshot() + terminals.close_message()
    return script + leave_with_save()


def check_hall(failures, name, program, home, lines, shots):
    expect_in_order(failures, name, lines, [CREATED, room_shown(terminals.CATALOGUE), terminals.INDEX_READY,
                                           terminals.INDEX_PRINTED, room_shown(terminals.REGISTER)])
    payloads = dict(read_records(failures, save_path(home, NAME), SAVE_VERSION))
    expect_card(failures, name, program, payloads, OTHER_CARD)
    expect_typed(failures, name, payloads, "CSFRegisterComputer : " + terminals.INDEX, INDEX_WORDS)
    expect_typed(failures, name, payloads, "CSFRegisterComputer2 : " + terminals.REGISTER, [REGISTER_WORDS])
    stage, card, note = shots[0], shots[2], shots[6]
    catalogue = Room(program, "Puzzles", terminals.CATALOGUE)
    if stage is not None:
        for item in ("OK_NAME", "LINE_NAME"):
            terminals.expect_picture(failures, name + " name stage", stage, catalogue, item, 0.9)
        terminals.expect_absent(failures, name + " name stage", stage, catalogue, "LINE_PASS")
    if card is not None:
        failures.check(message_box(card, program) is not None, "%s: Crane's card brought no message" % name)
    if note is not None:
        register = Room(program, "Puzzles", terminals.REGISTER)
        terminals.expect_picture(failures, name + " note", note, register, "HYPERLINK", 0.9)


WALKS = {"row": (row_walk, check_row, ROW_SHOTS), "hall": (hall_walk, check_hall, HALL_SHOTS)}


def play(program, home, failures):
    first, *others = [(walk, pace, typing) for walk in WALKS for pace, typing in PACES]
    shots = {}

    def run(walk, pace, typing, own):
        name = "%s %s" % (walk, pace)
        walk_script, check, shot_list = WALKS[walk]
        lines = played(own, failures, name, walk_script(program, own, typing), [])
        expect_whole_profile(failures, name, own, lines)
        shots[(walk, pace)] = [read_screenshot(failures, os.path.join(own.screenshots, "ScreenShot%03d.bmp" % n))
                               for n in range(len(shot_list))]
        check(failures, name, program, own, lines, shots[(walk, pace)])

    # The first run plays in the home the test was given (kept with --keep), the others in their own.
    beside_a_fresh_home(failures, lambda: run(*first, home), *[lambda fresh, r=r: run(*r, fresh) for r in others])
    for walk, (_, _, shot_list) in WALKS.items():
        expect_same_fields(failures, program, walk, shot_list,
                           {pace: shots[(walk, pace)] for pace, _ in PACES if (walk, pace) in shots})
