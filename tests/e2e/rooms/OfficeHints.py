"""Case 1's Office, settled after its start: the panel's Hints rings one of the items Maren
still needs with turning stars (a screenshot); the lamp taken from the inventory onto the
cursor and dropped on the Office's bare floor leaves the red-ink cross where it fell (a
screenshot at once), gone 0.6 s later (another); the lamp put back, left with a save."""
import math
import os
import re

import numpy as np

from case_e2e import COMIC, HINTS, INTRO, INVENTORY_FIRST, Office, new_player_plays
from gamerun import (MENU_READY, PLAYER, PROFILES_LOAD_FAILED, click, expect_clean_run, expect_in_order,
                     expect_no_complaints, leave_with_save, load_rgba, program_copy, read_screenshot,
                     run_game)
from roomkit import MESSAGE_TOP, REST, ROOM_AT, Room, pause

# A hint's ring of stars lasts 4 s, fading in over its first 0.4 s and out over its last.
HINT_SECONDS = 4
# A ring is never smaller than this; its stars are drawn centred on it.
MIN_RING_RADIUS = 60
# The stars' picture and the click mark's (the common images), and the mark's red ink.
STAR = ("Images", "star.png")
CROSS = ("Images", "bad_use_item.png")
RED_INK = (160, 24, 24)


def needed_items(program):
    """The Office's items Maren needs at the start: its hidden objects (every section of the
    room's items.ini but the shadows), of which the case draws three, and the items her
    behaviour file gives a use elsewhere."""
    data = os.path.join(program, "GameData")
    needed = set()
    section = None
    for line in open(os.path.join(data, "_Locations", "Rooms", "Office", "items.ini"), encoding="utf-8-sig"):
        found = re.match(r"\s*\[([^\]]+)\]", line)
        if found and not found.group(1).startswith("#S_"):
            needed.add(found.group(1).upper())
    for line in open(os.path.join(data, "_Investigations", "Nightingale", "Office", "Maren.ai"), encoding="utf-8-sig"):
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1].upper()
        elif section and line.startswith("UseTo=") and "ONESELF" not in line:
            needed.add(section)
    return needed


def ring_sectors(office, item, stars):
    """In how many of twelve sectors around the item star pixels lie on its ring (radius: its
    half diagonal in whole pixels, at least 60; a star's own size either side), the item's own
    picture left out."""
    rows, columns = office.box(item)
    height, width = rows.stop - rows.start, columns.stop - columns.start
    half_x, half_y = width // 2, height // 2
    radius = max(math.hypot(min(half_x, width - half_x), min(half_y, height - half_y)), MIN_RING_RADIUS)
    centre_x, centre_y = columns.start + half_x, rows.start + half_y
    ys, xs = np.nonzero(stars)
    inside = (ys >= rows.start) & (ys < rows.stop) & (xs >= columns.start) & (xs < columns.stop)
    distance = np.hypot(xs - centre_x, ys - centre_y)
    on_ring = (np.abs(distance - radius) <= 14) & ~inside
    angles = np.arctan2(ys[on_ring] - centre_y, xs[on_ring] - centre_x)
    counts = np.bincount(((angles + math.pi) / (2 * math.pi) * 12).astype(int) % 12, minlength=12)
    return int(np.count_nonzero(counts >= 15))


def expect_hint_ring(failures, program, office, shot):
    """The stars the shot adds to the settled Office make a ring around one item, and that
    item is one Maren needs."""
    composite = office.composite(hidden=set())
    star = load_rgba(os.path.join(program, "GameData", *STAR))
    colour = star[star.shape[0] // 2, star.shape[1] // 2, :3]
    added = np.abs(shot - composite).sum(axis=-1) > 60
    star_like = np.all(np.abs(shot - colour) <= 48, axis=-1)
    stars = added & star_like
    stars[:, :ROOM_AT[0]] = False  # the panel
    candidates = [item for item in office.places
                  if item != "BACKGROUND" and os.path.exists(os.path.join(office.images, item + ".png"))]
    sectors = {item: ring_sectors(office, item, stars) for item in candidates}
    ringed = max(sectors, key=sectors.get)
    failures.check(sectors[ringed] >= 6, "hints: no ring of stars on the screen (best: %s in %d of 12 sectors)" % (
        ringed, sectors[ringed]))
    needed = needed_items(program)
    failures.check(ringed in needed, "hints: the ring stands around %s, which Maren does not need (%s)" % (
        ringed, sorted(needed)))


def cross_pixels(program, shot, spot, office):
    """How many of the click mark's ink pixels around the spot the shot shows turned toward
    its red ink from what the settled Office shows there, and how many could turn."""
    cross = load_rgba(os.path.join(program, "GameData", *CROSS))
    height, width = cross.shape[:2]
    rows = slice(spot[1] - height // 2, spot[1] - height // 2 + height)
    columns = slice(spot[0] - width // 2, spot[0] - width // 2 + width)
    expected = office.composite(hidden=set())[rows, columns]
    red = np.array(RED_INK, dtype=np.float32)
    before = np.abs(expected - red).sum(axis=-1)
    now = np.abs(shot[rows, columns] - red).sum(axis=-1)
    ink = (cross[..., 3] > 200) & (before > 120)
    return int(np.count_nonzero(ink & (before - now > 60))), int(np.count_nonzero(ink))


def play(program, home, failures):
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    office = Office(program)
    # A point of the floor on no item, clear of the message window's top.
    spot = Room(program, "Rooms", "Office").clear_point((ROOM_AT[0] + 40, 420, ROOM_AT[0] + 805, MESSAGE_TOP - 40))
    script = ["# A new profile, then Play: case 1 starts in the Office, settled."] + new_player_plays(home, office)
    script += ["# Hints: a ring of stars turns around an item Maren needs.", "move %d %d" % REST, "wait 5",
               click(HINTS)] + pause(1000) + ["screenshot"] + pause(HINT_SECONDS * 1000)
    script += ["# The lamp onto the cursor, dropped on the bare floor: the red-ink cross, then none.",
               "move %d %d" % INVENTORY_FIRST, "wait 5", click(INVENTORY_FIRST), "wait 5",
               "move %d %d" % spot, "wait 5", click(spot), "move %d %d" % REST, "wait 1", "screenshot"]
    script += pause(1200) + ["screenshot"]
    script += ["# The lamp back into the inventory (the panel answers again); leave by the menu: the game is saved.",
               "move %d %d" % INVENTORY_FIRST, "wait 5", click(INVENTORY_FIRST), "wait 5", "move %d %d" % REST,
               "wait 5"] + leave_with_save()
    code, stderr, lines = run_game(home.program, home, "hints", script)
    expect_clean_run(failures, "hints", code, stderr, lines)
    expect_in_order(failures, "hints", lines, [
        MENU_READY, 'Created new profile "%s"' % PLAYER, "Load investigation: Nightingale", INTRO, COMIC,
        "Screenshot saved", "Screenshot saved", "Screenshot saved", "ovk7 Engine stopped"])
    expect_no_complaints(failures, "hints", lines, allowed=(PROFILES_LOAD_FAILED,))

    shots = [read_screenshot(failures, os.path.join(home.screenshots, "ScreenShot%03d.bmp" % n)) for n in range(3)]
    if shots[0] is not None:
        expect_hint_ring(failures, program, office, shots[0])
    if shots[1] is not None:
        turned, ink = cross_pixels(program, shots[1], spot, office)
        failures.check(ink > 100 and turned > ink // 2, "drop: the cross shows in %d of its %d ink pixels" % (turned, ink))
    if shots[2] is not None:
        turned, ink = cross_pixels(program, shots[2], spot, office)
        failures.check(turned <= ink // 50, "drop: 0.6 s later %d of the cross's %d ink pixels still show" % (turned, ink))
