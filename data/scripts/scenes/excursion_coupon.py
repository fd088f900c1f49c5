"""ExcursionCoupon (case 2): the day-excursion coupon left on the booking office's counter,
seen close: five columns of six printed letters, a clerk's punch in the right one of each.
845 x 768, drawn right of the game panel; the top strip stays dark for the line the game
writes there from the lit letters.

BACKGROUND is the counter with the coupon on it: the company's heading, the columns'
numerals (the group areas C1 .. C5 of the room's layout) and the printed letters of COLUMNS.
LIGHT is the warm ring that lights a letter (every cell's light item); STAMP is the red-ink
punch mark of a column's right letter (its "_1" item). BTNCLEAR_ACTIVE and
BTNCLEAR_DEACTIVE are the clear button's two looks, bright and dull.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 420, 480, 420, kit.LAMP, 0.9),  # the booking office's lamp over the counter
], ambient=0.3, vignette=0.5, seed=5720)

COUPON = (110, 90, 735, 720)
# Each column's six letters, top to bottom, and the row of its right letter: the columns
# spell the phrase of room_ext.ini, one letter each.
COLUMNS = [("LWCPHT", 2), ("BDSMRK", 4), ("FAOYGV", 1), ("JUEXZN", 5), ("IGWEOQ", 3)]
CELL = 56
COLUMN_X, COLUMN_DX = 160, 110
ROW_Y, ROW_DY = 250, 68
HEADER_Y = 196
CLEAR = (585, 650, 705, 694)
NUMERALS = ("I", "II", "III", "IV", "V")


def cell_box(column, row):
    x = COLUMN_X + column * COLUMN_DX
    y = ROW_Y + row * ROW_DY
    return x, y, x + CELL, y + CELL


def header_box(column):
    x = COLUMN_X + column * COLUMN_DX
    return x, HEADER_Y, x + CELL, HEADER_Y + 36


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    k.over(out, k.wood(W, H, "2A1408", "4E2E16", 5721, "x", 0.03), 0, 0)
    k.over(out, kit.solid(W, 46, "FF080604"), 0, 0)
    x0, y0, x1, y1 = COUPON
    c = kit.Canvas.around(x0, y0, x1, y1, 16)
    card = c.mask(lambda s: s.polygon([(x0, y0 + 6), (x1, y0), (x1 + 3, y1 - 4), (x0 + 2, y1)], "FFFFFFFF"))
    c.shadow(card, 10, 0.8, 8, 10)
    c.paint(card, k.paper(c.w, c.h, "C8D4B0", 5722, 0.15))
    c.shapes(lambda s: s.rect((x0 + 14, y0 + 14, x1 - 14, y1 - 14), None, outline="FF3A4A2A", width=2))
    inside = (x0 + 18, x1 - 18)
    c.text(((x0 + x1) / 2, y0 + 40), "HARROW ROAD RAILWAY", kit.SERIF_BOLD, 22, "FF2A3A1A", spacing=2, plate=inside)
    c.text(((x0 + x1) / 2, y0 + 72), "DAY EXCURSION  \u2014  THIRD CLASS", kit.SERIF, 14, "FF2A3A1A", spacing=1.5, plate=inside)
    for column, (letters, _) in enumerate(COLUMNS):
        hx0, hy0, hx1, hy1 = header_box(column)
        c.text(((hx0 + hx1) / 2, (hy0 + hy1) / 2), NUMERALS[column], kit.SERIF_BOLD, 18, "FF8A1A12")
        for row, letter in enumerate(letters):
            bx0, by0, bx1, by1 = cell_box(column, row)
            c.shapes(lambda s, b=(bx0, by0, bx1, by1): s.rect(b, None, outline="603A4A2A", width=1, radius=4))
            c.text(((bx0 + bx1) / 2, (by0 + by1) / 2), letter, kit.SERIF_BOLD, 30, "FF1A2410")
    c.text((330, 676), "Not transferable. Return half valid this day only.", kit.SERIF_ITALIC, 12, "FF3A4A2A")
    c.place(out)
    return LIGHT.apply(out)


def ring(w, h):
    """The light on a letter: a warm disc, brighter at its rim, the letter showing through."""
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((2, 2, w - 2, h - 2), "FFFFFFFF"))
    c.paint(disc, c.radial(w / 2, h / 2, w / 2, h / 2, [(0, "28FFE8A0"), (0.7, "48FFD88A"), (1, "E0FFC050")]))
    return c.pixels()


def stamp(w, h):
    """The clerk's punch on the right letter: a red-ink ring with a notch."""
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((2, 2, w - 2, h - 2), "FFFFFFFF"))
    c.paint(disc, kit.solid(w, h, "50A01818"))
    c.shapes(lambda s: (s.ellipse((3, 3, w - 3, h - 3), None, "FFA01818", 4), s.rect((w / 2 - 3, 0, w / 2 + 3, 8), "FFA01818")))
    return c.pixels()


def clear_button(bright):
    def draw(w, h):
        c = kit.Canvas(w, h)
        plate = c.mask(lambda s: s.rect((1, 1, w - 2, h - 3), "FFFFFFFF", radius=8))
        c.shadow(plate, 2, 0.8, 1, 2)
        c.paint(plate, k.brass_gradient(h, w, 1.05 if bright else 0.45))
        c.text((w / 2, h / 2 - 1), "CLEAR", kit.SERIF_BOLD, 17, "FF2A1A0A" if bright else "FF4A4030", spacing=2, plate=(6, w - 7))
        return c.pixels()
    return draw



SCENE = Scene("ExcursionCoupon", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    kit.placed(LIGHT, "LIGHT", cell_box(0, 0), ring, lift=0.9),
    kit.placed(LIGHT, "STAMP", cell_box(0, 0), stamp, lift=0.9),
    kit.placed(LIGHT, "BTNCLEAR_ACTIVE", CLEAR, clear_button(True)),
    kit.placed(LIGHT, "BTNCLEAR_DEACTIVE", CLEAR, clear_button(False)),
])
