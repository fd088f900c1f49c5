"""The SafeRoom (case 2): the wall safe in the back room of Pell's pawnshop on Gaslight Row,
under the pawnbroker's green-shaded lamp. 845 x 768, drawn right of the game panel.

BACKGROUND is the wall with the safe's open cavity (two steel shelves, a cash box and a
jewel tray on them); SAFE_CONTENT_LEDGER, the pawnbroker's ledger, lies on the middle shelf;
DOOR_CLOSED, the enamelled steel door, covers the cavity with its glass display (the game
draws the cells into the glass and the second line into the strip below it),
the recesses of the keypad and the handle; LINE_GLASS is the second line's strip again, the
picture of the text object that writes on it. Over it the brass keys: KEY_1 .. KEY_9, KEY_0 with
their letters (the room's texts key1 .. key0 say the same letters), KEY_LEFT and KEY_RIGHT
(the arrows) and KEY_ENTER, the tall key whose label the game writes. DOOR_OPENED is the door
swung open on its hinge at the right, showing its bolts.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(250, 60, 420, 340, kit.LAMP, 0.95),   # the pawnbroker's lamp, high at the left
    Light(420, 420, 300, 300, kit.LAMP, 0.45),  # its spill on the safe
], ambient=0.28, vignette=0.5, seed=4701)

FRAME = (214, 132, 632, 660)    # the safe's steel box in the wall
CAVITY = (262, 182, 584, 610)   # the opening the door closes
DISPLAY = (352, 214, 494, 274)  # the glass the cells are drawn in (the layout's #n_display)
LINE = (302, 282, 544, 306)     # the glass strip of the second line (objects.ini's #n_display2)
KEY_W, KEY_H = 54, 44
KEYS_X, KEYS_Y, KEYS_DX, KEYS_DY = 305, 330, 62, 56
ENTER = (495, 330, 543, 542)
HANDLE_Y = 576

# The keypad: digit, letters (empty for none), column, row; the arrows fill the last row.
LETTER_KEYS = [("1", "ABC", 0, 0), ("2", "DEF", 1, 0), ("3", "GHI", 2, 0),
               ("4", "JKL", 0, 1), ("5", "MNO", 1, 1), ("6", "PQR", 2, 1),
               ("7", "STU", 0, 2), ("8", "VWX", 1, 2), ("9", "YZ", 2, 2),
               ("0", "", 1, 3)]
ARROW_KEYS = [("LEFT", 0, 3), ("RIGHT", 2, 3)]

STEEL, STEEL_DARK = "2C3A32", "141C18"


def key_box(column, row):
    x = KEYS_X + column * KEYS_DX
    y = KEYS_Y + row * KEYS_DY
    return x, y, x + KEY_W, y + KEY_H


# ------------------------------------------------------------------------- the room


def wall(out):
    """Faded green damask above a dark wainscot, the shop's back room."""
    paper = kit.textured(W, 560, "27302A", 4702, 0.2, 26)
    rows, cols = np.mgrid[0:560, 0:W]
    damask = (np.sin(cols / 19.0) * np.sin(rows / 23.0 + np.sin(cols / 41.0)) > 0.55)
    paper[:, :, :3] *= (0.9 + 0.1 * damask)[:, :, None]
    k.over(out, paper, 0, 0)
    k.over(out, k.wood(W, H - 560, kit.WOOD_DARK, kit.WOOD_LIGHT, 4703, "y", 0.05), 0, 560)
    rail = kit.Canvas(W, 30, (0, 548))
    rail.shapes(lambda s: (s.rect((0, 550, W, 566), "FF3A200E"), s.rect((0, 550, W, 553), "FF7A4E26")))
    rail.shapes(lambda s: [s.rect((x0, 590, x0 + 150, 740), None, outline="FF160A04", width=3) for x0 in range(20, W, 170)])
    rail.place(out)


def shelf_left(out):
    """A shelf of pledges: a mantel clock, a cornet, a row of pocket watches on hooks."""
    c = kit.Canvas.around(20, 170, 190, 430, 14)
    c.shadow(c.mask(lambda s: s.rect((20, 300, 190, 314), "FFFFFFFF")), 6, 0.6, 4, 5)
    c.paint(lambda s: s.rect((20, 300, 190, 314), "FFFFFFFF"), c.wood("2A1408", "4E2A12", 4704, "x", 0.04))
    clock = c.mask(lambda s: (s.rect((36, 230, 106, 300), "FFFFFFFF", radius=6), s.ellipse((34, 206, 108, 262), "FFFFFFFF")))
    c.shadow(clock, 4, 0.6, 3, 2)
    c.paint(clock, c.wood("301608", "5A3216", 4705, "y", 0.05))
    c.paint(lambda s: s.ellipse((50, 220, 92, 262), "FFFFFFFF"), c.brass(1.0, 220, 262))
    c.shapes(lambda s: (s.ellipse((54, 224, 88, 258), "FFE8D8B4"), s.line([(71, 241), (71, 228)], "FF1A1410", 1.5),
                        s.line([(71, 241), (80, 246)], "FF1A1410", 1.5)))
    cornet = c.mask(lambda s: (s.polygon([(118, 292), (176, 282), (186, 258), (186, 300), (176, 292), (118, 298)], "FFFFFFFF"),
                               s.ellipse((128, 270, 150, 292), None, "FFFFFFFF", 4)))
    c.paint(cornet, c.brass(0.9, 258, 300))
    c.shapes(lambda s: s.line([(30, 186), (180, 186)], "FF3A2410", 3))
    for i, x in enumerate(range(40, 180, 28)):
        c.shapes(lambda s, x=x, i=i: s.line([(x, 186), (x, 196 + 6 * (i % 2))], "FF8A6A3A", 1))
        c.paint(lambda s, x=x, i=i: s.ellipse((x - 9, 196 + 6 * (i % 2), x + 9, 214 + 6 * (i % 2)), "FFFFFFFF"),
                c.brass(1.05, 196, 222))
    c.place(out)


def tickets_right(out):
    """Pawn tickets pinned up beside the safe, each with its number in red ink."""
    c = kit.Canvas.around(660, 200, 820, 470, 10)
    rng = np.random.default_rng(4706)
    for i in range(6):
        x = 668 + (i % 2) * 74 + rng.uniform(-4, 4)
        y = 210 + (i // 2) * 86 + rng.uniform(-4, 4)
        sheet = c.mask(lambda s, x=x, y=y: s.rect((x, y, x + 64, y + 74), "FFFFFFFF"))
        c.shadow(sheet, 3, 0.6, 2, 3)
        c.paint(sheet, k.paper(c.w, c.h, "D8C8A0", 4707 + i, 0.2))
        c.shapes(lambda s, x=x, y=y, i=i: (s.text((x + 32, y + 16), "No. %d" % (4700 + 17 * i), kit.SERIF_BOLD, 9, "FFA01818"),
                                           [s.line([(x + 8, y + 30 + 9 * j), (x + 56, y + 30 + 9 * j)], "704A3A2A", 1)
                                            for j in range(4)],
                                           s.ellipse((x + 29, y + 2, x + 35, y + 8), "FF8A2A1A")))
    c.place(out)


def safe_box(out):
    """The steel box let into the wall: its thick frame, and inside the empty cavity with two
    shelves, a cash box and a jewel tray."""
    x0, y0, x1, y1 = FRAME
    c = kit.Canvas.around(x0, y0, x1, y1, 20)
    body = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=6))
    c.shadow(body, 12, 0.8, 8, 10)
    c.paint(body, c.linear([(0, "FF34443A"), (0.5, "FF24302A"), (1, "FF18201C")], 90))
    c.shapes(lambda s: (s.rect((x0 + 6, y0 + 6, x1 - 6, y1 - 6), None, outline="C0B08A46", width=2),
                        [s.ellipse((x - 4, y - 4, x + 4, y + 4), "FF6A6A5A")
                         for x in (x0 + 18, x1 - 18) for y in range(y0 + 24, y1 - 10, 64)]))
    c.text(((x0 + x1) / 2, y0 + 28), "PELL & SON", kit.SERIF_BOLD, 17, "FFC8A050", spacing=2, plate=(x0 + 24, x1 - 24))
    cx0, cy0, cx1, cy1 = CAVITY
    hollow = c.mask(lambda s: s.rect(CAVITY, "FFFFFFFF"))
    c.paint(hollow, c.linear([(0, "FF050706"), (1, "FF121814")], 90))
    c.shapes(lambda s: (s.rect((cx0 - 4, cy0 - 4, cx1 + 4, cy1 + 4), None, outline="FF0A0E0C", width=5),
                        s.polygon([(cx0, cy0), (cx0 + 18, cy0 + 18), (cx0 + 18, cy1 - 18), (cx0, cy1)], "FF1C2420"),
                        s.polygon([(cx1, cy0), (cx1 - 18, cy0 + 18), (cx1 - 18, cy1 - 18), (cx1, cy1)], "FF0C100E")))
    for top in (330, 470):
        c.shapes(lambda s, t=top: (s.rect((cx0 + 14, t, cx1 - 14, t + 10), "FF3A4840"), s.rect((cx0 + 14, t, cx1 - 14, t + 2), "FF6A7A70")))
    # A cash box on the top shelf, a jewel tray on the bottom one.
    cash = c.mask(lambda s: s.rect((300, 270, 400, 330), "FFFFFFFF", radius=3))
    c.shadow(cash, 4, 0.7, 3, 2)
    c.paint(cash, c.linear([(0, "FF3A2A1C"), (1, "FF1E140C")], 90))
    c.paint(lambda s: s.rect((340, 290, 360, 304), "FFFFFFFF", radius=2), c.brass(0.9, 290, 304))
    tray = c.mask(lambda s: s.rect((430, 566, 560, 600), "FFFFFFFF", radius=4))
    c.paint(tray, kit.textured(c.w, c.h, "4A1420", 4708, 0.2, 6))
    c.shapes(lambda s: [s.ellipse((440 + 22 * i, 574, 456 + 22 * i, 590), None, "FFD8C890", 2) for i in range(5)])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    wall(out)
    shelf_left(out)
    tickets_right(out)
    safe_box(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- the items


def ledger(w, h):
    """The pawnbroker's ledger lying flat: cloth boards, a leather spine, a paper label."""
    c = kit.Canvas(w, h)
    book = c.mask(lambda s: s.polygon([(6, 18), (w - 10, 6), (w - 4, h - 16), (10, h - 6)], "FFFFFFFF"))
    c.shadow(book, 4, 0.8, 3, 4)
    c.paint(book, kit.textured(w, h, "3A1A14", 4709, 0.3, 5))
    c.shapes(lambda s: (s.polygon([(6, 18), (30, 14), (34, h - 8), (10, h - 6)], "FF1E0C08"),
                        s.line([(8, h - 4), (w - 4, h - 14)], "FFD8C8A0", 3)))
    c.paint(lambda s: s.polygon([(60, 28), (w - 40, 22), (w - 38, 60), (62, 66)], "FFFFFFFF"), k.paper(w, h, "E0D0A8", 4710, 0.15))
    c.text(((w + 22) / 2, 44), "LEDGER", kit.SERIF_BOLD, 13, "FF3A2418", spacing=1.5)
    return c.pixels()


def glass(c, box, glow):
    """Dark display glass with a faint amber glow, on a canvas in scene coordinates."""
    bx0, by0, bx1, by1 = box
    pane = c.paint(lambda s: s.rect(box, "FFFFFFFF", radius=2), c.linear([(0, "FF0A0804"), (1, "FF18120A")], 90))
    c.glow(pane, (bx0 + bx1) / 2, (by0 + by1) / 2, (bx1 - bx0) * 0.6, (by1 - by0), "FF8A5A1A", glow)


def line_glass(w, h):
    """The second line's strip on its own: the picture of the text object that writes on it."""
    c = kit.Canvas(w, h, (LINE[0], LINE[1]))
    glass(c, LINE, 0.3)
    return c.pixels()


def door_closed(w, h):
    """The enamelled steel door with its display glass, the keypad's recesses and the handle."""
    ox, oy = CAVITY[0], CAVITY[1]
    c = kit.Canvas(w, h, (ox, oy))
    x0, y0, x1, y1 = CAVITY
    door = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=4))
    c.paint(door, c.linear([(0, "FF3A4C42"), (0.45, "FF2C3A32"), (1, "FF1A2420")], 90))
    c.shapes(lambda s: (s.rect((x0 + 8, y0 + 8, x1 - 8, y1 - 8), None, outline="FF101814", width=3),
                        s.rect((x0 + 11, y0 + 11, x1 - 5, y1 - 5), None, outline="50A0B0A0", width=1),
                        s.rect((x0 + 20, y0 + 20, x1 - 20, y1 - 20), None, outline="A0B08A46", width=1.5)))
    # The display: dark glass in a brass bezel, a faint amber glow in it; the second line below.
    for box, glow in ((DISPLAY, 0.5), (LINE, 0.3)):
        bx0, by0, bx1, by1 = box
        c.paint(lambda s, b=box: s.rect((b[0] - 5, b[1] - 5, b[2] + 5, b[3] + 5), "FFFFFFFF", radius=4), c.brass(0.9, by0 - 5, by1 + 5))
        glass(c, box, glow)
    # The keypad's recesses: every key sits in a dark well.
    wells = [key_box(col, row) for _, _, col, row in LETTER_KEYS] + [key_box(col, row) for _, col, row in ARROW_KEYS]
    wells.append(ENTER)
    c.shapes(lambda s: [s.rect((a - 4, b - 4, cc + 4, d + 4), "FF0A100C", radius=6) for a, b, cc, d in wells])
    # The handle: a brass lever on a round boss.
    cx = (x0 + x1) / 2
    c.paint(lambda s: s.ellipse((cx - 20, HANDLE_Y - 20, cx + 20, HANDLE_Y + 20), "FFFFFFFF"), c.brass(1.0, HANDLE_Y - 20, HANDLE_Y + 20))
    lever = c.mask(lambda s: s.rect((cx - 80, HANDLE_Y - 6, cx + 80, HANDLE_Y + 6), "FFFFFFFF", radius=6))
    c.shadow(lever, 3, 0.7, 2, 3)
    c.paint(lever, c.brass(1.1, HANDLE_Y - 6, HANDLE_Y + 6))
    c.glow(door, x0 + 60, y0 + 40, 200, 160, "FFFFF0D0", 0.12)
    return c.pixels()


def key_cap(label, letters, w, h):
    """A round-edged brass key: the digit large, its letters small beneath."""
    c = kit.Canvas(w, h)
    cap = c.mask(lambda s: s.rect((1, 1, w - 2, h - 3), "FFFFFFFF", radius=7))
    c.shadow(cap, 2, 0.8, 1, 2)
    c.paint(cap, k.brass_gradient(h, w, 1.0))
    c.shapes(lambda s: s.rect((4, 4, w - 5, h - 6), None, outline="60FFF0C0", width=1, radius=5))
    if letters:
        c.text((w / 2, h * 0.36), label, kit.SERIF_BOLD, 17, "FF2A1A0A", plate=(5, w - 6))
        c.text((w / 2, h * 0.76), letters, kit.SANS_BOLD, 10, "FF3A2410", spacing=1.5, plate=(5, w - 6))
    else:
        c.text((w / 2, h * 0.48), label, kit.SERIF_BOLD, 19, "FF2A1A0A", plate=(5, w - 6))
    return c.pixels()


def arrow_cap(direction, w, h):
    c = kit.Canvas(w, h)
    cap = c.mask(lambda s: s.rect((1, 1, w - 2, h - 3), "FFFFFFFF", radius=7))
    c.shadow(cap, 2, 0.8, 1, 2)
    c.paint(cap, k.brass_gradient(h, w, 0.85))
    cx, cy = w / 2, h / 2 - 1
    points = [(cx - 12, cy), (cx + 8, cy - 11), (cx + 8, cy + 11)]
    if direction == "RIGHT":
        points = [(2 * cx - x, y) for x, y in points]
    c.shapes(lambda s: s.polygon(points, "FF2A1A0A"))
    return c.pixels()


def enter_cap(w, h):
    """The tall Enter key, left blank: the game letters it along its length."""
    c = kit.Canvas(w, h)
    cap = c.mask(lambda s: s.rect((1, 1, w - 2, h - 3), "FFFFFFFF", radius=8))
    c.shadow(cap, 2, 0.8, 1, 2)
    c.paint(cap, np.transpose(k.brass_gradient(w, h, 1.05), (1, 0, 2)))
    c.shapes(lambda s: s.rect((5, 5, w - 6, h - 8), None, outline="60FFF0C0", width=1, radius=6))
    return c.pixels()


def door_opened(w, h):
    """The door swung out on its hinge at the safe's right edge, seen edge-on: its inner face
    with the bolt bar and three bolts pointing back at the frame."""
    c = kit.Canvas(w, h)
    face = c.mask(lambda s: s.polygon([(6, 14), (w - 6, 2), (w - 6, h - 2), (6, h - 14)], "FFFFFFFF"))
    c.shadow(face, 8, 0.8, 6, 6)
    c.paint(face, c.linear([(0, "FF2A3830"), (1, "FF121A16")], 0))
    c.shapes(lambda s: (s.polygon([(0, 18), (8, 14), (8, h - 14), (0, h - 18)], "FF0C1210"),
                        s.line([(30, 30), (30, h - 30)], "FF0A100C", 3)))
    c.paint(lambda s: s.rect((w / 2 - 9, 40, w / 2 + 9, h - 40), "FFFFFFFF", radius=4), np.transpose(k.brass_gradient(w, h, 0.8), (1, 0, 2)))
    for y in (h * 0.2, h * 0.5, h * 0.8):
        c.paint(lambda s, y=y: s.rect((6, y - 9, w / 2, y + 9), "FFFFFFFF", radius=4), c.brass(1.05, y - 9, y + 9))
    return c.pixels()


def placed(name, x, y, w, h, draw, lift=0.5):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, lift)(draw))


def letter_key(digit, letters, column, row):
    x, y, _, _ = key_box(column, row)
    return placed("KEY_" + digit, x, y, KEY_W, KEY_H, lambda w, h: key_cap(digit, letters, w, h), lift=0.7)


def arrow_key(direction, column, row):
    x, y, _, _ = key_box(column, row)
    return placed("KEY_" + direction, x, y, KEY_W, KEY_H, lambda w, h: arrow_cap(direction, w, h), lift=0.7)


SCENE = Scene("SafeRoom", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    placed("SAFE_CONTENT_LEDGER", 300, 372, 220, 96, ledger, lift=0.6),
    placed("DOOR_CLOSED", CAVITY[0], CAVITY[1], CAVITY[2] - CAVITY[0], CAVITY[3] - CAVITY[1], door_closed, lift=0.4),
    placed("LINE_GLASS", LINE[0], LINE[1], LINE[2] - LINE[0], LINE[3] - LINE[1], line_glass, lift=0.4),
    *[letter_key(*entry) for entry in LETTER_KEYS],
    *[arrow_key(*entry) for entry in ARROW_KEYS],
    placed("KEY_ENTER", ENTER[0], ENTER[1], ENTER[2] - ENTER[0], ENTER[3] - ENTER[1], enter_cap, lift=0.7),
    placed("DOOR_OPENED", 576, 150, 190, 490, door_opened, lift=0.4),
])
