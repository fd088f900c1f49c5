"""WetPaintH2743 (case 2): the oxblood house's front steps, number 27 43 under the fresh paint;
its wet object WET_TROWEL (a scraper caked in red). See wet_paint.py."""
from scenes import kit
from scenes.wet_paint import scene


def trowel(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, h / 2 - 4, w * 0.5, h / 2 + 4), "FFFFFFFF", radius=3), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5401, "x"))
    blade = c.mask(lambda s: s.polygon([(w * 0.5, h / 2 - 12), (w - 2, h / 2 - 8), (w - 2, h / 2 + 8), (w * 0.5, h / 2 + 12)], "FFFFFFFF"))
    c.paint(blade, c.cylinder("8A8A90", int(w * 0.5), w - 2))
    c.shapes(lambda s: s.ellipse((w * 0.6, h / 2 - 8, w - 6, h / 2 + 8), "FF7A2A30"))
    return c.pixels()


SCENE = scene("WetPaintH2743", "2743", "5A2028", 5400, "WET_TROWEL", (60, 150, 130, 190), trowel)
