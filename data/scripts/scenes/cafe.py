"""Cafe (case 2): the actors' café off Gaslight Row after the last show, chairs up on the
tables, two lamps still burning and moths circling them. 845 x 768, drawn right of the game
panel.

BACKGROUND is the room: papered walls over a panelled dado, playbills, the rainy street
through the window behind its half curtain, the back bar with its mirror, bottles and cups,
the marble-topped counter with its brass urn, till and cake stand, a checked tile floor and
two bistro tables with their bentwood chairs upturned on them. The lamps (LAMPS) hang over
the tables and over the counter, the room's only lights with the window. CAFE_DOOR, cut from
the background, is the glazed door back out to the Row. MOTH holds the wing beats of a moth
as block-animation frames; each lamp's moth (MOTH1, MOTH2 in the room's files) circles its
lamp on them.
"""
import numpy as np

import art_kit as k
from scenes import BLOCKS, Picture, PLAIN, Scene
from scenes import kit, props
from scenes.fliers import moth
from scenes.kit import Light

W, H = 845, 768
# The two lamps, over the tables and over the counter: the moths circle these points.
LAMPS = ((330, 190), (590, 170))
LIGHT = kit.Lighting(W, H, [
    Light(330, 520, 330, 300, kit.LAMP, 0.95),     # the tables' lamp's pool
    Light(590, 430, 320, 280, kit.LAMP, 0.95),     # the counter's
    Light(LAMPS[0][0], LAMPS[0][1], 140, 110, kit.LAMP, 0.55),
    Light(LAMPS[1][0], LAMPS[1][1], 140, 110, kit.LAMP, 0.55),
    Light(300, 180, 230, 240, kit.WINDOW_LIGHT, 0.35),   # the rainy window
], ambient=0.24, vignette=0.5, seed=6200)

RAIL, FLOOR = 300, 520        # the dado's rail, and where the floor meets the wall
WINDOW = (196, 56, 404, 276)
MIRROR = (478, 52, 836, 330)
COUNTER_TOP, COUNTER_LEFT = 400, 440
SPOTS = {"CAFE_DOOR": (30, 230, 150, 600)}   # the glazed door back out to the Row
MOTH_SIZE = 20


# ------------------------------------------------------------------------- the room


def walls(out):
    """Oxblood paper with a faint damask above a panelled dado; the cornice along the top."""
    paper = kit.textured(W, RAIL, "3E201C", 6201, 0.14, 22)
    damask = kit.Canvas(W, RAIL)
    damask.shapes(lambda s: [s.ellipse((x - 9, y - 14, x + 9, y + 14), "28C8A070")
                             for x in range(20, W, 52) for y in range(60 + (x // 52 % 2) * 40, RAIL, 80)])
    k.over(paper, damask.pixels())
    stripes = 0.9 + 0.1 * (np.sin(np.arange(W) / 26.0 * np.pi) > 0.7)
    paper[:, :, :3] *= stripes[None, :, None]
    k.over(out, paper, 0, 0)
    k.over(out, k.wood(W, FLOOR - RAIL, kit.WOOD_DARK, kit.WOOD_LIGHT, 6202, "y", 0.05), 0, RAIL)
    c = kit.Canvas(W, FLOOR + 4)
    c.shapes(lambda s: [(s.rect((x0, RAIL + 26, x0 + 112, FLOOR - 24), None, outline="FF160A04", width=3),
                         s.rect((x0 + 3, RAIL + 29, x0 + 115, FLOOR - 21), None, outline="50A0703C", width=1.5))
                        for x0 in range(14, W, 134)])
    c.shapes(lambda s: (s.rect((0, RAIL - 4, W, RAIL + 10), "FF3A200E"), s.rect((0, RAIL - 4, W, RAIL - 1), "FF8A5A2E"),
                        s.rect((0, FLOOR - 14, W, FLOOR), "FF1E0E06"), s.rect((0, FLOOR - 14, W, FLOOR - 12), "FF6A3E1C"),
                        s.rect((0, 0, W, 16), "FF1A0E06"), s.rect((0, 16, W, 22), "FF5A3418"), s.rect((0, 22, W, 24), "FF24140A")))
    c.place(out)


def playbill(c, box, title, subtitle, seed):
    x0, y0, x1, y1 = box
    bill = c.mask(lambda s: s.rect(box, "FFFFFFFF"))
    c.shadow(bill, 4, 0.6, 3, 4)
    c.paint(bill, k.paper(c.w, c.h, kit.SEPIA, seed, 0.18))
    cx = (x0 + x1) / 2
    c.shapes(lambda s: (s.rect((x0 + 5, y0 + 5, x1 - 5, y1 - 5), None, outline="FF6A1410", width=1.5),
                        s.ellipse((x0 - 3, y0 - 3, x0 + 5, y0 + 5), "FF8A8478"), s.ellipse((x1 - 5, y0 - 3, x1 + 3, y0 + 5), "FF8A8478")))
    # The lines at the largest size that stands inside the bill's rule.
    inside = (x0 + 8, x1 - 8)
    fits = lambda text, font, size, spacing=0: k.text_width(text, font, size, spacing) <= inside[1] - inside[0]
    spacing = next(spacing for spacing in (1.5, 1, 0.5, 0) if fits("TONIGHT", kit.SERIF, 9, spacing))
    size = next((size for size in (13, 12, 11) if fits(title, kit.SERIF_BOLD, size)), 10)
    c.text((cx, y0 + 22), "TONIGHT", kit.SERIF, 9, "FF3A2A1C", spacing=spacing, plate=inside)
    c.text((cx, y0 + 44), title, kit.SERIF_BOLD, size, "FFA01818", plate=inside)
    c.text((cx, y0 + 62), subtitle, kit.SERIF_ITALIC, 9, "FF3A2A1C", plate=inside)
    c.shapes(lambda s: [s.line([(x0 + 14, y), (x1 - 14 - (y % 3) * 6, y)], "FF5A4A36", 1.5) for y in range(int(y0) + 80, int(y1) - 14, 9)])


def playbills(out):
    c = kit.Canvas.around(34, 50, 466, 214, 10)
    playbill(c, (40, 60, 140, 206), "HAMLET", "a tragedy", 6203)
    playbill(c, (412, 72, 480, 178), "RIVALS", "a comedy", 6204)
    c.place(out)


def window(out):
    """The street in the rain through the window, a café curtain on its brass rod below."""
    x0, y0, x1, y1 = WINDOW
    w, h = x1 - x0, y1 - y0
    k.over(out, props.rainy_street(w, h, 6205, 70, 0.61), x0, y0)
    c = kit.Canvas.around(x0, y0, x1, y1 + 24, 24)
    # The café's name in gold on the glass, read from inside: mirrored.
    letters = kit.Canvas(w, 40)
    letters.text((w / 2, 20), "CAFÉ DES ARTISTES", kit.SERIF_BOLD, 14, "FFD8B060", spacing=1.5)
    c.over(letters.pixels()[:, ::-1], x0, y0 + 34, opacity=0.85)
    curtain = c.mask(lambda s: s.polygon([(x0, y0 + 128)] + [(x0 + i * w / 14, y0 + 132 + (i % 2) * 4) for i in range(15)]
                                         + [(x1, y1), (x0, y1)], "FFFFFFFF"))
    c.paint(curtain, kit.textured(c.w, c.h, "8A7C60", 6206, 0.14, 6), opacity=0.92)
    c.shapes(lambda s: [s.line([(x0 + i * w / 14, y0 + 134), (x0 + i * w / 14 + 2, y1)], "30402818", 2) for i in range(1, 14)])
    c.paint(lambda s: s.rect((x0 - 6, y0 + 124, x1 + 6, y0 + 130), "FFFFFFFF", radius=3), c.brass(1.0, y0 + 124, y0 + 130))
    wood = c.mask(lambda s: (s.rect((x0 - 12, y0 - 12, x1 + 12, y0), "FFFFFFFF"), s.rect((x0 - 12, y0, x0, y1), "FFFFFFFF"),
                             s.rect((x1, y0, x1 + 12, y1), "FFFFFFFF"), s.rect(((x0 + x1) / 2 - 4, y0, (x0 + x1) / 2 + 4, y0 + 124), "FFFFFFFF"),
                             s.rect((x0 - 20, y1, x1 + 20, y1 + 14), "FFFFFFFF")))
    c.shadow(wood, 4, 0.6, 3, 4)
    c.paint(wood, c.wood("2A1408", "4E2A12", 6207, "y", 0.04))
    c.shapes(lambda s: s.rect((x0 - 20, y1, x1 + 20, y1 + 3), "FF8A5A2E"))
    c.place(out)


def back_bar(out):
    """The mirror behind the counter, shelves of bottles and cups across it."""
    x0, y0, x1, y1 = MIRROR
    c = kit.Canvas.around(x0, y0, x1, y1, 14)
    frame = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"))
    c.shadow(frame, 8, 0.6, 6, 6)
    c.paint(frame, c.wood("1E0E06", "3E200E", 6208, "y", 0.04))
    glass = c.mask(lambda s: s.rect((x0 + 14, y0 + 14, x1 - 14, y1 - 14), "FFFFFFFF"))
    c.paint(glass, c.linear([(0, "FF28241E"), (0.5, "FF141210"), (1, "FF201C16")], 20))
    # The counter's lamp seen in the mirror.
    c.glow(glass, LAMPS[1][0] + 70, LAMPS[1][1] - 30, 60, 50, kit.LAMP, 0.5)
    c.shapes(lambda s: [s.line([(x, y0 + 16), (x + 90, y1 - 16)], "14FFFFFF", 10) for x in (x0 + 40, x0 + 200)])
    rng = np.random.default_rng(6209)
    colours = ["2A4A22", "5A1A14", "6A5020", "1E2A3A", "3A1E2E", "7A6A3A"]
    for top in (y0 + 110, y0 + 200):
        shelf = top + 60
        x = x0 + 24
        while x < x1 - 40:
            if rng.random() < 0.3:
                # A stack of cups, handles to the right.
                for n in range(int(rng.integers(2, 5))):
                    cup = c.mask(lambda s, x=x, n=n: s.rect((x, shelf - 14 - n * 13, x + 22, shelf - 2 - n * 13), "FFFFFFFF", radius=3))
                    c.paint(cup, c.cylinder("E8E2D6", x, x + 22, shine=0.3))
                x += 32
                continue
            bw = rng.uniform(12, 20)
            bh = rng.uniform(38, 56)
            bottle = c.mask(lambda s, x=x, bw=bw, bh=bh: (s.rect((x, shelf - bh * 0.7, x + bw, shelf), "FFFFFFFF", radius=4),
                                                          s.rect((x + bw * 0.35, shelf - bh, x + bw * 0.65, shelf - bh * 0.6), "FFFFFFFF")))
            c.paint(bottle, c.cylinder(colours[rng.integers(len(colours))], x, x + bw, shine=0.7))
            if rng.random() < 0.6:
                c.paint(lambda s, x=x, bw=bw, bh=bh: s.rect((x + 2, shelf - bh * 0.5, x + bw - 2, shelf - bh * 0.3), "FFFFFFFF"),
                        k.paper(c.w, c.h, "D8C8A0", 6210, 0.1))
            x += bw + rng.uniform(3, 9)
        c.shapes(lambda s, shelf=shelf: (s.rect((x0 + 14, shelf, x1 - 14, shelf + 8), "FF4A2814"),
                                         s.rect((x0 + 14, shelf, x1 - 14, shelf + 2), "FF8A5A2E")))
    c.shapes(lambda s: (s.rect((x0 - 6, y0 - 8, x1 + 6, y0 + 2), "FF4E2C14"), s.rect((x0 - 6, y0 - 8, x1 + 6, y0 - 6), "FF9A6A36")))
    c.place(out)


def floor(out):
    """Black and cream tiles running back to the counter."""
    k.over(out, kit.solid(W, H - FLOOR, "FF1A140E"), 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    vanish_x, vanish_y = W / 2, 180
    rows = [FLOOR]
    while rows[-1] < H:
        rows.append(rows[-1] + 10 + (rows[-1] - FLOOR) * 0.16)
    columns = np.arange(-12, 13) * 70.0
    def at(row_y, column):
        t = (row_y - vanish_y) / (H - vanish_y)
        return vanish_x + column * t * 1.7
    tiles = []
    for r in range(len(rows) - 1):
        for index in range(len(columns) - 1):
            if (r + index) % 2:
                continue
            ya, yb = rows[r], rows[r + 1]
            tiles.append([(at(ya, columns[index]), ya), (at(ya, columns[index + 1]), ya),
                          (at(yb, columns[index + 1]), yb), (at(yb, columns[index]), yb)])
    c.paint(lambda s: [s.polygon(tile, "FFFFFFFF") for tile in tiles], kit.textured(c.w, c.h, "948A72", 6211, 0.2, 14))
    c.shapes(lambda s: s.rect((0, FLOOR, W, FLOOR + 6), "90000000"), blur=3)
    c.place(out)


def counter(out):
    """The counter: panelled front, brass foot rail, marble top; the till, the cake stand and
    the urn on it."""
    x0, top = COUNTER_LEFT, COUNTER_TOP
    c = kit.Canvas.around(x0, 280, W, 640, 14)
    front = c.mask(lambda s: s.rect((x0, top + 14, W + 10, 600), "FFFFFFFF"))
    c.shadow(front, 10, 0.7, -8, 8)
    c.paint(front, c.wood("2E1608", "5A3218", 6212, "y", 0.03))
    c.shapes(lambda s: [(s.rect((px, top + 40, px + 90, 570), None, outline="FF140804", width=3),
                         s.rect((px + 3, top + 43, px + 93, 573), None, outline="50B07A40", width=1))
                        for px in range(x0 + 18, W, 112)])
    c.paint(lambda s: s.rect((x0 - 6, top, W + 10, top + 16), "FFFFFFFF"), kit.textured(c.w, c.h, "B8B2A6", 6213, 0.25, 10))
    c.shapes(lambda s: (s.line([(x0 + 40, top + 4), (x0 + 140, top + 12), (x0 + 260, top + 6)], "408A8070", 1.5),
                        s.rect((x0 - 6, top + 14, W + 10, top + 17), "FF3A3630")))
    c.paint(lambda s: s.rect((x0 - 4, 574, W + 10, 582), "FFFFFFFF", radius=4), c.brass(1.0, 574, 582))
    c.paint(lambda s: [s.rect((px, 580, px + 6, 600), "FFFFFFFF") for px in range(x0 + 40, W, 160)], c.brass(0.8, 580, 600))
    # The till: a brass cabinet, its keys and the sale shown in its window.
    till = c.mask(lambda s: (s.polygon([(470, top), (560, top), (552, top - 54), (478, top - 54)], "FFFFFFFF"),
                             s.rect((484, top - 80, 546, top - 52), "FFFFFFFF", radius=4)))
    c.shadow(till, 4, 0.7, 4, 2)
    c.paint(till, c.brass(0.95, top - 80, top))
    c.shapes(lambda s: ([s.ellipse((484 + col * 11, top - 44 + row * 10, 491 + col * 11, top - 37 + row * 10), "FF2A1A0C")
                         for row in range(3) for col in range(6)],
                        s.rect((492, top - 76, 538, top - 62), "FFE8DCB8"), s.text((515, top - 69), "5d", kit.SERIF_BOLD, 9, "FF1A1008")))
    # The cake stand under its glass dome.
    c.paint(lambda s: (s.rect((636, top - 6, 644, top), "FFFFFFFF"), s.ellipse((606, top - 12, 674, top - 4), "FFFFFFFF")),
            c.cylinder("C8C4BC", 606, 674))
    cake = c.mask(lambda s: s.rect((618, top - 38, 662, top - 11), "FFFFFFFF", radius=3))
    c.paint(cake, c.linear([(0, "FFF0E4D0"), (0.3, "FF8A4A2A"), (1, "FF5A2E18")], 90))
    dome = c.mask(lambda s: (s.ellipse((602, top - 80, 678, top - 20), "FFFFFFFF"), s.rect((602, top - 50, 678, top - 8), "FFFFFFFF")))
    c.paint(dome, "30C8D8E8")
    c.glow(dome, 620, top - 62, 18, 24, "FFFFFF", 0.5)
    # The urn: a brass body on its stand, a tap at the front and a spirit lamp's glow below.
    urn = c.mask(lambda s: (s.ellipse((700, 320, 790, 392), "FFFFFFFF"), s.rect((730, 292, 760, 334), "FFFFFFFF"),
                            s.ellipse((724, 284, 766, 300), "FFFFFFFF"), s.polygon([(712, 376), (778, 376), (786, top), (704, top)], "FFFFFFFF")))
    c.shadow(urn, 6, 0.7, 6, 4)
    c.paint(urn, c.cylinder("B08A46", 700, 790, shine=0.8))
    c.paint(lambda s: (s.rect((738, 354, 752, 362), "FFFFFFFF"), s.rect((743, 360, 748, 372), "FFFFFFFF")), c.brass(1.2, 354, 372))
    c.shapes(lambda s: (s.ellipse((741, 276, 749, 286), "FF2A1A0C"), s.line([(700, 356), (690, 340), (700, 330)], "FF5A3C14", 3)))
    # Cups waiting upside down on their saucers.
    for cx in (574, 694 - 110):
        c.paint(lambda s, cx=cx: (s.ellipse((cx - 16, top - 6, cx + 16, top + 2), "FFFFFFFF"), s.rect((cx - 10, top - 22, cx + 10, top - 3), "FFFFFFFF", radius=2)),
                c.cylinder("E8E2D6", cx - 16, cx + 16, shine=0.3))
    c.place(out)


def bentwood_chair(s, x, seat_y, flip):
    """A bentwood chair upturned on a table top: seat at seat_y, legs up, back hanging down."""
    d = -1 if flip else 1
    s.ellipse((x - 26, seat_y - 6, x + 26, seat_y + 8), "FF2E1608")
    for dx in (-20, -6, 8, 20):
        s.line([(x + dx, seat_y), (x + dx * 1.2, seat_y - 70)], "FF3A1E0C", 5)
    s.ellipse((x - 24, seat_y - 40, x + 24, seat_y - 30), None, "FF3A1E0C", 3)
    # The bent back hangs over the table's edge.
    s.line([(x + 24 * d, seat_y + 2), (x + 40 * d, seat_y + 14), (x + 44 * d, seat_y + 34), (x + 30 * d, seat_y + 30)], "FF3A1E0C", 5)


def tables(out):
    """Two round marble-topped tables, each with two chairs upturned on it."""
    c = kit.Canvas.around(120, 420, 440, 740, 14)
    for x, top in ((210, 610), (360, 574)):
        base = c.mask(lambda s, x=x, top=top: (s.rect((x - 5, top + 8, x + 5, top + 104), "FFFFFFFF"),
                                               s.ellipse((x - 30, top + 98, x + 30, top + 112), "FFFFFFFF")))
        c.shadow(base, 6, 0.7, 6, 6)
        c.paint(base, c.cylinder("2A2622", x - 36, x + 36, shine=0.4))
        slab = c.mask(lambda s, x=x, top=top: s.ellipse((x - 64, top - 10, x + 64, top + 16), "FFFFFFFF"))
        c.shadow(slab, 6, 0.6, 4, 8)
        c.paint(slab, kit.textured(c.w, c.h, "D0CABC", 6214 + x, 0.25, 8))
        c.shapes(lambda s, x=x, top=top: (s.ellipse((x - 64, top + 2, x + 64, top + 16), None, "FF6A6458", 2),
                                          bentwood_chair(s, x - 26, top - 6, False), bentwood_chair(s, x + 26, top - 4, True)))
    c.place(out)


def coat_hooks(out):
    """Hooks beside the door, an actor's cape and a top hat left on them."""
    c = kit.Canvas.around(150, 220, 196, 420, 10)
    c.paint(lambda s: [s.line([(160, y), (172, y + 4), (176, y - 4)], "FFFFFFFF", 3) for y in (236, 236)], c.brass(0.9))
    cape = c.mask(lambda s: s.polygon([(166, 236), (176, 240), (192, 330), (190, 412), (154, 414), (156, 330)], "FFFFFFFF"))
    c.shadow(cape, 6, 0.6, 6, 4)
    c.paint(cape, kit.textured(c.w, c.h, "1E1A26", 6215, 0.3, 10))
    c.shapes(lambda s: (s.line([(170, 246), (172, 400)], "60000000", 3), s.polygon([(162, 238), (182, 238), (178, 262), (166, 262)], "FF5A1418")))
    c.place(out)


def lamp(out, x, y):
    """A hanging lamp: its flex from the ceiling, a green glass shade and the bright bulb."""
    c = kit.Canvas.around(x - 46, 0, x + 46, y + 22, 4)
    c.shapes(lambda s: (s.line([(x, 0), (x, y - 34)], "FF120A04", 2.5), s.rect((x - 7, y - 38, x + 7, y - 28), "FF3C2A12")))
    shade = c.mask(lambda s: s.polygon([(x - 12, y - 30), (x + 12, y - 30), (x + 42, y), (x - 42, y)], "FFFFFFFF"))
    c.paint(shade, c.linear([(0, "FF1E4A2A"), (1, "FF3A7A48")], 90))
    c.glow(shade, x, y - 6, 40, 20, "FFF0D0", 0.5)
    c.paint(lambda s: s.rect((x - 43, y - 2, x + 43, y + 2), "FFFFFFFF", radius=2), c.brass(1.1, y - 2, y + 2))
    c.shapes(lambda s: (s.ellipse((x - 14, y - 2, x + 14, y + 16), "FFFFE8B0"), s.ellipse((x - 8, y + 1, x + 8, y + 11), "FFFFFBE8")))
    c.place(out)


def glazed_door(out, box, seed, word):
    """A shop's glazed door: the night through its glass, the shop's word on it in brass."""
    x0, y0, x1, y1 = box
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    leaf = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"))
    c.shadow(leaf, 6, 0.7, 3, 3)
    c.paint(leaf, c.wood("2E1608", "5A3218", seed, "y", 0.04))
    c.paint(lambda s: s.rect((x0 + 14, y0 + 20, x1 - 14, y0 + 200), "FFFFFFFF"), c.linear([(0, "FF0A0E1C"), (1, "FF1C2840")], 90))
    c.shapes(lambda s: [s.line([(x, y0 + 22), (x - 4, y0 + 198)], "38B8C8E0", 1) for x in range(x0 + 22, x1 - 16, 11)])
    c.text(((x0 + x1) / 2, y0 + 110), word, kit.SERIF_BOLD, 18 if len(word) < 5 else 16, "FFB08A46", spacing=2,
           plate=(x0 + 16, x1 - 16))
    c.shapes(lambda s: [(s.rect(b, None, outline="FF140804", width=3), s.rect((b[0] + 3, b[1] + 3, b[2] + 2, b[3] + 2), None, outline="50B07A40", width=1))
                        for b in ((x0 + 14, y0 + 220, x1 - 14, y0 + 290), (x0 + 14, y0 + 302, x1 - 14, y1 - 14))])
    c.paint(lambda s: s.ellipse((x1 - 24, y0 + 220, x1 - 12, y0 + 232), "FFFFFFFF"), c.brass(1.0, y0 + 220, y0 + 232))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    window(out)
    playbills(out)
    back_bar(out)
    floor(out)
    counter(out)
    coat_hooks(out)
    tables(out)
    glazed_door(out, SPOTS["CAFE_DOOR"], 6207, "CAFÉ")
    out = LIGHT.apply(out)
    # The lamps shine back from the polished tiles.
    for x, y in LAMPS:
        k.add_light(out, k.radial(W, H, x, 690, 60, 30, 1.6) * 0.08, kit.LAMP)
    for x, y in LAMPS:  # the lamps are their own light: drawn over the lit room
        lamp(out, x, y)
        k.add_light(out, k.radial(W, H, x, y + 10, 70, 40, 2.0) * 0.8, kit.LAMP)
    return np.clip(out, 0, 1)


SCENE = Scene("Cafe", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    Picture("MOTH", "MOTH.png", LAMPS[0][0], LAMPS[0][1], MOTH_SIZE, MOTH_SIZE, BLOCKS, moth, frames=4, columns=4),
])
