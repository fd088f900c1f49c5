"""Pictures every room shares, in GameData/Images: "star" (the small brass star that rings a
hinted item), "bad_use_item" (the red ink cross a useless click leaves), and the particle
pictures: Particles/magic_star (the twinkle of the magic stars) and, for the effect of a won
investigation, Particles/gold_leaf and Particles/paper_scrap. Not placed.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit


def star(w, h):
    """A five-pointed brass star with a bright edge, so it reads on dark and light ground."""
    c = kit.Canvas(w, h)
    cx, cy, r = w / 2, h / 2 + 1, min(w, h) * 0.46
    points = [(cx + r * (1 if i % 2 == 0 else 0.45) * np.sin(i * np.pi / 5), cy - r * (1 if i % 2 == 0 else 0.45) * np.cos(i * np.pi / 5))
              for i in range(10)]
    shape = c.mask(lambda s: s.polygon(points, "FFFFFFFF"))
    c.shadow(shape, 1.2, 0.7, 1, 1)
    c.paint(shape, c.radial(cx - r * 0.3, cy - r * 0.4, r * 1.4, r * 1.4, [(0, "FFFFF6D0"), (0.5, "FFF2D894"), (1, "FF8A6A2A")]))
    c.shapes(lambda s: s.line(points + points[:1], "FFFFF0C0", 0.8))
    return c.pixels()


def ink_cross(w, h):
    """Two strokes of red ink, the ends thinning and a few spatters."""
    c = kit.Canvas(w, h)
    for (x0, y0), (x1, y1) in (((w * 0.2, h * 0.18), (w * 0.82, h * 0.84)), ((w * 0.8, h * 0.16), (w * 0.18, h * 0.86))):
        steps = np.linspace(0, 1, 12)
        c.shapes(lambda s, x0=x0, y0=y0, x1=x1, y1=y1: [s.line([(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a), (x0 + (x1 - x0) * b, y0 + (y1 - y0) * b)],
                                                               "FF" + kit.RED_INK, 1.5 + 4.5 * np.sin(np.pi * (a + b) / 2))
                                                        for a, b in zip(steps[:-1], steps[1:])])
    rng = np.random.default_rng(4101)
    spots = [(rng.uniform(0.15, 0.85) * w, rng.uniform(0.15, 0.85) * h, rng.uniform(0.6, 1.6)) for _ in range(6)]
    c.shapes(lambda s: [s.ellipse((x - r, y - r, x + r, y + r), "FF" + kit.RED_INK) for x, y, r in spots])
    return c.pixels()


def twinkle(w, h):
    """A soft four-pointed glint, white at the heart: tinted by the particle colours."""
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    xs, ys = xs - (w - 1) / 2, ys - (h - 1) / 2
    arms = np.exp(-np.abs(xs) / 0.9) * np.exp(-np.abs(ys) / (h * 0.22)) + np.exp(-np.abs(ys) / 0.9) * np.exp(-np.abs(xs) / (w * 0.22))
    core = np.exp(-(xs ** 2 + ys ** 2) / (w * 0.6))
    halo = np.exp(-(xs ** 2 + ys ** 2) / (w * 4.0)) * 0.35
    out = np.ones((h, w, 4))
    out[:, :, 3] = np.clip(arms + core + halo, 0, 1)
    return out


def gold_leaf(w, h):
    """A scrap of gold leaf, crumpled: bright and dark facets."""
    c = kit.Canvas(w, h)
    shape = [(w * 0.1, h * 0.3), (w * 0.5, h * 0.05), (w * 0.92, h * 0.28), (w * 0.8, h * 0.8), (w * 0.35, h * 0.95), (w * 0.06, h * 0.7)]
    c.paint(lambda s: s.polygon(shape, "FFFFFFFF"), c.linear([(0, "FFFFF2C0"), (0.5, "FFD8B050"), (1, "FF8A6420")], 35))
    c.shapes(lambda s: (s.line([(w * 0.5, h * 0.05), (w * 0.45, h * 0.6), (w * 0.8, h * 0.8)], "806A4A10", 1),
                        s.line([(w * 0.06, h * 0.7), (w * 0.45, h * 0.6)], "80FFF8E0", 1)))
    return c.pixels()


def paper_scrap(w, h):
    """A small torn scrap of white paper (tinted by the particle colours)."""
    c = kit.Canvas(w, h)
    shape = [(w * 0.08, h * 0.2), (w * 0.6, h * 0.06), (w * 0.94, h * 0.3), (w * 0.86, h * 0.9), (w * 0.2, h * 0.94)]
    c.paint(lambda s: s.polygon(shape, "FFFFFFFF"), c.linear([(0, "FFFFFFFF"), (1, "FFC8C8C8")], 60))
    return c.pixels()


SCENE = Scene("Common", 1024, 768, [
    Picture("star", "star.png", 0, 0, 24, 24, PLAIN, star),
    Picture("bad_use_item", "bad_use_item.png", 0, 0, 40, 40, PLAIN, ink_cross),
    Picture("magic_star", "Particles/magic_star.png", 0, 0, 32, 32, PLAIN, twinkle),
    Picture("gold_leaf", "Particles/gold_leaf.png", 0, 0, 16, 16, PLAIN, gold_leaf),
    Picture("paper_scrap", "Particles/paper_scrap.png", 0, 0, 16, 16, PLAIN, paper_scrap),
])
