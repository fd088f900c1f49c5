"""The gun shop and its ledger desk, on case 2's start. The Row's gunsmith's sign opens the shop:
both pistols found (their group's picture on the card board turns grey under the FOUND stamp),
one box of cartridges (its picture still shows, "(1)" under it); a screenshot. The ledger desk
opens its close-up: a pencil taken and tried on the lock (its remark), put back on the desk
top; Hints twice; the letter opener on the lock opens the drawer, the card ends the desk (its
event), Continue back to the shop. Menu, Exit, Yes; Play again: the pistols' picture is still
grey under its stamp. Then in a fresh home: the desk opened from the shop, Solve, Yes: the
drawer opens and the card's click ends it."""
import os
import shutil

from gamerun import (Home, PROFILES_LOAD_FAILED, click, event_line, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, load_rgba, over, read_screenshot, run_game,
                     share_matching)
from roomkit import (CONTINUE, GASLIGHT, MESSAGE, REST, SOLVE, SOLVE_YES, Room, close_up,
                     gaslight_start, pause)
from _gaslight import play_again

SHOP = "Gunsmith"
DESK = "LedgerDesk"
# The panel's Hints (GameDialogs.agui).
HINTS = (46, 681)
DESK_OPENED = event_line("PuzzleComplete", "LedgerDeskOpened", GASLIGHT)
# The card board's first slot (the pistols' group) and its second (the cartridges').
SLOTS = ("SPYOBJ_1", "SPYOBJ_2")


def tap(point, ms=2000):
    return ["move %d %d" % point, "wait 5", click(point)] + pause(ms)


def shot():
    return ["move %d %d" % REST, "wait 10", "screenshot"]


def expect_slot(failures, name, pixels, shop, slot, program, group, found):
    """The slot shows its group's picture as the sub-list draws it: grey under the stamp once
    found; while open the count covers its foot, so only its top half is compared."""
    images = os.path.join(program, "GameData", "_Locations", "Rooms", SHOP, "Images")
    picture = load_rgba(os.path.join(images, "ispy_%s.png" % group))
    rows, columns = shop.box(slot)
    expected = shop.composite()[rows, columns]
    if found:
        grey = picture.copy()
        grey[..., :3] *= 128.0 / 255.0
        expected = over(over(expected, grey), load_rgba(os.path.join(images, "ispy_FINDED.png")))
    else:
        expected = over(expected, picture)
    region = pixels[rows, columns]
    if not found:
        half = region.shape[0] // 2
        region, expected = region[:half], expected[:half]
    share = share_matching(region, expected, tolerance=16)
    failures.check(share > 0.85, "%s: slot %s shows the %s picture%s in %.0f%% of its pixels" %
                   (name, slot, group, " stamped" if found else "", 100 * share))


def play_through(program, home, failures):
    row = Room(program, "Rooms", "GaslightRow")
    shop = Room(program, "Rooms", SHOP)
    desk = close_up(program, DESK)
    script = gaslight_start(program, home)
    script += ["# Into the gun shop by its sign."] + tap(row.centre("SIGN_GUNSMITH"), 2500) + [click(MESSAGE)] + pause(1000)
    script += ["# Both pistols and one box of cartridges found."]
    for item in ("PISTOL_1", "PISTOL_2", "CARTRIDGE_1"):
        script += tap(shop.centre(item), 2500)
    script += shot()
    script += ["# The ledger desk: a pencil on the lock, put back; two hints."] + tap(shop.centre("LEDGER_DESK"), 2500)
    script += tap(desk.centre("P1"), 500) + tap(desk.centre("LOCK"), 1000) + [click(MESSAGE)] + pause(500)
    script += tap(desk.centre("P1"), 500)
    script += tap(HINTS, 1500) + tap(HINTS, 1500)
    script += ["# The opener on the lock, then the card."] + tap(desk.centre("LETTER_OPENER"), 500)
    script += tap(desk.centre("LOCK"), 1500) + tap(desk.centre("CARD"), 1500)
    script += ['until "%s" %s' % (home.log, DESK_OPENED), "wait 20", click(MESSAGE)] + pause(500)
    script += tap(CONTINUE, 2500) + [click(MESSAGE)] + pause(1000) + shot() + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "hooks", script)
    expect_clean_run(failures, "hooks", code, stderr, lines)
    expect_in_order(failures, "hooks", lines, ["Load investigation: " + GASLIGHT, "Screenshot saved", DESK_OPENED,
                                               "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "hooks", lines, allowed=(PROFILES_LOAD_FAILED,))

    script = play_again(home) + [click(MESSAGE)] + pause(1000) + shot() + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "hooks again", script)
    expect_clean_run(failures, "hooks again", code, stderr, lines)
    expect_in_order(failures, "hooks again", lines, ["Load investigation: " + GASLIGHT, "Screenshot saved",
                                                     "ovk7 Engine stopped"])
    expect_no_complaints(failures, "hooks again", lines, allowed=(PROFILES_LOAD_FAILED,))
    for number, name in ((0, "shop"), (1, "shop after the desk"), (2, "shop played again")):
        pixels = read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % number))
        if pixels is None:
            continue
        expect_slot(failures, name, pixels, shop, SLOTS[0], program, "PISTOL", True)
        if number == 0:
            expect_slot(failures, name, pixels, shop, SLOTS[1], program, "CARTRIDGE", False)


def solve(program, failures):
    home = Home()
    try:
        row = Room(program, "Rooms", "GaslightRow")
        shop = Room(program, "Rooms", SHOP)
        desk = close_up(program, DESK)
        script = gaslight_start(program, home)
        script += tap(row.centre("SIGN_GUNSMITH"), 2500) + [click(MESSAGE)] + pause(1000)
        script += tap(shop.centre("LEDGER_DESK"), 2500)
        script += ["# Solve, Yes; the card."] + tap(SOLVE, 1000) + tap(SOLVE_YES, 1500) + tap(desk.centre("CARD"), 1500)
        script += ['until "%s" %s' % (home.log, DESK_OPENED), "wait 20"] + leave_with_save()
        code, stderr, lines = run_game(home.program, home, "solve", script)
        expect_clean_run(failures, "solve", code, stderr, lines)
        expect_in_order(failures, "solve", lines, ["Load investigation: " + GASLIGHT, DESK_OPENED,
                                                   "ovk7 Engine stopped"])
        expect_no_complaints(failures, "solve", lines, allowed=(PROFILES_LOAD_FAILED,))
    finally:
        shutil.rmtree(home.root, ignore_errors=True)


def play(program, home, failures):
    play_through(program, home, failures)
    solve(program, failures)
