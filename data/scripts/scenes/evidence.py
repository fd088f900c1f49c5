"""The Evidence box of case 1: an open wooden evidence crate on the desk, lined with felt.
845 x 768. LETTER and CUFFLINK are the pieces of evidence shown in their compartments once
found (hidden until then); each compartment keeps its exhibit tag, so an empty one reads as
a piece still missing. The case's papers lie in the long compartment below.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import props
from scenes.kit import Light

W, H = 845, 768
BOX = (90, 110, 760, 690)
SLOTS = {"LETTER": (140, 200, 420, 420), "CUFFLINK": (460, 200, 710, 420)}
LIGHT = kit.Lighting(W, H, [Light(420, 380, 520, 440, kit.LAMP, 0.95)], ambient=0.28, vignette=0.55, seed=3501)


def crate(out):
    x0, y0, x1, y1 = BOX
    c = kit.Canvas.around(x0, y0, x1, y1, 24)
    outer = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=6))
    c.shadow(outer, 14, 0.85, 12, 16)
    c.paint(outer, c.wood("4A2A12", "7A4A22", 3502, "x", 0.03))
    c.paint(lambda s: s.rect((x0 + 26, y0 + 30, x1 - 26, y1 - 26), "FFFFFFFF"), kit.textured(c.w, c.h, "1E3A2A", 3503, 0.3, 5))
    # The walls inside throw a shadow on the felt.
    c.shapes(lambda s: (s.rect((x0 + 26, y0 + 30, x1 - 26, y0 + 50), "70000000"), s.rect((x0 + 26, y0 + 30, x0 + 40, y1 - 26), "60000000")), blur=4)
    # Dividers between the compartments.
    c.paint(lambda s: (s.rect((x0 + 26, 434, x1 - 26, 446), "FFFFFFFF"), s.rect((434, y0 + 30, 446, 434), "FFFFFFFF")),
            c.wood("6A3A18", "9A5A26", 3504, "x", 0.03))
    c.shapes(lambda s: (s.rect((x0 + 26, 446, x1 - 26, 452), "60000000"), s.rect((446, y0 + 30, 452, 434), "60000000")))
    # Brass corners, and the stencilled label on the front rim.
    c.paint(lambda s: [s.polygon(p, "FFFFFFFF") for p in ([(x0, y0), (x0 + 40, y0), (x0, y0 + 40)], [(x1, y0), (x1 - 40, y0), (x1, y0 + 40)],
                                                        [(x0, y1), (x0 + 40, y1), (x0, y1 - 40)], [(x1, y1), (x1 - 40, y1), (x1, y1 - 40)])],
            c.brass(1.0))
    c.text(((x0 + x1) / 2, y0 + 16), "HARROW DISTRICT  \u2014  EVIDENCE  \u2014  CASE 1", kit.SANS_BOLD, 14, "D0E8DCC0", spacing=2,
           plate=(x0 + 40, x1 - 40))
    c.place(out)


def tags(out):
    """A paper tag tied in each compartment, naming the exhibit."""
    c = kit.Canvas(W, H)
    for index, (name, (x0, y0, x1, y1)) in enumerate(SLOTS.items()):
        tx, ty = x1 - 86, y0 + 12
        tag = c.mask(lambda s, tx=tx, ty=ty: s.polygon([(tx, ty + 8), (tx + 8, ty), (tx + 70, ty), (tx + 70, ty + 34), (tx + 8, ty + 34), (tx, ty + 26)],
                                                     "FFFFFFFF"))
        c.shadow(tag, 2, 0.6, 2, 3)
        c.paint(tag, k.paper(W, H, "D8C8A0", 3505 + index, 0.1))
        c.shapes(lambda s, tx=tx, ty=ty, index=index: (s.ellipse((tx + 5, ty + 13, tx + 11, ty + 19), "FF1E3A2A"),
                                                       s.text((tx + 40, ty + 17), "EXHIBIT " + "AB"[index], kit.SANS_BOLD, 9, "FF2A2018")))
    c.place(out)


def papers(out):
    """The case folder and a photograph of the club in the long compartment."""
    c = kit.Canvas.around(150, 456, 700, 660, 10)
    folder = c.mask(lambda s: s.polygon([(170, 480), (470, 470), (480, 640), (176, 650)], "FFFFFFFF"))
    c.shadow(folder, 4, 0.7, 4, 5)
    c.paint(folder, k.paper(c.w, c.h, "C8A86A", 3507, 0.15))
    c.shapes(lambda s: (s.polygon([(170, 480), (250, 477), (252, 466), (174, 469)], "FFB8985A"),
                        s.text((325, 560), "NIGHTINGALE", kit.SERIF_BOLD, 22, "C0A01818", spacing=3),
                        s.text((325, 590), "Vera Lind — brooch, sapphire", kit.SERIF_ITALIC, 13, "FF3A2A1A")))
    snap = c.mask(lambda s: s.polygon([(520, 490), (676, 500), (668, 620), (512, 612)], "FFFFFFFF"))
    c.shadow(snap, 3, 0.7, 3, 4)
    c.paint(snap, "FFEEE6D2")
    c.paint(lambda s: s.polygon([(528, 498), (668, 507), (661, 610), (521, 602)], "FFFFFFFF"),
            c.linear([(0, "FF4A4238"), (0.6, "FF2A2420"), (1, "FF14100E")], 90))
    c.shapes(lambda s: (s.polygon([(560, 600), (566, 530), (630, 536), (626, 604)], "FF1A1612"),
                        s.text((596, 540), "LAMPLIGHT", kit.SANS_BOLD, 9, "FFE8D8A8", spacing=1),
                        s.rect((584, 570, 606, 604), "FF3A3028")))
    c.place(out)


@kit.cached
def background():
    out = k.wood(W, H, "2A1408", "4E2812", 3506, "x", 0.015)
    crate(out)
    tags(out)
    papers(out)
    return LIGHT.apply(out)


def exhibit(name, draw, lift=0.75):
    x0, y0, x1, y1 = SLOTS[name]
    w, h = x1 - x0 - 40, y1 - y0 - 70
    return Picture(name, name + ".png", x0 + 20, y0 + 50, w, h, PLAIN, kit.lit(LIGHT, x0 + 20, y0 + 50, lift)(draw))


SCENE = Scene("Evidence", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    exhibit("LETTER", lambda w, h: props.turned(props.letter(240, 150), -3, w, h)),
    exhibit("CUFFLINK", lambda w, h: props.turned(props.cufflink(130, 110), 12, w, h)),
])
