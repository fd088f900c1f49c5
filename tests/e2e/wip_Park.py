"""Case 2's park: from the Row's THE PARK board into the park; the six scraps of Wenna's letter
picked from the grass, so the bench lays the letter out; at the bench, as the first lay-out is
random, each scrap left in the inventory is tried on every piece's place at each of four turns
(dropped there, taken back, turned; a lock ends its tries, as later clicks there find nothing
to take); ASSEMBLE_COMPLETE's event and Continue. The oak's hollow: nothing held shows only
the darkness (a screenshot); the lamp from the inventory lights a disc by the cursor (a
screenshot); each of its four things clicked in its light; the hollow keeps the lamp, the note
goes into the inventory and Wenna's card shows; clicked, it is read and hidden. Back in the
park the spare lamp lies on the bench (a screenshot). Then in a fresh home: the park's scraps,
the bench, Solve and Yes on the letter (the hollow never offers Solve)."""
import os
import shutil

import numpy as np

from gamerun import (Home, PROFILES_LOAD_FAILED, click, event_line, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, read_screenshot, run_game)
from roomkit import (BACK, CONTINUE, GASLIGHT, GASLIGHT_INTRO, MESSAGE, REST, SOLVE, SOLVE_YES, Room, close_up,
                     gaslight_start, pause, tap)

SCRAPS = ["SCRAP_%d" % n for n in range(1, 7)]
PIECES = ["PIECE%d" % n for n in range(1, 7)]
HOLLOW_FINDS = ["HOLLOW_ISP_%d" % n for n in range(1, 5)]
# The inventory's first slot holds Maren's lamp; the scraps follow it.
LAMP_SLOT = (26, 590)
FIRST_SCRAP_SLOT = (67, 590)
LETTER_DONE = event_line("PuzzleComplete", "LetterAssembled", GASLIGHT)
CARD_READ = event_line("EventForItem", "CardRead", "OakHollow")
SCRAPS_FOUND = event_line("EventForItem", "ScrapsFound", "Park")


def into_park(program, home):
    row = Room(program, "Rooms", "GaslightRow")
    park = Room(program, "Rooms", "Park")
    until = lambda line: 'until "%s" %s' % (home.log, line)
    lines = ["# The Row's THE PARK board leads into the park; its six scraps picked."] + tap(row.centre("BOARD_PARK"), 3000)
    lines += [click(MESSAGE)] + pause(1000)
    for scrap in SCRAPS:
        lines += tap(park.centre(scrap), 2500)
    lines += ["# Every scrap found: the bench shows.", until(SCRAPS_FOUND)] + pause(1000) + [click(MESSAGE)] + pause(1000)
    lines += ["# The bench lays the letter out."] + tap(park.centre("BENCH_SPOT"), 3000) + [click(MESSAGE)] + pause(1000)
    return lines


def try_every_place(letter):
    """Each scrap left (at most four) from the inventory's second slot onto each place at each
    of four turns: dropped centred on the place, taken back, turned a quarter."""
    lines = ["# The scraps tried on every place at every turn."]
    for _ in range(4):
        lines += [click(FIRST_SCRAP_SLOT), "wait 5"]
        for piece in PIECES:
            place = letter.centre(piece)
            for _ in range(4):
                lines += ["move %d %d" % place, "wait 2", click(place), "wait 3", click(place), "wait 3",
                          "down right", "wait 1", "up right", "wait 2"]
        lines += ["# Whatever is still held goes back to the inventory.", click(FIRST_SCRAP_SLOT), "wait 5"]
    return lines


def hollow_search(hollow):
    lines = ["# The oak's hollow: the darkness alone, then the lamp's light by the cursor."]
    lines += ["move %d %d" % REST, "wait 10", "screenshot", click(LAMP_SLOT), "wait 5",
              "move %d %d" % hollow.centre("HOLLOW_ISP_1"), "wait 10", "screenshot"]
    lines += [click(MESSAGE)] + pause(1000)
    for find in HOLLOW_FINDS:
        lines += ["move %d %d" % hollow.centre(find), "wait 5", click(hollow.centre(find))] + pause(2500)
    lines += ["# The search over: the card shows; clicked, it is read and put away."] + pause(1500)
    lines += [click(hollow.centre("MSGFROMWENNA"))] + pause(1500) + [click(MESSAGE)] + pause(1000)
    return lines


def play_through(program, home, failures):
    park = Room(program, "Rooms", "Park")
    letter = close_up(program, "TornLetter")
    hollow = close_up(program, "OakHollow")
    until = lambda line: 'until "%s" %s' % (home.log, line)
    script = gaslight_start(program, home) + into_park(program, home) + try_every_place(letter)
    script += [until(LETTER_DONE)] + pause(1000) + [click(MESSAGE)] + pause(1000) + tap(CONTINUE, 2500)
    script += tap(park.centre("OAK_SPOT"), 3000) + [click(MESSAGE)] + pause(1000) + hollow_search(hollow)
    script += [until(CARD_READ)] + tap(BACK, 2500) + ["move %d %d" % REST, "wait 10", "screenshot"] + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "park", script)
    expect_clean_run(failures, "park", code, stderr, lines)
    expect_in_order(failures, "park", lines, ["Load investigation: " + GASLIGHT, GASLIGHT_INTRO, SCRAPS_FOUND,
                                              LETTER_DONE, "Screenshot saved", "Screenshot saved", CARD_READ,
                                              "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "park", lines, allowed=(PROFILES_LOAD_FAILED,))
    dark = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot000.bmp"))
    lit = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot001.bmp"))
    if dark is not None and lit is not None:
        rows, columns = hollow.box("BACKGROUND") if "BACKGROUND" in hollow.places else (slice(159, 609), slice(301, 901))
        failures.check(float(np.asarray(dark[rows, columns], np.float32).mean()) < 20,
                       "park: the hollow without the lamp shows only darkness")
        x, y = hollow.centre("HOLLOW_ISP_1")
        disc = np.asarray(lit[y - 10:y + 40, x:x + 70], np.float32).mean()
        failures.check(disc > 30, "park: the lamp lights a disc by the cursor (mean %.0f)" % disc)
    bench = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot002.bmp"))
    if bench is not None:
        rows, columns = park.box("FLASH")
        expected = park.composite()[rows, columns]
        share = (np.abs(np.asarray(bench[rows, columns], np.float32) - expected).max(axis=2) <= 12).mean()
        failures.check(share > 0.9, "park: the spare lamp lies on the bench (%.0f%%)" % (100 * share))


def solve_letter(program, failures):
    home = Home()
    try:
        script = gaslight_start(program, home) + into_park(program, home)
        script += ["# Solve, Yes on the letter."] + tap(SOLVE) + tap(SOLVE_YES)
        script += ['until "%s" %s' % (home.log, LETTER_DONE)] + pause(1000) + leave_with_save()
        code, stderr, lines = run_game(home.program, home, "solve", script)
        expect_clean_run(failures, "solve", code, stderr, lines)
        expect_in_order(failures, "solve", lines, ["Load investigation: " + GASLIGHT, LETTER_DONE, "ovk7 Engine stopped"])
        expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
    finally:
        shutil.rmtree(home.root, ignore_errors=True)


def play(program, home, failures):
    play_through(program, home, failures)
    solve_letter(program, failures)
