"""VictimExam (case 2): the body's first close-up, head and coat, searched with Maren's lamp.
600 x 450 (victim.py). BACKGROUND is the dark: her hair spread on the zinc, the coat's left
front, the pale blouse. The pictures, each drawn as the lamp shows it:

BLOOD_HEAD_UV (blood by her head that glows under the lamp), BLOOD_BELLY_OLD (old blood dried
on the coat's hem), WOUND_BELLY_F (the blouse torn over the wound, not looked at yet) and
WOUND_BELLY (the wound looked at: a narrow stab), JACKET_PICK (the coat's right front, shut)
and JACKET_OPEN (turned back on its lining), EVID_COMB (a tortoiseshell comb in her hair) and
EVID_COMB_FLIP (the same comb turned over: the Playhouse's wardrobe stamp on its back).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import victim as v

W, H = v.W, v.H
LIGHT = v.lighting(5230, strength=0.35, ambient=0.12)
BOXES = {
    "BLOOD_HEAD_UV": (60, 110, 190, 190),
    "BLOOD_BELLY_OLD": (230, 310, 330, 370),
    "WOUND_BELLY_F": (250, 240, 320, 300),
    "WOUND_BELLY": (250, 240, 320, 300),
    "JACKET_PICK": (340, 130, 470, 370),
    "JACKET_OPEN": (340, 130, 470, 370),
    "EVID_COMB": (200, 40, 300, 84),
    "EVID_COMB_FLIP": (200, 40, 300, 84),
}


@kit.cached
def background():
    out = v.zinc(5231)
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.ellipse((20, 20, 230, 220), "FFFFFFFF"), kit.textured(W, H, v.HAIR, 5232, 0.3, 5))
    c.shapes(lambda s: s.ellipse((70, 60, 190, 190), "FF" + v.SKIN), blur=2)
    c.paint(lambda s: s.polygon([(200, 180), (480, 120), (560, 450), (160, 450)], "FFFFFFFF"), kit.textured(W, H, "D8D0C0", 5233, 0.12, 10))
    c.paint(lambda s: s.polygon([(140, 200), (240, 180), (250, 450), (110, 450)], "FFFFFFFF"), kit.textured(W, H, v.COAT, 5234, 0.2, 8))
    c.shapes(lambda s: [s.ellipse((286, y, 298, y + 12), "FF8A7A60") for y in (210, 260, 330, 390)])
    c.place(out)
    return LIGHT.apply(out)


def splash(colour, seed):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: (s.ellipse((w * 0.2, h * 0.2, w * 0.8, h * 0.8), "FFFFFFFF"),
                           [s.ellipse((x, y, x + 12, y + 10), "FFFFFFFF") for x, y in ((6, 8), (w - 20, 10), (10, h - 18), (w - 24, h - 16))]),
                kit.textured(w, h, colour, seed, 0.3, 5))
        return c.pixels()
    return draw


def torn_blouse(examined):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.ellipse((4, 4, w - 4, h - 4), "FFFFFFFF"), kit.textured(w, h, "8A5A50", 5235, 0.2, 6))
        if examined:
            c.shapes(lambda s: (s.line([(w * 0.3, h * 0.35), (w * 0.7, h * 0.6)], "FF4A0A0A", 5),
                                s.ellipse((w * 0.2, h * 0.2, w * 0.8, h * 0.8), None, outline="FFA01818", width=2)))
        else:
            c.shapes(lambda s: s.line([(w * 0.2, h * 0.5), (w * 0.5, h * 0.4), (w * 0.8, h * 0.55)], "FF3A1A14", 3))
        return c.pixels()
    return draw


def coat_front(opened):
    def draw(w, h):
        c = kit.Canvas(w, h)
        if opened:
            c.paint(lambda s: s.polygon([(w * 0.55, 0), (w, 0), (w, h), (w * 0.7, h)], "FFFFFFFF"), kit.textured(w, h, "6A2A34", 5236, 0.2, 6))
            c.shapes(lambda s: s.line([(w * 0.55, 2), (w * 0.7, h - 2)], "FF" + v.COAT, 6))
        else:
            c.paint(lambda s: s.polygon([(0, 10), (w, 0), (w, h), (10, h)], "FFFFFFFF"), kit.textured(w, h, v.COAT, 5237, 0.2, 8))
            c.shapes(lambda s: (s.line([(4, 10), (14, h)], "FF4A4454", 3), s.ellipse((20, h * 0.4, 34, h * 0.4 + 14), "FF8A7A60")))
        return c.pixels()
    return draw


def comb(turned):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((4, 4, w - 4, h * 0.45), "FFFFFFFF", radius=6), kit.textured(w, h, "8A5220", 5238, 0.35, 4))
        c.shapes(lambda s: [s.line([(x, h * 0.45), (x, h - 4)], "FF6A3A14", 3) for x in range(8, w - 6, 6)])
        if turned:
            c.text((w / 2, h * 0.25), "PLAYHOUSE W.", kit.SANS_BOLD, 8, "FFF2D894")
        return c.pixels()
    return draw


DRAWINGS = {
    "BLOOD_HEAD_UV": splash("7A2A9A", 5239),
    "BLOOD_BELLY_OLD": splash("5A2A1A", 5240),
    "WOUND_BELLY_F": torn_blouse(False),
    "WOUND_BELLY": torn_blouse(True),
    "JACKET_PICK": coat_front(False),
    "JACKET_OPEN": coat_front(True),
    "EVID_COMB": comb(False),
    "EVID_COMB_FLIP": comb(True),
}

SCENE = Scene("VictimExam", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *[kit.placed(LIGHT, name, box, DRAWINGS[name], lift=0.7) for name, box in BOXES.items()],
])
