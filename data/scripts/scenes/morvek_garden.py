"""MorvekGarden (case 2): Dr Morvek's garden behind his surgery, gone to seed, at night: a
flagged path to his back door, brambles grown across it and bats over the roofs. 845 x 768,
drawn right of the game panel.

BACKGROUND is the garden: the surgery's back wall and door under the night sky, a wall of
dark shrubs each side and the flagged path. GARDEN_GATE, cut from the background, is the
iron gate back out to the Row. BRAMBLE1-4 are the thorny runners across the path (the room
clears each one clicked); INSTRUMENT_CASE is the surgeon's case lost among them. BAT holds
the wing beats of a bat as block-animation frames; two bats (BAT1, BAT2 in the room's files)
circle over the roofs on them.
"""
import numpy as np

import art_kit as k
from scenes import BLOCKS, Picture, PLAIN, Scene
from scenes import kit
from scenes.fliers import bat
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(470, 250, 200, 200, kit.LAMP, 0.6),           # the lamp over the surgery's back door
    Light(420, 90, 420, 180, kit.WINDOW_LIGHT, 0.45),   # the moon behind the roofs
], ambient=0.34, vignette=0.55, seed=6300)

HORIZON = 300
SPOTS = {"GARDEN_GATE": (20, 330, 150, 640)}   # the iron gate back out to the Row
# The brambles across the path: name, box.
BRAMBLES = {
    "BRAMBLE1": (300, 470, 470, 540),
    "BRAMBLE2": (420, 520, 600, 600),
    "BRAMBLE3": (280, 580, 460, 660),
    "BRAMBLE4": (430, 640, 620, 730),
}
CASE = (400, 590, 480, 640)
BAT_W, BAT_H = 32, 18


def sky_and_house(out):
    k.over(out, kit.linear(W, HORIZON, [(0, "FF05070E"), (1, "FF1A2234")]), 0, 0)
    c = kit.Canvas(W, HORIZON + 40)
    c.paint(lambda s: s.polygon([(250, HORIZON + 40), (250, 160), (470, 70), (690, 160), (690, HORIZON + 40)], "FFFFFFFF"),
            kit.textured(W, HORIZON + 40, "2A2420", 6301, 0.25, 14))
    c.shapes(lambda s: (s.rect((430, 190, 510, HORIZON + 40), "FF140C08"), s.rect((440, 200, 500, HORIZON + 40), "FF2A160A")))
    lamp = c.mask(lambda s: s.ellipse((460, 160, 480, 182), "FFFFFFFF"))
    c.paint(lamp, "FFFFE0A8")
    c.glow(lamp, 470, 171, 40, 40, kit.LAMP, 0.7)
    c.place(out)


def garden(out):
    """The ground, the flagged path narrowing to the door, the shrubs each side."""
    k.over(out, kit.textured(W, H - HORIZON, "1A2414", 6302, 0.3, 10), 0, HORIZON)
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.polygon([(430, HORIZON + 40), (510, HORIZON + 40), (700, H), (240, H)], "FFFFFFFF"),
            kit.textured(W, H, "4A4640", 6303, 0.2, 24))
    c.shapes(lambda s: [s.line([(240 + t * 30, H - t * 46), (700 - t * 30, H - t * 46)], "FF1E1C18", 2) for t in range(1, 9)])
    rng = np.random.default_rng(6304)
    for x0, x1 in ((150, 420), (520, 845)):
        c.shapes(lambda s, x0=x0, x1=x1: [s.ellipse((x - 50, y - 40, x + 50, y + 40), "FF0E1A0C")
                                          for x, y in zip(rng.uniform(x0, x1, 14), rng.uniform(HORIZON, HORIZON + 200, 14))])
    c.place(out)


def iron_gate(out):
    x0, y0, x1, y1 = SPOTS["GARDEN_GATE"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.shapes(lambda s: (s.rect((x0, y0, x0 + 10, y1), "FF1A1A1E"), s.rect((x1 - 10, y0, x1, y1), "FF1A1A1E"),
                        [s.line([(x, y0 + 20), (x, y1 - 10)], "FF2A2A30", 5) for x in range(x0 + 22, x1 - 10, 18)],
                        s.line([(x0, y0 + 40), (x1, y0 + 40)], "FF2A2A30", 6), s.line([(x0, y1 - 40), (x1, y1 - 40)], "FF2A2A30", 6)))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    sky_and_house(out)
    garden(out)
    iron_gate(out)
    return LIGHT.apply(out)


def bramble(seed):
    def draw(w, h):
        rng = np.random.default_rng(seed)
        c = kit.Canvas(w, h)
        for _ in range(9):
            points = [(rng.uniform(0, w * 0.2), rng.uniform(h * 0.2, h * 0.8))]
            for step in range(1, 7):
                points.append((w * step / 6, rng.uniform(h * 0.1, h * 0.9)))
            c.shapes(lambda s, p=points: (s.line(p, "FF4A2E1C", 6),
                                          [s.polygon([(x, y), (x + 4, y - 7), (x + 7, y)], "FF5A3A20") for x, y in p[1:-1]]))
        c.shapes(lambda s: [s.ellipse((x - 6, y - 4, x + 6, y + 4), "FF1E3A16")
                            for x, y in zip(rng.uniform(6, w - 6, 30), rng.uniform(6, h - 6, 30))])
        return c.pixels()
    return draw


def instrument_case(w, h):
    """A surgeon's leather case, its brass clasp catching the lamp."""
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: s.rect((2, 8, w - 2, h - 2), "FFFFFFFF", radius=5))
    c.paint(body, kit.textured(w, h, "3A1C10", 6305, 0.2, 4))
    c.shapes(lambda s: (s.rect((w / 2 - 14, 2, w / 2 + 14, 10), None, outline="FF1A0C06", width=3),
                        s.rect((w / 2 - 5, h / 2 - 4, w / 2 + 5, h / 2 + 4), "FFB08A46")))
    return c.pixels()


def placed(name, box, draw, lift=0.6):
    return kit.placed(LIGHT, name, box, draw, lift)


SCENE = Scene("MorvekGarden", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    placed("INSTRUMENT_CASE", CASE, lambda w, h: instrument_case(w, h)),
    *[placed(name, box, bramble(6310 + i)) for i, (name, box) in enumerate(BRAMBLES.items())],
    Picture("BAT", "BAT.png", 300, 100, BAT_W, BAT_H, BLOCKS, bat, frames=4, columns=4),
])
