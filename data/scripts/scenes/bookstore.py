"""Bookstore (case 2): the market's second-hand bookstore behind the bookseller's barrow on
Gaslight Row, after hours: shelves to the ceiling, the counter with its bell and, behind a
curtain, the back room where the shelves run on belts. 845 x 768, drawn right of the game
panel.

BACKGROUND is the shop: shelves of books along the walls, a lamp on the counter. The spots
cut from it (SPOTS) are SHOP_DOOR (back out to the Row) and BACK_ROOM (the curtained arch to
the back room, the bookshop's carousel). COUNTER_BELL is the brass bell on the counter that
calls the bookseller.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.cafe import glazed_door
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(560, 420, 260, 260, kit.LAMP, 0.85),   # the counter's lamp
    Light(200, 300, 200, 260, kit.LAMP, 0.35),   # the street lamp through the door's glass
], ambient=0.28, vignette=0.55, seed=6400)

FLOOR = 580
SPOTS = {
    "SHOP_DOOR": (30, 250, 150, 600),    # the glazed shop door back out to the Row
    "BACK_ROOM": (660, 190, 800, 470),   # the curtained arch to the back room
}
BELL = (596, 456, 636, 490)


def shelves(out):
    """Shelves floor to ceiling, packed with spines in the shop's browns and reds."""
    k.over(out, kit.textured(W, FLOOR, "2A1810", 6401, 0.15, 16), 0, 0)
    rng = np.random.default_rng(6402)
    c = kit.Canvas(W, FLOOR)
    spines = ("FF5A1E14", "FF3A2A18", "FF6A4A22", "FF2A3A2A", "FF4E2E16", "FF7A5A30")
    for y in range(40, 540, 90):
        c.shapes(lambda s, y=y: s.rect((170, y + 70, 650, y + 80), "FF3A200C"))
        x = 176
        while x < 640:
            wide = int(rng.integers(10, 22))
            tall = int(rng.integers(46, 68))
            c.shapes(lambda s, x=x, y=y, wide=wide, tall=tall, col=spines[int(rng.integers(0, len(spines)))]:
                     s.rect((x, y + 70 - tall, x + wide, y + 70), col))
            x += wide + 2
    c.place(out)
    k.over(out, k.wood(W, H - FLOOR, "1E1008", "3A220E", 6403, "x", 0.04), 0, FLOOR)


def counter(out):
    c = kit.Canvas.around(440, 380, 845, 640, 10)
    top = c.mask(lambda s: s.rect((450, 490, 845, 630), "FFFFFFFF"))
    c.shadow(top, 8, 0.6, 4, 6)
    c.paint(top, c.wood("3A1C0A", "6A3A18", 6404, "x", 0.04))
    c.paint(lambda s: s.rect((440, 484, 845, 496), "FFFFFFFF"), c.brass(1.0, 484, 496))
    lamp = c.mask(lambda s: (s.polygon([(520, 400), (560, 400), (580, 440), (500, 440)], "FFFFFFFF"), s.rect((536, 440, 544, 486), "FFFFFFFF")))
    c.paint(lamp, c.brass(0.95, 400, 486))
    c.glow(lamp, 540, 430, 50, 50, kit.LAMP, 0.7)
    c.place(out)


def doors(out):
    glazed_door(out, SPOTS["SHOP_DOOR"], 6405, "BOOKS")
    x0, y0, x1, y1 = SPOTS["BACK_ROOM"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    arch = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=50))
    c.shadow(arch, 6, 0.7, 3, 3)
    c.paint(arch, c.linear([(0, "FF5A1414"), (0.5, "FF7A2020"), (1, "FF3A0C0C")], 0))
    c.shapes(lambda s: [s.line([(x, y0 + 20), (x, y1)], "FF2A0808", 3) for x in range(x0 + 16, x1, 22)])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    shelves(out)
    counter(out)
    doors(out)
    return LIGHT.apply(out)


def bell(w, h):
    """A brass counter bell: the dome on its black base, the button on top."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.rect((2, h - 8, w - 2, h - 1), "FF1A1410", radius=2))
    dome = c.mask(lambda s: s.ellipse((4, 8, w - 4, h + 8), "FFFFFFFF"))
    c.paint(dome, c.brass(1.1, 8, h))
    c.shapes(lambda s: s.rect((w / 2 - 2, 2, w / 2 + 2, 10), "FF5A3C14"))
    return c.pixels()


SCENE = Scene("Bookstore", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    kit.placed(LIGHT, "COUNTER_BELL", BELL, bell, 0.5),
])
