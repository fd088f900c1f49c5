#!/usr/bin/python3
"""Draws the pictures of the demo data set: a 1920s office at night, dark wood, brass,
paper and warm lamp light.

    make_art.py --asset NAME --out FILE

NAME is one of the pictures below (its extension is part of the name). PNG keeps the
alpha channel, JPEG is opaque, and a .jng is written through jngwrite (JPEG colour with
a deflated alpha channel). Places in the screen-sized pictures match the GUI scripts:
the video window of the main menu at (382, 334), 260 x 196; the pendant lamp's bulb at
(512, 141); the coffee cup at (526, 635); the ashtray at (738, 751); the loading
screen's progress groove at (169, 560), 686 x 22. The same name always gives the same file.
"""
import argparse
import os
import tempfile

import numpy as np

import art_kit as k
import mediatools as mt

W, H = 1024, 768
TITLE = "THE LAMPLIGHT CASES"


# ---------------------------------------------------------------------------- office


def lamp_light(width, height):
    warm = k.radial(width, height, 512, 150, 620, 560, 1.6)
    cone = np.zeros((height, width))
    ys, xs = np.mgrid[0:height, 0:width].astype(float)
    spread = 40 + (ys - 140) * 0.55
    inside = (ys > 140) & (np.abs(xs - 512) < spread)
    cone[inside] = np.clip(1 - np.abs(xs - 512)[inside] / spread[inside], 0, 1) ** 0.7 * np.clip(
        1 - (ys[inside] - 140) / 700, 0, 1)
    return warm, k.blur(np.dstack([cone] * 3 + [np.ones_like(cone)]), 18)[:, :, 0]


def wall():
    out = k.canvas(W, H, "FF000000")
    plank = 88
    for index, x in enumerate(range(-20, W, plank)):
        tone = 0.85 + 0.3 * ((index * 37) % 7) / 7
        board = k.wood(plank, H, "2A160A", "4E2E16", 10 + index, "y", 0.05)
        board[:, :, :3] *= tone
        board[:, 0:2, :3] *= 0.35  # the seam between two boards
        board[:, 2:3, :3] *= 1.25
        k.over(out, board, x, 0)
    # Picture rail and skirting in darker wood.
    rail = k.wood(W, 14, "1C0E06", "3A2210", 40, "x", 0.03)
    rail[0:2, :, :3] *= 1.6
    k.over(out, rail, 0, 86)
    return out


def window_hole(out):
    s = k.Shapes(W, H)
    s.rect((352, 304, 672, 560), "FF0A0C14")
    k.over(out, s.pixels())
    # The window's cool light spills on the wall around it.
    k.add_light(out, k.radial(W, H, 512, 432, 330, 260, 2.0) * 0.18, "6C8CC8")


def pendant_lamp(out):
    s = k.Shapes(W, H)
    s.line([(512, 0), (512, 102)], "FF120A04", 3)
    s.polygon([(500, 96), (524, 96), (528, 108), (496, 108)], "FF3C2A12")
    shade = k.Shapes(W, H)
    shade.polygon([(494, 104), (530, 104), (578, 140), (446, 140)], "FFFFFFFF")
    k.over(out, s.pixels())
    mask = shade.pixels()
    brass = np.zeros((H, W, 4))
    brass[100:146] = k.brass_gradient(46, W, 1.1)
    k.over(out, k.masked(brass, mask))
    rim = k.Shapes(W, H)
    rim.ellipse((446, 134, 578, 148), "FFF6DC9A")
    rim.ellipse((470, 136, 554, 146), "FFFFF6DC")
    k.over(out, rim.pixels())
    k.add_light(out, k.radial(W, H, 512, 141, 120, 70, 2.2), "FFD88A")


def cork_board(out):
    x0, y0, x1, y1 = 40, 226, 364, 600
    k.over(out, k.shadow(_box_mask(x0, y0, x1, y1), 10, 0.7, 6, 8))
    k.over(out, k.wood(x1 - x0, y1 - y0, "24120A", "4A2A14", 60, "x", 0.04), x0, y0)
    cork = k.paper(x1 - x0 - 24, y1 - y0 - 24, "B07A48", 61, 0.35)
    speck = k.grain(x1 - x0 - 24, y1 - y0 - 24, 62, 0.08)
    cork[:, :, :3] = np.clip(cork[:, :, :3] * (0.8 + speck), 0, 1)
    k.over(out, cork, x0 + 12, y0 + 12)
    # Clippings and a photograph pinned above the menu, tied together with red string.
    notes = k.Shapes(W, H)
    notes.polygon([(64, 242), (178, 238), (182, 300), (66, 304)], "FFE8DCC0")
    notes.polygon([(188, 244), (256, 248), (252, 304), (186, 300)], "FFF2EEE2")
    notes.polygon([(194, 252), (250, 255), (247, 292), (192, 289)], "FF3A3632")
    for y in range(252, 298, 7):
        notes.line([(74, y), (170, y - 2)], "FF8A7A66", 1.5)
    pins = [(120, 244), (221, 250)]
    notes.line(pins, "FFA01818", 2.2)
    for x, y in pins:
        notes.ellipse((x - 5, y - 5, x + 5, y + 5), "FFC22A20")
        notes.ellipse((x - 2, y - 3, x + 1, y), "FFF6A090")
    k.over(out, k.shadow(notes.pixels(), 2, 0.6, 2, 3))
    k.over(out, notes.pixels())


def _box_mask(x0, y0, x1, y1):
    m = np.zeros((H, W, 4))
    m[y0:y1, x0:x1] = 1
    return m


def city_map(out):
    x0, y0, x1, y1 = 766, 112, 990, 290
    k.over(out, k.shadow(_box_mask(x0, y0, x1, y1), 8, 0.7, 5, 7))
    frame = k.wood(x1 - x0, y1 - y0, "1A0C06", "3C2212", 70, "x", 0.05)
    k.over(out, frame, x0, y0)
    sheet = k.paper(x1 - x0 - 24, y1 - y0 - 24, "D2BE90", 71, 0.25)
    k.over(out, sheet, x0 + 12, y0 + 12)
    s = k.Shapes(W, H)
    rng = np.random.default_rng(72)
    # City blocks between the streets, a park, the river and a marked corner.
    for bx in range(780, 950, 30):
        for by in range(134, 254, 26):
            if rng.random() < 0.85:
                s.rect((bx + 3, by + 3, bx + 27, by + 23), "FFBFA676" if rng.random() < 0.8 else "FF9AA66A", radius=2)
    s.line([(778, 270), (972, 130)], "FFD2BE90", 6)
    s.line([(778, 216), (830, 200), (872, 214), (920, 196), (976, 170)], "FF6A88A8", 12)
    s.line([(778, 216), (830, 200), (872, 214), (920, 196), (976, 170)], "FF86A0BC", 5)
    s.ellipse((890, 236, 914, 260), None, "FFA01818", 2.5)
    s.line([(902, 248), (950, 148)], "FFA01818", 1.5)
    s.text((878, 128), "HARROW DISTRICT", "DejaVuSerif-Bold.ttf", 9, "FF4A3A26", spacing=1.5)
    k.over(out, s.pixels())


def desk(out):
    top = k.wood(W, H - 590, "2E1408", "5C2C14", 80, "x", 0.02)
    t = np.linspace(0, 1, H - 590)[:, None, None]
    top[:, :, :3] *= 0.75 + 0.35 * t ** 0.5
    k.over(out, top, 0, 590)
    edge = k.Shapes(W, H)
    edge.rect((0, 588, W, 596), "FF7A4A26")
    edge.rect((0, 586, W, 589), "FFB07A46")
    k.over(out, edge.pixels())


def desk_things(out):
    things = k.Shapes(W, H)
    # The case folder, a little askew, with its stamp.
    things.polygon([(236, 648), (462, 634), (474, 752), (246, 768)], "FFC8A86A")
    things.polygon([(236, 648), (300, 644), (302, 634), (246, 636)], "FFB8985A")
    things.polygon([(250, 660), (450, 648), (458, 740), (258, 752)], "FFD9BC80")
    # The fountain pen.
    things.line([(488, 742), (600, 700)], "FF141414", 7)
    things.line([(586, 705), (606, 698)], "FFD8B460", 5)
    things.polygon([(488, 742), (478, 748), (490, 737)], "FFE8D090")
    # The saucer and the cup of coffee.
    things.ellipse((486, 656, 566, 676), "FFD8D2C8")
    things.rect((504, 630, 548, 666), "FFEAE4DA", radius=10)
    things.ellipse((548, 638, 566, 656), None, "FFEAE4DA", 4)
    things.ellipse((504, 624, 548, 638), "FFF4EEE4")
    things.ellipse((508, 627, 544, 636), "FF2A140A")
    # The glass ashtray and the cigarette.
    things.ellipse((692, 738, 786, 776), "B0A8B4BC")
    things.ellipse((704, 744, 774, 770), "C0586068")
    things.line([(740, 750), (796, 740)], "FFF2EEE6", 5)
    things.line([(788, 741.5), (798, 739.5)], "FFC8965A", 5)
    things.ellipse((734, 746, 743, 755), "FFFF8A30")
    # The hat on the right.
    things.ellipse((842, 676, 1000, 724), "FF2A221C")
    things.ellipse((846, 678, 996, 716), "FF3A3028")
    things.polygon([(872, 694), (882, 650), (962, 648), (972, 692)], "FF40342A")
    things.polygon([(904, 652), (922, 664), (940, 651)], "FF2A221C")
    things.rect((876, 680, 968, 694), "FF6A2A1E")
    k.over(out, k.shadow(things.pixels(), 4, 0.8, 5, 5))
    k.over(out, things.pixels())
    stamp = k.Shapes(W, H)
    stamp.text((356, 700), "CONFIDENTIAL", "DejaVuSerif-Bold.ttf", 17, "C0A01818", spacing=2)
    stamp.text((354, 672), "CASE FILE", "DejaVuSerif.ttf", 12, "FF4A3A22", spacing=3)
    k.over(out, stamp.pixels())
    k.add_light(out, k.radial(W, H, 738, 751, 14, 10, 1.5), "FF7020")


def menu_backdrop():
    out = wall()
    window_hole(out)
    cork_board(out)
    city_map(out)
    desk(out)
    desk_things(out)
    warm, cone = lamp_light(W, H)
    out[:, :, :3] *= (0.35 + 0.95 * warm)[:, :, None]
    k.add_light(out, cone * 0.10, "FFD8A0")
    pendant_lamp(out)
    vignette = k.radial(W, H, 512, 384, 760, 620, 0.6)
    out[:, :, :3] *= (0.45 + 0.55 * vignette)[:, :, None]
    out[:, :, :3] += k.grain(W, H, 90, 0.012)
    return np.clip(out, 0, 1)


def menu_window():
    """The window frame over the video: mullions, sill and a faint reflection."""
    w, h = 320, 256
    frame = k.wood(w, h, "3A2010", "4A2A14", 100, "y", 0.02)
    frame[:, :, :3] *= 0.85
    mask = np.ones((h, w))
    mask[30:226, 30:290] = 0
    glass = k.canvas(w, h)
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    streak = np.clip(1 - np.abs((xs - 40) - (ys - 30) * 0.8 - 60) / 60, 0, 1) * 0.10
    glass[:, :, :] = k.rgba("FFD8E4F0")
    glass[:, :, 3] = streak
    out = frame.copy()
    out[:, :, 3] = mask
    k.over(out, glass * (1 - mask[:, :, None]) + 0)
    bars = k.Shapes(w, h)
    bars.rect((156, 30, 164, 226), "FF3A2010")
    bars.rect((30, 124, 290, 131), "FF3A2010")
    bars.rect((30, 30, 290, 36), "80000000")
    bars.rect((0, 226, w, 256), "FF4A2A14")
    bars.rect((0, 226, w, 230), "FFA0703C")
    bars.rect((26, 26, 294, 230), None, outline="FF1A0C06", width=3)
    k.over(out, bars.pixels())
    light = k.radial(w, h, 160, 0, 300, 200, 1.4)
    out[:, :, :3] *= (0.55 + 0.6 * light)[:, :, None]
    return np.clip(out, 0, 1)


def title_logo(width, height, size, text=TITLE):
    """The game's title in brass letters with a dark outline, a shadow and a rule."""
    letters = k.Shapes(width, height)
    letters.text((width / 2, height * 0.46), text, "DejaVuSerif-Bold.ttf", size, "FFFFFFFF", spacing=size * 0.06)
    rule = k.Shapes(width, height)
    cy = height * 0.84
    rule.line([(width * 0.14, cy), (width * 0.44, cy)], "FFFFFFFF", 2)
    rule.line([(width * 0.56, cy), (width * 0.86, cy)], "FFFFFFFF", 2)
    rule.polygon([(width / 2, cy - 7), (width / 2 + 9, cy), (width / 2, cy + 7), (width / 2 - 9, cy)], "FFFFFFFF")
    mask = letters.pixels()
    mask[:, :, 3] = np.maximum(mask[:, :, 3], rule.pixels()[:, :, 3])
    outline = k.blur(mask, 2.2)
    outline[:, :, :3] = k.rgba("1A0C04")[:3]
    outline[:, :, 3] = np.clip(outline[:, :, 3] * 3, 0, 1)
    out = k.shadow(mask, 5, 0.75, 3, 5)
    k.over(out, outline)
    face = k.brass_gradient(height, width, 1.05)
    face[:, :, :3] = np.clip(face[:, :, :3] + k.grain(width, height, 5, 0.02), 0, 1)
    k.over(out, k.masked(face, mask))
    return out


def menu_logo():
    return title_logo(480, 120, 31)


def loading_logo():
    return title_logo(500, 110, 32)


# ----------------------------------------------------------------------------- widgets


def plaque(width, height, state, radius=9):
    """A leather plaque in a brass rim; states: normal, pushed, hover, disabled."""
    rim_mask = k.rounded_mask(width, height, radius, 2)
    inner_mask = k.rounded_mask(width, height, radius - 3, 5)
    out = k.shadow(rim_mask, 2, 0.8, 1, 2)
    bright = {"normal": 0.85, "pushed": 0.65, "hover": 1.15, "disabled": 0.45}[state]
    rim = k.brass_gradient(height, width, bright)
    if state == "disabled":
        rim[:, :, :3] = rim[:, :, :3].mean(axis=2, keepdims=True) * np.array([1.0, 0.97, 0.9])
    k.over(out, k.masked(rim, rim_mask))
    leather = k.paper(width, height, {"normal": "3A1E12", "pushed": "2A140C", "hover": "5A2E18",
                                      "disabled": "34302C"}[state], 3, 0.3)
    t = np.linspace(0, 1, height)[:, None]
    leather[:, :, :3] *= (1.15 - 0.4 * t)[:, :, None] if state != "pushed" else (0.8 + 0.3 * t)[:, :, None]
    if state == "hover":
        leather[:, :, :3] += k.radial(width, height, width / 2, height * 0.45, width * 0.6, height * 0.9, 1.5)[:, :, None] \
            * k.rgba("7A4A1C")[:3]
    k.over(out, k.masked(leather, inner_mask))
    stitch = k.Shapes(width, height)
    for x in range(12, width - 12, 9):
        stitch.line([(x, 8), (x + 4, 8)], "60E0C890", 1)
        stitch.line([(x, height - 9), (x + 4, height - 9)], "60E0C890", 1)
    k.over(out, stitch.pixels())
    return np.clip(out, 0, 1)


def strip(painter, width, height, states=("normal", "pushed", "hover", "disabled")):
    return np.concatenate([painter(width, height, s) for s in states], axis=0)


def menu_button():
    return strip(plaque, 260, 60)


def small_button():
    return strip(lambda w, h, s: plaque(w, h, s, 8), 150, 44)


def arrow_button():
    def face(width, height, state, sign):
        out = plaque(width, height, state, 6)
        s = k.Shapes(width, height)
        ink = {"disabled": "FF8A8070", "hover": "FFFFEDB0"}.get(state, "FFE6D5AE")
        s.rect((7, 11, 17, 13), ink)
        if sign == "+":
            s.rect((11, 7, 13, 17), ink)
        k.over(out, s.pixels())
        return out
    minus = strip(lambda w, h, st: face(w, h, st, "-"), 24, 24)
    plus = strip(lambda w, h, st: face(w, h, st, "+"), 24, 24)
    return np.concatenate([minus, plus], axis=1)


def dialog_frame():
    """Nine cells of 64 pixels: wood frame with brass corners around paper."""
    size, cell = 192, 64
    out = k.wood(size, size, "241208", "4C2A14", 120, "x", 0.05)
    vertical_grain = k.wood(size, size, "241208", "4C2A14", 121, "y", 0.05)
    ys, xs = np.mgrid[0:size, 0:size]
    side = (np.minimum(xs, size - 1 - xs) < np.minimum(ys, size - 1 - ys))[:, :, None]
    out = np.where(side, vertical_grain, out)
    # The paper: plain where the edges stretch it, and a patch that tiles in the middle cell.
    patch = k.paper(cell, cell, "E8D8B4", 122, 0.06)
    plain = np.tile(patch.reshape(-1, 4).mean(axis=0), (size - 44, size - 44, 1))
    k.over(out, plain, 22, 22)
    k.over(out, patch, cell, cell)
    inner = k.Shapes(size, size)
    inner.rect((20, 20, size - 20, size - 20), None, outline="FF8A6A3A", width=2)
    inner.rect((14, 14, size - 14, size - 14), None, outline="FF1A0C06", width=2)
    k.over(out, inner.pixels())
    # The same L-shaped brass corner, mirrored into the four corners.
    corner = k.Shapes(40, 40)
    corner.polygon([(2, 2), (38, 2), (38, 12), (12, 12), (12, 38), (2, 38)], "FFFFFFFF")
    corner.ellipse((4, 4, 10, 10), "FF3A2410")
    mask = corner.pixels()
    piece = k.masked(k.brass_gradient(40, 40), mask)
    for flip_x, flip_y, x, y in [(False, False, 0, 0), (True, False, size - 40, 0),
                                 (False, True, 0, size - 40), (True, True, size - 40, size - 40)]:
        p = piece[:, ::-1] if flip_x else piece
        p = p[::-1] if flip_y else p
        k.over(out, p, x, y)
    return np.clip(out, 0, 1)


def hint_slip():
    """Nine cells of 16 pixels: a small paper slip with an ink rim, for hints of any size."""
    size = 48
    mask = k.rounded_mask(size, size, 6, 1)
    out = k.masked(k.paper(size, size, "F2E6CA", 151, 0.06), mask)
    s = k.Shapes(size, size)
    s.rect((1, 1, size - 2, size - 2), None, radius=6, outline="FF5A4632", width=2)
    k.over(out, s.pixels())
    return np.clip(out, 0, 1)


def tip_balloon(corner):
    """Nine cells of 64 pixels: a paper speech balloon whose tail, 24 pixels long, points from
    one corner (bit 0: the anchor is right of the balloon, bit 1: below it) to the point 24
    pixels in from that corner's side; the tips' balloon script keeps these numbers."""
    size, tail = 192, 24
    s = k.Shapes(size, size)
    s.rect((3, tail, size - 4, size - 4), "FFFFFFFF", radius=14)
    s.polygon([(tail, 0), (tail + 6, tail + 4), (tail + 30, tail + 4)], "FFFFFFFF")
    mask = s.pixels()
    out = k.shadow(mask, 2.0, 0.5, 2, 2)
    k.over(out, k.masked(k.paper(size, size, "E8D8B4", 150, 0.08), mask))
    rim = k.Shapes(size, size)
    rim.rect((4, tail + 1, size - 5, size - 5), None, radius=13, outline="FF5A4632", width=2)
    rim.line([(tail + 8, tail + 2), (tail, 1), (tail + 28, tail + 2)], "FF5A4632", 2)
    k.over(out, rim.pixels())
    if corner & 1:
        out = out[:, ::-1]
    if corner & 2:
        out = out[::-1]
    return np.clip(out, 0, 1)


def welcome_card():
    w, h = 260, 124
    card = k.Shapes(w, h)
    card.polygon([(8, 10), (252, 4), (254, 116), (6, 120)], "FFFFFFFF")
    mask = card.pixels()
    out = k.shadow(mask, 4, 0.7, 3, 5)
    k.over(out, k.masked(k.paper(w, h, "EADBB8", 130, 0.16), mask))
    lines = k.Shapes(w, h)
    for y in range(58, 112, 22):
        lines.line([(22, y + 40 * 0), (238, y - 2)], "40A08660", 1)
    lines.ellipse((122, 2, 138, 18), "FFB01E18")
    lines.ellipse((126, 5, 132, 11), "FFF2A090")
    k.over(out, lines.pixels())
    return np.clip(out, 0, 1)


def slider_track():
    w, h = 210, 12
    mask = k.rounded_mask(w, h, 5, 0)
    groove = k.vertical(h, w, "FF0E0804", "FF3A2412")
    out = k.masked(groove, mask)
    rim = k.Shapes(w, h)
    rim.rect((0.5, 0.5, w - 0.5, h - 0.5), None, radius=5, outline="FF8A6A3A", width=1)
    k.over(out, rim.pixels())
    return out


def slider_knob():
    def knob(width, height, state):
        mask = k.rounded_mask(width, height, 6, 2)
        bright = {"normal": 0.95, "pushed": 0.75, "hover": 1.2, "disabled": 0.5}[state]
        out = k.shadow(mask, 2, 0.8, 1, 2)
        k.over(out, k.masked(k.brass_gradient(height, width, bright), mask))
        grip = k.Shapes(width, height)
        for y in (12, 16, 20):
            grip.line([(7, y), (17, y)], "A03A2410", 1.2)
        k.over(out, grip.pixels())
        return np.clip(out, 0, 1)
    return strip(knob, 24, 32)


def check_box():
    def box(width, height, state):
        mask = k.rounded_mask(width, height, 4, 2)
        inner = k.rounded_mask(width, height, 2, 5)
        bright = {"normal": 0.9, "pushed": 0.7, "hover": 1.2, "disabled": 0.5}[state]
        out = k.shadow(mask, 1.5, 0.6, 1, 1)
        k.over(out, k.masked(k.brass_gradient(height, width, bright), mask))
        k.over(out, k.masked(k.paper(width, height, "F2E6CA" if state != "disabled" else "B8B0A0", 140, 0.1), inner))
        return np.clip(out, 0, 1)
    return strip(box, 32, 32)


def check_mark():
    s = k.Shapes(32, 32)
    s.line([(8, 16), (14, 23), (27, 5)], "FF1E2A52", 4)
    return s.pixels()


def name_field():
    w, h = 380, 52
    mask = k.rounded_mask(w, h, 6, 1)
    out = k.masked(k.paper(w, h, "F4EAD2", 150, 0.08), mask)
    s = k.Shapes(w, h)
    s.rect((1, 1, w - 1, h - 1), None, radius=6, outline="FF8A6A3A", width=2)
    s.line([(18, h - 11), (w - 18, h - 11)], "FF9A8262", 1.2)
    k.over(out, s.pixels())
    return out


def row_select():
    w, h = 360, 40
    glow = k.radial(w, h, w / 2, h / 2, w / 2, h / 2 * 1.2, 0.8)
    out = np.zeros((h, w, 4))
    out[:, :, :3] = k.rgba("E0A040")[:3]
    out[:, :, 3] = glow * 0.45
    s = k.Shapes(w, h)
    s.line([(20, h - 4), (w - 20, h - 4)], "C0A06028", 1.5)
    k.over(out, s.pixels())
    return out


def cursor_pen():
    """A fountain-pen nib pointing to the top-left corner (the hot spot is at 2, 2)."""
    s = k.Shapes(32, 32)
    s.polygon([(2, 2), (14, 8), (26, 22), (22, 26), (8, 14)], "FF1A0C06")
    s.polygon([(4, 4), (13, 9), (23, 21), (21, 23), (9, 13)], "FFF2D894")
    s.line([(4, 4), (16, 16)], "FF3A2410", 1.2)
    s.ellipse((14, 14, 18, 18), "FF3A2410")
    s.polygon([(22, 26), (26, 22), (31, 27), (27, 31)], "FF141414")
    return s.pixels()


def icon():
    """The window's icon, 64 x 64: a brass magnifying glass over a lamp-lit night roundel."""
    size = 64
    out = k.canvas(size, size)
    disc = k.Shapes(size, size)
    disc.ellipse((1, 1, 63, 63), "FFFFFFFF")
    night = np.zeros((size, size, 4))
    night[:, :, :3] = k.rgba("0A0C14")[:3]
    night[:, :, 3] = 1
    k.add_light(night, k.radial(size, size, 24, 22, 30, 30, 1.8) * 0.9, "FFD88A")
    k.over(out, k.masked(night, disc.pixels()))
    rim = k.Shapes(size, size)
    rim.ellipse((1, 1, 63, 63), "00000000", outline="FF5A3C14", width=3)
    k.over(out, rim.pixels())
    glass = k.Shapes(size, size)
    glass.line([(34, 34), (54, 54)], "FF2A160A", 8)
    glass.line([(35, 35), (53, 53)], "FF6A4420", 5)
    glass.ellipse((8, 8, 40, 40), "30E8D8B4", outline="FFB08A46", width=4)
    glass.ellipse((11, 11, 37, 37), "00000000", outline="FFF2D894", width=1)
    k.over(out, glass.pixels())
    return out


# --------------------------------------------------------------------------- particles


def soft_dot(size, power, color="FFFFFFFF"):
    out = np.zeros((size, size, 4))
    out[:, :, :3] = k.rgba(color)[:3]
    out[:, :, 3] = k.radial(size, size, (size - 1) / 2, (size - 1) / 2, size / 2, size / 2, power)
    return out


def spark():
    size = 32
    ys, xs = np.mgrid[0:size, 0:size].astype(float) - (size - 1) / 2
    arms = np.exp(-np.abs(xs) / 1.2) * np.exp(-np.abs(ys) / 9) + np.exp(-np.abs(ys) / 1.2) * np.exp(-np.abs(xs) / 9)
    core = np.exp(-(xs ** 2 + ys ** 2) / 10)
    out = np.ones((size, size, 4))
    out[:, :, 3] = np.clip(arms + core, 0, 1)
    return out


def drop():
    out = np.zeros((16, 8, 4))
    out[:, :, :3] = 1
    ys, xs = np.mgrid[0:16, 0:8].astype(float)
    out[:, :, 3] = np.clip(1 - np.abs(xs - 3.5) / 3, 0, 1) * np.clip(ys / 14, 0, 1) ** 0.8
    return out


def smoke():
    size = 64
    n = k.smooth_noise(size, size, 20, 170)
    out = np.ones((size, size, 4))
    out[:, :, 3] = k.radial(size, size, 31.5, 31.5, 32, 32, 1.4) * (0.5 + 0.5 * n)
    return out


# ------------------------------------------------------------------- loading, help, splash


def loading_back():
    out = wall()
    desk(out)
    warm = k.radial(W, H, 512, 380, 700, 520, 1.3)
    out[:, :, :3] *= (0.25 + 0.75 * warm)[:, :, None]
    # A case file lies open under the lamp; the progress groove runs across its foot.
    sheet = k.Shapes(W, H)
    sheet.polygon([(140, 110), (884, 100), (896, 650), (128, 662)], "FFFFFFFF")
    mask = sheet.pixels()
    k.over(out, k.shadow(mask, 10, 0.8, 8, 12))
    k.over(out, k.masked(k.paper(W, H, "DCC9A0", 180, 0.1), mask))
    lines = k.Shapes(W, H)
    lines.line([(190, 300), (834, 292)], "FF8A6A3A", 2)
    lines.line([(190, 306), (834, 298)], "FF8A6A3A", 1)
    lines.rect((163, 554, 861, 588), "FF1A0C06", radius=10)
    lines.rect((167, 558, 857, 584), "FF2A160A", radius=8)
    k.over(out, lines.pixels())
    stamp = k.Shapes(W, H)
    stamp.text((760, 380), "FILED", "DejaVuSerif-Bold.ttf", 30, "50A01818", spacing=6, plate=(686, 834))
    stamp.rect((680, 356, 840, 404), None, radius=6, outline="50A01818", width=3)
    k.over(out, stamp.pixels())
    vignette = k.radial(W, H, 512, 384, 760, 620, 0.6)
    out[:, :, :3] *= (0.5 + 0.5 * vignette)[:, :, None]
    out[:, :, :3] += k.grain(W, H, 181, 0.012)
    return np.clip(out, 0, 1)


def progress_bar():
    w, h = 686, 22
    mask = k.rounded_mask(w, h, 8, 0)
    t = np.linspace(0, 1, h)[:, None]
    profile = np.interp(t, [0, 0.3, 0.55, 1], [1.0, 0.85, 0.55, 0.35])
    rows = k.rgba("FF6A2A08") * (1 - profile[:, :, None]) + k.rgba("FFFFD070") * profile[:, :, None]
    body = np.repeat(rows, w, axis=1)
    glow = k.radial(w, h, w / 2, h * 0.3, w * 0.8, h, 1.0)
    body[:, :, :3] = np.clip(body[:, :, :3] + glow[:, :, None] * 0.15, 0, 1)
    return k.masked(body, mask)


def help_screen():
    out = wall()
    desk(out)
    out[:, :, :3] *= 0.55
    sheet = k.Shapes(W, H)
    sheet.polygon([(120, 40), (904, 52), (894, 732), (128, 724)], "FFFFFFFF")
    mask = sheet.pixels()
    k.over(out, k.shadow(mask, 12, 0.85, 8, 12))
    k.over(out, k.masked(k.paper(W, H, "E8D9B4", 190, 0.1), mask))
    text = k.Shapes(W, H)
    text.text((512, 110), "HOW TO WORK A CASE", "DejaVuSerif-Bold.ttf", 34, "FF2E1C10", spacing=3)
    text.line([(300, 150), (724, 150)], "FF8A6A3A", 2)
    rules = [
        "Search every room for the items on your list.",
        "Click an item to pick it up; it goes into your inventory.",
        "Take an item from the inventory and click where it belongs.",
        "Read the case cards: they tell who, where and why.",
        "Stuck? Click the candle to be shown the way: five hints a case.",
        "Travel between places on the city map.",
        "Every case is saved as you go; come back whenever you like.",
    ]
    for index, rule in enumerate(rules):
        y = 220 + index * 62
        text.text((172, y), "%d." % (index + 1), "DejaVuSerif-Bold.ttf", 21, "FF8E1C14", anchor="lm")
        text.text((206, y), rule, "DejaVuSerif.ttf", 20, "FF2E1C10", anchor="lm")
    text.text((512, 680), "Click to return to the office.", "DejaVuSerif-Italic.ttf", 20, "FF5A4632")
    k.over(out, text.pixels())
    out[:, :, :3] += k.grain(W, H, 191, 0.01)
    return np.clip(out, 0, 1)


def quillmere():
    """The studio's mark for the first splash: a quill over its name."""
    w, h = 520, 300
    out = np.zeros((h, w, 4))
    s = k.Shapes(w, h)
    # A feather: a vane on both sides of a curved shaft from the nib (232, 196) up to its tip.
    nib, tip = np.array([232.0, 196.0]), np.array([318.0, 24.0])
    axis = tip - nib
    normal = np.array([-axis[1], axis[0]]) / np.linalg.norm(axis)
    ts = np.linspace(0.18, 1.0, 40)
    bend = lambda t: nib + axis * t + normal * 14 * np.sin(np.pi * t)
    width = lambda t: max(np.sin(np.pi * (t - 0.18) / 0.82), 0.0) ** 0.7
    left = [tuple(bend(t) + normal * 22 * width(t)) for t in ts]
    right = [tuple(bend(t) - normal * 15 * width(t)) for t in ts[::-1]]
    s.polygon(left + right, "FFFFFFFF")
    for t in np.linspace(0.3, 0.9, 9):
        start = bend(t)
        s.line([tuple(start + normal * 2), tuple(start + normal * 24 * width(t) + axis * 0.04)], "00000000", 1)
    s.line([tuple(bend(t)) for t in np.linspace(0.0, 0.97, 30)], "FFFFFFFF", 2.5)
    s.text((w / 2, 228), "QUILLMERE", "DejaVuSerif-Bold.ttf", 44, "FFFFFFFF", spacing=9)
    s.text((w / 2, 272), "interactive tales", "DejaVuSerif-Italic.ttf", 20, "FFFFFFFF", spacing=3)
    mask = s.pixels()
    glow = k.blur(mask, 10)
    glow[:, :, :3] = k.rgba("C08A3A")[:3]
    glow[:, :, 3] *= 0.6
    k.over(out, glow)
    k.over(out, k.masked(k.brass_gradient(h, w, 1.1), mask))
    return np.clip(out, 0, 1)


ASSETS = {
    "menu_backdrop.jpg": menu_backdrop, "menu_window.png": menu_window, "menu_logo.jng": menu_logo,
    "menu_button.png": menu_button, "small_button.png": small_button, "arrow_button.png": arrow_button,
    "dialog_frame.png": dialog_frame, "welcome_card.png": welcome_card, "slider_track.png": slider_track,
    "slider_knob.png": slider_knob, "check_box.png": check_box, "check_mark.png": check_mark,
    "name_field.png": name_field, "row_select.png": row_select, "cursor_pen.png": cursor_pen,
    "dust.png": lambda: soft_dot(16, 1.6, "FFF8E8"), "glow.png": lambda: soft_dot(64, 2.2, "FFE6B0"),
    "spark.png": spark, "drop.png": drop, "smoke.png": smoke,
    "loading_back.jpg": loading_back, "progress_bar.png": progress_bar, "loading_logo.png": loading_logo,
    "Help_screen.jpg": help_screen, "quillmere.png": quillmere, "icon.png": icon,
    "hint_slip.png": hint_slip,
    **{f"tip_balloon{corner}.png": (lambda corner=corner: tip_balloon(corner)) for corner in range(4)},
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--asset", required=True, choices=sorted(ASSETS))
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    pixels = np.clip(ASSETS[args.asset](), 0, 1)
    if args.out.lower().endswith(".jng"):
        with tempfile.TemporaryDirectory() as scratch:
            source = os.path.join(scratch, "source.png")
            mt.save_picture(pixels, source)
            mt.make_parent(args.out)
            mt.run("jngwrite", "--in", source, "--out", args.out, "--quality", 90, "--alpha", "always")
    else:
        mt.save_picture(pixels, args.out)


if __name__ == "__main__":
    main()
