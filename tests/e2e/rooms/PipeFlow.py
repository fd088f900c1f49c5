"""The boiler cellar (BoilerRoom) from the Row's cellar grate, on case 2's start. The valves the
solution turns (room.ini's UnlockToSolve against each valve's Locked word) are turned at once,
all but valve 1: the water runs right at valve 1 into the dead end and stops there, and
"DidntWork" shows (the dead end full, the pipe up from valve 1 dry). The message closed, the
water starts again with valve 1 closed upwards as the room first had it; valve 1 is turned
before the water gets there, and the water runs up, past valves 2 and 3 and on to the tub:
the marker's event (the pipes it took full, the branches the valves closed dry), Continue
back on the Row; Menu, Exit, Yes saves the room. Side by side, in a fresh home: the reset
button, Solve, Yes: the marker's event.

The water is judged only on the pixels where the room's pictures show the pipes full and
empty apart, each stretch of pipe against what the valves let into it."""
import os
import re
import shutil

import numpy as np

from gamerun import (event_line, frames, Home, leave_with_save, read_records, read_screenshot, save_path)
from roomkit import (CONTINUE, GASLIGHT, MESSAGE, MESSAGE_TOP, REST, ROOM_AT, SAVE_VERSION, Room,
                     gaslight_start, pause, played, screenshot, side_by_side,
                     solve_confirmed, tap)

ROOM = "BoilerRoom"
BOILER_FIXED = event_line("PuzzleComplete", "BoilerFixed", GASLIGHT)
# The pieces' wall pictures are only read, never drawn.
NEVER_DRAWN = {"#N_WALLS1", "#N_WALLS2", "#N_WALLS3", "#N_WALLS4"}
# Stretches of pipe in room pixels (x0, y0, x1, y1), each inside one piece's pipes and clear of
# the valves' entries, so the water fills a stretch whole or not at all.
BOILER_UP = (1, (318, 480, 342, 586))       # from the boiler up to valve 1
DEAD_END = (3, (376, 488, 560, 512))        # valve 1's right: nowhere
VALVE1_UP = (2, (318, 270, 342, 466))       # valve 1's up, to valve 2
ABOVE_VALVE2 = (2, (318, 120, 342, 210))    # valve 2's up: nowhere
VALVES_2_TO_3 = (2, (362, 238, 580, 262))   # valve 2's right, to valve 3
BELOW_VALVE3 = (2, (600, 280, 624, 382))    # valve 3's down: nowhere
TO_THE_TUB = (4, (640, 238, 790, 540))      # on from valve 3 to the tub


def settings(program):
    """room.ini's sections: {section: {key: value}}."""
    sections, current = {}, None
    for line in open(os.path.join(program, "GameData", "_Locations", "Puzzles", ROOM, "room.ini"),
                     encoding="utf-8-sig"):
        line = line.split(";")[0].strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            key, _, value = line.partition("=")
            current[key.strip()] = value.strip()
    return sections


def valves_to_turn(program):
    """The valves a click brings into the solution from where the room starts them: a valve
    starts with its Locked entry closed and the others open, and the solution opens one entry
    and closes the others, so a valve whose solution entry is the Locked one takes a turn."""
    sections = settings(program)
    turn = []
    for word in sections["PuzzleData"]["UnlockToSolve"].split():
        number, direction = re.match(r"(\d+)_(\w+)$", word).groups()
        if sections.get("Lock" + number, {}).get("Locked", "").split()[0] == direction:
            turn.append(int(number))
    return turn


def handle(room, number):
    return room.centre("#N_LOCK%d_STATE1" % number)


def hidden_handles(turned):
    """The handles that do not show when the valves in `turned` have been turned."""
    return {"#N_LOCK%d_STATE%d" % (n, 1 if n in turned else 2) for n in (1, 2, 3)}


class Water:
    """Where the room's pictures show a piece's pipes full (its hider gone) and empty apart."""

    def __init__(self, room, hidden):
        self.room = room
        self.empty = room.composite(hidden=hidden)
        self.full = {}
        self.apart = {}
        for piece in range(1, 5):
            self.full[piece] = room.composite(hidden=hidden | {"#N_SLUSH_HIDER%d" % piece})
            self.apart[piece] = np.abs(self.full[piece] - self.empty).max(axis=-1) > 40

    def share_full(self, shot, stretch):
        """The share of the stretch's telling pixels that look full rather than empty, and
        their number."""
        piece, (x0, y0, x1, y1) = stretch
        rows = slice(ROOM_AT[1] + y0, ROOM_AT[1] + y1)
        columns = slice(ROOM_AT[0] + x0, ROOM_AT[0] + x1)
        telling = self.apart[piece][rows, columns]
        seen = shot[rows, columns][telling]
        to_full = np.abs(seen - self.full[piece][rows, columns][telling]).sum(axis=-1)
        to_empty = np.abs(seen - self.empty[rows, columns][telling]).sum(axis=-1)
        return float((to_full < to_empty).mean()) if seen.size else 0.0, int(telling.sum())

    def expect(self, failures, name, shot, full, empty):
        for stretch in full + empty:
            share, count = self.share_full(shot, stretch)
            if not failures.check(count > 100, "%s: %r shows water and none alike" % (name, stretch)):
                continue
            wanted = stretch in full
            failures.check(share > 0.9 if wanted else share < 0.1, "%s: %r is %s in %.0f%% of its pixels" % (
                name, stretch, "full" if wanted else "empty", 100 * (share if wanted else 1 - share)))


def slid_away():
    """Script lines that give a closed message the third of a second of game time it takes to
    slide away, and little more at any pace: ten frames make it at 25 frames a second or fewer
    (a slow frame adds 0.04 s), the clock's part at any faster pace."""
    return ["wait 10", frames(350)]


def play(program, home, failures):
    side_by_side(failures, lambda: turned(program, home, failures), lambda: solve(program, failures))


def turned(program, home, failures):
    row = Room(program, "Rooms", "GaslightRow")
    room = Room(program, "Puzzles", ROOM)
    turn = valves_to_turn(program)
    failures.check(1 in turn, "valve 1 starts in the solution: the first run cannot fail there")
    first_turns = [n for n in turn if n != 1]
    script = gaslight_start(program, home)
    script += ["# The cellar grate opens the boiler room; its first words closed."]
    script += tap(row.centre("CELLAR_GRATE"), 2500) + tap(MESSAGE)
    script += ["# The valves turned but valve 1: the water never comes near them on its first run."]
    for number in first_turns:
        script += tap(handle(room, number), 100)
    script += ["# The water runs right at valve 1 into the dead end and stops: DidntWork. Past that",
               "# it stands still under the message, so waiting longer costs only the wait."]
    script += pause(9000) + screenshot()
    script += ["# The message closed, it slides away and the water starts again: valve 1 turned",
               "# before the water comes up to it."]
    script += ["move %d %d" % MESSAGE, "wait 5", "click %d %d" % MESSAGE] + slid_away()
    script += ["move %d %d" % handle(room, 1), "wait 2", "click %d %d" % handle(room, 1)]
    script += ["move %d %d" % REST, 'until "%s" %s' % (home.log, BOILER_FIXED)]
    script += pause(500) + screenshot() + tap(CONTINUE, 2000) + leave_with_save()
    played(home, failures, "boiler", script, [BOILER_FIXED])

    stuck = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if stuck is not None:
        water = Water(room, NEVER_DRAWN | hidden_handles(first_turns))
        water.expect(failures, "stuck", stuck, full=[BOILER_UP, DEAD_END], empty=[VALVE1_UP, VALVES_2_TO_3])
        # The message stands over the room's foot.
        foot = (slice(MESSAGE_TOP + 40, 768), slice(ROOM_AT[0] + 100, ROOM_AT[0] + 700))
        failures.check(float((np.abs(stuck[foot] - water.empty[foot]).max(axis=-1) > 40).mean()) > 0.3,
                       "stuck: no message over the room's foot")
    won = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if won is not None:
        water = Water(room, NEVER_DRAWN | hidden_handles(turn))
        water.expect(failures, "won", won, full=[BOILER_UP, VALVE1_UP, VALVES_2_TO_3, TO_THE_TUB],
                     empty=[DEAD_END, ABOVE_VALVE2, BELOW_VALVE3])

    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    failures.check(any(key.endswith(" : " + ROOM) for key in payloads), "boiler: no record of the room in the save")


def solve(program, failures):
    """A fresh home: into the cellar, the reset button, then Solve and Yes."""
    home = Home()
    try:
        row = Room(program, "Rooms", "GaslightRow")
        room = Room(program, "Puzzles", ROOM)
        script = gaslight_start(program, home)
        script += tap(row.centre("CELLAR_GRATE"), 2500) + tap(MESSAGE)
        script += ["# The reset button, then Solve."] + tap(room.centre("#N_RESET_BUTTON_YELLOW"), 500)
        script += solve_confirmed() + ["move %d %d" % REST, 'until "%s" %s' % (home.log, BOILER_FIXED)]
        script += pause(500) + tap(CONTINUE, 2000) + leave_with_save()
        played(home, failures, "boiler solve", script, [BOILER_FIXED])
    finally:
        shutil.rmtree(home.root, ignore_errors=True)
