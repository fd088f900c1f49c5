"""Station (case 2): the concourse of Harrow Road Station after the last train, reached from
the fingerpost on Gaslight Row. 845 x 768, drawn right of the game panel.

BACKGROUND is the concourse: iron columns under the glass roof, the station clock, the
split-flap departure board on the wall at the left, the booking office's window at the right
with a day-excursion coupon left on its counter, and the arch back out to the street. The
spots are pieces cut from the background; SPOTS is the table of them: BOARD_SPOT (the
departure board: its close-up), COUPON_SPOT (the coupon on the counter: its close-up) and
EXIT_ARCH (the arch: back to the Row).
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(230, 260, 300, 260, kit.LAMP, 0.75),          # the lamp over the departure board
    Light(640, 360, 220, 220, kit.LAMP, 0.7),           # the booking office's window
    Light(420, 60, 420, 140, kit.WINDOW_LIGHT, 0.35),   # the night through the glass roof
], ambient=0.22, vignette=0.55, seed=5700)

FLOOR = 560
SPOTS = {
    "BOARD_SPOT": (60, 170, 400, 400),    # the departure board on the wall
    "COUPON_SPOT": (580, 470, 700, 520),  # the coupon on the booking office's counter
    "EXIT_ARCH": (420, 300, 540, 560),    # the arch out to Gaslight Row
}
# The board's rows: time, destination; the last train's row is blank.
DEPARTURES = [("11.05", "WENDMOOR"), ("11.40", "SALTBY"), ("--.--", "")]



# ------------------------------------------------------------------------- the concourse


def roof_and_walls(out):
    """The glass roof's dark panes between iron ribs, the tiled wall, the columns."""
    k.over(out, kit.linear(W, 150, [(0, "FF0A0E1A"), (1, "FF18203A")]), 0, 0)
    c = kit.Canvas(W, FLOOR)
    c.shapes(lambda s: [s.line([(x, 0), (W / 2, 150)], "FF0C0C10", 4) for x in range(-200, W + 240, 110)])
    c.shapes(lambda s: s.rect((0, 146, W, 154), "FF16161A"))
    c.paint(lambda s: s.rect((0, 154, W, FLOOR), "FFFFFFFF"), kit.textured(W, FLOOR, "3A3428", 5701, 0.2, 14))
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF24201A", 1) for y in range(170, FLOOR, 18)])
    for x in (30, 560, 812):
        c.paint(lambda s, x=x: s.rect((x - 8, 150, x + 8, FLOOR), "FFFFFFFF"), c.cylinder("24262C", x - 8, x + 8, 0.35))
    c.place(out)


def departure_board(out):
    """The split-flap board in its wooden case: a row of small flaps for each departure."""
    x0, y0, x1, y1 = SPOTS["BOARD_SPOT"]
    c = kit.Canvas.around(x0, y0, x1, y1, 12)
    case = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=6))
    c.shadow(case, 8, 0.8, 6, 8)
    c.paint(case, c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5702, "x", 0.04))
    c.shapes(lambda s: s.rect((x0 + 14, y0 + 46, x1 - 14, y1 - 14), "FF0C0C0E"))
    c.text(((x0 + x1) / 2, y0 + 24), "DEPARTURES", kit.SERIF_BOLD, 18, "FFF2D894", spacing=3, plate=(x0 + 14, x1 - 14))
    for row, (time, place) in enumerate(DEPARTURES):
        y = y0 + 60 + row * 56
        for col, char in enumerate((time + "  " + place).ljust(15)[:15]):
            fx = x0 + 22 + col * 20
            c.shapes(lambda s, fx=fx, y=y: (s.rect((fx, y, fx + 17, y + 40), "FFD8CCAA", radius=2),
                                            s.line([(fx, y + 20), (fx + 17, y + 20)], "FF2A2420", 1)))
            if char.strip():
                c.text((fx + 8.5, y + 20), char, kit.MONO, 18, "FF1A1410")
    c.place(out)


def booking_office(out):
    """The booking office: a panelled front, its brass-barred window lit from inside and the
    counter below it where the coupon lies."""
    c = kit.Canvas.around(570, 200, 830, FLOOR, 10)
    c.paint(lambda s: s.rect((570, 200, 830, FLOOR), "FFFFFFFF"), c.wood("2A1408", "4E2E16", 5703, "y", 0.04))
    c.text((700, 224), "BOOKING OFFICE", kit.SERIF_BOLD, 14, "FFF2D894", spacing=2)
    window = c.paint(lambda s: s.rect((600, 250, 800, 450), "FFFFFFFF", radius=30), c.linear([(0, "FF6A5030"), (1, "FFB08A50")], 90))
    c.glow(window, 700, 330, 120, 120, kit.LAMP, 0.5)
    c.shapes(lambda s: [s.rect((x, 250, x + 4, 450), "FF5A3C14") for x in range(620, 800, 24)])
    c.paint(lambda s: s.rect((580, 450, 820, 470), "FFFFFFFF"), c.brass(0.8, 450, 470))
    c.paint(lambda s: s.rect((580, 470, 820, 520), "FFFFFFFF"), c.wood("3A1C0C", "5E3618", 5704, "x", 0.03))
    # The coupon on the counter: a slip of green card, its columns of letters too small to read.
    sx0, sy0, sx1, sy1 = 606, 480, 676, 512
    slip = c.mask(lambda s: s.polygon([(sx0, sy0 + 4), (sx1, sy0), (sx1 + 2, sy1 - 4), (sx0 + 2, sy1)], "FFFFFFFF"))
    c.shadow(slip, 2, 0.7, 2, 2)
    c.paint(slip, k.paper(c.w, c.h, "B8C8A0", 5705, 0.15))
    c.shapes(lambda s: [s.line([(sx0 + 8 + 12 * i, sy0 + 8), (sx0 + 8 + 12 * i, sy1 - 6)], "A03A2A1A", 1) for i in range(5)])
    c.place(out)


def exit_arch(out):
    """The arch out to the street: the Row's lamp glow beyond it."""
    x0, y0, x1, y1 = SPOTS["EXIT_ARCH"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.paint(lambda s: s.rect((x0 - 10, y0 - 10, x1 + 10, y1), "FFFFFFFF"), kit.textured(c.w, c.h, "4A4238", 5706, 0.2, 10))
    opening = c.mask(lambda s: (s.ellipse((x0, y0, x1, y0 + 120), "FFFFFFFF"), s.rect((x0, y0 + 60, x1, y1), "FFFFFFFF")))
    c.paint(opening, c.linear([(0, "FF0A0C14"), (1, "FF2A2418")], 90))
    c.glow(opening, (x0 + x1) / 2, y1 - 30, 60, 90, kit.LAMP, 0.35)
    c.text(((x0 + x1) / 2, y0 - 2), "WAY OUT", kit.SERIF_BOLD, 11, "FFD8CCAA", spacing=2)
    c.place(out)


def clock(out):
    """The station clock on its bracket, stopped at a quarter past twelve."""
    cx, cy = 300, 110
    c = kit.Canvas.around(cx - 40, cy - 40, cx + 40, cy + 40, 6)
    c.paint(lambda s: s.ellipse((cx - 34, cy - 34, cx + 34, cy + 34), "FFFFFFFF"), c.brass(0.9, cy - 34, cy + 34))
    c.shapes(lambda s: (s.ellipse((cx - 28, cy - 28, cx + 28, cy + 28), "FFE8D8B4"),
                        s.line([(cx, cy), (cx, cy - 22)], "FF1A1410", 3), s.line([(cx, cy), (cx + 16, cy)], "FF1A1410", 3)))
    c.place(out)


def floor(out):
    """The concourse's worn flags, a bench's shadow and a dropped newspaper."""
    k.over(out, kit.textured(W, H - FLOOR, "2C2A26", 5707, 0.25, 16), 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    c.shapes(lambda s: [s.line([(x, FLOOR), (x - 60, H)], "FF1A1814", 2) for x in range(0, W + 80, 96)])
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF1A1814", 2) for y in (600, 660, 740)])
    rng = np.random.default_rng(5708)
    c.shapes(lambda s: [s.rect((x, y, x + 3, y + 2), "40D8CCAA") for x, y in zip(rng.uniform(0, W, 80), rng.uniform(FLOOR, H, 80))])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    roof_and_walls(out)
    clock(out)
    departure_board(out)
    booking_office(out)
    exit_arch(out)
    floor(out)
    return LIGHT.apply(out)



SCENE = Scene("Station", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
])
