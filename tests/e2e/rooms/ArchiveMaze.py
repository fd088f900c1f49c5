"""Case 1's record stacks: a new profile, Play, the Office settled, its back door, the
Stairwell's stacks door. Kell comes out at once, Maren after her wait; a click on the floor
walks her, then the door of the right way in each archive room in turn (the route of the
room's data: any other door leads to a random room, so the walk keeps to the route), each
room given time for the two walkers to cross it. A screenshot in the last room shows both
walkers (Kell only stands there); out of it the found docket box shows, and the panel's Continue leads back to the
Stairwell. A second start, in a fresh home and side by side with the first, takes the panel's
Solve and Yes to the same marker."""
import os

import numpy as np

from _case1 import (case_room_ini, centre, continue_back, puzzle_complete, puzzle_room_ini, solve_with_yes,
                    stairwell_start, start_lines, through_door)
from gamerun import (MENU_READY, PROFILES_LOAD_FAILED, click, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_screenshot, run_game, share_matching)
from roomkit import REST, Room, beside_a_fresh_home

ROOM = "RecordStacks"
COMPLETE = puzzle_complete("RecordStacksDone", ROOM)
# Her 4 s wait before she comes out, and the time a room takes to cross: as long again and more
# for a game running slow under load (a click during her wait, or one meant for the next room
# while she is still in this one, would lose the way).
FIRST_WAIT_MS = 12000
ROOM_MS = 14000
# The runs' time, far past what they take at the game's own speed.
RUN_S = 420


def route_doors(program):
    """The door item of the right way out of each archive room, in room order: the route's
    character is the position of that door in the room's "doors" list."""
    ini = case_room_ini(program, ROOM, "room_ext.ini")
    route = ini["PuzzleData"]["correctRoute"].replace(" ", "").replace("\t", "")
    doors = []
    number = 1
    while ini.has_section("Room%d" % number) and number <= len(route):
        listed = ini["Room%d" % number]["doors"].strip()
        doors.append("#N_RI_DOOR" + listed[int(route[number - 1]) - 1])
        number += 1
    return doors


def walk(stacks, doors, home):
    """Script lines: the floor clicked once she is out, then each room's door of the right
    way; a screenshot in the last room; out of it, the marker's event awaited."""
    lines = ["# Kell first, Maren after her wait; the floor clicked.", "sleep %d" % FIRST_WAIT_MS,
             click(centre(stacks, "FLOOR_BOTTOM")), "sleep 2500"]
    for index, door in enumerate(doors):
        if index == len(doors) - 1:
            lines += ["move %d %d" % REST, "wait 3", "screenshot"]
        lines += ["# Room %d: its door of the right way, %s." % (index + 1, door),
                  "move %d %d" % centre(stacks, door), "wait 3", click(centre(stacks, door))]
        lines.append("sleep %d" % ROOM_MS if index < len(doors) - 1 else 'until "%s" %s' % (home.log, COMPLETE))
    return lines


def play(program, home, failures):
    stacks = Room(program, "Puzzles", ROOM)
    doors = route_doors(program)
    failures.check(len(doors) == 6, "stacks: %d rooms on the route" % len(doors))
    failures.check(puzzle_room_ini(program, ROOM).has_section("Teleportation"), "stacks: no [Teleportation]")

    # The two starts play side by side, each in its own home.
    beside_a_fresh_home(failures, lambda: play_walk(program, home, failures, stacks, doors),
                        lambda again: play_solved(program, again, failures))


def play_walk(program, home, failures, stacks, doors):
    script, stairwell = stairwell_start(program, home)
    script += through_door(stairwell, "STACKS_DOOR", 500, home, ROOM) + walk(stacks, doors, home) + [
        "sleep 1500",
        "move %d %d" % REST, "wait 3", "screenshot"] + continue_back(home) + ["screenshot"]
    code, stderr, lines = run_game(home.program, home, "stacks", script + leave_with_save(), RUN_S)
    expect_clean_run(failures, "stacks", code, stderr, lines)
    expect_in_order(failures, "stacks", lines, [MENU_READY] + start_lines() + [
        "Screenshot saved", COMPLETE, "Screenshot saved", "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE) == 1, "stacks: %d completion events" % lines.count(COMPLETE))
    expect_no_complaints(failures, "stacks", lines, allowed=(PROFILES_LOAD_FAILED,))
    walking, won, back = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i))
                          for i in range(3)]
    if walking is not None:
        expect_walkers(failures, stacks, walking, len(doors))
    if won is not None:
        rows, columns = stacks.box("WINPUZZLE")
        expected = stacks.composite()[rows, columns]
        share = share_matching(won[rows, columns], expected, tolerance=12)
        failures.check(share > 0.8, "stacks: the docket box shows in %.0f%% of its pixels" % (100 * share))
    if back is not None:
        stairwell.expect_shown(failures, "stacks: back on the stairs", back, bottom=600)


def play_solved(program, home, failures):
    script, stairwell = stairwell_start(program, home)
    script += through_door(stairwell, "STACKS_DOOR", 1000, home, ROOM) + solve_with_yes() + [
        'until "%s" %s' % (home.log, COMPLETE), "sleep 1500", "move %d %d" % REST, "wait 3", "screenshot",
    ] + continue_back(home)
    code, stderr, lines = run_game(home.program, home, "solve", script + leave_with_save(), RUN_S)
    expect_clean_run(failures, "solve", code, stderr, lines)
    expect_in_order(failures, "solve", lines, [MENU_READY] + start_lines() + [
        COMPLETE, "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))


def expect_walkers(failures, stacks, shot, room):
    """Two walkers on the floors of the archive room shown: against its still pictures (its
    doors, stairs and plaque; no other plaque, no check sign, no marker), the screen differs
    in two groups of columns apart."""
    shown = ("#N_RI_DOOR", "#N_RI_STEPS_", "#N_RI_PLAQUE%d" % room, "#N_ROUTE_")
    expected = stacks.composite(hidden={item for item in stacks.places
                                        if item.startswith("#N_") and not item.startswith(shown)} | {"WINPUZZLE"})
    rows = slice(stacks.places["FLOOR_TOP"][2], stacks.places["#N_ROUTE_BOTTOM"][2])
    columns = slice(stacks.places["FLOOR_TOP"][1], stacks.places["FLOOR_TOP"][1] + stacks.picture("FLOOR_TOP").shape[1])
    differs = np.any(np.abs(shot[rows, columns] - expected[rows, columns]) > 40, axis=-1)
    # A column crossing a figure differs over a good part of its height; the columns of one
    # figure lie close together.
    busy = np.flatnonzero(differs.sum(axis=0) > 20)
    figures = 1 + int(np.count_nonzero(np.diff(busy) > 16)) if busy.size else 0
    failures.check(figures >= 2, "stacks: %d figures on the floors, not two walkers" % figures)
