"""Victim (case 2): the close-up of the slab in the cold store, the sheet turned back from
Wenna Hale. 600 x 450, shown framed over the store. Also what the body's other close-ups
share (victim_exam.py, victim_exam2.py, victim_legs.py, victim_card.py): their size, the
dark they are drawn in and the cloth and skin they are drawn with.

BACKGROUND is the figure in silhouette on the zinc: her head at the left, the dark coat, the
skirt and the stockinged legs to the right, the sheet folded at her feet. The spots are
pieces cut from it (SPOTS): BODY_SPOT (head and coat: the first examination) and HANDS_SPOT
(the hand, the skirt and the legs: the second).
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 600, 450
COAT, SKIN, STOCKING, HAIR = "2A2630", "B8A898", "4A3A34", "3A2418"


def lighting(seed, strength=0.6, ambient=0.2):
    """The store's cold bulb from above; the close-ups under the lamp are darker still."""
    return kit.Lighting(W, H, [Light(300, 160, 320, 260, "DCE8F0", strength)], ambient=ambient, vignette=0.7, seed=seed)


def zinc(seed):
    out = kit.textured(W, H, "6A7076", seed, 0.18, 24)
    out[:, :, :3] *= np.linspace(1.0, 0.75, H)[:, None, None]
    return out


LIGHT = lighting(5220)
SPOTS = {
    "BODY_SPOT": (40, 90, 300, 330),
    "HANDS_SPOT": (300, 110, 580, 360),
}


@kit.cached
def background():
    out = zinc(5221)
    c = kit.Canvas(W, H)
    c.shapes(lambda s: [s.line([(0, y), (W, y + 4)], "30000000", 2) for y in range(40, H, 80)])
    body = c.mask(lambda s: (s.ellipse((60, 150, 150, 250), "FFFFFFFF"),
                             s.polygon([(140, 140), (300, 130), (330, 310), (140, 320)], "FFFFFFFF"),
                             s.polygon([(300, 150), (420, 160), (430, 300), (320, 310)], "FFFFFFFF")))
    c.shadow(body, 10, 0.8, 4, 10)
    c.paint(lambda s: s.ellipse((60, 150, 150, 250), "FFFFFFFF"), kit.textured(W, H, HAIR, 5222, 0.3, 6))
    c.shapes(lambda s: s.ellipse((90, 172, 150, 236), "FF" + SKIN), blur=1)
    c.paint(lambda s: s.polygon([(140, 140), (300, 130), (330, 310), (140, 320)], "FFFFFFFF"), kit.textured(W, H, COAT, 5223, 0.2, 10))
    c.paint(lambda s: s.polygon([(300, 150), (420, 160), (430, 300), (320, 310)], "FFFFFFFF"), kit.textured(W, H, "3A3040", 5224, 0.2, 10))
    c.shapes(lambda s: (s.line([(420, 190), (570, 200)], "FF" + STOCKING, 26), s.line([(420, 270), (570, 262)], "FF" + STOCKING, 26)))
    c.shapes(lambda s: s.ellipse((330, 120, 380, 150), "FF" + SKIN), blur=1)
    c.paint(lambda s: s.polygon([(470, 120), (600, 110), (600, 340), (480, 330)], "FFFFFFFF"), kit.textured(W, H, "D8D4C8", 5225, 0.15, 12))
    c.place(out)
    return LIGHT.apply(out)


SCENE = Scene("Victim", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
])
