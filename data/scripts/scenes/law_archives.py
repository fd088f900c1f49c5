"""The LawArchives (case 1, beyond the stairwell's lift door): the hall of the city's law
archives seen from above through the window of the lift's control desk. 845 x 768, drawn
right of the game panel.

BACKGROUND is the desk: dark panelling round the window (the display the game draws the hall
in, DISPLAY below), two brass-framed slots at the right where the found dockets show, a brass
plate under the window. The hall is built by the game from tiles of TILE pixels: FLOOR, the
wall ring WALL_UP_LEFT .. WALL_LEFT, BOOKCASE in every cell with BOOKCASE_UP (its top face,
drawn over the platforms that pass behind it), BOOKS1 .. BOOKS3 (docket bundles lying on the
cases) and SHADOW (the window's soft inner shadow, the size of the room). The platforms are
seen in four views each (PLATFORM_VIEW_LEFT .. _BACK: the player's rover, brass and green;
OTHERPLATFORM_VIEW_*: the clerks' carts, grey). ROUTE_DOT and the four ROUTE_*_ARROW mark the
hint route. FIRST_INSET is Kell's note card, shown on the desk under the window on entry; WARNING the red
enamel sign of a collision, beside the window; YEAR1972_FOUND and YEAR1987_FOUND the two
dockets in their slots.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(360, 280, 520, 420, kit.WINDOW_LIGHT, 0.35),  # the hall's cold light through the window
    Light(760, 240, 200, 300, kit.LAMP, 0.7),           # the desk lamp over the docket slots
], ambient=0.34, vignette=0.45, seed=4801)

DISPLAY = (40, 40, 640, 480)        # the window: x, y, width, height (room.ini's DisplayRect, moved by the panel)
TILE = 64                            # floor, wall and bookcase tiles
BODY = (14, 10, 50, 52)              # a bookcase inside its tile: its top face from y 10, its front below TOP_FACE
TOP_FACE = 34
PLATFORM_BOX = 30                    # the platforms' collision box, anchored at its centre
PLATFORM_VIEW = 44                   # their pictures, centred on the box
SLOTS = [(712, 56), (712, 232)]      # the docket slots, 104 x 150
WARNING = (700, 420, 132, 92)
INSET = (110, 592, 500, 164)        # on the desk under the window: the hall is drawn over anything in it
DOCKET = (104, 150)

FLOOR_BASE, FLOOR_LINE = "2A241C", "14100C"
CASE_DARK, CASE_LIGHT = "2C160A", "5A3418"
ROVER_BODY, CART_BODY = "2E4A34", "4A4A4E"


# ------------------------------------------------------------------------- the desk


def background():
    out = k.canvas(W, H, "FF" + kit.NIGHT)
    k.over(out, k.wood(W, H, kit.WOOD_DARK, kit.WOOD_LIGHT, 4802, "y", 0.07), 0, 0)
    x, y, w, h = DISPLAY
    c = kit.Canvas(W, H)
    # The window's brass frame and its dark glass (the hall is drawn over the glass).
    frame = c.mask(lambda s: s.rect((x - 14, y - 14, x + w + 14, y + h + 14), "FFFFFFFF", radius=10))
    c.shadow(frame, 10, 0.8, 4, 6)
    c.paint(frame, c.brass(0.8, y - 14, y + h + 14))
    c.shapes(lambda s: s.rect((x, y, x + w, y + h), "FF06080C"))
    # The docket slots: recesses with brass rims.
    for sx, sy in SLOTS:
        c.shapes(lambda s, sx=sx, sy=sy: (s.rect((sx - 6, sy - 6, sx + DOCKET[0] + 6, sy + DOCKET[1] + 6), "FF5A3C14", radius=5),
                                          s.rect((sx, sy, sx + DOCKET[0], sy + DOCKET[1]), "FF120A06", radius=3)))
    # The warning's lamp well beside the window.
    wx, wy, ww, wh = WARNING
    c.shapes(lambda s: s.rect((wx - 4, wy - 4, wx + ww + 4, wy + wh + 4), "FF1A0C06", radius=8))
    # The brass plate under the window.
    plate = c.mask(lambda s: s.rect((196, 542, 524, 580), "FFFFFFFF", radius=6))
    c.shadow(plate, 4, 0.7, 2, 3)
    c.paint(plate, c.brass(1.0, 542, 580))
    c.text((360, 561), "CITY LAW ARCHIVES", kit.SERIF_BOLD, 19, "FF2A1A0A", spacing=2, plate=(206, 514))
    # Two control levers of the lift on the desk, right of the note card.
    for lx in (700, 770):
        c.shapes(lambda s, lx=lx: (s.rect((lx - 4, 590, lx + 4, 700), "FF1A120A"),))
        c.paint(lambda s, lx=lx: s.ellipse((lx - 14, 576, lx + 14, 604), "FFFFFFFF"), c.brass(1.1, 576, 604))
    c.place(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- the hall's tiles


def floor(w, h):
    """Worn parquet in squares, one square a tile, its joints dark."""
    tile = kit.textured(w, h, FLOOR_BASE, 4803, 0.18, 8)
    tile[:, :, :3] *= (0.92 + 0.08 * np.sin(np.arange(w) / 3.0))[None, :, None]
    c = kit.Canvas(w, h)
    c.over(tile)
    c.shapes(lambda s: s.rect((0, 0, w - 1, h - 1), None, outline="FF" + FLOOR_LINE, width=1))
    return c.pixels()


def wall(side):
    """A wall tile of the ring: stone coping with the floor running under it; `side` names
    which edges face the hall."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.over(floor(w, h))
        stone = kit.textured(w, h, "3A3630", 4804, 0.2, 10)
        t = 26  # the coping's thickness
        boxes = {"UP": (0, 0, w, t), "DOWN": (0, h - t, w, h), "LEFT": (0, 0, t, h), "RIGHT": (w - t, 0, w, h)}
        for edge in side:
            box = boxes[edge]
            shape = c.mask(lambda s, box=box: s.rect(box, "FFFFFFFF"))
            c.shadow(shape, 5, 0.7, 2 if edge == "LEFT" else -2 if edge == "RIGHT" else 0,
                     3 if edge == "UP" else -3 if edge == "DOWN" else 0)
            c.paint(shape, stone)
        return c.pixels()
    return draw


def bookcase(w, h):
    """A bookcase from above and a little in front: its top face and its front of spines."""
    x0, y0, x1, y1 = BODY
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=2))
    c.shadow(body, 4, 0.8, 2, 4)
    c.paint(body, c.wood(CASE_DARK, CASE_LIGHT, 4805, "x", 0.05))
    # The front: rows of spines in muted cloth colours.
    rng = np.random.default_rng(4806)
    colours = ["FF5A1E14", "FF1E3A2A", "FF2A2A4A", "FF6A5430", "FF3A1A2A"]
    for row_y in (TOP_FACE + 2, TOP_FACE + 9):
        x = x0 + 2
        while x < x1 - 3:
            width = int(rng.integers(2, 5))
            colour = colours[int(rng.integers(0, len(colours)))]
            c.shapes(lambda s, x=x, width=width, colour=colour, row_y=row_y:
                     s.rect((x, row_y, min(x + width, x1 - 2), row_y + 6), colour))
            x += width + 1
    return c.pixels()


def bookcase_top(w, h):
    """The bookcase's top face alone: what hides a platform passing behind the case."""
    x0, y0, x1, _ = BODY
    c = kit.Canvas(w, h)
    top = c.mask(lambda s: s.rect((x0, y0, x1, TOP_FACE), "FFFFFFFF", radius=2))
    c.paint(top, c.wood("3A1E0C", "6A4220", 4807, "x", 0.05))
    c.shapes(lambda s: s.rect((x0, TOP_FACE - 2, x1, TOP_FACE), "FF1A0C04"))
    return c.pixels()


def books(kind):
    """A bundle of dockets lying on a case: `kind` 1 to 3 in size and tie."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        for i in range(kind):
            box = (1 + i, 1 + 2 * i, w - 2 - i, h - 2 - 2 * i) if kind > 1 else (1, 1, w - 2, h - 2)
            c.shapes(lambda s, box=box, i=i: s.rect(box, "FF" + ("E8D8B4", "D2BE90", "C8A878")[i], radius=1))
        c.shapes(lambda s: s.line([(w / 2, 0), (w / 2, h)], "FF" + kit.RED_INK, 1.5))
        return c.pixels()
    return draw


def shadow(w, h):
    """The window's inner shadow: dark at the frame, clear a little way in."""
    x, y, dw, dh = DISPLAY
    out = np.zeros((h, w, 4))
    cols = np.arange(w)[None, :]
    rows = np.arange(h)[:, None]
    edge = np.minimum(np.minimum(cols - x, x + dw - 1 - cols), np.minimum(rows - y, y + dh - 1 - rows))
    inside = edge >= 0
    out[:, :, 3] = np.where(inside, np.clip(1 - edge / 36.0, 0, 1) ** 2 * 0.7, 0)
    return out


# ------------------------------------------------------------------------- the platforms


def platform(view, body):
    """A platform from above: a low cart on four wheels with a brass rail, its nose (a lamp)
    to the side it faces; `view` is LEFT, FORWARD (up), RIGHT or BACK (down)."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        m = (w - PLATFORM_BOX) // 2
        x0, y0, x1, y1 = m, m, w - m, h - m
        for wx, wy in ((x0 - 2, y0 + 2), (x1 - 6, y0 + 2), (x0 - 2, y1 - 10), (x1 - 6, y1 - 10)):
            c.shapes(lambda s, wx=wx, wy=wy: s.rect((wx, wy, wx + 8, wy + 8), "FF101010", radius=2))
        deck = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=5))
        c.shadow(deck, 4, 0.8, 2, 3)
        c.paint(deck, c.linear([(0, "FF" + body), (1, "FF141414")], 90))
        c.shapes(lambda s: s.rect((x0 + 3, y0 + 3, x1 - 3, y1 - 3), None, outline="FF" + kit.BRASS, width=2, radius=3))
        cx, cy = w / 2, h / 2
        nose = {"LEFT": (x0 + 4, cy), "RIGHT": (x1 - 4, cy), "FORWARD": (cx, y0 + 4), "BACK": (cx, y1 - 4)}[view]
        c.shapes(lambda s: s.ellipse((nose[0] - 4, nose[1] - 4, nose[0] + 4, nose[1] + 4), "FF" + kit.LAMP))
        c.glow(c.mask(lambda s: s.ellipse((nose[0] - 9, nose[1] - 9, nose[0] + 9, nose[1] + 9), "FFFFFFFF")),
               nose[0], nose[1], 9, 9, "FFFFE8B0", 0.5)
        # A stack of dockets on the deck.
        c.shapes(lambda s: s.rect((cx - 7, cy - 5, cx + 7, cy + 5), "FF" + kit.PAPER, radius=1))
        return c.pixels()
    return draw


def dot(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.ellipse((0.5, 0.5, w - 0.5, h - 0.5), "E0" + kit.LAMP))
    return c.pixels()


def arrow(direction):
    def draw(w, h):
        c = kit.Canvas(w, h)
        points = [(2, 3), (w - 2, h / 2), (2, h - 3)]  # pointing right
        if direction == "LEFT":
            points = [(w - x, y) for x, y in points]
        elif direction in ("UP", "DOWN"):
            points = [(y, x) for x, y in points]
            if direction == "UP":
                points = [(x, h - y) for x, y in points]
        c.shapes(lambda s: s.polygon(points, "FF" + kit.LAMP))
        c.shapes(lambda s: s.line(points + [points[0]], "FF5A3C14", 1.2))
        return c.pixels()
    return draw


# ------------------------------------------------------------------------- the pictures


def inset(w, h):
    """Kell's note card on the desk: the two years pencilled on it, and what to mind."""
    c = kit.Canvas(w, h)
    card = c.mask(lambda s: s.rect((4, 4, w - 6, h - 8), "FFFFFFFF", radius=4))
    c.shadow(card, 6, 0.8, 3, 5)
    c.paint(card, k.paper(w, h, kit.PAPER, 4808))
    c.text((w / 2, 28), "Dockets wanted:", kit.SERIF_ITALIC, 22, "FF2A1A0A")
    c.text((w / 2, 70), "1972   1987", kit.SERIF_BOLD, 32, "FF" + kit.RED_INK, spacing=2)
    c.text((w / 2, 112), "Stop the rover at the case. Mind the clerks' carts.", kit.SERIF_ITALIC, 16, "FF3A2A1A")
    c.text((w - 40, h - 28), "K.", kit.SERIF_ITALIC, 20, "FF3A2A1A")
    return c.pixels()


def warning(w, h):
    """A red enamel sign on the desk: the carts have met."""
    c = kit.Canvas(w, h)
    sign = c.mask(lambda s: s.rect((3, 3, w - 4, h - 5), "FFFFFFFF", radius=8))
    c.shadow(sign, 4, 0.8, 2, 3)
    c.paint(sign, c.linear([(0, "FFB82020"), (1, "FF701010")], 90))
    c.shapes(lambda s: s.rect((8, 8, w - 9, h - 10), None, outline="FFF2D894", width=2, radius=5))
    c.text((w / 2, h / 2 - 10), "STOP", kit.SERIF_BOLD, 28, "FFF2D894", spacing=2, plate=(12, w - 13))
    c.text((w / 2, h / 2 + 20), "start again", kit.SERIF_ITALIC, 13, "FFF2D894", plate=(12, w - 13))
    return c.pixels()


def docket(year):
    """A buff docket folder tied with red tape, its year on the label."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        folder = c.mask(lambda s: s.rect((4, 6, w - 4, h - 4), "FFFFFFFF", radius=3))
        c.shadow(folder, 4, 0.8, 2, 3)
        c.paint(folder, k.paper(w, h, "C8A878", 4809 + int(year)))
        c.shapes(lambda s: (s.rect((4, h * 0.55, w - 4, h * 0.55 + 5), "FF" + kit.RED_INK),
                            s.rect((18, 22, w - 18, 60), "FF" + kit.PAPER, radius=2)))
        c.text((w / 2, 41), year, kit.SERIF_BOLD, 22, "FF2A1A0A", plate=(20, w - 20))
        c.text((w / 2, h - 30), "Ardent, F.", kit.SERIF_ITALIC, 12, "FF3A2A1A")
        return c.pixels()
    return draw


def placed(name, x, y, w, h, draw, lift=0.5):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, lift)(draw))


def unplaced(name, w, h, draw):
    """Drawn by the game wherever it needs it: not lit for one place."""
    return Picture(name, name + ".png", 0, 0, w, h, PLAIN, draw)


WALLS = {"WALL_UP_LEFT": "UL", "WALL_UP": "U", "WALL_UP_RIGHT": "UR", "WALL_RIGHT": "R",
         "WALL_DOWN_RIGHT": "DR", "WALL_DOWN": "D", "WALL_DOWN_LEFT": "DL", "WALL_LEFT": "L"}
EDGES = {"U": "UP", "D": "DOWN", "L": "LEFT", "R": "RIGHT"}
VIEWS = ("LEFT", "FORWARD", "RIGHT", "BACK")

SCENE = Scene("LawArchives", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    unplaced("FLOOR", TILE, TILE, floor),
    *[unplaced(name, TILE, TILE, wall([EDGES[e] for e in edges])) for name, edges in WALLS.items()],
    unplaced("BOOKCASE", TILE, TILE, bookcase),
    unplaced("BOOKCASE_UP", TILE, TOP_FACE, bookcase_top),
    unplaced("BOOKS1", 20, 12, books(1)),
    unplaced("BOOKS2", 18, 14, books(2)),
    unplaced("BOOKS3", 22, 16, books(3)),
    unplaced("SHADOW", W, H, shadow),
    *[unplaced("PLATFORM_VIEW_" + v, PLATFORM_VIEW, PLATFORM_VIEW, platform(v, ROVER_BODY)) for v in VIEWS],
    *[unplaced("OTHERPLATFORM_VIEW_" + v, PLATFORM_VIEW, PLATFORM_VIEW, platform(v, CART_BODY)) for v in VIEWS],
    unplaced("ROUTE_DOT", 8, 8, dot),
    *[unplaced("ROUTE_%s_ARROW" % d, 18, 18, arrow(d)) for d in ("RIGHT", "LEFT", "DOWN", "UP")],
    placed("FIRST_INSET", INSET[0], INSET[1], INSET[2], INSET[3], inset, lift=0.7),
    placed("WARNING", WARNING[0], WARNING[1], WARNING[2], WARNING[3], warning, lift=0.7),
    placed("YEAR1972_FOUND", SLOTS[0][0], SLOTS[0][1], DOCKET[0], DOCKET[1], docket("1972"), lift=0.6),
    placed("YEAR1987_FOUND", SLOTS[1][0], SLOTS[1][1], DOCKET[0], DOCKET[1], docket("1987"), lift=0.6),
])
