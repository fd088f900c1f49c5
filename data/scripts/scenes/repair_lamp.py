"""RepairLamp (case 2): the gas box of Halverd Alley's wall lamp, close to. 600 x 450, a
close-up of HalverdAlley's LAMP_BOX.

BACKGROUND is the cast-iron box open on the brick, its inside: the gas cock turned down to a
thread, the pilot burner with its three jets and the brass striker beside it. DOOR_CLOSE is
the box's door shut over it (a small sooty window where the pilot shows, where LIGHT glows);
DOOR_OPEN the door swung back on its hinges at the left. LIGHT_1 is the pilot's glow over the
burner with the door open (both glows all light and no body: the game blinks them). LIGHTER
is the striker's wheel raised for a strike; LIGHTER1 .. LIGHTER3 its spark, larger at each
strike (the cursor's preview on the burner). STEP_3, STEP_2, STEP_1 are the puffs of flame
at the first, second and third jet as each strike takes; PICK_LIGHTER_1 .. PICK_LIGHTER_3
the three jets burning steady once the lamp is mended, and WINPUZZLE the pilot's mantle
burning white.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 600, 450
LIGHT = kit.Lighting(W, H, [Light(300, 230, 260, 240, kit.LAMP, 0.35)], ambient=0.35, vignette=0.5, seed=5320)

BOX = (170, 70, 430, 400)           # the box's opening
DOOR_OPEN_BOX = (90, 62, 170, 408)  # the door swung back
WINDOW = (262, 130, 338, 190)       # the door's little window
BURNER = (220, 250, 380, 300)       # the pilot burner
JETS = [(250, 250), (300, 250), (350, 250)]  # the jets, first to third
STRIKER = (390, 290, 440, 350)      # the striker's wheel


def brick(w, h, seed):
    out = kit.textured(w, h, "3A2A22", seed, 0.25, 10)
    ys, xs = np.mgrid[0:h, 0:w]
    mortar = (ys % 30 < 3) | (((xs + (ys // 30 % 2) * 32) % 64) < 3)
    out[:, :, :3] *= np.where(mortar, 0.5, 1.0)[:, :, None]
    return out


@kit.cached
def background():
    out = brick(W, H, 5321)
    c = kit.Canvas(W, H)
    x0, y0, x1, y1 = BOX
    frame = c.mask(lambda s: s.rect((x0 - 14, y0 - 14, x1 + 14, y1 + 14), "FFFFFFFF", radius=6))
    c.shadow(frame, 8, 0.7, 4, 6)
    c.paint(frame, c.linear([(0, "FF4A463E"), (1, "FF24221E")], 0))
    c.shapes(lambda s: s.rect((x0, y0, x1, y1), "FF121010"))
    # The gas pipe up to the lamp and its cock.
    c.shapes(lambda s: (s.line([(300, y0), (300, 180)], "FF6A5A3A", 10),
                        s.ellipse((284, 160, 316, 192), "FF8A6A3A"),
                        s.line([(300, 176), (340, 150)], "FFB08A46", 6)))
    bx0, by0, bx1, by1 = BURNER
    c.paint(lambda s: s.rect((bx0, by0, bx1, by1), "FFFFFFFF", radius=6), c.brass(0.8, by0, by1))
    c.shapes(lambda s: [s.ellipse((x - 6, y - 6, x + 6, y + 6), "FF2A2014") for x, y in JETS])
    c.shapes(lambda s: s.line([(300, 192), (300, by0)], "FF6A5A3A", 8))
    c.text((300, y1 - 30), "HARROW GAS CO.", kit.SERIF_BOLD, 12, "FFB08A46", spacing=1.5)
    c.place(out)
    return LIGHT.apply(out)


def glow(cx, cy, rx, ry, strength):
    """Light alone, no body: warm, strongest in the middle."""
    def draw(w, h):
        out = np.zeros((h, w, 4))
        out[:, :, :3] = kit.color(kit.LAMP)[:3]
        out[:, :, 3] = np.clip(k.radial(w, h, cx, cy, rx, ry, 1.6) * strength, 0, 1)
        return out
    return draw


def door_closed(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=4), c.linear([(0, "FF3E3A34"), (1, "FF22201C")], 0))
    wx0, wy0, wx1, wy1 = (v - o for v, o in zip(WINDOW, (BOX[0], BOX[1], BOX[0], BOX[1])))
    c.shapes(lambda s: (s.rect((10, 10, w - 10, h - 10), None, outline="FF6A5A3A", width=3),
                        s.rect((wx0, wy0, wx1, wy1), "FF1A140C", outline="FF8A6A3A", width=3),
                        s.ellipse((w - 30, h / 2 - 8, w - 14, h / 2 + 8), "FFB08A46")))
    c.text((w / 2, h - 50), "GAS", kit.SANS_BOLD, 22, "FFB08A46", spacing=3, plate=(14, w - 14))
    return c.pixels()


def door_open(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.polygon([(w - 4, 8), (4, 30), (4, h - 30), (w - 4, h - 8)], "FFFFFFFF"),
            c.linear([(0, "FF2A2622"), (1, "FF4A463E")], 0))
    c.shapes(lambda s: [s.rect((w - 10, y, w - 2, y + 30), "FF8A6A3A") for y in (40, h - 70)])
    return c.pixels()


def striker(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(w / 2, h - 4), (w / 2 - 14, 18)], "FF8A6A3A", 6),
                        s.ellipse((w / 2 - 26, 4, w / 2 - 2, 28), "FFB08A46", outline="FF5A3C14", width=2)))
    return c.pixels()


def spark(size):
    def draw(w, h):
        c = kit.Canvas(w, h)
        r = size
        c.shapes(lambda s: [s.line([(w / 2, h / 2), (w / 2 + r * np.cos(a), h / 2 + r * np.sin(a))], "FFFFF0B0", 2)
                            for a in np.linspace(0, 2 * np.pi, 8, endpoint=False)], blur=0.6)
        c.shapes(lambda s: s.ellipse((w / 2 - r / 3, h / 2 - r / 3, w / 2 + r / 3, h / 2 + r / 3), "FFFFFFFF"))
        return c.pixels()
    return draw


def flame(steady):
    def draw(w, h):
        c = kit.Canvas(w, h)
        body = c.mask(lambda s: s.polygon([(w / 2, 2), (w - 4, h * 0.7), (w / 2, h - 2), (4, h * 0.7)], "FFFFFFFF"))
        stops = [(0, "FF6C8CFF"), (1, "FF2A3AB0")] if steady else [(0, "FFFFD88A"), (1, "FFE07020")]
        c.paint(body, c.linear(stops, 90), opacity=0.9)
        return c.pixels()
    return draw


def mantle(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.ellipse((4, 4, w - 4, h - 4), "FFFFFFFF"), c.radial(w / 2, h / 2, w / 2, h / 2,
                                                                         [(0, "FFFFFFF4"), (0.6, "FFFFE6A8"), (1, "00FFD88A")]))
    c.text((w / 2, h / 2), "LIT", kit.SERIF_BOLD, 14, "FF5A3C14", spacing=2)
    return c.pixels()


def placed(name, box, draw):
    x0, y0, x1, y1 = box
    return Picture(name, name + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN, draw)


SPARK_AT = (270, 206, 330, 266)
SCENE = Scene("RepairLamp", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    placed("LIGHT_1", (150, 140, 450, 360), glow(150, 110, 150, 120, 0.8)),
    placed("LIGHTER", STRIKER, kit.lit(LIGHT, STRIKER[0], STRIKER[1], 0.5)(striker)),
    *[placed("STEP_%d" % (3 - i), (x - 14, y - 40, x + 14, y), flame(False)) for i, (x, y) in enumerate(JETS)],
    *[placed("PICK_LIGHTER_%d" % (i + 1), (x - 10, y - 34, x + 10, y), flame(True)) for i, (x, y) in enumerate(JETS)],
    placed("WINPUZZLE", (250, 170, 350, 250), mantle),
    *[placed("LIGHTER%d" % n, SPARK_AT, spark(8 + 7 * n)) for n in (1, 2, 3)],
    placed("DOOR_CLOSE", BOX, kit.lit(LIGHT, BOX[0], BOX[1], 0.4)(door_closed)),
    placed("LIGHT", (WINDOW[0] - 30, WINDOW[1] - 30, WINDOW[2] + 30, WINDOW[3] + 30), glow(68, 60, 60, 50, 0.9)),
    placed("DOOR_OPEN", DOOR_OPEN_BOX, kit.lit(LIGHT, DOOR_OPEN_BOX[0], DOOR_OPEN_BOX[1], 0.4)(door_open)),
])
