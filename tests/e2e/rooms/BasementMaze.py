"""Case 1's records cellar: a new profile, Play, the Office settled, its back door, the
Stairwell's cellar door. The cellar starts black under its first words; closed, Maren's lamp
comes on under the second; closed too. Maren is walked by clicks along the safe way (the
passage by the walls, reckoned here from the cellar's walk mask, its rat curves and its vents),
a leg at a time so that she never stands long enough for the prowler; a screenshot shows her
lamp's light round her and the far hall black. A click on the alarm bell in her light wins:
both win messages are closed, the cuffs are picked and their dialog's Continue pressed, the
marker shows and the panel's Continue leads back to the Stairwell. A second start, in a fresh
home and side by side with the first, takes the panel's Solve and Yes to the same end."""
import glob
import math
import os
import struct
from collections import deque

import numpy as np
from PIL import Image

from _case1 import (continue_back, puzzle_complete, puzzle_room_ini, solve_with_yes, stairwell_start, start_lines,
                    through_door)
from case_e2e import PICK_ITEM_CONTINUE
from gamerun import (MENU_READY, PROFILES_LOAD_FAILED, click, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_screenshot, run_game)
from roomkit import REST, ROOM_AT, Room, beside_a_fresh_home, pause

ROOM = "RecordsCellar"
COMPLETE = puzzle_complete("CellarComplete")
# A click on the wall's top left corner: its cell and every neighbour are wall, so the click
# walks nowhere; it cuts a message short.
CORNER = (ROOM_AT[0] + 4, ROOM_AT[1] + 4)
# Her steps of one leg; the next leg is clicked once the room's log says she stands at the end
# of this one, so she never stands long enough for the prowler (4 s) however slow the game.
LEG_CELLS = 8
STANDS = "DormHallway: the heroine stands at"
# At the bell: rounds of an arrow key (it rings the bell once she stands against it, and walks
# her nowhere after the win); then each of the win's messages closed by a click on the bare
# wall once the room's log says it shows, and once the cuffs show, rounds of a click on them
# and one on their pick dialog's Continue (after the win neither walks her).
BELL_ROUNDS = 3
PICKED_ROUNDS = 2
RUNG = "DormHallway: the bell is rung."
SECOND_MESSAGE = "DormHallway: the win's second message shows."
CUFFS = "DormHallway: the cuffs show."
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


def walk_safe_way(cellar, home=None):
    """Script lines: Maren clicked along the safe way leg by leg, each leg's click once the log
    (of the home, when given) says the last leg has ended; the cells of the legs' ends."""
    way = cellar.way(cellar.bell_cell())
    if not way:
        raise SystemExit("the cellar has no safe way from the start to the bell")
    direct = cellar.way(cellar.bell_cell(), avoid_danger=False)
    lines, ends = [], []
    at = 0
    while at < len(way) - 1:
        end = min(at + LEG_CELLS, len(way) - 1)
        lines.append(click(cellar.screen(way[end])))
        if not ends:
            # A slow game may still show the lamp's words, which the first click closes; a second
            # one walks her, or walks her on to the same cell.
            lines += pause(1500) + [click(cellar.screen(way[end]))]
        lines.append('until "%s" %s' % (home.log if home else "", STANDS))
        ends.append(way[end])
        at = end
    return lines, ends, way, direct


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


def at_the_bell(cellar, home):
    """Script lines: rounds of an arrow key; the win's two messages closed as they show; the
    cuffs picked and their dialog's Continue pressed, until the marker's event has run."""
    lines = ["# At the bell: the key rings it, the messages are closed, the cuffs picked."]
    for _ in range(BELL_ROUNDS):
        lines += ["key Up", "sleep 700"]
    for shown in (RUNG, SECOND_MESSAGE):
        lines += ['until "%s" %s' % (home.log, shown)] + pause(500) + [click(CORNER)]
    lines += ['until "%s" %s' % (home.log, CUFFS)] + pause(300)
    lines.append("# The cuffs picked, their dialog closed by its Continue.")
    for _ in range(PICKED_ROUNDS):
        lines += [click(cuffs_spot(cellar))] + pause(1500) + [click(PICK_ITEM_CONTINUE)] + pause(1000)
    return lines + ['until "%s" %s' % (home.log, COMPLETE), "sleep 1500"]


def chase(cellar, stairwell_script, stairwell, home):
    """Script lines from the Stairwell into the cellar through to Continue, and where she
    stands at the bell."""
    legs, ends, _, _ = walk_safe_way(cellar, home)
    her = cellar.screen(ends[-1])
    rows, _ = cellar.room.box("ALARM")
    bell = (her[0], (her[1] // cellar.cell - 1) * cellar.cell + cellar.cell // 2)
    if not rows.start <= bell[1] < rows.stop:
        raise SystemExit("the cell above her last one is not the bell's")
    return stairwell_script + through_door(stairwell, "CELLAR_DOOR", 1000, home, ROOM) + [
        "# Black under the first words; the lamp under the second. Both closed.",
        "move %d %d" % REST, "wait 5", "screenshot",
        click(CORNER), "sleep 3500", click(CORNER), "sleep 1500",
        "# The safe way, leg by leg.",
    ] + legs + [
        "move %d %d" % REST, "wait 3", "screenshot",
        "# The bell in her light: its foot, over the wall cell above her own, so that a click",
        "# while she is still on her way walks her on to the same cell.",
        click(bell), "sleep 1500",
    ] + at_the_bell(cellar, home) + [
        "move %d %d" % REST, "wait 3", "screenshot",
    ] + continue_back(home) + ["screenshot"], her


def solved(cellar, stairwell_script, stairwell, home):
    return stairwell_script + through_door(stairwell, "CELLAR_DOOR", 1000, home, ROOM) + [
        click(CORNER), "sleep 3500", click(CORNER), "sleep 1500",
    ] + solve_with_yes() + at_the_bell(cellar, home) + continue_back(home) + ["screenshot"]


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
    lines_script, _ = chase(cellar, script, stairwell, home)
    code, stderr, lines = run_game(home.program, home, "cellar", lines_script + leave_with_save(), RUN_S)
    expect_clean_run(failures, "cellar", code, stderr, lines)
    expect_in_order(failures, "cellar", lines, [MENU_READY] + start_lines() + [
        "Screenshot saved", "Screenshot saved", COMPLETE, "Screenshot saved", "Screenshot saved",
        "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE) == 1, "cellar: %d completion events" % lines.count(COMPLETE))
    expect_no_complaints(failures, "cellar", lines, allowed=(PROFILES_LOAD_FAILED,))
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
        COMPLETE, "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
    back = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if back is not None:
        stairwell.expect_shown(failures, "solve: back on the stairs", back, bottom=600)
