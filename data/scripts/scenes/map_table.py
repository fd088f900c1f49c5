"""MapTable (case 2): the map shop's back table on Gaslight Row, a city plan of the Harrow
District pinned flat under a reading lamp, with the clue list, a blue marker, an eraser and a
brass compass. 845 x 768, drawn right of the game panel.

BACKGROUND is the table's wood; MAP_AREA the plan with its streets, each named on the paper;
LIST_01 the clue slip; MARKER_BLUE and ERASER with their shadows (#S_MARKER_BLUE,
#S_ERASER: the pictures MARKER_SHADOW and ERASER_SHADOW); COMPASS; STREET_WIN a stamp that
shows when the map is done. marker2 (the pen), mrk2 (one stroke's strip, stretched by the game
along a street) and liner (the ruler) are not placed: the game draws them.

STREETS is the one table of the plan's streets in room coordinates: the room's room_ext.ini
gives the same lines (v and m) for each street section, in the same order. map_table2.py draws
the second plan with the same kit.
"""
import math

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(330, 300, 460, 420, kit.LAMP, 0.95),   # the reading lamp over the plan
    Light(700, 300, 220, 260, kit.LAMP, 0.4),    # its spill on the clue slip
], ambient=0.3, vignette=0.5, seed=5401)

PLAN = (50, 70, 570, 640)          # the city plan's paper (MAP_AREA)
LIST = (600, 80, 810, 420)         # the clue slip
MARKER = (610, 450, 650, 650)      # the blue marker standing on its end
ERASER = (680, 560, 790, 620)
COMPASS = (680, 440, 790, 540)
STAMP = (380, 560, 560, 630)       # "CHECKED", stamped in the plan's corner

# Street name, line (x1, y1, x2, y2) in room coordinates, label.
STREETS = [
    ("STREET1", (80, 160, 540, 160), "KILN ROW"),
    ("STREET2", (80, 280, 540, 280), "LANTERN ST"),
    ("STREET3", (80, 400, 540, 400), "WEIR LANE"),
    ("STREET4", (80, 520, 540, 520), "GASWORKS RD"),
    ("STREET5", (140, 100, 140, 600), "MILL ST"),
    ("STREET6", (260, 100, 260, 600), "CHAPEL WAY"),
    ("STREET7", (380, 100, 380, 600), "HALVERD ST"),
    ("STREET8", (500, 100, 500, 600), "QUAY RD"),
]
CLUES = ["Wenna's way home,", "the night she died:", "", "- never by the river", "- never past the gasworks",
         "- not by the mill", "- not by Kiln Row", "- nor Chapel Way", "", "Three streets are left."]

BLUE = "FF2A4AA8"


def stroke_angle(line):
    """The angle the game turns the stroke by, so that its strip runs from the line's start to its end."""
    x1, y1, x2, y2 = line
    return math.atan2(x2 - x1, y2 - y1)


def table(out):
    k.over(out, k.wood(W, H, kit.WOOD_DARK, kit.WOOD_LIGHT, 5402, "x", 0.05), 0, 0)


def plan_paper(c, box, seed):
    x0, y0, x1, y1 = box
    sheet = c.mask(lambda s: s.rect(box, "FFFFFFFF"))
    c.shadow(sheet, 8, 0.7, 5, 6)
    c.paint(sheet, k.paper(c.w, c.h, "E8D8B4", seed, 0.15))
    c.shapes(lambda s: s.rect((x0 + 8, y0 + 8, x1 - 8, y1 - 8), None, outline="FF6A5A40", width=2))


def draw_streets(c, streets, water=None):
    """Roads as pale bands with dark kerbs, each with its name; water as a blue band."""
    if water:
        c.shapes(lambda s: s.polygon(water, "FF8AA6C0"))
    for _, (x1, y1, x2, y2), _ in streets:
        c.shapes(lambda s, a=(x1, y1), b=(x2, y2): (s.line([a, b], "FF5A4A36", 16), s.line([a, b], "FFF4ECD4", 12)))
    for _, (x1, y1, x2, y2), label in streets:
        vertical = x1 == x2
        px, py = ((x1 + 12, y1 + 70) if vertical else (x1 + 60, y1 - 14))
        c.text((px, py), label, kit.SERIF_BOLD, 10, "FF3A2A1A", anchor="lm" if vertical else "mm")


def plan_picture(box, streets, seed, water=None, title="HARROW DISTRICT"):
    def draw(w, h):
        x0, y0, x1, y1 = box
        c = kit.Canvas(w, h, (x0, y0))
        c.paint(lambda s: s.rect(box, "FFFFFFFF"), k.paper(w, h, "E8D8B4", seed, 0.15))
        c.shapes(lambda s: s.rect((x0 + 8, y0 + 8, x1 - 8, y1 - 8), None, outline="FF6A5A40", width=2))
        c.shapes(lambda s: [s.rect((x0 + 20 + 40 * i, y0 + 20, x0 + 44 + 40 * i, y0 + 36), "40907050")
                            for i in range(3)])
        draw_streets(c, streets, water)
        c.text(((x0 + x1) / 2, y1 - 20), title, kit.SERIF_BOLD, 14, "FF5A3C14", spacing=2, plate=(x0 + 10, x1 - 10))
        return c.pixels()
    return draw


def clue_slip(lines, seed):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF"), k.paper(w, h, "E8D8B4", seed, 0.2))
        c.shapes(lambda s: [s.text((14, 26 + 24 * i), line, kit.SERIF, 14, "FF2A1A10", anchor="lm")
                            for i, line in enumerate(lines)])
        return c.pixels()
    return draw


def marker(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((8, 20, w - 8, h - 4), "FFFFFFFF", radius=6), c.cylinder("2A4AA8", 8, w - 8, 0.4))
    c.paint(lambda s: s.polygon([(12, 20), (w - 12, 20), (w / 2 + 3, 2), (w / 2 - 3, 2)], "FFFFFFFF"),
            c.cylinder("1A2A60", 12, w - 12, 0.3))
    c.text((w / 2, h / 2 + 20), "INK", kit.SERIF_BOLD, 9, "FFE8E8F0")
    return c.pixels()


def shadow_of(box, radius=4):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.shapes(lambda s: s.rect((radius, radius, w - radius, h - radius), "90000000", radius=6), blur=radius)
        return c.pixels()
    return draw


def eraser(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 6, w - 2, h - 4), "FFFFFFFF", radius=5), c.linear([(0, "FFE8A0A0"), (1, "FFB86A6A")]))
    c.shapes(lambda s: s.rect((w * 0.55, 6, w - 2, h - 4), "FF2A4AA8", radius=5))
    return c.pixels()


def compass(w, h):
    c = kit.Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 6
    c.paint(lambda s: s.ellipse((cx - r, cy - r, cx + r, cy + r), "FFFFFFFF"), c.brass(1.0))
    c.shapes(lambda s: (s.ellipse((cx - r + 8, cy - r + 8, cx + r - 8, cy + r - 8), "FFE8D8B4"),
                        s.polygon([(cx, cy - r + 12), (cx + 6, cy), (cx - 6, cy)], "FFA01818"),
                        s.polygon([(cx, cy + r - 12), (cx + 6, cy), (cx - 6, cy)], "FF2A1A10")))
    return c.pixels()


def stamp(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.rect((4, 4, w - 4, h - 4), None, outline="D0A01818", width=4, radius=6))
    c.text((w / 2, h / 2), "CHECKED", kit.SERIF_BOLD, 24, "D0A01818", spacing=2, plate=(8, w - 8))
    return c.pixels()


def pen(w, h):
    """The marker in the hand's grip, drawn lying to the right of its tip (the game turns it)."""
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.polygon([(0, h / 2), (14, h / 2 - 6), (14, h / 2 + 6)], "FFFFFFFF"), "FF1A2A60")
    c.paint(lambda s: s.rect((14, h / 2 - 9, w - 2, h / 2 + 9), "FFFFFFFF", radius=5), c.cylinder("2A4AA8", 0, h, 0.4, axis="y"))
    return c.pixels()


def stroke(w, h):
    """One stretch of translucent blue ink; the game stretches it along a street."""
    return kit.solid(w, h, BLUE)


def ruler(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=2), c.wood("8A6A3A", "C8A060", 5403, "x", 0.02))
    c.shapes(lambda s: [s.line([(x, 0), (x, 8 if x % 50 else 14)], "FF2A1A10", 1) for x in range(4, w, 10)])
    return c.pixels()


def placed(name, box, draw, lift=0.5, file=None):
    x0, y0, x1, y1 = box
    return Picture(name, (file or name) + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN, kit.lit(LIGHT, x0, y0, lift)(draw))


def tools(list_name, clues, seed):
    """The pictures both map tables share: clue slip, marker, eraser, compass, stamp, pen, stroke, ruler."""
    def shifted(box, d=5):
        return (box[0] + d, box[1] + d, box[2] + d, box[3] + d)
    return [
        placed(list_name, LIST, clue_slip(clues, seed), lift=0.6),
        placed("MARKER_SHADOW", shifted(MARKER), shadow_of(MARKER)),
        placed("MARKER_BLUE", MARKER, marker, lift=0.7),
        placed("ERASER_SHADOW", shifted(ERASER), shadow_of(ERASER)),
        placed("ERASER", ERASER, eraser, lift=0.7),
        placed("COMPASS", COMPASS, compass, lift=0.7),
        placed("STREET_WIN", STAMP, stamp, lift=0.8),
        Picture("marker2", "marker2.png", 0, 0, 60, 18, PLAIN, pen),
        Picture("mrk2", "mrk2.png", 0, 0, 8, 32, PLAIN, stroke),
        Picture("liner", "liner.png", 0, 0, 300, 24, PLAIN, ruler),
    ]


def background():
    out = k.canvas(W, H, "FF000000")
    table(out)
    return LIGHT.apply(out)


SCENE = Scene("MapTable", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    placed("MAP_AREA", PLAN, plan_picture(PLAN, STREETS, 5404), lift=0.5),
    *tools("LIST_01", CLUES, 5405),
])
