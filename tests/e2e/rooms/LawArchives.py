"""Case 1's law archives: a new profile, Play, the Office settled, its back door, the
Stairwell's lift door. Kell's note card on the desk is picked and its message closed; a click in
the window sends the rover from its start to the case in front of the first target year (where
the hall stands in the window reckoned from the start as the room scrolls it), and the arrow
keys, one press a track stop, steer it from there to the case of the next (the years, the cells
and the hall's tracks as the room's data gives them). A
collision with a clerk's cart stops the hall until its warning is picked, and a pick brings
every platform back to its start: so the presses are followed by a click on the warning's
place, and the whole drive is played four times, the rover driven home by held keys between
them (once both years are found the hall stands and the presses change nothing). Both dockets found, a screenshot shows both in their slots,
and the panel's Continue leads back to the Stairwell. A second start, in a fresh home and side by
side with the first, takes the panel's Solve and Yes, which drives the rover to both years.
The rover and the carts move by the game's time, which falls behind the clock on a loaded
machine: every wait of the drives is one of game time."""
import os
import re
import shutil

from PIL import Image

from _case1 import (centre, continue_back, puzzle_complete, puzzle_room_ini, solve_with_yes,
                    stairwell_start, start_lines, through_door)
from _gaslight import both
from gamerun import (Home, MENU_READY, PROFILES_LOAD_FAILED, click, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_screenshot, run_game, share_matching)
from roomkit import REST, ROOM_AT, Room, pause

ROOM = "LawArchives"
COMPLETE = puzzle_complete("LawArchivesComplete", ROOM)
DRIVES = 4
# After a press the rover runs to the next track stop, half a tile on (0.2 s): at least 0.24 s
# of game time, by the clock when frames are quick and by frames (0.04 s each at most) when slow.
PRESS_GAP = ["sleep 150", "wait 6"]
# The runs' time, far past what they take at the game's own speed.
RUN_S = 540


class Hall:
    """The hall as the room reads it: its tracks (a line every tile, a stop in front of a case
    half way between), the cells' years and the target years."""

    def __init__(self, program):
        self.room = Room(program, "Puzzles", ROOM)
        area = puzzle_room_ini(program, ROOM)["ArchivesArea"]
        self.rows, self.cols = int(area["Rows"]), int(area["Cols"])
        self.tile = Image.open(os.path.join(self.room.images, "WALL_UP_LEFT.png")).size[1]
        texts = read_texts(os.path.join(program, "GameData", "Language", "English", "_Locations", "Puzzles", ROOM,
                                        "room.txt"))
        self.cells = []
        while "Cells%d" % (len(self.cells) + 1) in texts:
            self.cells.append(texts["Cells%d" % (len(self.cells) + 1)].split())
        self.targets = texts["TargetYears"].split()
        # The window on the hall, in screen pixels.
        self.display = [int(float(v)) for v in area["DisplayRect"].split()]
        self.speed = float(area["PlatformSpeed"])
        self.anchor = [float(v) for v in area["PlatformForwardPoint"].split()]
        rover = Image.open(os.path.join(self.room.images, "FLOOR.png")).size
        self.hall = (rover[0] * (self.cols + 2), rover[1] * (self.rows + 2))
        # The rover's box as its layout gives it.
        layouts = os.path.join(program, "GameData", "Language", "English", "_Locations", "Puzzles", ROOM,
                               "layouts.list")
        found = re.search(r"@#n_platform_forward \{X=-?\d+, Y=-?\d+, Width=(\d+), Height=(\d+)\}",
                          open(layouts, encoding="utf-8-sig").read(), re.IGNORECASE)
        self.box = int(found.group(1)) if found else 0

    def track(self, index):
        """A track index's coordinate: a line every tile from one tile on, a stop half way."""
        return self.tile * (index // 2 + 1) + (self.tile // 2 if index % 2 else 0)

    def settled_view(self, at, view):
        """Where the hall stands in the window once the rover stands at the hall point `at`,
        from the view given: the room's follow rule (a third of the window on whenever the rover
        comes within a quarter of an edge, never past the hall) until it holds."""
        view = list(view)
        for axis in (0, 1):
            start, size, hall = self.display[axis], self.display[axis + 2], self.hall[axis]
            lowest = size - hall if hall > size else 0
            for _ in range(10):
                screen = start + at[axis] + view[axis] - self.anchor[axis]
                target = view[axis]
                if screen <= start + size // 4:
                    target = min(view[axis] + size // 3, 0)
                if start + size - size // 4 <= screen + self.box:
                    target = max(view[axis] - size // 3, lowest)
                if target == view[axis]:
                    break
                view[axis] = target
        return view

    def first_view(self):
        """The view at the start: the last row line on the window's lower edge, then followed."""
        x, y = self.start()
        start = (self.track(x), self.track(y))
        view = (0, self.display[3] - self.track(2 * self.rows))
        return self.settled_view(start, view)

    def screen(self, stop, view):
        """A stop (track indices) on the screen for a view of the hall."""
        return (int(self.display[0] + self.track(stop[0]) + view[0]),
                int(self.display[1] + self.track(stop[1]) + view[1]))

    def cell_of(self, year):
        for row, words in enumerate(self.cells):
            if year in words:
                return row, words.index(year)
        raise SystemExit("no case holds %s" % year)

    def start(self):
        """The rover's start: the first column line, the last row line (as track indices)."""
        return 0, 2 * self.rows

    @staticmethod
    def front(cell):
        """The stop in front of a cell, below it: its column's midpoint on the row line under it."""
        row, col = cell
        return 2 * col + 1, 2 * row + 2

    def presses(self, at, to):
        """Arrow keys from one stop on a row line to another: along the row line to the column
        line left of the goal, along that line to the goal's row line, then one stop on."""
        (x, y), (gx, gy) = at, to
        line = gx - 1
        keys = ["Right" if line > x else "Left"] * abs(line - x)
        keys += ["Up" if gy < y else "Down"] * abs(gy - y)
        return keys + ["Right"]


def read_texts(path):
    texts = {}
    for line in open(path, encoding="utf-8-sig"):
        key, sep, value = line.partition("=")
        if sep and not line.lstrip().startswith(";"):
            texts[key.strip()] = value.strip().strip('"')
    return texts


def press(keys):
    lines = []
    for key in keys:
        lines += ["key " + key] + PRESS_GAP
    return lines


# The desk beside the window: a click there does nothing but close a message.
DESK = (ROOM_AT[0] + 15, ROOM_AT[1] + 560)


def settle_inset(hall):
    """Script lines: Kell's note card picked, its message closed by clicks on the desk beside
    the window. Each is clicked twice, for a game running slow: a click on the card's place once
    it is gone, or on the bare desk, does nothing but close a message."""
    desk = DESK
    inset = centre(hall.room, "FIRST_INSET")
    return ["# Kell's note card, and its message.", "move %d %d" % inset, "wait 3", click(inset)] + pause(2500) + \
        [click(inset)] + pause(2500) + [click(desk)] + pause(2000) + [click(desk)] + pause(1500)


def home_rover(hall):
    """Script lines that bring the rover back to its start from any track stop, whatever the
    drive before left: a held key drives it to the hall's edge (a rover turns only where its
    line crosses the one it is sent along), so left along its row line to the first column
    line, down that to the last row line, left again; then the warning's place, in case a cart
    stopped it on the way (the pick restarts the hall, the rover at its start as well). The
    view follows it back to where it stood at the start."""
    across = (hall.track(2 * hall.cols) - hall.track(0)) * 1000 // hall.speed + 500
    down = (hall.track(2 * hall.rows) - hall.track(0)) * 1000 // hall.speed + 500
    lines = ["# The rover back at its start."]
    for key, ms in (("Left", across), ("Down", down), ("Left", across)):
        lines += ["keydown " + key] + pause(int(ms)) + ["keyup " + key, "wait 2"]
    return lines + [click(centre(hall.room, "#N_WARNING"))] + pause(2500)


def drives(hall):
    """Script lines: the drive from the start past every target year, played DRIVES times, each
    followed by a click on the warning's place and, but for the last, by the rover's way home
    (a drive that went wrong without a collision leaves it elsewhere, and the click that starts
    the next is reckoned from the start). Every wait is game time (roomkit.pause): the rover and
    the carts move by it, and on a loaded machine it falls far behind the clock; a key pressed
    before the rover stands in front of the first year would steer it off its way."""
    warning = centre(hall.room, "#N_WARNING")
    first = hall.front(hall.cell_of(hall.targets[0]))
    point = hall.screen(first, hall.first_view())
    x, y, w, h = hall.display
    if not (x <= point[0] < x + w and y <= point[1] < y + h):
        raise SystemExit("the first year's case lies outside the window at the start")
    start = hall.start()
    trip = (abs(hall.track(first[0]) - hall.track(start[0])) + abs(hall.track(first[1]) - hall.track(start[1])))
    lines = []
    for drive in range(DRIVES):
        if drive:
            lines += home_rover(hall)
        lines += ["# Drive %d: a message still up closed; a click sends the rover to %s." % (
            drive + 1, hall.targets[0]), click(DESK)] + pause(1000) + ["move %d %d" % point, "wait 3", click(point)]
        lines += pause(int(1000 * trip / hall.speed) + 1000)
        at = first
        for year in hall.targets[1:]:
            stop = hall.front(hall.cell_of(year))
            lines += ["# To %s." % year] + press(hall.presses(at, stop)) + pause(1000)
            at = stop
        lines += ["# The warning's place: a pick restarts the hall.", click(warning)] + pause(2500)
    return lines


def play_drives(program, home, failures, hall):
    script, stairwell = stairwell_start(program, home)
    script += through_door(stairwell, "ARCHIVES_DOOR") + settle_inset(hall) + drives(hall) + [
        'until "%s" %s' % (home.log, COMPLETE), "sleep 1500", "move %d %d" % REST, "wait 3", "screenshot",
    ] + continue_back() + ["screenshot"]
    code, stderr, lines = run_game(home.program, home, "archives", script + leave_with_save(), RUN_S)
    expect_clean_run(failures, "archives", code, stderr, lines)
    expect_in_order(failures, "archives", lines, [MENU_READY] + start_lines() + [
        COMPLETE, "Screenshot saved", "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE) == 1, "archives: %d completion events" % lines.count(COMPLETE))
    expect_no_complaints(failures, "archives", lines, allowed=(PROFILES_LOAD_FAILED,))
    done, back = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i))
                  for i in range(2)]
    if done is not None:
        for year in hall.targets:
            rows, columns = hall.room.box("YEAR%s_FOUND" % year)
            share = share_matching(done[rows, columns], hall.room.composite()[rows, columns], tolerance=12)
            failures.check(share > 0.9, "archives: the %s docket shows in %.0f%% of its pixels" % (year, 100 * share))
    if back is not None:
        stairwell.expect_shown(failures, "archives: back on the stairs", back, bottom=600)


def play_solved(program, home, failures, hall):
    script, stairwell = stairwell_start(program, home)
    script += through_door(stairwell, "ARCHIVES_DOOR") + settle_inset(hall) + solve_with_yes() + [
        'until "%s" %s' % (home.log, COMPLETE), "sleep 1500"] + continue_back()
    code, stderr, lines = run_game(home.program, home, "solve", script + leave_with_save(), RUN_S)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, [MENU_READY] + start_lines() + [COMPLETE, "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))


def play(program, home, failures):
    hall = Hall(program)
    failures.check(len(hall.targets) == 2, "archives: target years %r" % hall.targets)
    again = Home()
    try:
        # The two starts play side by side, each in its own home.
        both(failures, lambda: play_drives(program, home, failures, hall),
             lambda: play_solved(program, again, failures, hall))
    finally:
        shutil.rmtree(again.root, ignore_errors=True)
