"""The wet-paint steps of Mrs Quenby's terrace (WetPaintH2721, WetPaintH2743), on case 2's
start. From the Row's fingerpost to the street; the steps of number 2721 close up: their
object of fresh paint found, the street's rag comes to the inventory; the rag pressed on a
step while the notepad still holds objects: "CannotRemovePaint" stands over the steps, the
paint untouched. The rag put back, Back to the street: its own objects of fresh paint found,
then those of number 2743, whose steps the rag sweeps band by band, every step from above
its top to below its foot: the house number shows through, the marker's event, Continue;
Menu, Exit, Yes saves it. Side by side, in a fresh home: every object of fresh paint found, the steps
of 2721 close up, Solve, Yes: the marker's event."""
import os
import re
import shutil
import struct

from gamerun import Home, event_line, leave_with_save, over, read_records, read_screenshot, save_path, share_matching
from roomkit import (BACK, CONTINUE, GASLIGHT, MESSAGE, MESSAGE_TOP, REST, SAVE_VERSION, Room, close_up, gaslight_start, pause, played, screenshot, side_by_side, solve_confirmed, tap)

STREET = "QuenbysVictorian"
HOUSES = {"WetPaintH2721": "#N_STEPS_2721", "WetPaintH2743": "#N_STEPS_2743"}
WIPED = {"WetPaintH2721": event_line("PuzzleComplete", "Steps2721Wiped", GASLIGHT),
         "WetPaintH2743": event_line("PuzzleComplete", "Steps2743Wiped", GASLIGHT)}
STEPS = ("STEP1", "STEP2", "STEP3")
# The panel's inventory: the Row's lamp in the first slot, the rag beside it.
RAG_SLOT = (67, 590)
# Rows between the rag's sweeps: each row of a step is wiped on at least three of them.
BAND = 12


def must_pick(program, room):
    """A room's notepad objects (its behaviour file's MustPickItems)."""
    text = open(os.path.join(program, "GameData", "_Investigations", GASLIGHT, room, "Maren.ai"),
                encoding="utf-8-sig").read()
    return [name.strip() for name in re.search(r"^MustPickItems=(.*)$", text, re.M).group(1).split(",")]


def wet_objects(program):
    """The street's objects of fresh paint (their names hold a word of its WetItems)."""
    settings = open(os.path.join(program, "GameData", "_Locations", "Rooms", STREET, "room.ini"),
                    encoding="utf-8-sig").read()
    words = [word.strip() for word in re.search(r"^WetItems=(.*)$", settings, re.M).group(1).split(",")]
    return [name for name in must_pick(program, STREET) if any(word in name for word in words)]


def through(point, ms=2500):
    """A click on a door, time for what it opens, then its greeting closed."""
    return tap(point, ms) + tap(MESSAGE)


def rag_size(program):
    h, w = Room(program, "Rooms", STREET).picture("#N_RAG").shape[:2]
    return w, h


def sweep(house, rag):
    """Script lines: the rag, held, pressed left of the first step and dragged band by band
    across every step, from a band above its top to one below its foot, then let go."""
    width, height = rag
    lines = []
    for step in STEPS:
        rows, columns = house.box(step)
        left, right = columns.start - width - 2, columns.stop + 2
        tops = range(rows.start - height + BAND, rows.stop, BAND)
        lines += ["move %d %d" % (left, tops[0]), "wait 3", "down left", "wait 3"]
        for band, top in enumerate(tops):
            ends = (left, right) if band % 2 == 0 else (right, left)
            lines += ["move %d %d" % (ends[0], top), "wait 2", "move %d %d" % (ends[1], top), "wait 2"]
        lines += ["up left", "wait 3"]
    return lines


def number_place(failures, payload):
    """The number's screen place from the house's record: after the room's own record come
    "HNUM" and "HNUM_RECT" (float pairs), the number's step's name, and the steps' count and
    names."""
    names = struct.pack("<i", len(STEPS)) + b"".join(name.encode() + b"\0" for name in STEPS)
    at = payload.find(names)
    if not failures.check(at >= 6 + 16, "the house's record holds no steps"):
        return None
    step_name = payload[at - 6:at]
    failures.check(step_name[:-1].decode(errors="replace") in STEPS, "the number lies on no step: %r" % step_name)
    x, y, _, _ = struct.unpack("<4f", payload[at - 6 - 16:at - 6])
    return int(x), int(y)


def play(program, home, failures):
    side_by_side(failures, lambda: wiped(program, home, failures), lambda: solve(program, failures))


def wiped(program, home, failures):
    row = Room(program, "Rooms", "GaslightRow")
    street = Room(program, "Rooms", STREET)
    houses = {name: close_up(program, name) for name in HOUSES}
    first, second = list(HOUSES)
    rag = rag_size(program)
    step_rows, step_columns = houses[first].box("STEP2")
    on_a_step = ((step_columns.start + step_columns.stop) // 2, step_rows.start + 8)

    script = gaslight_start(program, home)
    script += ["# The fingerpost's board to the terrace; the steps of %s close up." % first]
    script += through(row.centre("BOARD_TERRACE")) + tap(street.centre(HOUSES[first]), 2500)
    script += ["# Its object of fresh paint found: the rag comes to the inventory."]
    for name in must_pick(program, first):
        script += tap(houses[first].centre(name), 2000)
    script += ["# The rag pressed on a step: the paint is still wet."]
    script += tap(RAG_SLOT, 500) + ["move %d %d" % on_a_step, "wait 5", "down left", "wait 3", "up left"]
    script += pause(1500) + screenshot()
    script += ["# The message closed, the rag put back, Back to the street."]
    script += tap(MESSAGE, 500) + tap(RAG_SLOT, 500) + through(BACK)
    script += ["# The street's objects of fresh paint, then those of %s." % second]
    for name in wet_objects(program):
        if name in street.places:
            script += tap(street.centre(name), 2000)
    script += tap(street.centre(HOUSES[second]), 2500)
    for name in must_pick(program, second):
        script += tap(houses[second].centre(name), 2000)
    script += ["# Every object found: the rag sweeps the steps until the number shows."]
    script += pause(1000) + tap(RAG_SLOT, 500) + sweep(houses[second], rag)
    script += ["move %d %d" % REST, 'until "%s" %s' % (home.log, WIPED[second])]
    script += pause(500) + screenshot() + tap(CONTINUE, 2000) + leave_with_save()

    played(home, failures, "wet paint", script, ["Screenshot saved", WIPED[second], "Screenshot saved"])

    refused = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if refused is not None:
        house = houses[first]
        hidden = set(must_pick(program, first)) | {"HNUM"}
        # The paint stands whole; the message stands over the room's foot.
        house.expect_shown(failures, "refused", refused, hidden=hidden, bottom=MESSAGE_TOP)
        for step in STEPS:
            box = house.box(step)
            share = share_matching(refused[box], house.composite(hidden)[box], tolerance=12)
            failures.check(share > 0.95, "refused: %s is painted in %.0f%% of its pixels" % (step, 100 * share))
        foot = (slice(MESSAGE_TOP + 40, 768), slice(300, 900))
        failures.check(share_matching(refused[foot], house.composite(hidden)[foot], tolerance=40) < 0.7,
                       "refused: no message over the room's foot")

    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    key = "WetPaint : " + second
    won = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if failures.check(key in payloads, "no record %r in the save" % key) and won is not None:
        place = number_place(failures, payloads[key])
        if place is not None:
            house = houses[second]
            number = house.picture("HNUM")
            h, w = number.shape[:2]
            rows, columns = slice(place[1], place[1] + h), slice(place[0], place[0] + w)
            bare = house.composite(set(STEPS) | set(must_pick(program, second)) | {"HNUM"})
            expected = over(bare[rows, columns], number)
            share = share_matching(won[rows, columns], expected, tolerance=24)
            failures.check(share > 0.9, "won: the number shows in %.0f%% of its pixels" % (100 * share))


def solve(program, failures):
    """A fresh home: every object of fresh paint found, the steps of the first house, Solve, Yes."""
    home = Home()
    try:
        row = Room(program, "Rooms", "GaslightRow")
        street = Room(program, "Rooms", STREET)
        houses = {name: close_up(program, name) for name in HOUSES}
        first, second = list(HOUSES)
        script = gaslight_start(program, home)
        script += through(row.centre("BOARD_TERRACE"))
        for name in wet_objects(program):
            if name in street.places:
                script += tap(street.centre(name), 2000)
        for house in (second, first):
            script += tap(street.centre(HOUSES[house]), 2500)
            for name in must_pick(program, house):
                script += tap(houses[house].centre(name), 2000)
            if house == second:
                script += through(BACK)
        script += pause(1000) + solve_confirmed()
        script += ["move %d %d" % REST, 'until "%s" %s' % (home.log, WIPED[first])]
        script += pause(500) + tap(CONTINUE, 2000) + leave_with_save()
        played(home, failures, "wet paint solve", script, [WIPED[first]])
    finally:
        shutil.rmtree(home.root, ignore_errors=True)
