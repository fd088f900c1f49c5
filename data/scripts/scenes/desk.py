"""The Desk close-up: the front of Maren's desk under the lamp. 600 x 450, shown framed over
the dimmed office at 301, 159.

DRAWER_LOCKED is the middle drawer shut (the locked picture of the drawer item), DRAWER the
same drawer pulled open; LETTER (with LETTER_icon) lies in the open drawer; VERA_LIND, her
signed photograph, lies on the desk top (an investigation card).
"""
import numpy as np

import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes import props
from scenes.kit import Light

W, H = 600, 450
LIGHT = kit.Lighting(W, H, [Light(300, 140, 420, 330, kit.LAMP, 1.0), Light(300, 20, 300, 120, kit.LAMP, 0.3)],
                     ambient=0.3, vignette=0.45, seed=2801)
EDGE = 124                     # the front edge of the desk top
CAVITY = (122, 170, 478, 322)  # the opening of the middle drawer


def desk_top(out):
    c = kit.Canvas(W, EDGE + 12)
    top = c.wood("3A1A0A", "6A3418", 2802, "x", 0.012)
    top[:, :, :3] *= np.linspace(0.75, 1.05, c.h)[:, None, None]
    c.over(top)
    c.paint(lambda s: s.polygon([(60, 0), (560, 0), (572, EDGE - 26), (48, EDGE - 26)], "FFFFFFFF"), kit.textured(W, c.h, "2A3A22", 2803, 0.3, 10))
    c.shapes(lambda s: s.line([(62, 0), (569, 0), (569, EDGE - 29), (51, EDGE - 29), (62, 0)], "A0B08A46", 1.5))
    # An inkwell of glass and brass, and a pencil.
    well = c.mask(lambda s: (s.rect((92, 34, 140, 76), "FFFFFFFF", radius=6), s.ellipse((92, 66, 140, 82), "FFFFFFFF")))
    c.shadow(well, 3, 0.7, 4, 3)
    c.paint(well, c.radial(108, 50, 40, 40, [(0, "E0A8B8C8"), (0.6, "D0404C5A"), (1, "E0202830")]))
    c.paint(lambda s: s.ellipse((102, 26, 130, 40), "FFFFFFFF"), c.brass(1.1, 26, 40))
    c.glow(well, 102, 46, 6, 16, "FFFFFFFF", 0.7)
    c.shapes(lambda s: (s.line([(170, 96), (300, 84)], "FF2A5A2A", 5), s.line([(300, 84), (312, 83)], "FFE0C090", 5),
                        s.line([(312, 83), (318, 82.5)], "FF2A2A2A", 2)))
    c.shapes(lambda s: (s.rect((0, EDGE - 2, W, EDGE + 10), "FF7A4A22"), s.rect((0, EDGE - 2, W, EDGE + 1), "FFB07A46")))
    c.place(out)


def desk_front(out):
    c = kit.Canvas(W, H - EDGE - 10, (0, EDGE + 10))
    c.over(c.wood("24100A", "4A2412", 2804, "y", 0.025), 0, EDGE + 10)
    x0, y0, x1, y1 = CAVITY
    # Side drawers reach out of the picture; the middle one's opening is a dark hollow.
    c.shapes(lambda s: [(s.rect(b, None, outline="FF140804", width=4), s.rect((b[0] + 4, b[1] + 4, b[2] + 3, b[3] + 3), None,
                                                                             outline="50B07A40", width=1.5))
                        for b in ((-20, 166, 96, 326), (504, 166, 620, 326), (-20, 352, 620, 470))])
    c.paint(lambda s: [s.rect((cx - 30, 240, cx + 30, 252), "FFFFFFFF", radius=6) for cx in (40, 560)], c.brass(0.9, 240, 252))
    hollow = c.mask(lambda s: s.rect(CAVITY, "FFFFFFFF"))
    c.paint(hollow, c.linear([(0, "FF050302"), (1, "FF140A06")], 90))
    c.shapes(lambda s: s.rect((x0 - 4, y0 - 4, x1 + 4, y1 + 4), None, outline="FF0A0403", width=4))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    desk_top(out)
    desk_front(out)
    return LIGHT.apply(out)


def drawer_shut(w, h):
    """The drawer front, shut and locked: brass pulls and the escutcheon with its keyhole."""
    c = kit.Canvas(w, h)
    front = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=3))
    c.shadow(front, 3, 0.7, 2, 3)
    c.paint(front, c.wood("2E140A", "562A14", 2805, "y", 0.03))
    c.shapes(lambda s: (s.rect((10, 10, w - 10, h - 10), None, outline="FF140804", width=3),
                        s.rect((13, 13, w - 8, h - 8), None, outline="60C08A50", width=1.5)))
    c.paint(lambda s: [s.rect((cx - 34, h / 2 - 7, cx + 34, h / 2 + 7), "FFFFFFFF", radius=7) for cx in (w * 0.22, w * 0.78)],
            c.brass(1.0, h / 2 - 7, h / 2 + 7))
    plate = c.mask(lambda s: s.ellipse((w / 2 - 22, h / 2 - 30, w / 2 + 22, h / 2 + 30), "FFFFFFFF"))
    c.paint(plate, c.brass(1.15, h / 2 - 30, h / 2 + 30))
    c.shapes(lambda s: (s.ellipse((w / 2 - 6, h / 2 - 16, w / 2 + 6, h / 2 - 4), "FF0A0604"),
                        s.polygon([(w / 2 - 4, h / 2 - 8), (w / 2 + 4, h / 2 - 8), (w / 2 + 6, h / 2 + 16), (w / 2 - 6, h / 2 + 16)], "FF0A0604"),
                        s.ellipse((w / 2 - 18, h / 2 - 26, w / 2 + 18, h / 2 + 26), None, "804A2E0E", 1.5)))
    return c.pixels()


def drawer_open(w, h):
    """The drawer pulled out towards us: its sides and floor inside, the front nearer and larger."""
    c = kit.Canvas(w, h)
    # Inner corners of the drawer at the hollow's back, outer ones at the front's top edge.
    back_l, back_r, back_y = 38, w - 38, 8
    front_l, front_r, front_y = 4, w - 4, h - 132
    floor = c.mask(lambda s: s.polygon([(back_l, back_y), (back_r, back_y), (front_r, front_y), (front_l, front_y)], "FFFFFFFF"))
    c.paint(floor, c.linear([(0, "FF2A1408"), (1, "FF6A3A1A")], 90))
    c.shapes(lambda s: (s.polygon([(back_l - 16, back_y), (back_l, back_y), (front_l, front_y), (front_l - 4, front_y)], "FF3A1C0C"),
                        s.polygon([(back_r, back_y), (back_r + 16, back_y), (front_r + 4, front_y), (front_r, front_y)], "FF1E0E06")))
    # Papers at the bottom of the drawer.
    c.paint(lambda s: (s.polygon([(70, 40), (260, 34), (270, 170), (60, 178)], "FFFFFFFF"),
                       s.polygon([(300, 30), (w - 60, 44), (w - 70, 180), (290, 170)], "FFFFFFFF")), k.paper(w, h, "C8B890", 2806, 0.15))
    c.shapes(lambda s: [s.line([(80, 60 + i * 12), (240, 56 + i * 12)], "604A3A2A", 1) for i in range(8)])
    front = c.mask(lambda s: s.rect((0, front_y, w, h - 2), "FFFFFFFF", radius=3))
    c.shadow(front, 4, 0.7, 3, 4)
    c.paint(front, c.wood("2E140A", "562A14", 2805, "y", 0.03))
    c.shapes(lambda s: (s.rect((10, front_y + 10, w - 10, h - 12), None, outline="FF140804", width=3),
                        s.rect((13, front_y + 13, w - 8, h - 9), None, outline="60C08A50", width=1.5),
                        s.rect((0, front_y, w, front_y + 4), "FF8A5A2E")))
    cy = (front_y + h) / 2
    c.paint(lambda s: [s.rect((cx - 40, cy - 8, cx + 40, cy + 8), "FFFFFFFF", radius=8) for cx in (w * 0.22, w * 0.78)],
            c.brass(1.0, cy - 8, cy + 8))
    c.paint(lambda s: s.ellipse((w / 2 - 24, cy - 34, w / 2 + 24, cy + 34), "FFFFFFFF"), c.brass(1.15, cy - 34, cy + 34))
    c.shapes(lambda s: (s.ellipse((w / 2 - 7, cy - 18, w / 2 + 7, cy - 4), "FF0A0604"),
                        s.polygon([(w / 2 - 4, cy - 8), (w / 2 + 4, cy - 8), (w / 2 + 6, cy + 18), (w / 2 - 6, cy + 18)], "FF0A0604")))
    return c.pixels()


def vera_photo(w, h):
    return props.turned(props.photo("Vera", 110, 138), -8, w, h)


def placed(name, x, y, w, h, draw, lift=0.6):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, lift)(draw))


SCENE = Scene("Desk", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    placed("DRAWER_LOCKED", 116, 164, 368, 164, drawer_shut),
    placed("DRAWER", 84, 164, 432, 286, drawer_open),
    placed("LETTER", 196, 196, 200, 118, lambda w, h: props.turned(props.letter(200, 130), 4, w, h), lift=0.8),
    Picture("LETTER_icon", "LETTER_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(props.letter(80, 56), w, h)),
    placed("VERA_LIND", 410, 6, 124, 118, vera_photo, lift=0.7),
])
