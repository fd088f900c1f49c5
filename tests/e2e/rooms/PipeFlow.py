"""The boiler cellar from the Row's cellar grate. Valves 2 and 3 are turned at once; the water
runs right at valve 1, fills the dead end and "DidntWork" shows (the dead end full, the pipe
beyond valve 1 still empty); the message closed, the water starts again with valve 1 as the
room first had it, valve 1 is turned before the water gets there, and the water runs up and
on to the tub: the marker's event, Continue back on the Row; Menu, Exit, Yes saves it, and
the save holds the room as won. Then in a fresh home: the reset button, Solve, Yes: the
marker's event."""
import os
import shutil

from gamerun import (Home, expect_clean_run, expect_in_order, expect_no_complaints, PROFILES_LOAD_FAILED,
                     event_line, leave_with_save, read_records, read_screenshot, run_game, save_path,
                     share_matching, click)
from roomkit import GASLIGHT, ROOM_AT, SAVE_VERSION, SKY, Room, gaslight_start

# The Row's cellar grate (its spot lies at 40, 656 to 200, 716 in the room), at its left end,
# which the message window (from x 232) leaves clear.
GRATE = (ROOM_AT[0] + 46, ROOM_AT[1] + 686)
# The message window's text, which a click closes.
MESSAGE_TEXT = (500, 680)
# The message window's Close; the panel's Solve and Continue; the solve dialog's Yes.
MESSAGE_CLOSE = (697, 718)
SOLVE = (933, 734)
SOLVE_YES = (417, 442)
CONTINUE = (602, 734)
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


def into_cellar():
    """Script lines from the settled Row: a tip that came late closed, down through the grate,
    and her first words on the Row, still showing, closed (the water waits while they show)."""
    return ["sleep 3000", click(SKY), "sleep 2000", click(GRATE), "wait 60", click(MESSAGE_TEXT), "sleep 1500"]


def play(program, home, failures):
    script = gaslight_start(program, home)
    room = Room(home.program, "Puzzles", "BoilerRoom")
    script += into_cellar() + [
        "# Valves 2 and 3 turned at once: the water never gets near them on its first run.",
        click(VALVE[2]), "wait 4",
        click(VALVE[3]), "wait 4",
        "move 100 75",
        "# The water runs right at valve 1 into the dead end and stops: DidntWork.",
        "sleep 20000", "screenshot",
        "# Closed, the message slides away and the water starts again (some 2 s from valve 1):",
        "# valve 1 turned before it arrives.",
        click(MESSAGE_CLOSE), "sleep 1000",
        click(VALVE[1]), "wait 4",
        "move 100 75",
        'until "%s" %s' % (home.log, BOILER_FIXED),
        "wait 20", "screenshot",
        click(CONTINUE), "wait 60",
    ] + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "boiler", script)
    expect_clean_run(failures, "boiler", code, stderr, lines)
    expect_in_order(failures, "boiler", lines, ["Load investigation: " + GASLIGHT, BOILER_FIXED,
                                                 "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "boiler", lines, allowed=(PROFILES_LOAD_FAILED,))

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
        script = gaslight_start(program, home)
        script += into_cellar() + [
            click(RESET), "wait 10",
            click(SOLVE), "wait 20",
            click(SOLVE_YES), "wait 10",
            "move 100 75",
            'until "%s" %s' % (home.log, BOILER_FIXED),
            "wait 20",
            click(CONTINUE), "wait 40",
        ] + leave_with_save()
        code, stderr, lines = run_game(home.program, home, "boiler_solve", script)
        expect_clean_run(failures, "boiler solve", code, stderr, lines)
        expect_in_order(failures, "boiler solve", lines, ["Load investigation: " + GASLIGHT, BOILER_FIXED,
                                                           "ovk7 Engine stopped"])
        expect_no_complaints(failures, "boiler solve", lines, allowed=(PROFILES_LOAD_FAILED,))
    finally:
        shutil.rmtree(home.root, ignore_errors=True)
