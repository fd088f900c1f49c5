"""The map shop's city plan from its upper sign on the Row: a click on a crossing of two streets
(only Maren's complaint), a keep street marked late (her error: marks come off), the eraser,
then every other street clicked at its middle (from the room's room_ext.ini), one stroke at a
time; the stamp shows, the case's PuzzleComplete follows and Continue goes back to the Row. The
marked plan is compared with its pictures: blue ink on the marked streets, none on the three
that stay. Then Menu, Exit, Yes. A second run, side by side in a fresh home, opens the plan and takes Solve,
Yes: the stamp and the event follow. (MapPuzzle2.py walks the river plan the same way.)"""
import configparser
import os

import numpy as np

from gamerun import (PROFILES_LOAD_FAILED, click, event_line, expect_clean_run, expect_in_order,
                     expect_no_complaints, frames, leave_with_save, read_screenshot, run_game)
from roomkit import GASLIGHT, GASLIGHT_INTRO, REST, ROOM_AT, SKY, Room, beside_a_fresh_home, gaslight_start

CONTINUE = (602, 734)
SOLVE = (933, 734)
SOLVE_YES = (417, 442)
# A stroke: the ruler's flight from the table's foot, then the pen along the street, with slack
# for a loaded machine (a click while the board is busy is lost).
STROKE_MS = 4000

CITY_PLAN = ("MapTable", "SIGN_MAPS", "CityPlanMarked")
RIVER_PLAN = ("MapTable2", "SIGN_MAPS2", "RiverPlanMarked")


def streets(program, room):
    """(lines by street name, keep list, twins) from the room's room_ext.ini."""
    ini = configparser.ConfigParser(strict=False, inline_comment_prefixes=(";",))
    ini.optionxform = str
    ini.read(os.path.join(program, "GameData", "_Investigations", GASLIGHT, room, "room_ext.ini"), encoding="utf-8-sig")
    head = ini["STREETS"]
    lines = {}
    for number in range(1, int(head["count"]) + 1):
        name = head["name"] + str(number)
        lines[name] = tuple(int(value) for value in ini[name]["v"].split())
    keep = head["win"].replace(",", " ").split()
    twins = {}
    if ini.has_section("EQUAL"):
        for key, value in ini["EQUAL"].items():
            twins[key], twins[value] = value, key
    return lines, keep, twins


def middle(line):
    x1, y1, x2, y2 = line
    return ROOM_AT[0] + (x1 + x2) // 2, ROOM_AT[1] + (y1 + y2) // 2


def crossing(lines):
    """A point where a street across meets a street down (both strictly inside)."""
    for a in lines.values():
        for b in lines.values():
            if a[1] == a[3] and b[0] == b[2] and min(a[0], a[2]) < b[0] < max(a[0], a[2]) \
                    and min(b[1], b[3]) < a[1] < max(b[1], b[3]):
                return ROOM_AT[0] + b[0], ROOM_AT[1] + a[1]
    raise AssertionError("no crossing on the plan")


def stroke(point):
    return [click(point), frames(STROKE_MS)]


def marked_in_order(lines, keep, twins):
    """The streets to mark, in name order, one piece of each road."""
    chosen, claimed = [], set()
    for name in sorted(lines):
        if name in keep or name in claimed:
            continue
        chosen.append(name)
        if name in twins:
            claimed.add(twins[name])
    return chosen


def plan_steps(home, program, room, sign, event):
    row = Room(program, "Rooms", "GaslightRow")
    rows, columns = row.box(sign)
    lines, keep, twins = streets(program, room)
    chosen = marked_in_order(lines, keep, twins)
    steps = ["# %s: the message on the Row closed, its sign opens it." % room, click(SKY), frames(1000),
             click(((columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2)),
             frames(3000),
             "# A crossing only brings Maren's complaint.", click(crossing(lines)), frames(1500),
             "# Marks enough that a keep street marked now is an error: its marks come off."]
    # The error needs few streets open: all but the last of the others, then a keep street.
    for name in chosen[:-1]:
        steps += stroke(middle(lines[name]))
    steps += stroke(middle(lines[keep[0]]))
    steps += ["# The eraser clears the plan.", click(eraser_centre(program, room)), frames(1000)]
    steps += ["# Every other street, one stroke at a time."]
    for name in chosen:
        steps += stroke(middle(lines[name]))
    steps += ['until "%s" %s' % (home.log, event_line("PuzzleComplete", event, GASLIGHT)),
              "move %d %d" % REST, "wait 10", "screenshot", frames(500),
              "# Continue: back to the Row.", click(CONTINUE), frames(3000)]
    return steps, lines, keep, chosen, twins


def eraser_centre(program, room):
    plan = Room(program, "Puzzles", room)
    rows, columns = plan.box("ERASER")
    return (columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2


def expect_marked(failures, program, room, shot, lines, keep, chosen):
    """Blue ink over the marked streets' middles; the map's own paper on the streets that stay."""
    plan = Room(program, "Puzzles", room)
    expected = plan.composite(hidden={"STREET_WIN"})
    for name in chosen:
        x, y = middle(lines[name])
        patch = shot[y - 2:y + 3, x - 2:x + 3].reshape(-1, 3)
        failures.check(np.mean(patch[:, 2] - patch[:, 0]) > 15,
                       "%s: no blue ink on %s at %d, %d: %r" % (room, name, x, y, patch.mean(axis=0)))
    for name in keep:
        x, y = middle(lines[name])
        diff = np.abs(shot[y - 2:y + 3, x - 2:x + 3] - expected[y - 2:y + 3, x - 2:x + 3]).max()
        failures.check(diff <= 16, "%s: %s should stay unmarked (difference %d)" % (room, name, diff))


def play(program, home, failures):
    # Side by side, in a fresh home: the plan solved by the panel.
    beside_a_fresh_home(failures, lambda: play_plans(program, home, failures, [CITY_PLAN]),
                        lambda fresh: solve_fresh(program, fresh, failures))


def play_plans(program, home, failures, chosen_plans):
    """Each plan walked from its sign to its stamp and back to the Row, then the game saved."""
    script = gaslight_start(program, home)
    plans = []
    for room, sign, event in chosen_plans:
        steps, lines, keep, chosen, twins = plan_steps(home, program, room, sign, event)
        script += steps
        plans.append((room, event, lines, keep, chosen))
    script += ["# Leave by the menu: the game is saved."] + leave_with_save()
    code, stderr, log = run_game(home.program, home, "maps", script)
    expect_clean_run(failures, "maps", code, stderr, log)
    expect_in_order(failures, "maps", log, ["Load investigation: " + GASLIGHT, GASLIGHT_INTRO] +
                    [event_line("PuzzleComplete", event, GASLIGHT) for _, event, *_ in plans] + ["ovk7 Engine stopped"])
    expect_no_complaints(failures, "maps", log, allowed=(PROFILES_LOAD_FAILED,))
    for index, (room, _, lines, keep, chosen) in enumerate(plans):
        shot = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % index))
        if shot is not None:
            expect_marked(failures, home.program, room, shot, lines, keep, chosen)


def solve_fresh(program, fresh, failures):
    script = gaslight_start(program, fresh)
    row = Room(program, "Rooms", "GaslightRow")
    rows, columns = row.box("SIGN_MAPS")
    script += [click(SKY), frames(1000), click(((columns.start + columns.stop) // 2, (rows.start + rows.stop) // 2)),
               frames(3000),
               click(SOLVE), frames(1500), click(SOLVE_YES),
               'until "%s" %s' % (fresh.log, event_line("PuzzleComplete", "CityPlanMarked", GASLIGHT)),
               frames(500)] + leave_with_save()
    code, stderr, log = run_game(fresh.program, fresh, "maps-solve", script)
    expect_clean_run(failures, "maps-solve", code, stderr, log)
    expect_in_order(failures, "maps-solve", log, [GASLIGHT_INTRO, event_line("PuzzleComplete", "CityPlanMarked", GASLIGHT)])
    expect_no_complaints(failures, "maps-solve", log, allowed=(PROFILES_LOAD_FAILED,))
