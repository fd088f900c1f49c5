"""The LieDetector room (case 2): the precinct's interview room at night, behind the
detectives' bureau's INTERVIEW door. 845 x 768, drawn right of the game panel.

BACKGROUND is the room: bare plaster under a hanging lamp, a barred window on the night,
the empty chair across the table and, on the table at the right, the polygraph with its
roll of paper (PAPER, where the game draws the needle traces: [LieDetector] of room.ini
places the chart on it). SUBJECT_REDDLE, the stage doorman Amos Reddle, and SUBJECT_CRANE,
the bookkeeper Ossian Crane, sit in the chair in turn; REDDLE_COLLAR (his hand tugging at
his collar) and CRANE_GLANCE (his eyes gone to the door) are their fidgets. ASKS_DIALOG is
the card of questions with ASK_SELECTOR, the brass frame round the line under the mouse;
RESPONSE_BOX holds the subject's answer, RESPONSE_ARROW points from it to the chair; BTN_LIE
and BTN_TRUTH are the two judgement plaques.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(300, 40, 380, 420, kit.LAMP, 0.9),     # the hanging lamp over the table
    Light(640, 120, 160, 200, kit.WINDOW_LIGHT, 0.35),  # the night at the window
], ambient=0.26, vignette=0.55, seed=5101)

TABLE_Y = 470
CHAIR = (190, 200, 410, 520)
SUBJECT = (170, 150, 430, 470)      # where a subject sits
MACHINE = (452, 300, 830, 560)      # the polygraph's cabinet
PAPER = (480, 330, 800, 530)        # the chart paper: 320 x 200, four strips of 50
WINDOW = (560, 60, 720, 230)
MENU = (14, 530, 540, 722)   # its lines clear of the game panel's buttons (y 712 on)
LINE_X, LINE_Y0, LINE_DY, LINE_W, LINE_H = 36, 574, 44, 480, 36
RESPONSE = (40, 24, 560, 104)
ARROW = (270, 104, 310, 144)
LIE = (566, 640, 690, 700)
TRUTH = (706, 640, 830, 700)

STEEL = "2A3430"


# ------------------------------------------------------------------------- the room


def walls(out):
    """Plaster gone grey-green with age above a dark skirting, the floor boards below."""
    k.over(out, kit.textured(W, TABLE_Y + 120, "2E3630", 5102, 0.25, 30), 0, 0)
    k.over(out, k.wood(W, H - TABLE_Y - 120, kit.WOOD_DARK, kit.WOOD_LIGHT, 5103, "x", 0.05), 0, TABLE_Y + 120)
    c = kit.Canvas(W, 30, (0, TABLE_Y + 104))
    c.shapes(lambda s: (s.rect((0, TABLE_Y + 106, W, TABLE_Y + 122), "FF1A120A"), s.rect((0, TABLE_Y + 106, W, TABLE_Y + 108), "FF4A3420")))
    c.place(out)


def window(out):
    """A barred window on the night: a glimpse of the Row's lamps through wet glass."""
    x0, y0, x1, y1 = WINDOW
    c = kit.Canvas.around(x0, y0, x1, y1, 12)
    c.paint(lambda s: s.rect((x0 - 8, y0 - 8, x1 + 8, y1 + 8), "FFFFFFFF"), c.wood("1E0E06", "3A2210", 5104, "y", 0.05))
    glass = c.paint(lambda s: s.rect(WINDOW, "FFFFFFFF"), c.linear([(0, "FF10182C"), (1, "FF1E2A48")], 90))
    for cx, cy in ((600, 180), (690, 200), (640, 150)):
        c.glow(glass, cx, cy, 22, 22, kit.LAMP, 0.8)
    c.shapes(lambda s: [s.rect((x, y0, x + 5, y1), "FF0C0C0C") for x in range(x0 + 22, x1, 28)])
    c.shapes(lambda s: s.rect((x0, (y0 + y1) // 2 - 2, x1, (y0 + y1) // 2 + 2), "FF0C0C0C"))
    c.place(out)


def lamp(out):
    """The hanging lamp: a flex from the ceiling and an enamelled green shade."""
    c = kit.Canvas.around(220, 0, 380, 90, 10)
    c.shapes(lambda s: s.line([(300, 0), (300, 40)], "FF101010", 2))
    shade = c.mask(lambda s: s.polygon([(262, 70), (338, 70), (316, 40), (284, 40)], "FFFFFFFF"))
    c.paint(shade, c.linear([(0, "FF2E5A3A"), (1, "FF183422")], 0))
    c.shapes(lambda s: s.ellipse((284, 62, 316, 80), "FFFFF0C0"))
    c.place(out)


def chair(out):
    """The empty chair across the table, its back rails."""
    x0, y0, x1, y1 = CHAIR
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    back = c.mask(lambda s: (s.rect((x0 + 20, y0, x0 + 36, y1), "FFFFFFFF"), s.rect((x1 - 36, y0, x1 - 20, y1), "FFFFFFFF"),
                             s.rect((x0 + 20, y0, x1 - 20, y0 + 26), "FFFFFFFF", radius=6)))
    c.shadow(back, 6, 0.6, 4, 4)
    c.paint(back, c.wood("2A1408", "4E2A12", 5105, "x", 0.05))
    c.place(out)


def table(out):
    """The scarred table across the room, its edge catching the lamp."""
    c = kit.Canvas.around(0, TABLE_Y, W, TABLE_Y + 110, 8)
    top = c.mask(lambda s: s.polygon([(0, TABLE_Y), (W, TABLE_Y), (W, TABLE_Y + 100), (0, TABLE_Y + 100)], "FFFFFFFF"))
    c.paint(top, c.wood("3A1E0C", "6A4222", 5106, "x", 0.06))
    c.shapes(lambda s: (s.rect((0, TABLE_Y, W, TABLE_Y + 4), "FF8A6238"), s.rect((0, TABLE_Y + 94, W, TABLE_Y + 100), "FF1A0C04")))
    c.place(out)


def machine(out):
    """The polygraph: a steel cabinet with brass fittings, the paper roll feeding across its
    face, four pens standing at the pen column and the drum's dials above."""
    x0, y0, x1, y1 = MACHINE
    c = kit.Canvas.around(x0, y0 - 40, x1, y1, 14)
    body = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=8))
    c.shadow(body, 10, 0.8, 6, 8)
    c.paint(body, c.linear([(0, "FF3A4640"), (0.5, "FF2A3430"), (1, "FF161C1A")], 90))
    c.shapes(lambda s: s.rect((x0 + 6, y0 + 6, x1 - 6, y1 - 6), None, outline="A0B08A46", width=2, radius=6))
    for i, cx in enumerate((520, 600, 680, 760)):
        c.paint(lambda s, cx=cx: s.ellipse((cx - 16, y0 - 34, cx + 16, y0 - 2), "FFFFFFFF"), c.brass(1.0, y0 - 34, y0 - 2))
        c.shapes(lambda s, cx=cx, i=i: (s.ellipse((cx - 11, y0 - 29, cx + 11, y0 - 7), "FFE8D8B4"),
                                        s.line([(cx, y0 - 18), (cx + 7 - 4 * i, y0 - 26)], "FFA01818", 1.5)))
    # The paper's rollers above and below the chart.
    px0, py0, px1, py1 = PAPER
    for y in (py0 - 12, py1 + 2):
        c.paint(lambda s, y=y: s.rect((px0 - 10, y, px1 + 10, y + 10), "FFFFFFFF", radius=5), c.brass(0.9, y, y + 10))
    c.place(out)


def paper(w, h):
    """The chart paper: ruled into four strips, faint time lines, the pens' column in red."""
    px0, py0, _, _ = PAPER
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF"), k.paper(w, h, "E8D8B4", 5107, 0.12))
    strip = h // 4
    c.shapes(lambda s: ([s.line([(x, 0), (x, h)], "30806040", 1) for x in range(0, w, 20)],
                        [s.line([(0, strip * i + strip // 2), (w, strip * i + strip // 2)], "40806040", 1) for i in range(4)],
                        [s.line([(0, strip * i), (w, strip * i)], "A0503A20", 1.5) for i in range(1, 4)],
                        s.line([(int(w * 0.75), 0), (int(w * 0.75), h)], "60A01818", 1)))
    return c.pixels()


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    window(out)
    lamp(out)
    chair(out)
    table(out)
    machine(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- the subjects


def figure(w, h, coat, face, hair, draw_details):
    """A seated figure from the waist up, facing the table: coat, collar, head."""
    ox, oy = SUBJECT[0], SUBJECT[1]
    c = kit.Canvas(w, h, (ox, oy))
    cx = (SUBJECT[0] + SUBJECT[2]) / 2
    body = c.mask(lambda s: s.polygon([(cx - 110, SUBJECT[3]), (cx - 96, oy + 190), (cx - 40, oy + 160), (cx + 40, oy + 160),
                                       (cx + 96, oy + 190), (cx + 110, SUBJECT[3])], "FFFFFFFF"))
    c.shadow(body, 8, 0.6, 4, 6)
    c.paint(body, c.linear([(0, "FF" + coat), (1, "FF101010")], 90))
    c.shapes(lambda s: (s.polygon([(cx - 26, oy + 160), (cx, oy + 210), (cx + 26, oy + 160)], "FFD8D0C0"),
                        s.rect((cx - 16, oy + 140, cx + 16, oy + 166), "FF" + face)))
    head = c.mask(lambda s: s.ellipse((cx - 44, oy + 44, cx + 44, oy + 150), "FFFFFFFF"))
    c.shadow(head, 5, 0.5, 3, 4)
    c.paint(head, c.radial(cx - 10, oy + 86, 70, 80, [(0, "FF" + face), (1, "FF6A4A38")]))
    c.shapes(lambda s: s.polygon([(cx - 46, oy + 90), (cx - 40, oy + 50), (cx, oy + 36), (cx + 40, oy + 50), (cx + 46, oy + 90),
                                  (cx + 30, oy + 62), (cx - 30, oy + 62)], "FF" + hair))
    draw_details(c, cx, oy)
    return c.pixels()


def reddle_details(c, cx, oy):
    """The doorman's peaked cap, wide eyes and a bead of sweat."""
    c.shapes(lambda s: (s.rect((cx - 46, oy + 34, cx + 46, oy + 58), "FF1A2038", radius=6),
                        s.polygon([(cx - 50, oy + 58), (cx + 50, oy + 58), (cx + 40, oy + 70), (cx - 40, oy + 70)], "FF0C0C14"),
                        s.rect((cx - 12, oy + 42, cx + 12, oy + 50), "FFB08A46"),
                        s.ellipse((cx - 26, oy + 86, cx - 10, oy + 98), "FFF0F0E8"), s.ellipse((cx + 10, oy + 86, cx + 26, oy + 98), "FFF0F0E8"),
                        s.ellipse((cx - 21, oy + 89, cx - 15, oy + 95), "FF101010"), s.ellipse((cx + 15, oy + 89, cx + 21, oy + 95), "FF101010"),
                        s.line([(cx - 12, oy + 126), (cx + 12, oy + 124)], "FF4A2A20", 2),
                        s.ellipse((cx + 30, oy + 74, cx + 36, oy + 82), "C0D0E8F0")))


def crane_details(c, cx, oy):
    """The bookkeeper's spectacles, level mouth and a pen in his breast pocket."""
    c.shapes(lambda s: (s.ellipse((cx - 28, oy + 84, cx - 6, oy + 102), None, "FFB08A46", 2),
                        s.ellipse((cx + 6, oy + 84, cx + 28, oy + 102), None, "FFB08A46", 2),
                        s.line([(cx - 6, oy + 92), (cx + 6, oy + 92)], "FFB08A46", 2),
                        s.ellipse((cx - 20, oy + 90, cx - 14, oy + 96), "FF101010"), s.ellipse((cx + 14, oy + 90, cx + 20, oy + 96), "FF101010"),
                        s.line([(cx - 14, oy + 126), (cx + 14, oy + 126)], "FF3A2420", 2),
                        s.rect((cx + 50, oy + 200, cx + 56, oy + 232), "FFB08A46")))


def reddle(w, h):
    return figure(w, h, "2A3050", "C89878", "3A2A1A", reddle_details)


def crane(w, h):
    return figure(w, h, "2A2A2A", "D0B098", "8A8478", crane_details)


def reddle_collar(w, h):
    """His hand come up to tug at the collar."""
    c = kit.Canvas(w, h)
    hand = c.mask(lambda s: (s.ellipse((20, 8, 64, 46), "FFFFFFFF"), s.rect((4, 34, 40, h), "FFFFFFFF", radius=8)))
    c.shadow(hand, 4, 0.6, 2, 3)
    c.paint(lambda s: s.rect((4, 34, 40, h), "FFFFFFFF", radius=8), "FF2A3050")
    c.paint(lambda s: s.ellipse((20, 8, 64, 46), "FFFFFFFF"), c.radial(36, 20, 30, 30, [(0, "FFD8A888"), (1, "FF8A5A40")]))
    c.shapes(lambda s: [s.line([(30 + 8 * i, 12), (36 + 8 * i, 4)], "FF7A4A30", 4) for i in range(4)])
    return c.pixels()


def crane_glance(w, h):
    """His eyes gone to the door at the left, over the spectacles."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.ellipse((2, 6, 24, 24), "FFD0B098"), s.ellipse((34, 6, 56, 24), "FFD0B098"),
                        s.ellipse((2, 6, 24, 24), None, "FFB08A46", 2), s.ellipse((34, 6, 56, 24), None, "FFB08A46", 2),
                        s.ellipse((5, 12, 11, 18), "FF101010"), s.ellipse((37, 12, 43, 18), "FF101010"),
                        s.line([(24, 14), (34, 14)], "FFB08A46", 2)))
    return c.pixels()


# ------------------------------------------------------------------------- the menu and the answer


def card(w, h):
    """The card of questions: paper on a wooden clipboard with a brass clip."""
    c = kit.Canvas(w, h)
    board = c.mask(lambda s: s.rect((2, 10, w - 2, h - 2), "FFFFFFFF", radius=8))
    c.shadow(board, 5, 0.7, 3, 4)
    c.paint(board, c.wood("3A1E0C", "5A3418", 5108, "x", 0.05))
    c.paint(lambda s: s.rect((14, 24, w - 14, h - 12), "FFFFFFFF"), k.paper(w, h, "E8D8B4", 5109, 0.12))
    c.paint(lambda s: s.rect((w / 2 - 50, 2, w / 2 + 50, 26), "FFFFFFFF", radius=5), c.brass(1.0, 2, 26))
    c.text((w / 2, 36), "QUESTIONS", kit.SERIF_BOLD, 12, "FF5A3C14", spacing=2)
    return c.pixels()


def selector(w, h):
    """A thin brass frame round the line under the mouse, with a pale wash."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.rect((1, 1, w - 2, h - 2), "30F2D894", radius=5), s.rect((1, 1, w - 2, h - 2), None, outline="FFB08A46", width=2, radius=5)))
    return c.pixels()


def response_box(w, h):
    """A slip of paper for the answer, its edge torn."""
    c = kit.Canvas(w, h)
    slip = c.mask(lambda s: s.polygon([(4, 6), (w - 6, 2), (w - 2, h - 8), (8, h - 4)], "FFFFFFFF"))
    c.shadow(slip, 4, 0.7, 3, 3)
    c.paint(slip, k.paper(w, h, "E8D8B4", 5110, 0.15))
    return c.pixels()


def response_arrow(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.polygon([(6, 0), (w - 6, 0), (w / 2, h - 2)], "FFE8D8B4"))
    return c.pixels()


def plaque(label, ink):
    def draw(w, h):
        c = kit.Canvas(w, h)
        cap = c.mask(lambda s: s.rect((1, 1, w - 2, h - 3), "FFFFFFFF", radius=8))
        c.shadow(cap, 3, 0.8, 2, 3)
        c.paint(cap, k.brass_gradient(h, w, 1.0))
        c.shapes(lambda s: s.rect((5, 5, w - 6, h - 8), None, outline="80FFF0C0", width=1, radius=6))
        c.text((w / 2, h / 2 - 1), label, kit.SERIF_BOLD, 22, ink, spacing=2, plate=(6, w - 7))
        return c.pixels()
    return draw



SCENE = Scene("LieDetector", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    kit.placed(LIGHT, "PAPER", PAPER, paper, lift=0.8),
    kit.placed(LIGHT, "SUBJECT_REDDLE", SUBJECT, reddle, lift=0.4),
    kit.placed(LIGHT, "SUBJECT_CRANE", SUBJECT, crane, lift=0.4),
    kit.placed(LIGHT, "REDDLE_COLLAR", (318, 296, 388, 376), reddle_collar, lift=0.5),
    kit.placed(LIGHT, "CRANE_GLANCE", (242, 230, 300, 260), crane_glance, lift=0.5),
    kit.placed(LIGHT, "ASKS_DIALOG", MENU, card, lift=0.8),
    kit.placed(LIGHT, "ASK_SELECTOR", (LINE_X - 6, LINE_Y0 - 2, LINE_X + LINE_W + 6, LINE_Y0 + LINE_H + 2), selector, lift=1.0),
    kit.placed(LIGHT, "RESPONSE_BOX", RESPONSE, response_box, lift=0.85),
    kit.placed(LIGHT, "RESPONSE_ARROW", ARROW, response_arrow, lift=0.85),
    kit.placed(LIGHT, "BTN_LIE", LIE, plaque("LIE", "FFA01818"), lift=0.8),
    kit.placed(LIGHT, "BTN_TRUTH", TRUTH, plaque("TRUTH", "FF2A1A0A"), lift=0.8),
])
