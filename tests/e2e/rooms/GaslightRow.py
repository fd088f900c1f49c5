"""Case 2's start: a new profile, Play loads the case and its intro runs on the Row, skipped,
Maren's help page and the tips closed; the Row stands right of the game panel as its pictures
make it, the lamp already carried (not on its crate); Menu, Exit, Yes saves the game; Exit."""
import os
import struct

from gamerun import (MENU_READY, PLAYER, PROFILES_LOAD_FAILED, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_records, read_screenshot, run_game,
                     save_path, share_matching)
from roomkit import (GASLIGHT, GASLIGHT_INTRO, REST, ROOM_AT, SAVE_VERSION, Room,
                     gaslight_start)


def play(program, home, failures):
    script = gaslight_start(program, home)
    row = Room(program, "Rooms", "GaslightRow")
    script += ["move %d %d" % REST, "wait 5", "screenshot"]
    script += ["# Leave by the menu: the game is saved."] + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "row", script)
    expect_clean_run(failures, "row", code, stderr, lines)
    expect_in_order(failures, "row", lines, [
        "ovk7 Engine v1.7 started", MENU_READY, 'Created new profile "%s"' % PLAYER,
        "Load investigation: " + GASLIGHT, GASLIGHT_INTRO, "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(GASLIGHT_INTRO) == 1, "row: %d intro lines" % lines.count(GASLIGHT_INTRO))
    failures.check(not any(line.startswith("Load investigation: Nightingale") for line in lines),
                   "row: case 1 was loaded from a list that names case 2 alone")
    expect_no_complaints(failures, "row", lines, allowed=(PROFILES_LOAD_FAILED,))

    shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if shot is not None:
        # The lamp went to Maren's inventory as the case started: its crate stands bare. Her
        # first words were closed: the whole street shows.
        row.expect_shown(failures, "row", shot, hidden={"FLASH"})
        lamp = row.box("FLASH")
        share = share_matching(shot[lamp], row.composite(hidden={"FLASH"})[lamp], tolerance=12)
        failures.check(share > 0.9, "row: the lamp's crate is bare in %.0f%% of its pixels" % (100 * share))

    records = read_records(failures, save_path(home), SAVE_VERSION)
    payloads = dict(records)
    for key in ("Investigation : " + GASLIGHT, "RoomsManager : " + GASLIGHT, "RoomBase : GaslightRow"):
        failures.check(key in payloads, "row: no record %r in the save: %r" % (key, [key for key, _ in records]))
    if "RoomBase : GaslightRow" in payloads:
        # The base room's six flags, its state, its place.
        position = struct.unpack_from("<2f", payloads["RoomBase : GaslightRow"], 10)
        failures.check(position == ROOM_AT, "row: the Row's record places it at %r" % (position,))
