"""The boiler cellar from the Row's cellar grate. Valves 2 and 3 are turned at once; the water
runs right at valve 1, fills the dead end and "DidntWork" shows (the dead end full, the pipe
beyond valve 1 still empty); the message closed, the water starts again with valve 1 as the
room first had it, valve 1 is turned before the water gets there, and the water runs up and
on to the tub: the marker's event, Continue back on the Row; Menu, Exit, Yes saves it, and
the save holds the room as won. Then in a fresh home: the reset button, Solve, Yes: the
marker's event."""
import os
import shutil

from gamerun import (Home, event_line, leave_with_save, read_records, read_screenshot, save_path,
                     share_matching)
from roomkit import GASLIGHT, ROOM_AT, SAVE_VERSION, Room, gaslight_start
from _gaslight import (CONTINUE, MESSAGE_CLOSE, calm, click_then, game_time, open_from, played, screenshot,
                       solve_confirmed)

# The valves' wheels on their junctions (room 330, 500; 330, 250; 612, 250) and the reset button.
VALVE = {1: (ROOM_AT[0] + 330, 500), 2: (ROOM_AT[0] + 330, 250), 3: (ROOM_AT[0] + 612, 250)}
RESET = (ROOM_AT[0] + 88, 88)
BOILER_FIXED = event_line("PuzzleComplete", "BoilerFixed", GASLIGHT)
NEVER_DRAWN = {"WALLS1", "WALLS2", "WALLS3", "WALLS4"}


def valves_shown(turned):
    """The handles hidden when the valves in `turned` are turned (and the others not)."""
    return {"#N_LOCK%d_STATE%d" % (n, 1 if n in turned else 2) for n in (1, 2, 3)}


def region(room, item, rows=None):
    """Screen rows and columns of an item's picture (optionally a part of its rows, in room pixels)."""
    rows_slice, columns = room.box(item)
    if rows:
        rows_slice = slice(ROOM_AT[1] + rows[0], ROOM_AT[1] + rows[1])
    return rows_slice, columns


def expect_water(failures, name, room, shot, piece, full, hidden, rows=None):
    """The piece's pipes show water (its hider cleared) or not, against the pictures."""
    place = region(room, "#N_SLUSH_HIDER%d" % piece, rows)
    expected = room.composite(hidden=hidden | ({"#N_SLUSH_HIDER%d" % piece} if full else set()))
    share = share_matching(shot[place], expected[place], tolerance=14)
    failures.check(share > 0.9, "%s: piece %d %s in %.0f%% of its pixels" % (
        name, piece, "full" if full else "empty", 100 * share))


def play(program, home, failures):
    script = gaslight_start(program, home) + calm()
    row = Room(home.program, "Rooms", "GaslightRow")
    room = Room(home.program, "Puzzles", "BoilerRoom")
    script += open_from(row, "CELLAR_GRATE") + [
        "# Valves 2 and 3 turned at once: the water never gets near them on its first run.",
    ] + click_then(VALVE[2], 100) + click_then(VALVE[3], 100) + [
        "# The water runs right at valve 1 into the dead end and stops: DidntWork.",
    ] + game_time(5) + screenshot() + [
        "# Closed, the message slides away and the water starts again (some 1.4 s from valve 1):",
        "# valve 1 turned before it arrives.",
    ] + click_then(MESSAGE_CLOSE, 100) + game_time(0.8) + click_then(VALVE[1], 100) + [
        "move 100 75",
        'until "%s" %s' % (home.log, BOILER_FIXED),
    ] + game_time(0.5) + screenshot() + click_then(CONTINUE, 100) + game_time(2) + leave_with_save()
    played(home, failures, "boiler", script, [BOILER_FIXED])

    first = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    if first is not None:
        hidden = NEVER_DRAWN | valves_shown({2, 3})
        # The dead end right of valve 1 is full; above valve 1 nothing came.
        expect_water(failures, "boiler stuck", room, first, 3, True, hidden)
        expect_water(failures, "boiler stuck", room, first, 2, False, hidden, rows=(120, 460))
    won = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if won is not None:
        hidden = NEVER_DRAWN | valves_shown({1, 2, 3})
        expect_water(failures, "boiler won", room, won, 4, True, hidden, rows=(238, 500))
        # The way up from valve 1 was taken, the dead end above valve 2 was not.
        expect_water(failures, "boiler won", room, won, 2, True, hidden, rows=(300, 460))
        expect_water(failures, "boiler won", room, won, 2, False, hidden, rows=(120, 205))

    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    key = next((key for key in payloads if key.endswith(" : BoilerRoom")), None)
    failures.check(key is not None, "boiler: no record of the room in the save")

    solve(program, failures)


def solve(program, failures):
    """A fresh home: into the cellar, the reset button, then Solve and Yes."""
    home = Home()
    try:
        script = gaslight_start(program, home) + calm()
        row = Room(home.program, "Rooms", "GaslightRow")
        script += open_from(row, "CELLAR_GRATE") + click_then(RESET, 100) + solve_confirmed() + [
            "move 100 75",
            'until "%s" %s' % (home.log, BOILER_FIXED),
        ] + game_time(0.5) + click_then(CONTINUE, 100) + game_time(2) + leave_with_save()
        played(home, failures, "boiler solve", script, [BOILER_FIXED])
    finally:
        shutil.rmtree(home.root, ignore_errors=True)
