"""Wing-beat frames of the small creatures that fly about the location rooms (the café's
moths, the garden's bats), for BLOCKS pictures: frame index of count, the wings swept from
raised to lowered and back.
"""
import math

from scenes import kit


def moth(w, h, index, count):
    """A pale moth seen from above, its wings at this frame's beat."""
    lift = math.cos(2 * math.pi * index / count)      # 1 raised wide, -1 folded in
    span = w * (0.32 + 0.16 * lift)
    cx, cy = w / 2, h / 2
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.polygon([(cx, cy - 2), (cx - span, cy - h * 0.34), (cx - span * 0.7, cy + h * 0.2)], "F0E8DCC0"),
                        s.polygon([(cx, cy - 2), (cx + span, cy - h * 0.34), (cx + span * 0.7, cy + h * 0.2)], "F0E8DCC0"),
                        s.ellipse((cx - 1.5, cy - h * 0.3, cx + 1.5, cy + h * 0.3), "FF6A5A46")), blur=0.5)
    return c.pixels()


def bat(w, h, index, count):
    """A black bat against the night, its wings at this frame's beat."""
    lift = math.cos(2 * math.pi * index / count)
    tip = h / 2 - lift * h * 0.38
    cx, cy = w / 2, h / 2
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.polygon([(cx - 3, cy), (2, tip), (w * 0.2, cy + 3), (w * 0.34, cy + 1)], "FF0A0806"),
                        s.polygon([(cx + 3, cy), (w - 2, tip), (w * 0.8, cy + 3), (w * 0.66, cy + 1)], "FF0A0806"),
                        s.ellipse((cx - 4, cy - 5, cx + 4, cy + 6), "FF141010")), blur=0.4)
    return c.pixels()

