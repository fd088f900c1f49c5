"""Mrs Quenby's terrace (QuenbysVictorian) and its two rooms, on case 2's start. The Row's
fingerpost board leads to the street: its tracker keeps the notepad's groups of fresh paint
and drops the others, whose objects stay in the street, locked. The notepad's task lines
(panel screenshots): written in the street, blank on the Row after leaving by the street's
board back, written again on coming back. The dropped objects refuse clicks; the street's own
objects of fresh paint found, the sign ALL_SPY_ITEMS_FOUND stays dark while the houses' steps
hold theirs; each steps' close-up opened, its object found, left by the panel's Back: the lit
sign shows. The day nursery's door: its chalk arrow clicked, its text closed, the hollow behind
the panel shows, and the notepad's arrow struck with the hollow's line come; the hollow looked
in, its line struck too. Back out, Mrs Quenby's door: the notepad names the lodger's books, Hints
rings them, a click on them strikes their line. Menu, Exit, Yes.
"""
import os
import re
import struct

import numpy as np

from gamerun import (PROFILES_LOAD_FAILED, click, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_records,
                     read_screenshot, room_shown, run_game, save_path, share_matching)
from roomkit import (BACK, GASLIGHT, GASLIGHT_INTRO, MESSAGE_TOP, REST, ROOM_AT, SAVE_VERSION, Room, blank_notepad,
                     close_up, gaslight_start, notepad_lines, pause, struck_lines)

STREET = "QuenbysVictorian"
# The houses' front steps on the street, and the close-up each opens.
STEPS = [("#N_STEPS_2721", "WetPaintH2721"), ("#N_STEPS_2743", "WetPaintH2743")]
SIGN = "ALL_SPY_ITEMS_FOUND"
# A click on the message window closes it; below it the rooms hold nothing that answers.
MESSAGE = (512, 745)
# The panel's Hints (GameDialogs.agui).
HINTS = (46, 681)
# The notepad's task lines (GameDialogs.agui: the notepad at 8, 268, its lines below "text").
TASK_LINES = (slice(356, 550), slice(42, 158))


def through(point, ms=2500, home=None, room=None):
    """A click on a door or an object, time for what it opens (with the home and the room it
    opens, until the log shows the room), then its message closed."""
    opened = ['until "%s" %s' % (home.log, room_shown(room))] + pause(500) if room else pause(ms)
    return ["move %d %d" % point, "wait 5", click(point)] + opened + [click(MESSAGE)] + pause(1000)


def pick(point):
    return ["move %d %d" % point, "wait 5", click(point)] + pause(2000)


def shot():
    return ["move %d %d" % REST, "wait 10", "screenshot"]


def must_pick(program, room):
    """A room's notepad groups in file order (its behaviour file's MustPickItems)."""
    text = open(os.path.join(program, "GameData", "_Investigations", GASLIGHT, room, "Maren.ai"),
                encoding="utf-8-sig").read()
    # A leading "*" only hides the group at first.
    return [name.strip().lstrip("*") for name in re.search(r"^MustPickItems=(.*)$", text, re.M).group(1).split(",")]


def notepad_groups(program):
    """The street's notepad groups in file order, and the words that keep a group (room.ini's
    WetItems)."""
    groups = must_pick(program, STREET)
    settings = open(os.path.join(program, "GameData", "_Locations", "Rooms", STREET, "room.ini"),
                    encoding="utf-8-sig").read()
    words = [word.strip() for word in re.search(r"^WetItems=(.*)$", settings, re.M).group(1).split(",")]
    return groups, words


def written(shot, blank):
    """The share of the task lines' pixels that the pen has changed."""
    return float((np.abs(shot[TASK_LINES] - blank[TASK_LINES]).max(axis=-1) > 40).mean())


def play(program, home, failures):
    row = Room(program, "Rooms", "GaslightRow")
    street = Room(program, "Rooms", STREET)
    nursery = Room(program, "Rooms", "VarnetsDayCare")
    house = Room(program, "Rooms", "QuenbysHouse")
    groups, words = notepad_groups(program)
    kept = [name for name in groups if any(word in name for word in words)]
    dropped = [name for name in groups if name not in kept]
    # What the street itself shows of them (a house close-up may hold others).
    kept_here = [name for name in kept if name in street.places]
    # Each steps' close-up and the objects of fresh paint it holds.
    steps = [(place, close_up(program, room), must_pick(program, room)) for place, room in STEPS]

    script = gaslight_start(program, home)
    script += ["# The fingerpost's board to the terrace: the notepad holds the kept groups."]
    script += through(row.centre("BOARD_TERRACE"), home=home, room=STREET) + shot()
    script += ["# The dropped objects refuse clicks."]
    for name in dropped:
        script += pick(street.centre(name))
    script += shot()
    script += ["# Back to the Row by the street's board, and to the terrace again."]
    script += through(street.centre("BOARD_ROW"), home=home, room="GaslightRow") + shot()
    script += through(row.centre("BOARD_TERRACE"), home=home, room=STREET) + shot()
    script += ["# The street's own objects of fresh paint found: the steps still hold theirs."]
    for name in kept_here:
        script += pick(street.centre(name))
    script += pause(1500) + shot()
    for (place, room, names), (_, name) in zip(steps, STEPS):
        script += ["# The steps %s close up: the object found, then Back to the street, whose"
                   " greeting is closed." % place]
        script += ["move %d %d" % street.centre(place), "wait 5", click(street.centre(place)),
                   'until "%s" %s' % (home.log, room_shown(name))] + pause(500)
        for item in names:
            script += pick(room.centre(item))
        script += pause(1500) + shot() + through(BACK, home=home, room=STREET)
    script += ["# Every object of fresh paint found: the sign lights."] + pause(1500) + shot()
    script += ["# The day nursery: the arrow read, its text closed, the hollow shows."]
    script += through(street.centre("DOOR_DAYCARE"), home=home, room="VarnetsDayCare") + shot()
    script += ["move %d %d" % nursery.centre("#N_ARROW"), "wait 5", click(nursery.centre("#N_ARROW"))] + \
        pause(1500) + [click(MESSAGE)] + pause(1000) + shot()
    script += ["# The hollow looked in."] + through(nursery.centre("#N_HOLLOW")) + shot()
    script += ["# Out, and into Mrs Quenby's parlour: a hint rings the books, a click reads them."]
    script += through(nursery.centre("STREET_DOOR"), home=home, room=STREET)
    script += through(street.centre("DOOR_QUENBY"), home=home, room="QuenbysHouse") + shot()
    script += [click(HINTS)] + pause(1500) + shot()
    script += through(house.centre("BOOKS")) + shot()
    script += ["# Leave by the menu: the game is saved."] + leave_with_save()

    code, stderr, lines = run_game(home.program, home, "street", script)
    expect_clean_run(failures, "street", code, stderr, lines)
    expect_in_order(failures, "street", lines, ["Load investigation: " + GASLIGHT, GASLIGHT_INTRO] +
                    ["Screenshot saved"] * (12 + len(steps)) + ["ovk7 Engine stopped"])
    expect_no_complaints(failures, "street", lines, allowed=(PROFILES_LOAD_FAILED,))

    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % i))
             for i in range(12 + len(steps))]
    arrived, refused, left, returned, unlit = shots[:5]
    close_ups = shots[5:5 + len(steps)]
    lit, nursery_shot, hollow, looked, parlour, hinted, read = shots[5 + len(steps):]
    blank = blank_notepad(program)
    sign = {SIGN}
    if arrived is not None:
        street.expect_shown(failures, "arrived", arrived, hidden=sign)
        failures.check(written(arrived, blank) > 0.01, "arrived: the notepad holds no task line")
    if refused is not None:
        street.expect_shown(failures, "refused", refused, hidden=sign)
        for name in dropped:
            box = street.box(name)
            share = share_matching(refused[box], street.composite(sign)[box], tolerance=12)
            failures.check(share > 0.9, "refused: %s shows in %.0f%% of its pixels" % (name, 100 * share))
    if left is not None:
        row.expect_shown(failures, "left", left, hidden={"FLASH"}, bottom=MESSAGE_TOP)
        # The Row lists the case's leads, not the street's groups.
        failures.check(written(left, blank) > 0.01, "left: the Row's notepad holds no lead (%.3f)" % written(left, blank))
        if arrived is not None:
            share = share_matching(left[TASK_LINES], arrived[TASK_LINES], tolerance=12)
            failures.check(share < 0.9, "left: the notepad still shows the street's list (%.0f%%)" % (100 * share))
    if returned is not None and arrived is not None:
        share = share_matching(returned[TASK_LINES], arrived[TASK_LINES], tolerance=12)
        failures.check(share > 0.98, "returned: the notepad matches the first visit's in %.0f%%" % (100 * share))
    if unlit is not None:
        street.expect_shown(failures, "unlit", unlit, hidden=set(kept_here) | sign)
        box = street.box(SIGN)
        share = share_matching(unlit[box], street.composite(set(kept_here))[box], tolerance=12)
        failures.check(share < 0.5, "unlit: the sign shows in %.0f%% of its pixels" % (100 * share))
    for (place, room, names), found in zip(steps, close_ups):
        if found is None:
            continue
        # The steps' paint covers the house number.
        room.expect_shown(failures, place, found, hidden=set(names) | {"HNUM"})
        for name in names:
            box = room.box(name)
            share = share_matching(found[box], room.composite(set(names) | {"HNUM"})[box], tolerance=12)
            failures.check(share > 0.9, "%s: %s still shows (%.0f%% of its pixels as without it)"
                           % (place, name, 100 * share))
    if lit is not None:
        street.expect_shown(failures, "lit", lit, hidden=set(kept_here))
        box = street.box(SIGN)
        share = share_matching(lit[box], street.composite(set(kept_here))[box], tolerance=12)
        failures.check(share > 0.9, "lit: the sign shows in %.0f%% of its pixels" % (100 * share))
    if hollow is not None:
        nursery.expect_shown(failures, "hollow", hollow)
        box = nursery.box("#N_HOLLOW")
        share = share_matching(hollow[box], nursery.composite()[box], tolerance=12)
        failures.check(share > 0.9, "hollow: the open panel shows in %.0f%% of its pixels" % (100 * share))
    # The nursery's notepad: its title and the arrow, struck once read; the hollow's line come
    # once the hollow shows, struck once looked in. The parlour's: its title and the books,
    # struck once read. (A task may take two lines, each struck.)
    notepads = (nursery_shot, hollow, looked, parlour, read)
    if all(notepad is not None for notepad in notepads):
        lines = [notepad_lines(notepad, program) for notepad in notepads]
        struck = [struck_lines(notepad) for notepad in notepads]
        failures.check(lines[0] >= 2 and lines[1] > lines[0] and lines[2] == lines[1],
                       "nursery: the notepad's lines %r, not its title and the arrow, then the hollow's" % lines[:3])
        failures.check(struck[0] == 0 and 0 < struck[1] < lines[1] - 1 and struck[2] > struck[1],
                       "nursery: the notepad's lines struck %r, not none, the arrow's, then the hollow's too"
                       % struck[:3])
        failures.check(lines[3] >= 2 and lines[4] == lines[3] and struck[3] == 0 and struck[4] > 0,
                       "parlour: the notepad's lines %r with %r struck, not its title and the books, struck once read"
                       % (lines[3:], struck[3:]))
    if parlour is not None and hinted is not None:
        house.expect_shown(failures, "parlour", parlour)
        rows, columns = house.box("BOOKS")
        ring = (slice(max(rows.start - 40, 0), rows.stop + 40), slice(columns.start - 40, min(columns.stop + 40, 1024)))
        share = share_matching(hinted[ring], parlour[ring], tolerance=12)
        failures.check(share < 0.97, "hinted: nothing rings the books (%.1f%% as before)" % (100 * share))
        far = (slice(40, 300), slice(ROOM_AT[0] + 20, ROOM_AT[0] + 300))
        share = share_matching(hinted[far], parlour[far], tolerance=12)
        failures.check(share > 0.97, "hinted: the parlour changed far from the books (%.1f%%)" % (100 * share))

    # The street's record ends with its tracker's: done, the timer, built, the kept groups (the
    # street's own, then the steps' close-ups').
    kept += [name for _, _, names in steps for name in names if any(word in name for word in words)]
    payloads = dict(read_records(failures, save_path(home), SAVE_VERSION))
    key = "%s : %s" % (STREET, STREET)
    if failures.check(key in payloads, "no record %r in the save" % key):
        tail = struct.pack("<i", len(kept)) + b"".join(name.encode() + b"\0" for name in kept)
        payload = payloads[key]
        failures.check(payload.endswith(tail) and payload[-len(tail) - 1] == 1 and payload[-len(tail) - 6] == 1,
                       "the street's record does not end with a built, done tracker keeping %r" % kept)
