"""LedgerDesk (case 2): the gun shop's bookkeeper's desk close up, its drawer locked. 600 x 450,
shown framed over the dimmed shop at 301, 159.

BACKGROUND is the desk: its top (the desk top is the layout's clear area TABLE, TOP below)
with the ledger open on its blotter, and its front. DRAWER is the middle drawer shut, LOCK its
brass escutcheon; OPEN the drawer pulled open (drawn over the lock), CARD the pawn card lying
in it. The tools on the desk top: three pencils P1 .. P3, a hairpin T1, a nail file T2 and the
LETTER_OPENER, each lying in its own box (TOOLS).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import desk
from scenes import kit
from scenes.kit import Light

W, H = 600, 450
LIGHT = kit.Lighting(W, H, [Light(300, 110, 420, 260, kit.LAMP, 1.0), Light(300, 330, 300, 140, kit.LAMP, 0.35)],
                     ambient=0.3, vignette=0.45, seed=6220)
TOP = (0, 0, 600, 214)   # the desk top: where tools are put back
DRAWER = (116, 236, 484, 400)
LOCK = (276, 286, 324, 350)
OPEN = (84, 236, 516, 450)
CARD = (230, 268, 370, 330)
TOOLS = {
    "P1": (40, 150, 170, 166),
    "P2": (60, 176, 180, 192),
    "P3": (430, 40, 560, 56),
    "T1": (440, 150, 500, 170),
    "T2": (420, 176, 560, 194),
    "LETTER_OPENER": (200, 168, 390, 196),
}


def desk_top(out):
    c = kit.Canvas(W, TOP[3] + 12)
    c.over(c.wood("3A1A0A", "6A3418", 6221, "x", 0.012))
    c.paint(lambda s: s.rect((180, 10, 420, 150), "FFFFFFFF", radius=3), kit.textured(W, c.h, "2A3A22", 6222, 0.3, 10))
    # The ledger open on the blotter: two ruled pages, a column of figures.
    pages = c.mask(lambda s: (s.polygon([(196, 22), (298, 28), (298, 140), (192, 134)], "FFFFFFFF"),
                              s.polygon([(302, 28), (404, 22), (408, 134), (302, 140)], "FFFFFFFF")))
    c.shadow(pages, 3, 0.6, 2, 3)
    c.paint(pages, k.paper(c.w, c.h, kit.PAPER, 6223, 0.12))
    c.shapes(lambda s: [s.line([(204, 40 + 9 * i), (292, 42 + 9 * i)], "802A3A6A", 1) for i in range(10)])
    c.shapes(lambda s: [s.line([(310, 42 + 9 * i), (396, 40 + 9 * i)], "802A3A6A", 1) for i in range(10)])
    c.shapes(lambda s: (s.rect((0, TOP[3] - 2, W, TOP[3] + 10), "FF7A4A22"), s.rect((0, TOP[3] - 2, W, TOP[3] + 1), "FFB07A46")))
    c.place(out)


def desk_front(out):
    c = kit.Canvas(W, H - TOP[3] - 10, (0, TOP[3] + 10))
    c.over(c.wood("24100A", "4A2412", 6224, "y", 0.025), 0, TOP[3] + 10)
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    desk_top(out)
    desk_front(out)
    return LIGHT.apply(out)


def escutcheon(w, h):
    """The drawer's brass lock plate with its keyhole."""
    c = kit.Canvas(w, h)
    plate = c.mask(lambda s: s.ellipse((2, 2, w - 2, h - 2), "FFFFFFFF"))
    c.shadow(plate, 2, 0.7, 1, 2)
    c.paint(plate, c.brass(1.2, 2, h - 2))
    c.shapes(lambda s: (s.ellipse((w / 2 - 6, h / 2 - 14, w / 2 + 6, h / 2 - 2), "FF0A0604"),
                        s.polygon([(w / 2 - 4, h / 2 - 6), (w / 2 + 4, h / 2 - 6), (w / 2 + 6, h / 2 + 16), (w / 2 - 6, h / 2 + 16)],
                                  "FF0A0604")))
    return c.pixels()


def pawn_card(w, h):
    """The pawn card: buff card, the broker's heading, a number in red, the pledge in ink."""
    c = kit.Canvas(w, h)
    card = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=2))
    c.shadow(card, 2, 0.7, 1, 2)
    c.paint(card, k.paper(w, h, "D8C8A0", 6225, 0.15))
    ink = "FF2A2018"
    c.shapes(lambda s: (s.rect((5, 5, w - 5, h - 5), None, outline="A06A4A2A", width=1),
                        s.text((w / 2, h * 0.22), "PAWN CARD", kit.SERIF_BOLD, 11, ink, spacing=1, plate=(6, w - 6)),
                        s.text((w / 2, h * 0.5), "No. 5820  O. Crane", kit.SERIF_BOLD, 10, "FFA01818", plate=(6, w - 6)),
                        s.text((w / 2, h * 0.76), "one revolver, unentered", kit.SERIF_ITALIC, 9, "FF2A3A6A", plate=(6, w - 6))))
    return c.pixels()


def pencil(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(2, h / 2), (w - 16, h / 2)], "FF2A5A2A", h * 0.55), s.line([(w - 16, h / 2), (w - 5, h / 2)], "FFE0C090", h * 0.5),
                        s.line([(w - 6, h / 2), (w - 1, h / 2)], "FF2A2A2A", h * 0.2)), blur=0.3)
    return c.pixels()


def hairpin(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(3, h * 0.3), (w - 4, h * 0.3)], "FFB08A46", 2.5), s.line([(3, h * 0.7), (w - 8, h * 0.6)], "FFB08A46", 2.5),
                        s.line([(3, h * 0.3), (3, h * 0.7)], "FFB08A46", 2.5)))
    return c.pixels()


def nail_file(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, h * 0.3, w - 2, h * 0.7), "FFFFFFFF", radius=4), c.linear([(0, "FFD0D0D8"), (1, "FF7A7A84")], 90))
    c.shapes(lambda s: [s.line([(x, h * 0.32), (x + 3, h * 0.68)], "60202028", 1) for x in range(10, w - 30, 5)])
    return c.pixels()


def letter_opener(w, h):
    c = kit.Canvas(w, h)
    blade = c.mask(lambda s: s.polygon([(w * 0.35, h * 0.3), (w - 2, h * 0.5), (w * 0.35, h * 0.7)], "FFFFFFFF"))
    c.shadow(blade, 2, 0.6, 1, 2)
    c.paint(blade, c.brass(1.2))
    c.paint(lambda s: s.rect((2, h * 0.22, w * 0.36, h * 0.78), "FFFFFFFF", radius=4), c.wood("2A140A", "5A3218", 6226, "x", 0.05))
    return c.pixels()


DRAWINGS = {"P1": pencil, "P2": pencil, "P3": pencil, "T1": hairpin, "T2": nail_file, "LETTER_OPENER": letter_opener}


def placed(name, box, draw, lift=0.6):
    return kit.placed(LIGHT, name, box, draw, lift)


SCENE = Scene("LedgerDesk", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    placed("DRAWER", DRAWER, desk.drawer_shut),
    placed("LOCK", LOCK, escutcheon, lift=0.8),
    placed("OPEN", OPEN, desk.drawer_open),
    placed("CARD", CARD, pawn_card, lift=0.8),
    *[placed(name, box, DRAWINGS[name], lift=0.7) for name, box in TOOLS.items()],
])
