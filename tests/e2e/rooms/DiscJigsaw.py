"""Case 2's record shop: from the Row's RECORDS shop front into the shop; the three records
picked from the counter into the inventory; record 2 laid into well 1, then record 1 laid over
it (record 2 comes back onto the cursor and goes into well 2), record 3 into well 3, each label
seen in its well; every disc turned by presses on its grooves, outside the label, each dragged
10 degrees round the disc's centre and released, a full turn of them (the lock window is 17
degrees wide, so one of them locks it); WINPUZZLE's event after the last pulse, the message
closed, Continue back to the Row, and the saved room complete. Side by side, in a fresh home: record 2
into well 1; three hints lay record 3 in well 3 (turned a little off), turn it upright, and
give record 2 back with "CDERROR" (well 1 seen empty, record 3 seen in well 3); Solve, Yes:
the room saved complete with all three discs locked."""
import math
import os
import re
import shutil
import struct

from gamerun import (MENU_READY, PLAYER, PROFILES_LOAD_FAILED, click, event_line, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, Home, leave_with_save, read_records,
                     read_screenshot, run_game, save_path, share_matching)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, MESSAGE_TOP, REST, ROOM_AT, SAVE_VERSION, Room, gaslight_start,
                     side_by_side)

ROOM = "RecordShop"
# The Row's RECORDS shop front (gaslight_row.py's SPOTS), in screen pixels.
SHOP_FRONT = (ROOM_AT[0] + 545, ROOM_AT[1] + 395)
HINTS = (46, 681)
SOLVE = (933, 734)
SOLVE_YES = (417, 442)
CONTINUE = (602, 734)
MESSAGE_CLOSE = (697, 718)
DISCS = ("DISC_1", "DISC_2", "DISC_3")
LABELS = ("DISC_1_", "DISC_2_", "DISC_3_")
# Shown only at the cursor, or picked up.
NEVER_IN_PLACE = {"CDRECORD_1_", "CDRECORD_2_", "CDRECORD_3_", "RECORD_1", "RECORD_2", "RECORD_3"}
# A press on a disc's grooves: this far from its centre (its label is 25 in radius, the disc 58).
GROOVES = 40
COMPLETE_EVENT = event_line("PuzzleComplete", "RecordsPlayed", GASLIGHT)


def wells(program):
    """The wells' centres in screen pixels: the layout's CD_1 .. CD_3 points."""
    layouts = os.path.join(program, "GameData", "Language", "English", "_Locations", "Puzzles", ROOM, "layouts.list")
    found = {}
    for line in open(layouts, encoding="utf-8-sig"):
        match = re.match(r"\s*@cd_(\d)\s*\{X=(-?\d+), Y=(-?\d+)", line)
        if match:
            found[int(match.group(1))] = (int(match.group(2)) + ROOM_AT[0], int(match.group(3)) + ROOM_AT[1])
    return [found[number] for number in sorted(found)]


def inventory_slot(number):
    """The inventory's slots on the panel: Maren's lamp in the first, 41 pixels apart."""
    return (67 + 41 * (number - 2), 590)


def centre(room, item):
    rows, columns = room.box(item)
    return ((columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2)


def on_grooves(well, degrees):
    """A point of a disc's grooves at that bearing from its centre (0 straight down)."""
    radians = math.radians(degrees)
    return (int(round(well[0] + GROOVES * math.sin(radians))), int(round(well[1] + GROOVES * math.cos(radians))))


def turn_full_circle(well):
    """Script lines: 36 presses on the grooves, each dragged 10 degrees round and released."""
    lines = ["# The disc at %d, %d turned 10 degrees at a time, a full turn." % well]
    for step in range(37):
        lines += ["move %d %d" % on_grooves(well, 10 * step), "wait 1", "down left", "wait 1",
                  "move %d %d" % on_grooves(well, 10 * (step + 1)), "wait 1", "up left", "wait 1"]
    return lines


def into_well(slot, well):
    """Script lines: the record in that inventory slot taken onto the cursor and dropped in the well."""
    return [click(inventory_slot(slot)), "wait 5", click(well), "wait 5"]


def enter_and_pick(program, room):
    lines = ["# Into the record shop; its three records picked from the counter.", click(SHOP_FRONT), frames(2500)]
    for item in ("RECORD_1", "RECORD_2", "RECORD_3"):
        lines += [click(centre(room, item)), frames(2500)]
    return lines


def region_matches(shot, expected, well, radius):
    rows = slice(well[1] - radius, well[1] + radius)
    columns = slice(well[0] - radius, well[0] + radius)
    return share_matching(shot[rows, columns], expected[rows, columns], tolerance=12)


def saved_room_tail(failures, name, home):
    """The room's own record from its selection on: (selection, disc places, settling count,
    prefix, complete, locked count, idle), or None."""
    records = dict(read_records(failures, save_path(home), SAVE_VERSION))
    payload = records.get("JigsawCD : " + ROOM)
    if not failures.check(payload is not None, "%s: no record of %s in the save: %r" % (name, ROOM, list(records))):
        return None
    at = payload.rfind(b"EMPTY\0")
    if not failures.check(at >= 0, "%s: the saved room has a disc selected" % name):
        return None

    def text(at):
        end = payload.index(b"\0", at)
        return payload[at:end].decode(), end + 1

    at += len(b"EMPTY\0")
    (count,) = struct.unpack_from("<i", payload, at)
    at += 4
    places = {}
    for _ in range(count):
        disc, at = text(at)
        places[disc], at = text(at)
    (settling,) = struct.unpack_from("<i", payload, at)
    at += 4
    prefix, at = text(at)
    complete, locked, idle = struct.unpack_from("<?i?", payload, at)
    return places, settling, prefix, complete, locked, idle


def expect_complete(failures, name, home):
    tail = saved_room_tail(failures, name, home)
    if tail is None:
        return
    places, settling, prefix, complete, locked, _ = tail
    failures.check(places == {disc: disc for disc in DISCS}, "%s: the saved discs lie in %r" % (name, places))
    failures.check((settling, prefix, complete, locked) == (0, "RECORDS", True, 3),
                   "%s: saved settling %d, prefix %r, complete %r, locked %d" % (name, settling, prefix, complete, locked))


def play_through(program, home, failures, room, well):
    script = gaslight_start(program, home) + enter_and_pick(program, room)
    script += ["# Record 2 into well 1; record 1 over it, so record 2 comes back and goes into well 2; record 3 into well 3."]
    script += into_well(3, well[0])
    script += into_well(2, well[0]) + [click(well[1]), "wait 5"]
    script += into_well(2, well[2])
    script += ["move %d %d" % REST, frames(1000), "wait 20", "screenshot"]
    for centre_point in well:
        script += turn_full_circle(centre_point)
    script += ["# Once the last pulse has ended: the marker's event, the message.",
               'until "%s" %s' % (home.log, COMPLETE_EVENT), "wait 20", click(MESSAGE_CLOSE), "wait 10",
               "move %d %d" % REST, "wait 5", "screenshot", click(CONTINUE), frames(2500)]
    script += leave_with_save()
    code, stderr, lines = run_game(home.program, home, "records", script)
    expect_clean_run(failures, "records", code, stderr, lines)
    expect_in_order(failures, "records", lines, ["ovk7 Engine v1.7 started", MENU_READY,
                                                 'Created new profile "%s"' % PLAYER, "Load investigation: " + GASLIGHT,
                                                 GASLIGHT_INTRO, "Screenshot saved", COMPLETE_EVENT, "Screenshot saved",
                                                 "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE_EVENT) == 1, "records: %d completion events" % lines.count(COMPLETE_EVENT))
    expect_no_complaints(failures, "records", lines, allowed=(PROFILES_LOAD_FAILED,))

    placed = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if placed is not None:
        # The discs lie at random angles, but their labels do not turn: each in its own well.
        expected = room.composite(hidden=NEVER_IN_PLACE)
        for number, centre_point in enumerate(well, 1):
            share = region_matches(placed, expected, centre_point, 22)
            failures.check(share > 0.9, "records: label %d in its well in %.0f%% of its pixels" % (number, 100 * share))
    won = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if won is not None:
        # Upright and greyed: the discs' dark grooves still match their pictures.
        room.expect_shown(failures, "records won", won, hidden=NEVER_IN_PLACE, bottom=MESSAGE_TOP)
    expect_complete(failures, "records", home)


def hints_then_solve(program, failures, room, well):
    home = Home()
    try:
        script = gaslight_start(program, home) + enter_and_pick(program, room)
        script += ["# Record 2 into well 1; three hints; then Solve, Yes."] + into_well(3, well[0])
        # Each hint's lock pulse has a quarter of a second of game time to end in.
        for _ in range(3):
            script += [click(HINTS), frames(1000), "wait 20"]
        script += ["move %d %d" % REST, "wait 5", "screenshot", click(SOLVE), "wait 20", click(SOLVE_YES),
                   'until "%s" %s' % (home.log, COMPLETE_EVENT), "wait 20", click(MESSAGE_CLOSE), "wait 10"]
        script += leave_with_save()
        code, stderr, lines = run_game(home.program, home, "solve", script)
        expect_clean_run(failures, "solve", code, stderr, lines)
        expect_in_order(failures, "solve", lines, ["Load investigation: " + GASLIGHT, "Screenshot saved",
                                                   COMPLETE_EVENT, "ovk7 Engine stopped"])
        expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
        shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
        if shot is not None:
            empty = room.composite(hidden=NEVER_IN_PLACE | set(DISCS) | set(LABELS))
            with_third = room.composite(hidden=NEVER_IN_PLACE | {"DISC_1", "DISC_2", "DISC_1_", "DISC_2_"})
            for number, expected, what in ((1, empty, "empty again"), (2, empty, "empty"), (3, with_third, "record 3")):
                share = region_matches(shot, expected, well[number - 1], 56)
                failures.check(share > 0.85, "solve: after the hints well %d shows %s in %.0f%% of its pixels" % (
                    number, what, 100 * share))
        expect_complete(failures, "solve", home)
    finally:
        shutil.rmtree(home.root, ignore_errors=True)


def play(program, home, failures):
    room = Room(program, "Puzzles", ROOM)
    well = wells(program)
    if not failures.check(len(well) == 3, "the shop's layout has %d wells" % len(well)):
        return
    side_by_side(failures, lambda: play_through(program, home, failures, room, well),
                 lambda: hints_then_solve(program, failures, room, well))
