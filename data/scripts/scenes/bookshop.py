"""Bookshop (case 2): the back room of a second-hand bookshop on Gaslight Row, where three long
shelves run slowly past on belts, like a lending library's book lift. 845 x 768, drawn right of
the game panel.

BACKGROUND is the room: dark panelling, a green-shaded lamp, and three long recesses (SHELVES:
the windows of the carousel's shelves, room.ini's Rect) each with a leather belt along its
floor. BELT1 .. BELT3 are the belts' seamless leather strips, tiled and scrolled by the game
over the belt areas (BELTS); they are not placed. BOOK_ISP_1 .. BOOK_ISP_4 are the four books
Maren is after (all on the top shelf); BOOK_1 .. BOOK_10 the others on the lower shelves
(their items are "#N_BOOK_1" ...); TAG is the paper price tag hanging over BOOK_ISP_4 (the
item "#N_BOOK_ISP_4_"). Books stand on their shelf's belt.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 90, 460, 420, kit.LAMP, 0.95),    # the shaded lamp over the shelves
    Light(420, 700, 360, 120, kit.LAMP, 0.35),   # its pool on the floor
], ambient=0.34, vignette=0.5, seed=5301)

SHELF_X, SHELF_W, SHELF_H = 100, 640, 120
SHELF_Y = (130, 330, 530)                       # the recesses' tops (room.ini Rect)
SHELVES = [(SHELF_X, y, SHELF_W, SHELF_H) for y in SHELF_Y]
BELT_H = 14                                     # the belt along each recess's floor
BELTS = [(SHELF_X, y + SHELF_H - BELT_H, SHELF_W, BELT_H) for y in SHELF_Y]
BOOK_W, BOOK_H = 50, 96                         # a book standing on its belt
TAG = (22, 30)                                  # the price tag, hung 14 px right of its book
TAG_DX, TAG_DY = 14, -16
# Each book: name, spine colour, title colour, shelf (0 top).
ISPY = [("BOOK_ISP_1", "7A1E1A", "F2D894"), ("BOOK_ISP_2", "1E3A5A", "E8D8B4"),
        ("BOOK_ISP_3", "2E4A22", "F2D894"), ("BOOK_ISP_4", "5A3A1A", "E8D8B4")]
OTHERS = [("BOOK_%d" % n, tone, "B08A46") for n, tone in
          enumerate(("3A2A3A", "4A3A22", "2A3A3A", "5A2A2A", "34342A",
                     "2A2A44", "4A2A1A", "3A4A3A", "5A4A2A", "2E2A22"), start=1)]


def book_place(shelf):
    """Where a book of that shelf is drawn (the game moves it along; y stays)."""
    return SHELF_X, SHELF_Y[shelf] + SHELF_H - BELT_H - BOOK_H


# ------------------------------------------------------------------------- the room


def panelling(out):
    """Dark wainscot panels on every wall, a cornice at the top."""
    k.over(out, kit.textured(W, H, "20140C", 5302, 0.2, 24), 0, 0)
    c = kit.Canvas(W, H)
    c.shapes(lambda s: [s.rect((x, 20, x + 150, H - 20), None, outline="FF140C06", width=4)
                        for x in range(10, W - 150, 166)])
    c.paint(lambda s: s.rect((0, 0, W, 26), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5303, "x", 0.03))
    c.place(out)


def recess(out, x, y, w, h, seed):
    """One shelf's recess: a deep shadow, the frame round it and the belt's channel."""
    c = kit.Canvas.around(x, y, x + w, y + h, 14)
    frame = c.mask(lambda s: s.rect((x - 10, y - 10, x + w + 10, y + h + 10), "FFFFFFFF", radius=3))
    c.shadow(frame, 6, 0.7, 3, 5)
    c.paint(frame, c.wood("3A1C0C", "6A3A18", seed, "x", 0.05))
    inside = c.mask(lambda s: s.rect((x, y, x + w, y + h), "FFFFFFFF"))
    c.paint(inside, c.linear([(0, "FF08060A"), (1, "FF1A120C")]))
    c.paint(lambda s: s.rect((x, y + h - BELT_H, x + w, y + h), "FFFFFFFF"), "FF2A1A10")
    c.place(out)


def lamp(out):
    """The green-shaded lamp hanging over the middle shelf's frame."""
    c = kit.Canvas.around(360, 26, 480, 110, 8)
    c.shapes(lambda s: s.line([(420, 26), (420, 70)], "FF2A2014", 3))
    shade = c.mask(lambda s: s.polygon([(380, 100), (460, 100), (440, 70), (400, 70)], "FFFFFFFF"))
    c.paint(shade, c.linear([(0, "FF1E4A2A"), (1, "FF3A7A48")]))
    c.paint(lambda s: s.ellipse((404, 96, 436, 108), "FFFFFFFF"), "FFFFE6A8")
    c.place(out)


def background():
    out = k.canvas(W, H, "FF000000")
    panelling(out)
    for i, (x, y, w, h) in enumerate(SHELVES):
        recess(out, x, y, w, h, 5304 + i)
    lamp(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- belts and books


def belt(seed):
    """A seamless strip of worn leather with stitched cross-seams every 40 px."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF"), kit.textured(w, h, "4A2E18", seed, 0.25, 6))
        c.shapes(lambda s: [s.line([(x, 1), (x, h - 2)], "FF24140A", 2) for x in range(0, w, 40)])
        c.shapes(lambda s: (s.line([(0, 2), (w, 2)], "FF6A4426", 1), s.line([(0, h - 2), (w, h - 2)], "FF1A0E06", 1)))
        return c.pixels()
    return draw


def book(spine, ink, seed):
    """A cloth-bound book standing upright: its spine, two gilt bands and a title block."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        body = c.mask(lambda s: s.rect((2, 2, w - 3, h - 1), "FFFFFFFF", radius=3))
        c.shadow(body, 2, 0.6, 1, 2)
        c.paint(body, c.cylinder(spine, 2, w - 3, 0.25))
        c.shapes(lambda s: (s.rect((4, 12, w - 5, 15), "FF" + ink), s.rect((4, h - 16, w - 5, h - 13), "FF" + ink),
                            s.rect((9, 30, w - 10, 56), None, outline="FF" + ink, width=1)))
        c.paint(body, kit.textured(w, h, spine, seed, 0.08, 4), opacity=0.25)
        return c.pixels()
    return draw


def price_tag(w, h):
    """A small paper tag on a thread, a price pencilled on it."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.line([(w / 2, 0), (w / 2, 8)], "FFE8D8B4", 1))
    tag = c.mask(lambda s: s.rect((2, 7, w - 2, h - 1), "FFFFFFFF", radius=2))
    c.paint(tag, k.paper(w, h, "E8D8B4", 5390, 0.2))
    c.shapes(lambda s: s.text((w / 2, (h + 7) / 2), "6d", kit.SERIF_BOLD, 9, "FFA01818"))
    return c.pixels()


def books():
    pictures = []
    x, y = book_place(0)
    for i, (name, spine, ink) in enumerate(ISPY):
        pictures.append(Picture(name, name + ".png", x, y, BOOK_W, BOOK_H, PLAIN,
                                kit.lit(LIGHT, x, y, 0.6)(book(spine, ink, 5310 + i))))
    pictures.append(Picture("TAG", "TAG.png", x + TAG_DX, y + TAG_DY, TAG[0], TAG[1], PLAIN,
                            kit.lit(LIGHT, x + TAG_DX, y + TAG_DY, 0.6)(price_tag)))
    for i, (name, spine, ink) in enumerate(OTHERS):
        bx, by = book_place(1 if i < 5 else 2)
        pictures.append(Picture(name, name + ".png", bx, by, BOOK_W, BOOK_H, PLAIN,
                                kit.lit(LIGHT, bx, by, 0.5)(book(spine, ink, 5320 + i))))
    return pictures


SCENE = Scene("Bookshop", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *[Picture("BELT%d" % (n + 1), "BELT%d.png" % (n + 1), bx, by, 80, bh, PLAIN, belt(5305 + n))
      for n, (bx, by, bw, bh) in enumerate(BELTS)],
    *books(),
])
