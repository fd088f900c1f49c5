"""HalverdAlleyExam (case 2): the stain on Halverd Alley's cobbles, close to. 600 x 450, a
close-up of HalverdAlley's BLOOD_SPOT.

BACKGROUND is the wet cobbles under the dead lamp, the dried blood between the stones and a
chalk ring round it, a splinter of lamp glass at its edge. PRESET09 is the rain falling into
the puddle beside it (strip, 6 frames, looped): the close-up starts it half a second in.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, STRIP, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 600, 450
LIGHT = kit.Lighting(W, H, [Light(300, 120, 360, 300, kit.LAMP, 0.3)], ambient=0.3, vignette=0.55, seed=5340)
PUDDLE = (380, 250, 560, 370)
FRAMES = 6


@kit.cached
def background():
    out = kit.textured(W, H, "34343A", 5341, 0.3, 14)
    ys, xs = np.mgrid[0:H, 0:W]
    joints = (ys % 56 < 5) | (((xs + (ys // 56 % 2) * 44) % 88) < 5)
    out[:, :, :3] *= np.where(joints, 0.4, 1.0)[:, :, None]
    c = kit.Canvas(W, H)
    c.paint(lambda s: (s.ellipse((120, 150, 330, 300), "FFFFFFFF"), s.ellipse((260, 220, 360, 320), "FFFFFFFF")),
            kit.textured(W, H, "3A0C0A", 5342, 0.35, 6), opacity=0.85)
    c.shapes(lambda s: s.ellipse((90, 120, 390, 340), None, outline="C0E8E4DC", width=3), blur=0.8)
    c.paint(lambda s: s.polygon([(360, 160), (384, 150), (392, 170), (368, 182)], "FFFFFFFF"),
            c.linear([(0, "D0F0E6C0"), (1, "A08A9A8C")], 30))
    x0, y0, x1, y1 = PUDDLE
    c.paint(lambda s: s.ellipse((x0, y0, x1, y1), "FFFFFFFF"), c.linear([(0, "FF1A2030"), (1, "FF2A3450")], 90))
    c.place(out)
    return LIGHT.apply(out)


def ripples(w, h, index, count):
    """Rings spreading on the puddle: frame index of count."""
    c = kit.Canvas(w, h)
    for n, (cx, cy) in enumerate(((0.3, 0.4), (0.65, 0.6), (0.5, 0.3))):
        r = ((index + 2 * n) % count + 1) / count
        c.shapes(lambda s, cx=cx, cy=cy, r=r: s.ellipse((w * cx - 40 * r, h * cy - 16 * r, w * cx + 40 * r, h * cy + 16 * r),
                                                        None, outline="%02XA8B8D0" % int(200 * (1 - r) + 30), width=2))
    return c.pixels()


SCENE = Scene("HalverdAlleyExam", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    Picture("PRESET09", "PRESET09.png", PUDDLE[0], PUDDLE[1], PUDDLE[2] - PUDDLE[0], PUDDLE[3] - PUDDLE[1], STRIP,
            ripples, frames=FRAMES),
])
