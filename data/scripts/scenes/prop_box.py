"""PropBox (case 2): the Playhouse's lacquered figure box on the prop table, close up. 845 x
768, drawn right of the game panel.

BACKGROUND is the table under the ghost light and the box on it: a red-lacquered case whose
lid has a grid of 3 x 3 sunk slots, one shape per column (a round, a lozenge, a shield), its
brass padlock on the front, and the black cloth about it. The slots' homes are SLOT below
(70 x 70 each); BOX (the box, the game's area) is a plain area. The nine painted figures F11
.. F33 (row, column) each have their column's shape and their row's stock character: the
king (red and gold), the queen (blue) and the fool (green); the game shows them as the lid
figures "rcCOVER" at the slots and as the loose figures "Src" on the cloth (LOOSE: their
places). RIM is the brass rim a filled slot shows ("rc", one picture for all nine). LOCK is
the padlock, INSIDE the box opened (its velvet and what lies in it) and WINPUZZLE what Maren
finds there: a pistol that is no prop, the gunsmith's mark on its grip.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 320, 420, 360, kit.LAMP, 0.95),   # the ghost light over the table
], ambient=0.28, vignette=0.55, seed=6310)

BOX = (250, 150, 600, 500)           # the box (the game's BOX)
SLOT = 70                            # a slot's picture, square
ROWS = COLS = 3


def home(row, col):
    """Slot (row, col)'s top-left corner, 1-based."""
    return 290 + 100 * (col - 1), 190 + 100 * (row - 1)


# The loose figures' places on the cloth, in the order of their names (S11 .. S33).
LOOSE = [(60, 170), (60, 300), (60, 430), (715, 170), (715, 300), (715, 430), (255, 590), (385, 590), (515, 590)]
LOCK = (402, 505, 448, 560)
# Each row's character: ground, ink, the letter painted on the figure.
ROLES = [("A01818", "F2D894", "K"), ("2A4A7A", "E8D8B4", "Q"), ("3A5A2A", "F2D894", "F")]


def outline(col, size, inset=0):
    """The column's shape in a size x size picture, as Shapes calls."""
    a, b = inset, size - inset
    mid = size / 2
    if col == 1:
        return lambda s: s.ellipse((a + 4, a + 4, b - 4, b - 4), "FFFFFFFF")
    if col == 2:
        return lambda s: s.polygon([(mid, a + 2), (b - 2, mid), (mid, b - 2), (a + 2, mid)], "FFFFFFFF")
    return lambda s: s.polygon([(a + 6, a + 6), (b - 6, a + 6), (b - 6, mid), (mid, b - 3), (a + 6, mid)], "FFFFFFFF")


def figure(row, col):
    def draw(w, h):
        ground, ink, letter = ROLES[row - 1]
        c = kit.Canvas(w, h)
        shape = c.mask(outline(col, w))
        c.paint(shape, c.radial(w * 0.4, h * 0.35, w * 0.7, h * 0.7, [(0, kit.mix(ground, "FFFFFF", 0.25)), (1, "FF" + ground)]))
        c.shapes(lambda s: s.text((w / 2, h / 2 + 2), letter, kit.SERIF_BOLD, 28, "FF" + ink))
        c.glow(shape, w * 0.35, h * 0.3, w * 0.2, h * 0.15, "FFFFFFFF", 0.4)
        return c.pixels()
    return draw


def rim(w, h):
    """A brass ring round a filled slot; every column's shape fits inside it."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.rect((1, 1, w - 1, h - 1), None, radius=8, outline="FFB08A46", width=3))
    return c.pixels()


def table(out):
    """The black cloth over the prop table, creased."""
    k.over(out, kit.textured(W, H, "121216", 6311, 0.25, 16), 0, 0)
    c = kit.Canvas(W, H)
    c.shapes(lambda s: [s.line([(x, 0), (x + 120, H)], "30FFFFFF", 2) for x in range(-100, W, 140)], blur=3)
    c.place(out)


def box(out):
    """The lacquered box: its lid with the sunk slots, the brass corners and hasp."""
    x0, y0, x1, y1 = BOX
    c = kit.Canvas.around(x0, y0, x1, y1 + 20, 14)
    body = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=10))
    c.shadow(body, 12, 0.85, 6, 10)
    c.paint(body, c.linear([(0, "FF8A1A14"), (1, "FF3A0806")], 120))
    c.shapes(lambda s: s.rect((x0 + 14, y0 + 14, x1 - 14, y1 - 14), None, radius=6, outline="FFB08A46", width=2))
    for cx, cy in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        c.paint(lambda s, cx=cx, cy=cy: s.rect((cx - 14, cy - 14, cx + 14, cy + 14), "FFFFFFFF", radius=4),
                c.brass(0.9, cy - 14, cy + 14))
    for row in range(1, ROWS + 1):
        for col in range(1, COLS + 1):
            hx, hy = home(row, col)
            shape = c.mask(lambda s, col=col, hx=hx, hy=hy: _at(s, outline(col, SLOT), hx, hy))
            c.paint(shape, c.linear([(0, "FF140404"), (1, "FF2A0A08")], 90))
    c.place(out)


def _at(shapes, draw, x, y):
    """Shapes drawn by a picture's own outline, moved to (x, y) of the canvas."""
    class Moved:
        def ellipse(self, box, color, **kw):
            return shapes.ellipse((box[0] + x, box[1] + y, box[2] + x, box[3] + y), color, **kw)

        def polygon(self, points, color):
            return shapes.polygon([(px + x, py + y) for px, py in points], color)
    return draw(Moved())


def padlock(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.ellipse((w * 0.2, 2, w * 0.8, h * 0.6), None, outline="FF8A8A90", width=5))
    body = c.mask(lambda s: s.rect((3, h * 0.38, w - 3, h - 2), "FFFFFFFF", radius=5))
    c.paint(body, c.brass(1.0, int(h * 0.38), h - 2))
    c.shapes(lambda s: s.ellipse((w / 2 - 4, h * 0.6, w / 2 + 4, h * 0.6 + 8), "FF2A1A0C"))
    return c.pixels()


def inside(w, h):
    """The box open: its lid thrown back, red velvet, the figures' trays empty."""
    c = kit.Canvas(w, h)
    shell = c.mask(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=10))
    c.paint(shell, c.linear([(0, "FF5A1410"), (1, "FF2A0806")], 90))
    velvet = c.mask(lambda s: s.rect((20, 20, w - 20, h - 20), "FFFFFFFF", radius=6))
    c.paint(velvet, kit.textured(w, h, "6A0E14", 6312, 0.3, 6))
    c.darken(velvet, 0.2)
    return c.pixels()


def pistol(w, h):
    """A small pistol wrapped half out of a cloth, a gunsmith's mark on the grip."""
    c = kit.Canvas(w, h)
    cloth = c.mask(lambda s: s.polygon([(4, h * 0.5), (w * 0.5, 4), (w - 4, h * 0.4), (w * 0.6, h - 4)], "FFFFFFFF"))
    c.paint(cloth, k.paper(w, h, kit.PAPER, 6313, 0.2))
    c.shapes(lambda s: (s.rect((w * 0.2, h * 0.38, w * 0.8, h * 0.5), "FF3A3C44", radius=3),
                        s.polygon([(w * 0.22, h * 0.45), (w * 0.36, h * 0.45), (w * 0.32, h * 0.8), (w * 0.18, h * 0.78)],
                                  "FF4E2E16")))
    c.shapes(lambda s: s.text((w * 0.27, h * 0.62), "OC", kit.SERIF_BOLD, 9, "FFF2D894"))
    return c.pixels()


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    table(out)
    box(out)
    return LIGHT.apply(out)


def figures():
    return [Picture("F%d%d" % (row, col), "F%d%d.png" % (row, col), *home(row, col), SLOT, SLOT, PLAIN,
                    kit.lit(LIGHT, *home(row, col), 0.6)(figure(row, col)))
            for row in range(1, ROWS + 1) for col in range(1, COLS + 1)]


SCENE = Scene("PropBox", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *figures(),
    Picture("RIM", "RIM.png", *home(1, 1), SLOT, SLOT, PLAIN, rim),
    kit.placed(LIGHT, "LOCK", LOCK, padlock, lift=0.6),
    kit.placed(LIGHT, "INSIDE", BOX, inside, lift=0.5),
    kit.placed(LIGHT, "WINPUZZLE", (345, 255, 505, 395), pistol, lift=0.7),
])
