"""The Vanity close-up: the top of Vera's dressing table under the mirror's bulbs. 600 x 450.

PAWN_TICKET (an investigation card) lies in front of the powder box; the open jewel case
beside them is empty: the brooch is gone.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import props
from scenes.kit import Light

W, H = 600, 450
TOP = 210  # where the table top meets the mirror
LIGHT = kit.Lighting(W, H, [Light(300, 60, 460, 380, kit.LAMP, 1.0), Light(300, 300, 360, 200, kit.LAMP, 0.35)],
                     ambient=0.3, vignette=0.45, seed=3401)


def mirror(out):
    c = kit.Canvas(W, TOP + 10)
    c.paint(lambda s: s.rect((20, -20, W - 20, TOP), "FFFFFFFF", radius=12), c.linear([(0, "FFF0E4CC"), (1, "FFB8A888")], 90))
    glass = c.mask(lambda s: s.rect((50, -20, W - 50, TOP - 14), "FFFFFFFF", radius=6))
    c.paint(glass, c.linear([(0, "FF1E2028"), (1, "FF2E2A2E")], 100))
    # In the glass: the dark room and a bright smear of the bulbs' reflection.
    c.shapes(lambda s: (s.polygon([(120, TOP - 14), (170, 0), (250, 0), (210, TOP - 14)], "14FFFFFF"),
                        s.polygon([(430, TOP - 14), (470, 20), (500, 20), (470, TOP - 14)], "10FFFFFF")))
    bulbs = [(x, 8) for x in (40, 560)] + [(35, y) for y in (80, 150)] + [(565, y) for y in (80, 150)]
    c.shapes(lambda s: [s.ellipse((x - 16, y - 16, x + 16, y + 16), "FFFFF4D8") for x, y in bulbs], blur=6)
    c.shapes(lambda s: [s.ellipse((x - 11, y - 11, x + 11, y + 11), "FFFFFCF0") for x, y in bulbs])
    c.place(out)


def table(out):
    c = kit.Canvas(W, H - TOP + 40, (0, TOP - 40))
    c.paint(lambda s: s.rect((0, TOP, W, H), "FFFFFFFF"), c.wood("F0E6D2", "D2C4A8", 3402, "x", 0.01))
    c.shapes(lambda s: s.rect((0, TOP - 4, W, TOP + 2), "FFB8A888"))
    # A lace runner, the powder box, a jar of cold cream and the jewel case standing open.
    c.paint(lambda s: s.polygon([(60, TOP + 40), (560, TOP + 30), (580, H - 60), (40, H - 50)], "FFFFFFFF"),
            kit.textured(c.w, c.h, "F8F2E8", 3403, 0.25, 3), opacity=0.8)
    c.shapes(lambda s: [s.ellipse((x - 5, y - 5, x + 5, y + 5), None, "60A09080", 1) for x in range(70, 560, 22) for y in (TOP + 44, H - 56)])
    case = c.mask(lambda s: s.rect((360, TOP + 40, 520, TOP + 120), "FFFFFFFF", radius=6))
    c.shadow(case, 4, 0.7, 5, 5)
    c.paint(case, c.linear([(0, "FF1A2A5A"), (1, "FF0A1230")], 90))
    c.paint(lambda s: s.polygon([(364, TOP + 42), (516, TOP + 42), (530, TOP - 30), (350, TOP - 30)], "FFFFFFFF"),
            c.linear([(0, "FF0A1230"), (1, "FF1A2A5A")], 90))
    c.shapes(lambda s: (s.rect((372, TOP + 50, 508, TOP + 110), "FFE8E0F0", radius=4),
                        s.ellipse((412, TOP + 62, 468, TOP + 98), "FF9A90B0"),
                        s.ellipse((418, TOP + 66, 462, TOP + 94), "FFD8D0E4")))
    c.paint(lambda s: s.rect((434, TOP + 40, 446, TOP + 48), "FFFFFFFF"), c.brass(1.1))
    box = c.mask(lambda s: (s.ellipse((120, TOP + 110, 280, TOP + 160), "FFFFFFFF"), s.rect((120, TOP + 80, 280, TOP + 135), "FFFFFFFF"),
                            s.ellipse((120, TOP + 56, 280, TOP + 106), "FFFFFFFF")))
    c.shadow(box, 5, 0.7, 6, 6)
    c.paint(box, c.cylinder("E8B8C0", 120, 280, 0.3, shine=0.4))
    c.paint(lambda s: s.ellipse((120, TOP + 56, 280, TOP + 106), "FFFFFFFF"), c.radial(180, TOP + 70, 90, 30, [(0, "FFFFE8EC"), (1, "FFD098A8")]))
    c.paint(lambda s: s.ellipse((186, TOP + 68, 214, TOP + 84), "FFFFFFFF"), c.brass(1.1))
    jar = c.mask(lambda s: s.rect((60, TOP - 10, 110, TOP + 56), "FFFFFFFF", radius=6))
    c.shadow(jar, 3, 0.6, 4, 4)
    c.paint(jar, c.cylinder("9AB8C8", 60, 110, 0.3, shine=0.6))
    c.paint(lambda s: s.rect((56, TOP - 22, 114, TOP - 6), "FFFFFFFF", radius=3), c.cylinder("F2D894", 56, 114, 0.3, shine=0.5))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    mirror(out)
    table(out)
    lit = LIGHT.apply(out)
    k.add_light(lit, k.radial(W, H, 300, 0, 420, 90, 1.4) * 0.25, kit.LAMP)
    return np.clip(lit, 0, 1)


SCENE = Scene("Vanity", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    Picture("PAWN_TICKET", "PAWN_TICKET.png", 254, 340, 150, 84, PLAIN,
            kit.lit(LIGHT, 254, 340, 0.75)(lambda w, h: props.turned(props.pawn_ticket(150, 78), -7, w, h))),
])
