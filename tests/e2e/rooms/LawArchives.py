"""Case 1's law archives: a new profile, Play, the Office settled, its back door, the
Stairwell's lift door. Kell's note card on the desk is picked and its message closed; a click in
the window sends the rover from its start to the case in front of the first target year (where
the hall stands in the window reckoned from the start as the room scrolls it), and the arrow
keys, one press a track stop, steer it from there to the case of the next (the years, the cells
and the hall's tracks as the room's data gives them). Each step of a drive waits for the room's
log to say that the rover stands (the script's steps are held back by a gate that this test
opens as it reads the log). A collision with a clerk's cart shows the warning: the drive is cut
short, the warning picked, which brings every platform back to its start, and the drive played
again (at most ten times: the clerks' carts go their own random ways, and about one drive in
three meets one); once both years are found the drives that remain pass at once. Both
dockets found, the notepad's title says so (its event), a screenshot shows both in their
slots, and the panel's Continue leads back to the Stairwell. A second start, in a fresh home
and side by side with the first, takes the panel's Solve and Yes, which drives the rover to
both years; the title says so there too."""
import os
import re
import time

from PIL import Image

from _case1 import (centre, continue_back, puzzle_complete, puzzle_room_ini, solve_with_yes,
                    stairwell_start, start_lines, through_door)
from gamerun import (MENU_READY, PROFILES_LOAD_FAILED, LogFollower, click, event_line, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, leave_with_save, read_screenshot, run_game,
                     share_matching)
from roomkit import REST, ROOM_AT, Gates, Room, beside_a_fresh_home, following, pause

ROOM = "LawArchives"
COMPLETE = puzzle_complete("LawArchivesComplete", ROOM)
# The notepad's title once both are found: the room changes it only while a docket is left.
TITLE_DONE = event_line("ChangePersonageInfo", "LawArchivesTitleDone", ROOM)
DRIVES = 10
# The room's lines: every run of the rover ends in the first, however it ends.
STANDS = "CArchivesArea: the rover stands at "
HIT = "CLawArchives: a platform hit the rover."
AFRESH = "CLawArchives: the hall starts afresh."
INSET_PICKED = "CLawArchives: the first inset is picked."
FOUND = "CLawArchives: %s found."
# How long a gate waits for the log before it opens anyway, so that a step that moves nothing
# (a click that finds no way) cannot stall the run.
GATE_S = 60
# A press moves the rover one track stop, a tenth of a second of game time.
PRESS_S = 20
# After the hall's restart or the rover's way home, the view scrolls back to where it stood at
# the start (a third of the window at three times the rover's speed: well under a second of
# game time) before the next drive's click, which is reckoned from there: 38 frames of the
# walks' 25 a second are a second and a half of game time.
SCROLL_FRAMES = 38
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


class Drives:
    """The drives from the start past every target year, up to DRIVES of them, and the test's
    side of their gates: each step is let go once the log says the last one has ended. A drive
    is: a click on the desk (a message still up closed), a click that sends the rover to the
    first year, the arrow keys one press a track stop to the next year; a click on the warning's
    place (a pick restarts the hall); then, but for the last drive, held keys that bring the
    rover home to its start, should the drive have left it elsewhere (a held key drives it to
    the hall's edge: left along its row line, down the first column line, left again)."""

    def __init__(self, hall, home):
        self.hall = hall
        self.gates = Gates(home)
        self.log = LogFollower(home)
        first = hall.front(hall.cell_of(hall.targets[0]))
        self.point = hall.screen(first, hall.first_view())
        x, y, w, h = hall.display
        if not (x <= self.point[0] < x + w and y <= self.point[1] < y + h):
            raise SystemExit("the first year's case lies outside the window at the start")
        self.keys = []
        at = first
        for year in hall.targets[1:]:
            stop = hall.front(hall.cell_of(year))
            self.keys += hall.presses(at, stop)
            at = stop
        # Where the rover should stand after the click and after each press (hall pixels).
        self.stops = [(hall.track(first[0]), hall.track(first[1]))]
        steps = {"Left": (-1, 0), "Right": (1, 0), "Up": (0, -1), "Down": (0, 1)}
        x, y = first
        for key in self.keys:
            x, y = x + steps[key][0], y + steps[key][1]
            self.stops.append((hall.track(x), hall.track(y)))
        self.homing = ("Left", "Down", "Left")
        # What the log has said: where the rover stands (hall pixels), a hit not yet cleared
        # by the warning's pick, the puzzle done.
        self.rover = self.start_point()
        self.hit = False
        self.done = False

    def start_point(self):
        x, y = self.hall.start()
        return self.hall.track(x), self.hall.track(y)

    def script(self):
        warning = centre(self.hall.room, "#N_WARNING")
        lines = []
        for drive in range(DRIVES):
            lines += ["# Drive %d: a message still up closed; a click sends the rover to %s." % (
                drive + 1, self.hall.targets[0]), *self.gates.hold("%d start" % drive), click(DESK), "wait 10",
                "move %d %d" % self.point, "wait 3", click(self.point)]
            # Each step's gate holds the game once the rover has stopped (or the hall has
            # started afresh), so that no platform moves while the test reads where it stands.
            stood = STANDS.strip()
            for index, key in enumerate(self.keys):
                # Down for a frame: the room reads the key once a frame; once the puzzle is
                # done the drives that remain pass at a frame a step.
                lines += [*self.gates.hold("%d key %d" % (drive, index), stood), "keydown " + key, "wait 1",
                          "keyup " + key]
            lines += ["# The warning's place: a pick restarts the hall.", *self.gates.hold("%d end" % drive, stood),
                      click(warning), *self.gates.hold("%d picked" % drive, AFRESH)]
            if drive < DRIVES - 1:
                lines.append("# The rover back at its start.")
                for index, key in enumerate(self.homing):
                    lines += ["keydown " + key, *self.gates.hold("%d home %d" % (drive, index), stood),
                              "keyup " + key, "wait 2"]
                lines += ["# The view back where it stood.", "wait %d" % SCROLL_FRAMES]
        return lines

    def read(self, wanted, stopped, seconds=GATE_S):
        """Reads the log until a line starts with one of the wanted texts or says the puzzle is
        done (True), the game has ended or GATE_S have passed (False); every line read on the
        way is taken into account."""
        deadline = time.monotonic() + seconds
        while not stopped() and time.monotonic() < deadline:
            lines = self.log.new_lines()
            found = False
            for line in lines:
                if line.startswith(STANDS):
                    x, y = (float(v) for v in line[len(STANDS):].rstrip(".").split())
                    self.rover = (x, y)
                elif line.startswith(HIT):
                    self.hit = True
                elif line.startswith(AFRESH):
                    self.hit = False
                    self.rover = self.start_point()
                elif line.startswith(COMPLETE):
                    self.done = True
                found = found or any(line.startswith(text) for text in wanted)
            if found or self.done:
                return True
            time.sleep(0.05)
        return False

    def moves(self, key):
        """Whether a held key moves the rover from where it stands: along a row line left of
        the first column line, or down a column line above the last row line."""
        hall = self.hall
        x, y = self.rover
        lines_x = [hall.track(2 * i) for i in range(hall.cols + 1)]
        lines_y = [hall.track(2 * i) for i in range(hall.rows + 1)]
        if key == "Left":
            return y in lines_y and x > lines_x[0]
        return x in lines_x and y < lines_y[-1]

    def follow(self, stopped):
        """The test's side: the gates opened as the log goes."""
        ended = (STANDS, HIT)
        # The first drive waits for the note card's pick: the hall is up, its message closing.
        deadline = time.monotonic() + RUN_S
        while not self.read((INSET_PICKED,), stopped) and time.monotonic() < deadline and not stopped():
            pass
        for drive in range(DRIVES):
            if self.done or stopped():
                break
            self.gates.open("%d start" % drive)
            on_way = self.read(ended, stopped) and self.rover == self.stops[0]
            for index in range(len(self.keys)):
                # A hit, or the rover standing off the way (or not at all), ends the drive: its
                # presses pass at once, and the way home and the next drive mend it.
                if self.hit or self.done or not on_way:
                    break
                self.gates.open("%d key %d" % (drive, index))
                on_way = self.read(ended, stopped, PRESS_S) and self.rover == self.stops[index + 1]
            self.gates.open("%d end" % drive)
            if self.hit:
                self.read((AFRESH,), stopped)
            self.gates.open("%d picked" % drive)
            if drive < DRIVES - 1:
                for index, key in enumerate(self.homing):
                    if not self.done and self.moves(key):
                        self.read((STANDS,), stopped)
                    self.gates.open("%d home %d" % (drive, index))
        self.gates.open()


def play_drives(program, home, failures, hall):
    script, stairwell = stairwell_start(program, home)
    drives = Drives(hall, home)
    script += through_door(stairwell, "ARCHIVES_DOOR", 1000, home, ROOM) + settle_inset(hall) + drives.script() + [
        'until "%s" %s' % (home.log, COMPLETE), frames(1500), "move %d %d" % REST, "wait 3", "screenshot",
    ] + continue_back(home) + ["screenshot"]
    code, stderr, lines = following(lambda: run_game(home.program, home, "archives", script + leave_with_save(), RUN_S),
                                    drives.follow)
    expect_clean_run(failures, "archives", code, stderr, lines)
    expect_in_order(failures, "archives", lines, [MENU_READY] + start_lines() + [
        TITLE_DONE, COMPLETE, "Screenshot saved", "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE) == 1, "archives: %d completion events" % lines.count(COMPLETE))
    for year in hall.targets:
        failures.check(lines.count(FOUND % year) == 1, "archives: %s found %d times" % (year, lines.count(FOUND % year)))
    failures.check(INSET_PICKED in lines, "archives: the note card was not picked")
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
    script += through_door(stairwell, "ARCHIVES_DOOR", 1000, home, ROOM) + settle_inset(hall) + solve_with_yes() + [
        'until "%s" %s' % (home.log, COMPLETE), frames(1500)] + continue_back(home)
    code, stderr, lines = run_game(home.program, home, "solve", script + leave_with_save(), RUN_S)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, [MENU_READY] + start_lines() + [TITLE_DONE, COMPLETE,
                                                                              "ovk7 Engine stopped"])
    for year in hall.targets:
        failures.check(lines.count(FOUND % year) == 1, "solve: %s found %d times" % (year, lines.count(FOUND % year)))
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))


def play(program, home, failures):
    hall = Hall(program)
    failures.check(len(hall.targets) == 2, "archives: target years %r" % hall.targets)
    # The two starts play side by side, each in its own home.
    beside_a_fresh_home(failures, lambda: play_drives(program, home, failures, hall),
                        lambda again: play_solved(program, again, failures, hall))
