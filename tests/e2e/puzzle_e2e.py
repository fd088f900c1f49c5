#!/usr/bin/python3
"""A room of the demo game from end to end: the real Game executable on the demo data,
headless, driven by an input replay script (OVK_REPLAY) as a player would drive it, splash
screens off, in a fresh home and a network namespace of its own.

Each scenario names the cases its program folder lists: case 2's rooms run on a copy of the
program folder (its files hard-linked) whose investigations list names "Gaslight" alone, so
Play starts there; a scenario of case 1 keeps the list as it is.

Scenarios (the CTest of each is <ROOM>EndToEnd):
  GaslightRow   case 2's start: a new profile, Play loads the case and its intro runs on the
                Row, skipped, Maren's help page and the tips closed; the Row stands right of the game panel as its pictures make it, the lamp
                already carried (not on its crate); Menu, Exit, Yes saves the game; Exit.

Checked: exit codes, the log's lines in order and its lack of complaints, the screenshots
against the data's own pictures, and the save's records.

Usage: puzzle_e2e.py PROGRAM_DIR ROOM [--keep]   (--keep leaves the temporary home for a look)
"""
import os
import re
import struct
import sys

import numpy as np
from PIL import Image

from gamerun import (HELP_CONTINUE, MENU_READY, PLAYER, PROFILES_LOAD_FAILED, click, event_line,
                     expect_clean_run, expect_in_order, expect_no_complaints, leave_with_save, load_rgba,
                     main_of, new_profile_then_play, over, program_copy_listing, read_records,
                     read_screenshot, run_game, save_path, share_matching)

SAVE_VERSION = 241
# The room view: right of the 179-pixel game panel.
ROOM_AT = (179, 0)
# The top of the message window (GameDialogs.agui), over the room's foot.
MESSAGE_TOP = 600
# The night sky over the Row: nothing there answers the mouse.
SKY = (600, 20)
# Between the panel's plates and the photo: nothing there answers the mouse.
REST = (100, 75)



class Room:
    """A room's pictures where its layout places them, in screen pixels."""

    def __init__(self, program, kind, name):
        data = os.path.join(program, "GameData")
        self.images = os.path.join(data, "_Locations", kind, name, "Images")
        layouts = os.path.join(data, "Language", "English", "_Locations", kind, name, "layouts.list")
        self.places = {}
        for line in open(layouts, encoding="utf-8-sig"):
            found = re.match(r"\s*([\w#]+)\s*\{X=(-?\d+), Y=(-?\d+)(?:, Image=(\w+))?\}", line)
            if found:
                picture = found.group(4) or found.group(1).upper()
                self.places[found.group(1).upper()] = (picture, int(found.group(2)) + ROOM_AT[0],
                                                       int(found.group(3)) + ROOM_AT[1])
        self.background = np.asarray(Image.open(os.path.join(self.images, "BACKGROUND.jpg")).convert("RGB"),
                                     dtype=np.float32)

    def picture(self, item):
        return load_rgba(os.path.join(self.images, self.places[item][0] + ".png"))

    def box(self, item):
        """(rows, columns) of the item's picture on the screen."""
        _, x, y = self.places[item]
        h, w = self.picture(item).shape[:2]
        return slice(y, y + h), slice(x, x + w)

    def composite(self, hidden=()):
        """The screen as the room's still pictures make it, every item but the hidden ones at its place."""
        screen = np.zeros((768, 1024, 3), dtype=np.float32)
        x0, y0 = ROOM_AT
        screen[y0:y0 + self.background.shape[0], x0:x0 + self.background.shape[1]] = self.background
        for item, (picture, _, _) in self.places.items():
            if item in hidden or item == "BACKGROUND" or not os.path.exists(os.path.join(self.images, picture + ".png")):
                continue
            rows, columns = self.box(item)
            screen[rows, columns] = over(screen[rows, columns], self.picture(item))
        return screen

    def expect_shown(self, failures, name, shot, hidden=(), bottom=None):
        """The room on the screen matches its pictures (down to the row bottom when given: what
        lies below is covered)."""
        rows = slice(ROOM_AT[1], bottom or ROOM_AT[1] + self.background.shape[0])
        columns = slice(ROOM_AT[0], ROOM_AT[0] + self.background.shape[1])
        share = share_matching(shot[rows, columns], self.composite(hidden)[rows, columns], tolerance=12)
        failures.check(share > 0.9, "%s: the room matches its pictures in %.1f%% of its pixels" % (name, 100 * share))


def settle():
    """Once the intro runs: a click on the street's bare sky skips it, the personage's help page
    is closed by its Continue, then clicks on the sky close the notepad's tip and the hints' tip
    that follow it (once each has stood long enough to close on any click). Game time may run
    slower than the clock, hence the slack."""
    return [
        "wait 20",
        click(SKY),
        "sleep 2500",
        click(HELP_CONTINUE),
        "sleep 3500",
        click(SKY),
        "sleep 3500",
        click(SKY),
        "sleep 1500",
    ]


# ---------------------------------------------------------------------------------------------
# Case 2's start room.

GASLIGHT = "Gaslight"
GASLIGHT_INTRO = event_line("ShowIntro", "Intro", GASLIGHT)


def gaslight_row(program, home, failures):
    home.program = program_copy_listing(program, home, {("Other", "SplashScrEnabled"): "0"}, [GASLIGHT])
    row = Room(program, "Rooms", "GaslightRow")
    script = ["# A new profile, then Play: case 2 loads and its intro runs on the Row."]
    script += new_profile_then_play(home, GASLIGHT_INTRO)
    script += settle()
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
        # words on her first visit cover the foot of the street.
        row.expect_shown(failures, "row", shot, hidden={"FLASH"}, bottom=MESSAGE_TOP)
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


# ---------------------------------------------------------------------------------------------

SCENARIOS = {
    "GaslightRow": gaslight_row,
}


if __name__ == "__main__":
    sys.exit(main_of(__doc__, None, SCENARIOS))
