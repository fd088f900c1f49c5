"""RecordStacks (case 1's side rooms): the city records' stacks seen in section, an upper
gallery and the floor below, joined by iron stairs at both ends. 845 x 768, right of the panel.

Every archive room of the maze is drawn on this one screen: the doors (DOOR1, DOOR2 on the
floor, DOOR3 on the gallery, each with the dark doorway DOORn_BKGND behind it), the stairs
STEPS_LEFT and STEPS_RIGHT, and a plaque PLAQUEn naming each of the six rooms; the room shows
the ones of the room displayed. ROUTE_TOP and ROUTE_BOTTOM are the two walk lines (3 pixels
tall, all but transparent): row 0 marks where each door meets its line, row 2 the stairs ends,
both computed from DOORS and the line ends below, so that the data cannot drift from the
picture. FLOOR_TOP and FLOOR_BOTTOM are the floors cut from the background (the clicks of the
walks). CHECKEDn tick room n on the card at the top (the lone mode), LOST offers to begin
again, WINPUZZLE is the found docket box. The walkers Maren and Kell are block-animation
strips, one per animation word, drawn in profile, face and back from one figure.
"""
import numpy as np

import art_kit as k
from scenes import BLOCKS, PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 40, 460, 360, kit.LAMP, 0.9),     # the pendant lamp over the gallery
    Light(420, 520, 520, 300, kit.LAMP, 0.55),   # its spill on the floor below
], ambient=0.3, vignette=0.55, seed=4401)

# The walk lines: where the walkers' feet are, and their ends (the stairs ends).
UPPER_Y, LOWER_Y = 330, 700
LINE_X0, LINE_W = 110, 630
# Door number -> (line, door centre x); each door stands on its line.
DOORS = {1: ("lower", 230), 2: ("lower", 560), 3: ("upper", 400)}
DOOR_W, DOOR_H = 92, 172
STEPS = {"LEFT": (20, UPPER_Y - 12, 150, LOWER_Y + 10), "RIGHT": (695, UPPER_Y - 12, 825, LOWER_Y + 10)}
ROOMS = 6
# A walker's frame and the anchor (its feet) inside it.
WALKER_W, WALKER_H = 64, 150
ANCHOR = (32, 146)
FPS = 12

WOOD_DARK, WOOD_LIGHT, IRON = "1E1008", "4A2A14", "20242A"


def line_y(line):
    return UPPER_Y if line == "upper" else LOWER_Y


def door_box(number):
    line, cx = DOORS[number]
    bottom = line_y(line)
    return cx - DOOR_W // 2, bottom - DOOR_H, cx + DOOR_W // 2, bottom


def route_marks(line):
    """The x of every door attachment on the line (row 0) and of the stairs ends (row 2),
    relative to the line's image."""
    doors = [cx - LINE_X0 for _, (l, cx) in sorted(DOORS.items()) if l == line]
    return doors, [0, LINE_W - 1]


# ------------------------------------------------------------------------- the room


def shelves(c, x0, y0, x1, y1, seed):
    """Shelves of record boxes between two uprights, box spines in sepia and brown."""
    c.paint(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"), c.wood(WOOD_DARK, WOOD_LIGHT, seed, "x", 0.05))
    rng = np.random.default_rng(seed)
    rows = int((y1 - y0) // 56)
    def boxes(s):
        for row in range(rows):
            top = y0 + 8 + row * 56
            s.rect((x0, top + 44, x1, top + 50), "FF120804")
            x = x0 + 4
            while x < x1 - 20:
                w = int(rng.integers(16, 30))
                shade = kit.mix(kit.SEPIA, "5A3C14", float(rng.uniform(0.1, 0.8)))
                s.rect((x, top + int(rng.integers(0, 8)), min(x + w, x1 - 4), top + 44), shade)
                s.rect((x + 4, top + 14, min(x + w, x1 - 4) - 4, top + 22), "C0E8D8B4")
                x += w + 2
    c.shapes(boxes)


def background():
    out = kit.textured(W, H, "141018", 4402, 0.18, 30)
    c = kit.Canvas(W, H)
    # The back wall of shelves on both levels.
    for level, (y0, y1) in enumerate(((40, UPPER_Y - 8), (UPPER_Y + 40, LOWER_Y - 8))):
        for column, x in enumerate(range(150, 700, 110)):
            shelves(c, x, y0, x + 100, y1, 4403 + 10 * level + column)
    # The gallery's planks and its iron railing; the floor's boards.
    c.paint(lambda s: s.rect((100, UPPER_Y, 745, UPPER_Y + 26), "FFFFFFFF"), c.wood("2A160A", "5A3418", 4410, "x", 0.03))
    c.shapes(lambda s: (s.rect((100, UPPER_Y + 26, 745, UPPER_Y + 34), "FF0C0A0C"),
                        s.line([(100, UPPER_Y - 60), (745, UPPER_Y - 60)], "FF2A3038", 5),
                        [s.line([(x, UPPER_Y - 60), (x, UPPER_Y)], "FF2A3038", 3) for x in range(104, 746, 40)]))
    c.paint(lambda s: s.rect((0, LOWER_Y, W, H), "FFFFFFFF"), c.wood("24120A", "4E2E16", 4411, "x", 0.04))
    c.shapes(lambda s: [s.line([(x, LOWER_Y), (x - 30, H)], "80120804", 2) for x in range(40, W + 40, 90)])
    # The pendant lamp.
    c.shapes(lambda s: (s.line([(420, 0), (420, 24)], "FF101010", 2), s.polygon([(396, 40), (444, 40), (432, 24), (408, 24)], "FF3C5A3C")))
    c.glow(c.mask(lambda s: s.ellipse((404, 36, 436, 50), "FFFFFFFF")), 420, 44, 20, 10, kit.LAMP, 1.2)
    k.over(out, c.pixels())
    return LIGHT.apply(out)


BACKGROUND = kit.cached(background)


def doorway(w, h):
    """The dark opening behind a door, a faint light far inside."""
    c = kit.Canvas(w, h)
    opening = c.mask(lambda s: s.rect((4, 4, w - 4, h), "FFFFFFFF", radius=6))
    c.paint(opening, c.linear([(0, "FF050408"), (1, "FF1A1410")], 90))
    c.glow(opening, w / 2, h * 0.7, w * 0.4, h * 0.3, "FF6C8CC8", 0.15)
    c.shapes(lambda s: s.rect((0, 0, w, h), None, outline="FF2A160A", width=5))
    return c.pixels()


def door(number):
    def draw(w, h):
        """A panelled oak door with a brass plate and knob."""
        c = kit.Canvas(w, h)
        leaf = c.mask(lambda s: s.rect((4, 4, w - 4, h), "FFFFFFFF", radius=4))
        c.paint(leaf, c.wood("3A1E0C", "6A3E1C", 4420 + number, "y", 0.06))
        c.shapes(lambda s: (s.rect((14, 16, w - 14, h / 2 - 8), None, outline="FF24120A", width=3),
                            s.rect((14, h / 2 + 8, w - 14, h - 14), None, outline="FF24120A", width=3),
                            s.rect((0, 0, w, h), None, outline="FF1A0C04", width=4)))
        c.paint(lambda s: s.ellipse((w - 24, h / 2 - 6, w - 12, h / 2 + 6), "FFFFFFFF"), c.brass(1.1, h / 2 - 6, h / 2 + 6))
        c.paint(lambda s: s.rect((w / 2 - 16, 24, w / 2 + 16, 40), "FFFFFFFF", radius=2), c.brass(0.9, 24, 40))
        c.text((w / 2, 32), str(number), kit.SERIF_BOLD, 12, "FF2A1A0A", plate=(w / 2 - 14, w / 2 + 14))
        return c.pixels()
    return draw


def stairs(side):
    x0, y0, x1, y1 = STEPS[side]

    def draw(w, h):
        """An iron stair climbing the wall from the floor to the gallery, open treads."""
        c = kit.Canvas(w, h)
        count = 12
        def treads(s):
            for i in range(count + 1):
                t = i / count
                y = h - 14 - t * (h - 26)
                x = (w - 70) * t if side == "LEFT" else (w - 70) * (1 - t)
                s.rect((x, y - 6, x + 70, y), "FF3A4048")
                s.rect((x, y, x + 70, y + 2), "FF0C0E10")
            s.line([(0, h - 10), (w - 70, 12)] if side == "LEFT" else [(w, h - 10), (70, 12)], "FF2A3038", 5)
            s.line([(70, h - 10), (w, 12)] if side == "LEFT" else [(w - 70, h - 10), (0, 12)], "FF2A3038", 5)
        c.shapes(treads)
        return c.pixels()
    return Picture("STEPS_" + side, "STEPS_" + side + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN,
                   kit.lit(LIGHT, x0, y0, 0.3)(draw))


def plaque(number):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=5), c.brass(1.0))
        c.shapes(lambda s: s.rect((6, 6, w - 6, h - 6), None, outline="A02A1A0A", width=1.5, radius=3))
        c.text((w / 2, h / 2), "STACK %d" % number, kit.SERIF_BOLD, 15, "FF2A1A0A", spacing=1, plate=(9, w - 9))
        return c.pixels()
    return Picture("PLAQUE%d" % number, "PLAQUE%d.png" % number, 372, 40, 116, 34, PLAIN, kit.lit(LIGHT, 372, 40, 0.4)(draw))


def route(line):
    doors, stairs_ends = route_marks(line)

    def draw(w, h):
        """Transparent but for the marks: alpha 1 of 255 keeps them invisible in play."""
        out = np.zeros((h, w, 4))
        for x in doors:
            out[0, x] = (0, 0, 0, 1 / 255)
        for x in stairs_ends:
            out[2, x] = (0, 0, 0, 1 / 255)
        return out
    name = "ROUTE_TOP" if line == "upper" else "ROUTE_BOTTOM"
    return Picture(name, name + ".png", LINE_X0, line_y(line) - 1, LINE_W, 3, PLAIN, draw)


def floor(name, y0, y1):
    return Picture(name, name + ".png", LINE_X0, y0, LINE_W, y1 - y0, PLAIN, kit.cut_from(BACKGROUND, LINE_X0, y0))


CARD = (24, 20, 200, 64)


def card(w, h):
    """The route card on the wall: six numbered boxes for the rooms passed."""
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=3), lambda cw, ch: k.paper(cw, ch, kit.PAPER, 4430))
    for n in range(1, ROOMS + 1):
        x = 8 + (n - 1) * 28
        c.shapes(lambda s, x=x: s.rect((x, 18, x + 22, 40), None, outline="FF2A1A0A", width=1.5))
        c.text((x + 11, 10), str(n), kit.SANS_BOLD, 9, "FF2A1A0A")
    return c.pixels()


def check(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.line([(3, h * 0.55), (w * 0.4, h - 3), (w - 2, 3)], "FF" + kit.RED_INK, 3))
    return c.pixels()


def lost(w, h):
    """A slip pinned under the card: begin again at the first stack."""
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=2), lambda cw, ch: k.paper(cw, ch, kit.SEPIA, 4431))
    c.text((w / 2, h / 2), "Begin again", kit.SERIF_ITALIC, 14, "FF" + kit.RED_INK)
    return c.pixels()


def docket_box(w, h):
    """The found box: the 1972 dockets, tied with red tape."""
    c = kit.Canvas(w, h)
    box = c.mask(lambda s: s.rect((4, 10, w - 4, h - 4), "FFFFFFFF", radius=3))
    c.shadow(box, 5, 0.6, 3, 4)
    c.paint(box, lambda cw, ch: k.paper(cw, ch, "B8A070", 4432))
    c.shapes(lambda s: (s.rect((w / 2 - 3, 10, w / 2 + 3, h - 4), "FF" + kit.RED_INK), s.rect((4, h / 2 - 3, w - 4, h / 2 + 3), "FF" + kit.RED_INK)))
    c.text((w / 2, 30), "1972", kit.SERIF_BOLD, 16, "FF2A1A0A")
    return c.pixels()


# ------------------------------------------------------------------------- the walkers

# Looks: coat, trim, skin, hair, hat (None: bare-headed).
LOOKS = {
    "MAREN": {"coat": "6A2A2A", "trim": "2A1010", "skin": "E8C8A8", "hair": "2A1A10", "hat": "201418"},
    "Kell": {"coat": "4A4A44", "trim": "E8E0D0", "skin": "E0C0A0", "hair": "8A8A84", "hat": None},
}
# Facing: -1 profile left, 0 face, 1 profile right, 2 back.
L, F, R, B = -1.0, 0.0, 1.0, 2.0
# Animation word -> (frames, from facing, to facing, kind).
WORDS = {
    "STAY_LEFT_ANIM": (1, L, L, "stand"),
    "STAY_RIGHT_ANIM": (1, R, R, "stand"),
    "MAN_MOVE_LEFT_ANIM": (8, L, L, "walk"),
    "MAN_MOVE_RIGHT_ANIM": (8, R, R, "walk"),
    "ROTATE_LEFT_TO_RIGHT_ANIM": (6, L, R, "turn"),
    "ROTATE_RIGHT_TO_LEFT_ANIM": (6, R, L, "turn"),
    "LEFT_TO_FACE_ANIM": (4, L, F, "turn"),
    "RIGHT_TO_FACE_ANIM": (4, R, F, "turn"),
    "BACK_TO_LEFT_ANIM": (4, B, L, "turn"),
    "BACK_TO_RIGHT_ANIM": (4, B, R, "turn"),
    "LEFT_TO_BACK_ANIM": (4, L, B, "turn"),
    "RIGHT_TO_BACK_ANIM": (4, R, B, "turn"),
    "FACE_TO_LEFT_ANIM": (4, F, L, "turn"),
    "FACE_TO_RIGHT_ANIM": (4, F, R, "turn"),
    "OUT_TO_DOOR_ANIM": (12, B, B, "out"),
    "COME_FROM_DOOR_ANIM": (12, F, F, "in"),
}


def figure(look, facing, stride, scale):
    """One frame of a walker: facing as above (between values for a turn), stride -1..1 the
    legs' swing, scale the size (going into a door's dark)."""
    w, h = WALKER_W, WALKER_H
    ax, ay = ANCHOR
    side = facing if facing <= 1 else 0.0
    profile = min(abs(side), 1.0) if facing <= 1 else max(0.0, 2 - facing) if facing > 1 else 0.0
    back = facing > 1.5
    body_w = 30 - 10 * profile
    def s_(v):
        return v * scale
    cx = ax
    def draw(s):
        top = ay - s_(140)
        # Legs: two dark strokes swinging about the hips.
        hip = ay - s_(56)
        for sign in (-1, 1):
            foot = cx + sign * s_(5) * (1 - profile) + s_(12) * stride * sign * profile
            s.line([(cx + sign * s_(4) * (1 - profile), hip), (foot, ay - 2)], "FF141014", s_(7))
            s.ellipse((foot - s_(5), ay - 5, foot + s_(5) + s_(4) * side, ay), "FF0C0808")
        # The coat, a little flared.
        coat = [(cx - s_(body_w / 2), top + s_(34)), (cx + s_(body_w / 2), top + s_(34)),
                (cx + s_(body_w / 2 + 5), hip + s_(16)), (cx - s_(body_w / 2 + 5), hip + s_(16))]
        s.polygon(coat, "FF" + look["coat"])
        s.line([(cx, top + s_(36)), (cx, hip + s_(14))], "FF" + look["trim"], s_(2) * (1 - profile) + 0.5)
        # Arms swing against the legs.
        for sign in (-1, 1):
            shoulder = (cx + sign * s_(body_w / 2 - 2) * (1 - profile), top + s_(38))
            hand = (shoulder[0] - s_(10) * stride * sign * profile, top + s_(84))
            s.line([shoulder, hand], "FF" + look["coat"], s_(7))
            s.ellipse((hand[0] - s_(3), hand[1] - s_(3), hand[0] + s_(3), hand[1] + s_(3)), "FF" + look["skin"])
        # Head: the face turned by side; from the back only hair.
        head = (cx + s_(3) * side, top + s_(20))
        r = s_(12)
        s.ellipse((head[0] - r, head[1] - r, head[0] + r, head[1] + r), "FF" + (look["hair"] if back else look["skin"]))
        if not back:
            s.ellipse((head[0] - r, head[1] - r, head[0] + r - s_(6) * max(side, 0) + s_(2), head[1] - s_(2)),
                      "FF" + look["hair"])
            if profile < 0.7:
                for sign in (-1, 1):
                    ex = head[0] + sign * s_(4) + s_(4) * side
                    s.ellipse((ex - 1.2, head[1] + s_(1), ex + 1.2, head[1] + s_(3.5)), "FF1A1010")
        if look["hat"]:
            s.ellipse((head[0] - s_(16), head[1] - s_(12), head[0] + s_(16), head[1] - s_(4)), "FF" + look["hat"])
            s.ellipse((head[0] - s_(11), head[1] - s_(22), head[0] + s_(11), head[1] - s_(6)), "FF" + look["hat"])
    shape = kit.Shapes(w, h)
    draw(shape)
    return shape.pixels()


def walker(suffix, word):
    frames, start, end, kind = WORDS[word]
    look = LOOKS[suffix]

    def draw(w, h, index, count):
        t = index / max(count - 1, 1)
        facing = start + (end - start) * t
        stride = np.sin(2 * np.pi * index / count) if kind == "walk" else 0.0
        scale = 1.0
        if kind == "out":
            scale = 1.0 - 0.12 * t
        elif kind == "in":
            scale = 0.88 + 0.12 * t
        pixels = figure(look, facing, stride, scale)
        if kind in ("out", "in"):
            dark = t if kind == "out" else 1 - t
            pixels[:, :, :3] *= 1 - 0.6 * dark
        return LIGHT.apply(pixels, 400, LOWER_Y - WALKER_H, 0.5)
    name = "%s_%s" % (word, suffix)
    return Picture(name, name + ".png", 0, 0, WALKER_W, WALKER_H, BLOCKS, draw, frames=frames, columns=min(frames, 6))


def placed(name, box, draw, lift=0.5):
    x0, y0, x1, y1 = box
    return Picture(name, name + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN, kit.lit(LIGHT, x0, y0, lift)(draw))


SCENE = Scene("RecordStacks", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: BACKGROUND()),
    floor("FLOOR_TOP", UPPER_Y - 150, UPPER_Y + 20),
    floor("FLOOR_BOTTOM", LOWER_Y - 150, LOWER_Y + 20),
    route("upper"),
    route("lower"),
    *[placed("DOOR%d_BKGND" % n, door_box(n), doorway, lift=0.2) for n in DOORS],
    *[placed("DOOR%d" % n, door_box(n), door(n), lift=0.4) for n in DOORS],
    stairs("LEFT"),
    stairs("RIGHT"),
    *[plaque(n) for n in range(1, ROOMS + 1)],
    placed("CARD", (CARD[0], CARD[1], CARD[0] + CARD[2], CARD[1] + CARD[3]), card),
    *[placed("CHECKED%d" % n, (CARD[0] + 10 + (n - 1) * 28, CARD[1] + 18, CARD[0] + 28 + (n - 1) * 28, CARD[1] + 38), check, lift=0.8)
      for n in range(1, ROOMS + 1)],
    placed("LOST", (40, 90, 180, 124), lost, lift=0.7),
    placed("WINPUZZLE", (680, 610, 780, 690), docket_box, lift=0.6),
    *[walker(suffix, word) for suffix in LOOKS for word in WORDS],
])
