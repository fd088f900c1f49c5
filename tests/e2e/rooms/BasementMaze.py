"""Case 1's records cellar: a new profile, Play, the Office settled, its back door, the
Stairwell's cellar door. The cellar starts black under its first words; closed, Maren's lamp
comes on under the second; closed too. She strays once: a click on a wall cell beside her
walks her to its free neighbour nearest her (the log says which cell she stands in). There she
stands until the prowler comes and catches her; his note is picked and the run starts again
at the steps. Then she is walked by clicks along the safe way (the passage by the walls,
reckoned here from the cellar's walk mask, its rat curves and its vents), a leg at a time so
that she never stands long enough for the prowler; a screenshot shows her lamp's light round
her and the far hall black. A click on the alarm bell in her light wins: both win messages are
closed, the cuffs are picked and their dialog's Continue pressed, the marker shows and the
panel's Continue leads back to the Stairwell. Every step inside the cellar waits on the room's
log lines (and frames for what the screen does within frames), never on the clock. A second
start, in a fresh home and side by side with the first, takes the panel's Solve and Yes to
the same end."""
import glob
import math
import os
import re
import struct
from collections import deque

import numpy as np
from PIL import Image

from _case1 import (CONTINUE, SOLVE, SOLVE_YES, puzzle_complete, puzzle_room_ini, stairwell_start, start_lines)
from case_e2e import PICK_ITEM_CONTINUE
from gamerun import (MENU_READY, PROFILES_LOAD_FAILED, click, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_screenshot, room_shown, run_game)
from roomkit import MESSAGE_BOX, REST, ROOM_AT, Room, beside_a_fresh_home

ROOM = "RecordsCellar"
COMPLETE = puzzle_complete("CellarComplete")
# Her steps of one leg; the next leg is clicked once the room's log says she stands at the end
# of this one, so she never stands long enough for the prowler (4 s) however slow the game.
LEG_CELLS = 8
# The room's log lines the walk waits on.
LOG = "DormHallway: "
FIRST_WORDS = LOG + "the first words show."
LAMP_ON = LOG + "the lamp comes on."
STANDS = LOG + "the heroine stands at"
PROWLER = LOG + "the prowler comes."
CAUGHT = LOG + "she is caught by the prowler."
NOTE = LOG + "the note #N_KILLER shows."
AGAIN = LOG + "the run starts again."
RUNG = LOG + "the bell is rung."
SECOND_MESSAGE = LOG + "the win's second message shows."
CUFFS = LOG + "the cuffs show."
# Frames for what the screen does within a few of them: a message slides in within a third
# of a second of game time, and a frame adds at most 0.04 s; the pick dialog opens at once.
SLIDE_FRAMES = 30
# A pick flies off for about 1.5 s of game time before its dialog opens; frames come at most 60
# a second. Rounds of a click on the cuffs and one on their dialog's Continue, as a second
# round does nothing once they are taken.
PICK_FRAMES = 120
PICKED_ROUNDS = 2
# The prowler's note, its paper's middle (objects.ini: the note's text on NOTE at 242, 284, 360
# x 160 in the room).
NOTE_SPOT = (ROOM_AT[0] + 242 + 180, ROOM_AT[1] + 284 + 80)
# The top of the panel's buttons over the room's foot (GameDialogs.agui).
BUTTONS_TOP = 705
# The order in which the room tries a clicked wall cell's neighbours.
NEIGHBOURS = ((0, -1), (0, 1), (-1, 0), (1, 0), (1, -1), (1, 1), (-1, 1), (-1, -1))
# The runs' time, far past what they take at the game's own speed.
RUN_S = 420
# Rats' boxes and the steam reach this far past their runs and boxes.
DANGER_MARGIN = 40
VENT_STEAM = (64, 36)


class Cellar:
    """The cellar as the room reads it: its cells from the walk mask its path map is made of,
    its start, speed, rats' runs and vents."""

    def __init__(self, program):
        self.room = Room(program, "Puzzles", ROOM)
        folder = os.path.join(program, "GameData", "_Locations", "Puzzles", ROOM)
        ini = puzzle_room_ini(program, ROOM)
        self.cell = int(float(ini["Path"]["CellSize"]))
        self.columns, self.rows = (int(float(v)) for v in ini["Path"]["MapSize"].split())
        self.start = tuple(int(v) for v in ini["Units"]["PersStartPos"].split())
        mask = np.asarray(Image.open(os.path.join(folder, "Images", "WALK_MASK.png")).convert("RGBA"), dtype=float)
        luminance = mask[..., :3] @ np.array([0.299, 0.587, 0.114])
        wall = (luminance < 16) | (mask[..., 3] < 128)
        self.free = np.zeros((self.rows, self.columns), bool)
        for y in range(self.rows):
            for x in range(self.columns):
                self.free[y, x] = not wall[y * self.cell:(y + 1) * self.cell, x * self.cell:(x + 1) * self.cell].any()
        curves = sorted(glob.glob(os.path.join(folder, "Curves", "trajectory_*.data")))
        self.runs = [self.curve(path) for path in curves]
        sides = ini["VentInfo"]
        self.vents = []
        for key in sides:
            if key.isdigit() and "V" + key in self.room.places:
                _, x, y = self.room.places["V" + key]
                left = x - (VENT_STEAM[0] if sides[key].strip() == "R" else 0)
                self.vents.append((left, y, left + VENT_STEAM[0], y + VENT_STEAM[1]))

    @staticmethod
    def curve(path):
        """A rat's curve: its nodes, in screen pixels."""
        data = open(path, "rb").read()
        _, _, node_bytes = struct.unpack_from("<3i", data, 0)
        return [struct.unpack_from("<2f", data, 20 + 16 * i) for i in range(node_bytes // 16)]

    def screen(self, cell):
        """The centre of a cell on the screen."""
        return (ROOM_AT[0] + cell[0] * self.cell + self.cell // 2, ROOM_AT[1] + cell[1] * self.cell + self.cell // 2)

    def dangerous(self, cell):
        x, y = self.screen(cell)
        for run in self.runs:
            for (ax, ay), (bx, by) in zip(run, run[1:]):
                # Distance from the cell's centre to the run's segment.
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / max(dx * dx + dy * dy, 1e-9)))
                if math.hypot(x - ax - t * dx, y - ay - t * dy) < DANGER_MARGIN:
                    return True
        return any(l - DANGER_MARGIN < x < r + DANGER_MARGIN and t - DANGER_MARGIN < y < b + DANGER_MARGIN
                   for l, t, r, b in self.vents)

    def way(self, goal, avoid_danger=True):
        """The fewest steps (eight ways) from her start to the goal over free cells (and safe
        ones, unless told otherwise); [] when there is none."""
        came = {self.start: None}
        queue = deque([self.start])
        while queue:
            at = queue.popleft()
            if at == goal:
                break
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    cell = (at[0] + dx, at[1] + dy)
                    if cell in came or not (0 <= cell[0] < self.columns and 0 <= cell[1] < self.rows):
                        continue
                    if not self.free[cell[1], cell[0]] or (avoid_danger and self.dangerous(cell)):
                        continue
                    came[cell] = at
                    queue.append(cell)
        if goal not in came:
            return []
        path = [goal]
        while came[path[-1]] is not None:
            path.append(came[path[-1]])
        return path[::-1]

    def bell_cell(self):
        """The free cell nearest below the alarm bell."""
        rows, columns = self.room.box("ALARM")
        x = ((columns.start + columns.stop) // 2 - ROOM_AT[0]) // self.cell
        y = (rows.stop - ROOM_AT[1]) // self.cell
        while not self.free[y, x]:
            y += 1
        return x, y


def until(home, text):
    return 'until "%s" %s' % (home.log if home else "", text)


def walk_safe_way(cellar, home=None):
    """Script lines: Maren clicked along the safe way from her start leg by leg, each leg's
    click once the log (of the home, when given) says the last leg has ended; the cells of the
    legs' ends, the way and the direct way."""
    way = cellar.way(cellar.bell_cell())
    if not way:
        raise SystemExit("the cellar has no safe way from the start to the bell")
    direct = cellar.way(cellar.bell_cell(), avoid_danger=False)
    lines, ends = [], []
    at = 0
    while at < len(way) - 1:
        end = min(at + LEG_CELLS, len(way) - 1)
        lines += ["move %d %d" % cellar.screen(way[end]), "wait 2", click(cellar.screen(way[end])),
                  until(home, STANDS)]
        ends.append(way[end])
        at = end
    return lines, ends, way, direct


def stray(cellar):
    """Her stray: a wall cell within a few steps of her start, and the free neighbour the room
    sends her to for a click on it (of its neighbours, in the room's order, the first nearest
    her), on a short way that no rat's run and no steam comes near."""
    sx, sy = cellar.start
    for distance in range(2, 8):
        for dy in range(-distance, distance + 1):
            for dx in range(-distance, distance + 1):
                wall = (sx + dx, sy + dy)
                if max(abs(dx), abs(dy)) != distance or not (0 <= wall[0] < cellar.columns and
                                                             0 <= wall[1] < cellar.rows):
                    continue
                # Above the panel's buttons that stand over the room's foot (Back, Continue, Solve).
                if cellar.free[wall[1], wall[0]] or cellar.screen(wall)[1] >= BUTTONS_TOP:
                    continue
                free = [(wall[0] + nx, wall[1] + ny) for nx, ny in NEIGHBOURS
                        if 0 <= wall[0] + nx < cellar.columns and 0 <= wall[1] + ny < cellar.rows
                        and cellar.free[wall[1] + ny, wall[0] + nx]]
                if not free:
                    continue
                target = min(free, key=lambda c: math.hypot(c[0] - sx, c[1] - sy))
                way = cellar.way(target)
                if target != cellar.start and way and len(way) <= 8:
                    return wall, target
    raise SystemExit("no wall cell near her start sends her to a safe free cell")


def stands_cells(lines):
    """The cells of the log's "stands at" lines, in order."""
    cells = []
    for line in lines:
        found = re.match(re.escape(STANDS) + r" -?\d+ -?\d+, cell (\d+) (\d+)\.", line)
        if found:
            cells.append((int(found.group(1)), int(found.group(2))))
    return cells


def cuffs_spot(cellar):
    """A point of the cuffs over a cell that is wall, as are all its neighbours."""
    rows, columns = cellar.room.box("#H_AREST")
    centre_x, centre_y = (columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2
    spots = []
    for y in range(cellar.rows):
        for x in range(cellar.columns):
            sx, sy = cellar.screen((x, y))
            walled = all(not (0 <= x + dx < cellar.columns and 0 <= y + dy < cellar.rows)
                         or not cellar.free[y + dy, x + dx] for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if walled and rows.start <= sy < rows.stop and columns.start <= sx < columns.stop:
                spots.append((abs(sx - centre_x) + abs(sy - centre_y), (sx, sy)))
    if not spots:
        raise SystemExit("the cuffs lie over no walled-in cell")
    return min(spots)[1]


def message_spot(cellar):
    """A point of the message window over a cell that is wall, as are all its neighbours: a
    click there closes the message, and walks her nowhere when no message stands."""
    x0, y0, x1, y1 = MESSAGE_BOX
    for y in range(cellar.rows):
        for x in range(cellar.columns):
            sx, sy = cellar.screen((x, y))
            walled = all(not (0 <= x + dx < cellar.columns and 0 <= y + dy < cellar.rows)
                         or not cellar.free[y + dy, x + dx] for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if walled and x0 + 8 <= sx < x1 - 8 and y0 + 8 <= sy < y1 - 8:
                return sx, sy
    raise SystemExit("the message window lies over no walled-in cell")


def read_and_close(cellar, home, line):
    """Script lines: once the log shows the line of a message, the message slid in and closed
    by a click on it."""
    return [until(home, line), "wait %d" % SLIDE_FRAMES, click(message_spot(cellar)), "wait 5"]


def into_cellar(stairwell, home):
    """Script lines: the Stairwell's cellar door; the cellar's first words (it says them as it
    is entered, before it has faded in)."""
    door = stairwell.centre("CELLAR_DOOR")
    return ["# The Stairwell's cellar door.", "move %d %d" % door, "wait 5", click(door), until(home, FIRST_WORDS)]


def at_the_bell(cellar, home):
    """Script lines: the win's two messages closed as they show; the cuffs picked and their
    dialog's Continue pressed; the marker's event."""
    lines = ["# The win: its two messages closed as they show, the cuffs picked."]
    lines += read_and_close(cellar, home, RUNG) + read_and_close(cellar, home, SECOND_MESSAGE)
    lines += [until(home, CUFFS), "wait 5"]
    for _ in range(PICKED_ROUNDS):
        lines += [click(cuffs_spot(cellar)), "wait %d" % PICK_FRAMES, click(PICK_ITEM_CONTINUE), "wait 10"]
    return lines + [until(home, COMPLETE), "wait 20"]


def continue_back(home):
    """Script lines: the panel's Continue, back to the Stairwell once its log shows the stairs."""
    return ["# Continue: back to the Stairwell.", click(CONTINUE), until(home, room_shown("Stairwell")),
            "move %d %d" % REST, "wait 10"]


def chase(cellar, stairwell_script, stairwell, home):
    """Script lines from the Stairwell into the cellar through to Continue."""
    wall, _ = stray(cellar)
    legs, ends, _, _ = walk_safe_way(cellar, home)
    her = cellar.screen(ends[-1])
    rows, _ = cellar.room.box("ALARM")
    bell = (her[0], (her[1] // cellar.cell - 1) * cellar.cell + cellar.cell // 2)
    if not rows.start <= bell[1] < rows.stop:
        raise SystemExit("the cell above her last one is not the bell's")
    return stairwell_script + into_cellar(stairwell, home) + [
        "# Black under the first words; the lamp under the second. Both closed.",
        until(home, room_shown(ROOM)), "move %d %d" % REST, "wait %d" % SLIDE_FRAMES, "screenshot",
        click(message_spot(cellar)), "wait 5"] + read_and_close(cellar, home, LAMP_ON) + [
        "# She strays: a wall cell clicked, she walks to its free neighbour nearest her.",
        "move %d %d" % cellar.screen(wall), "wait 2", click(cellar.screen(wall)), until(home, STANDS),
        "# She stands there until the prowler comes and catches her; his note is picked.",
        until(home, PROWLER), until(home, CAUGHT), until(home, NOTE), "wait 5", click(NOTE_SPOT),
        until(home, AGAIN),
        "# The safe way, leg by leg.",
    ] + legs + [
        "move %d %d" % REST, "wait 3", "screenshot",
        "# The bell in her light: its foot, over the wall cell above her own.",
        "move %d %d" % bell, "wait 2", click(bell),
    ] + at_the_bell(cellar, home) + [
        "move %d %d" % REST, "wait 3", "screenshot",
    ] + continue_back(home) + ["screenshot"]


def solved(cellar, stairwell_script, stairwell, home):
    return stairwell_script + into_cellar(stairwell, home) + [until(home, room_shown(ROOM))] + \
        ["wait %d" % SLIDE_FRAMES, click(message_spot(cellar)), "wait 5"] + read_and_close(cellar, home, LAMP_ON) + [
        "# Solve, and Yes.", click(SOLVE), "wait 10", click(SOLVE_YES)] + \
        at_the_bell(cellar, home) + continue_back(home) + ["screenshot"]


def play(program, home, failures):
    cellar = Cellar(program)
    _, ends, way, direct = walk_safe_way(cellar)
    failures.check(len(direct) < len(way), "cellar: the safe way (%d cells) is not the longer one (%d)" % (
        len(way), len(direct)))
    failures.check(any(cellar.dangerous(cell) for cell in direct),
                   "cellar: the direct way to the bell crosses no rat's run and no steam")

    # The two starts play side by side, each in its own home.
    beside_a_fresh_home(failures, lambda: play_chase(program, home, failures, cellar),
                        lambda again: play_solved(program, again, failures, cellar))


def play_chase(program, home, failures, cellar):
    script, stairwell = stairwell_start(program, home)
    code, stderr, lines = run_game(home.program, home, "cellar", chase(cellar, script, stairwell, home) +
                                   leave_with_save(), RUN_S)
    expect_clean_run(failures, "cellar", code, stderr, lines)
    expect_in_order(failures, "cellar", lines, [MENU_READY] + start_lines() + [
        FIRST_WORDS, room_shown(ROOM), "Screenshot saved", LAMP_ON, STANDS, PROWLER, CAUGHT, NOTE, AGAIN, STANDS, "Screenshot saved",
        RUNG, SECOND_MESSAGE, CUFFS, COMPLETE, "Screenshot saved", "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE) == 1, "cellar: %d completion events" % lines.count(COMPLETE))
    failures.check(sum(line.startswith(LOG + "she is caught") for line in lines) == 1,
                   "cellar: caught more than once")
    expect_no_complaints(failures, "cellar", lines, allowed=(PROFILES_LOAD_FAILED,))
    _, strayed = stray(cellar)
    _, ends, _, _ = walk_safe_way(cellar)
    stood = stands_cells(lines)
    failures.check(stood[:1] == [strayed], "cellar: the stray ended in cells %r, not %r" % (stood[:1], strayed))
    failures.check(stood[-1:] == [ends[-1]], "cellar: the safe way ended in %r, not %r" % (stood[-1:], ends[-1]))
    dark, lit, marker, back = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i))
                               for i in range(4)]
    view = (slice(ROOM_AT[1], ROOM_AT[1] + 560), slice(ROOM_AT[0], ROOM_AT[0] + 845))
    if dark is not None:
        failures.check(dark[view].mean() < 2, "cellar: not black under its first words (%.1f)" % dark[view].mean())
    if lit is not None:
        # Her lamp lights a pool of the floor (wherever a slow game left her); the rest of the
        # hall is night, the colour of the light's dark.
        night = cellar.room.picture("LIGHT")[0, 0, :3]
        room = lit[ROOM_AT[1]:ROOM_AT[1] + 560, ROOM_AT[0]:ROOM_AT[0] + 832]
        blocks = room.reshape(560 // 16, 16, 832 // 16, 16, 3).mean(axis=(1, 3))
        dark = np.all(np.abs(blocks - night) <= 12, axis=-1)
        failures.check(dark.mean() > 0.7, "cellar: the hall is night in %.0f%% of it only" % (100 * dark.mean()))
        failures.check(blocks.max(axis=-1).max() > night.max() + 25, "cellar: no light round her")
    if marker is not None:
        # The marker over the black room, the cuffs gone.
        rows, columns = cellar.room.box("PUZZLE_COMPLITE")
        picture = cellar.room.picture("PUZZLE_COMPLITE")
        opaque = picture[..., 3] > 250
        close = np.all(np.abs(marker[rows, columns] - picture[..., :3]) <= 12, axis=-1)[opaque].mean()
        failures.check(close > 0.9, "cellar: the marker shows in %.0f%% of its pixels" % (100 * close))
        rows, columns = cellar.room.box("#H_AREST")
        failures.check(marker[rows, columns].mean() < 4,
                       "cellar: the cuffs still show (%.1f)" % marker[rows, columns].mean())
    if back is not None:
        stairwell.expect_shown(failures, "back on the stairs", back, bottom=600)


def play_solved(program, home, failures, cellar):
    script, stairwell = stairwell_start(program, home)
    code, stderr, lines = run_game(home.program, home, "solve",
                                   solved(cellar, script, stairwell, home) + leave_with_save(), RUN_S)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, [MENU_READY] + start_lines() + [
        RUNG, SECOND_MESSAGE, CUFFS, COMPLETE, "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
    back = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if back is not None:
        stairwell.expect_shown(failures, "solve: back on the stairs", back, bottom=600)
