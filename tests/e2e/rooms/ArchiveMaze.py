"""Case 1's record stacks: a new profile, Play, the Office settled, its back door, the
Stairwell's stacks door. Kell comes out at once, Maren after her wait. She strays once: a wrong
door of the first room leads her into a room off the route, where she is told she is lost (the
message closed). From there a door leads her into a second room off the route, and Kell is
caught up with her: he comes out of a door of her room to fetch her and goes back out. A door
of that room that leads back to the route room in every case (reckoned here from the maze's
rooms, its route and the order in which it links the doors) brings her back to the first room;
then the door of the right way in each archive room in turn to the last, where a screenshot
shows both walkers. Out of it the found docket box shows, and the panel's Continue leads back
to the Stairwell. Every step in the stacks waits on the room's log lines (and frames for what
the screen does within frames), never on the clock. A second start, in a fresh home and side
by side with the first, takes the panel's Solve and Yes to the same marker."""
import os

import numpy as np

from _case1 import (CONTINUE, SOLVE, SOLVE_YES, case_room_ini, centre, puzzle_complete, puzzle_room_ini,
                    stairwell_start, start_lines)
from gamerun import (MENU_READY, PROFILES_LOAD_FAILED, click, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_screenshot, room_shown, run_game, share_matching)
from roomkit import MESSAGE_BOX, REST, Room, beside_a_fresh_home

ROOM = "RecordStacks"
COMPLETE = puzzle_complete("RecordStacksDone", ROOM)
LOG = "CLibraryArchivesMaze: "
STANDS = LOG + "Maren stands in room %d."
TOGETHER = LOG + "both stand in room %d."
COMES_INTO = LOG + "Maren comes into room %d by door "
LOST = LOG + "she is lost in room %d."
FETCH = "CArchiveKell: Kell comes out of door "
KELL_GOES = LOG + "Kell goes from room %d to room %d."
WAY_OUT = LOG + "the way out is found."
# A message slides in within a third of a second of game time; frames come at most 60 a second.
SLIDE_FRAMES = 30
# The runs' time, far past what they take at the game's own speed.
RUN_S = 420


def until(home, text):
    return 'until "%s" %s' % (home.log, text)


class Maze:
    """The maze as its room_ext.ini gives it: each archive room's door numbers, in order, and
    the route's door of each route room."""

    def __init__(self, program):
        ini = case_room_ini(program, ROOM, "room_ext.ini")
        self.doors = {}
        number = 1
        while ini.has_section("Room%d" % number):
            self.doors[number] = [int(c) for c in ini["Room%d" % number]["doors"].strip()]
            number += 1
        route = ini["PuzzleData"]["correctRoute"].replace(" ", "").replace("\t", "")
        # The route as door ids (room x 16 + door number), rooms in order.
        self.route = [room * 16 + self.doors[room][int(route[room - 1]) - 1]
                      for room in sorted(self.doors) if room <= len(route) and route[room - 1] != "0"]

    def route_door(self, room):
        """The number of the room's door on the route (0 for a room off it)."""
        return next((ident % 16 for ident in self.route if ident // 16 == room), 0)

    def targets(self, room, previous, position, cursor, entry_door):
        """The rooms the doors of the room lead to as she comes into it (by entry_door, which
        leads back; 0 for none), and the next-room cursor after: the order in which the maze
        links a room's doors when she enters it. Which door of a target room she comes in by
        is drawn; which room it is, is not."""
        count = len(self.doors)
        has_next = 0 <= position + 1 < len(self.route)
        following = self.route[position + 1] // 16 if has_next else 0
        leads = {}
        for door in self.doors[room]:
            if door == entry_door:
                continue
            if 0 <= position < len(self.route) and room * 16 + door == self.route[position] and has_next:
                cursor = following
            else:
                moves = 0
                while (cursor in (previous, room) or (has_next and cursor == following)) and moves <= count:
                    cursor = cursor % count + 1
                    moves += 1
            leads[door] = cursor
            cursor = cursor % count + 1
        return leads, cursor

    def entries(self, room):
        """The doors she may come into a room by from a room that is not its route neighbour:
        any that is not on the route."""
        return [door for door in self.doors[room] if room * 16 + door not in self.route]


def stray_plan(maze):
    """The detour: from room 1 (entered afresh, its route position the first) a wrong door to a
    room X1 off the route; there a door she cannot have come in by to a room X2 off the route;
    there a door that leads back to room 1 whichever doors she came in by (Kell's fetch only
    links the door he comes out of to room 1). Gives [(room, door)] of her three clicks and the
    rooms X1, X2; the test fails when the maze's data leave no such detour."""
    first = min(maze.doors)
    leads, cursor = maze.targets(first, 0, 0, 2, 0)
    for wrong in (door for door in maze.doors[first] if first * 16 + door not in maze.route):
        x1 = leads[wrong]
        on = maze.route_door(x1)
        if x1 == first or not on:
            continue
        # In X1 she takes its route door, never the one she came in by; where it leads must not
        # depend on that one.
        seconds = {maze.targets(x1, first, 0, cursor, entry)[0].get(on) for entry in maze.entries(x1)}
        if len(seconds) != 1:
            continue
        x2 = seconds.pop()
        if x2 in (first, x1):
            continue
        # The cursor after X1 does not depend on her entry either (one door is skipped either way).
        _, after = maze.targets(x1, first, 0, cursor, maze.entries(x1)[0])
        for door in maze.doors[x2]:
            if door in maze.entries(x2):
                continue  # she may have come in by it: it leads back to X1
            back = {maze.targets(x2, x1, 0, after, entry)[0].get(door) for entry in maze.entries(x2)}
            if back == {first}:
                return [(first, wrong), (x1, on), (x2, door)], x1, x2
    raise SystemExit("the stacks' data leave no detour whose way back does not depend on a draw")


def door_centre(stacks, door):
    return centre(stacks, "#N_RI_DOOR%d" % door)


def walk(stacks, maze, home):
    """Script lines in the stacks: her wait; the detour with Kell's fetch; the route from the
    first room; a screenshot of both walkers in the last room; out of it, the marker."""
    clicks, x1, x2 = stray_plan(maze)
    first = clicks[0][0]
    message = stacks.clear_point(MESSAGE_BOX)

    def go(door, then):
        point = door_centre(stacks, door)
        return ["move %d %d" % point, "wait 3", click(point)] + [until(home, line) for line in then]

    lines = ["# Kell first, Maren after her wait.", until(home, STANDS % first)]
    lines += ["# A wrong door: a room off the route, where she is lost; the message closed."]
    lines += go(clicks[0][1], [LOST % x1]) + ["wait %d" % SLIDE_FRAMES, click(message), until(home, STANDS % x1)]
    lines += ["# On into a second room off the route: Kell comes out to fetch her and goes back."]
    lines += go(clicks[1][1], [COMES_INTO % x2, FETCH, KELL_GOES % (x2, first)])
    lines += ["# The door that leads back to the route room."] + go(clicks[2][1], [STANDS % first])
    rooms = sorted(maze.doors)
    for room in rooms:
        door = maze.route_door(room)
        if room == rooms[-1]:
            lines += [until(home, TOGETHER % room), "move %d %d" % REST, "wait 3", "screenshot"]
            lines += ["# The last room: its door of the right way."] + go(door, [WAY_OUT, COMPLETE])
        else:
            lines += ["# Room %d: its door of the right way." % room] + go(door, [STANDS % (room + 1)])
    return lines


def continue_back(home):
    """Script lines: the panel's Continue, back to the Stairwell once its log shows the stairs."""
    return ["# Continue: back to the Stairwell.", click(CONTINUE), until(home, room_shown("Stairwell")),
            "move %d %d" % REST, "wait 10"]


def into_stacks(stairwell, home):
    door = centre(stairwell, "STACKS_DOOR")
    return ["# The Stairwell's stacks door.", "move %d %d" % door, "wait 5", click(door),
            until(home, room_shown(ROOM))]


def play(program, home, failures):
    stacks = Room(program, "Puzzles", ROOM)
    maze = Maze(program)
    failures.check(len(maze.route) == 6, "stacks: %d rooms on the route" % len(maze.route))
    failures.check(puzzle_room_ini(program, ROOM).has_section("Teleportation"), "stacks: no [Teleportation]")

    # The two starts play side by side, each in its own home.
    beside_a_fresh_home(failures, lambda: play_walk(program, home, failures, stacks, maze),
                        lambda again: play_solved(program, again, failures))


def play_walk(program, home, failures, stacks, maze):
    script, stairwell = stairwell_start(program, home)
    script += into_stacks(stairwell, home) + walk(stacks, maze, home) + [
        "wait 20", "move %d %d" % REST, "wait 3", "screenshot"] + continue_back(home) + ["screenshot"]
    code, stderr, lines = run_game(home.program, home, "stacks", script + leave_with_save(), RUN_S)
    expect_clean_run(failures, "stacks", code, stderr, lines)
    clicks, x1, x2 = stray_plan(maze)
    expect_in_order(failures, "stacks", lines, [MENU_READY] + start_lines() + [
        COMES_INTO % x1, LOST % x1, COMES_INTO % x2, FETCH, KELL_GOES % (x2, clicks[0][0]), COMES_INTO % clicks[0][0],
        "Screenshot saved", WAY_OUT, COMPLETE, "Screenshot saved", "Screenshot saved", "ovk7 Engine stopped"])
    failures.check(lines.count(COMPLETE) == 1, "stacks: %d completion events" % lines.count(COMPLETE))
    failures.check(sum(line.startswith(LOG + "she is lost") for line in lines) == 1, "stacks: lost more than once")
    failures.check(sum(line.startswith(FETCH) for line in lines) == 1, "stacks: fetched more than once")
    expect_no_complaints(failures, "stacks", lines, allowed=(PROFILES_LOAD_FAILED,))
    walking, won, back = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i))
                          for i in range(3)]
    if walking is not None:
        expect_walkers(failures, stacks, walking, max(maze.doors))
    if won is not None:
        rows, columns = stacks.box("WINPUZZLE")
        expected = stacks.composite()[rows, columns]
        share = share_matching(won[rows, columns], expected, tolerance=12)
        failures.check(share > 0.8, "stacks: the docket box shows in %.0f%% of its pixels" % (100 * share))
    if back is not None:
        stairwell.expect_shown(failures, "stacks: back on the stairs", back, bottom=600)


def play_solved(program, home, failures):
    script, stairwell = stairwell_start(program, home)
    script += into_stacks(stairwell, home) + ["# Solve, and Yes.", click(SOLVE), "wait 10", click(SOLVE_YES),
                                              until(home, COMPLETE), "wait 20", "move %d %d" % REST, "wait 3",
                                              "screenshot"] + continue_back(home)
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
