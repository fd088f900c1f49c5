"""Things that appear in more than one scene (an item in a room and again in the evidence
box, the cards room or a dialog), drawn unlit at any size: draw(w, h) -> pixels."""
import numpy as np

import art_kit as k
from scenes import kit


def coin(w, h):
    """An old silver coin lying flat, its rim catching the light."""
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((1, 1, w - 1, h - 2), "FFFFFFFF"))
    c.shadow(disc, 1.2, 0.8, 1, 1)
    c.paint(disc, kit.radial_fill(w, h, w * 0.4, h * 0.35, w * 0.6, h * 0.6, [(0, "FFF0F0EC"), (0.7, "FFA8A8A4"), (1, "FF5A5A58")]))
    # The raised rim and a five-pointed star struck in the middle.
    c.shapes(lambda s: s.ellipse((w * 0.12, h * 0.12, w * 0.88, h * 0.84), None, "A0686866", max(0.6, w / 30)))
    cx, cy = w * 0.5, h * 0.48
    star = [(cx + (0.26 if i % 2 == 0 else 0.11) * w * np.sin(i * np.pi / 5),
             cy - (0.26 if i % 2 == 0 else 0.11) * h * np.cos(i * np.pi / 5)) for i in range(10)]
    c.shapes(lambda s: s.polygon([(x + w * 0.02, y + h * 0.03) for x, y in star], "90505050"))
    c.shapes(lambda s: s.polygon(star, "FFE4E4E0"))
    return c.pixels()


def brass_key(w, h):
    """An old brass key lying on its side: the bow to the left, the bit to the right."""
    c = kit.Canvas(w, h)
    key = c.mask(lambda s: (s.ellipse((1, h * 0.12, h * 0.86, h * 0.88), "FFFFFFFF"),
                            s.rect((h * 0.7, h * 0.4, w - 4, h * 0.6), "FFFFFFFF"),
                            s.rect((w - h * 0.5, h * 0.5, w - 4, h * 0.92), "FFFFFFFF"),
                            s.rect((w - h * 0.9, h * 0.5, w - h * 0.66, h * 0.8), "FFFFFFFF")))
    c.shadow(key, max(1.0, h / 14), 0.8, 1, 2)
    c.paint(key, k.brass_gradient(h, w, 1.1))
    c.shapes(lambda s: s.ellipse((h * 0.24, h * 0.32, h * 0.62, h * 0.68), "FF000000"))
    hole = c.mask(lambda s: s.ellipse((h * 0.24, h * 0.32, h * 0.62, h * 0.68), "FFFFFFFF"))
    c.px[:, :, 3] *= 1 - hole[:, :, 3]
    c.glow(key, w * 0.5, h * 0.4, w * 0.4, h * 0.2, "FFFFF0C0", 0.35)
    return c.pixels()
