"""WetPaintH2721 (case 2): the green house's front steps, number 27 21 under the fresh paint;
its wet object WET_GLOVE (a glove dipped in green). See wet_paint.py."""
from scenes import kit
from scenes.wet_paint import scene


def glove(w, h):
    c = kit.Canvas(w, h)
    hand = c.mask(lambda s: (s.rect((8, 14, w - 10, h - 4), "FFFFFFFF", radius=6),
                             [s.rect((x, 2, x + 7, 20), "FFFFFFFF", radius=3) for x in (10, 19, 28, 37)]))
    c.shadow(hand, 2, 0.6, 2, 2)
    c.paint(hand, kit.textured(w, h, "C8B898", 5301, 0.2, 5))
    c.shapes(lambda s: s.ellipse((6, h / 2, w - 6, h - 2), "FF2E6A48"))
    return c.pixels()


SCENE = scene("WetPaintH2721", "2721", "2E4A3A", 5300, "WET_GLOVE", (470, 150, 526, 196), glove)
