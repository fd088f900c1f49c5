"""LabShelf (case 2): the bureau's forensic shelf seen close, four stoppered bottles whose
paper tags the night clerk hung on the wrong necks. 845 x 768.

BACKGROUND is the shelf against the panelled wall; B1 .. B4 are the bottles (each its own
picture, placed where it stands), TAG the blank paper tag the room letters and hangs on a
bottle's neck, SAMPLE_TRAY the tray of swabs that goes to the bench once the shelf is right.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [Light(420, 200, 460, 360, kit.LAMP, 0.8)], ambient=0.26, vignette=0.5, seed=5610)

SHELF_Y = 560
BOTTLE_W, BOTTLE_H = 120, 300
# The bottles: name, left edge, liquid colour. Their tags hang at their top-left.
BOTTLES = [("B1", 110, "A04030"), ("B2", 280, "4E7A5A"), ("B3", 450, "6C8CC8"), ("B4", 620, "C8A040")]
TAG_W, TAG_H = 120, 48
TRAY = (300, 600, 560, 680)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.rect((0, 0, W, H), "FFFFFFFF"), c.wood("1E1008", "3A2010", 5611, "y", 0.03))
    plank = c.mask(lambda s: s.rect((60, SHELF_Y, W - 60, SHELF_Y + 30), "FFFFFFFF"))
    c.shadow(plank, 8, 0.8, 0, 10)
    c.paint(plank, c.wood("4A2E16", "7A5230", 5612, "x", 0.04))
    c.text((W / 2, 80), "EVIDENCE SAMPLES", kit.SERIF_BOLD, 22, "FFB08A46", spacing=3)
    c.place(out)
    return LIGHT.apply(out)


def bottle(tone):
    def draw(w, h):
        c = kit.Canvas(w, h)
        glass = c.mask(lambda s: (s.rect((10, 90, w - 10, h - 4), "FFFFFFFF", radius=14),
                                  s.rect((w / 2 - 16, 30, w / 2 + 16, 96), "FFFFFFFF")))
        c.paint(glass, "B0" + tone)
        c.shapes(lambda s: (s.rect((w / 2 - 20, 14, w / 2 + 20, 34), "FF3A2414", radius=4),
                            s.rect((22, 110, 34, h - 30), "40FFFFFF")))
        return c.pixels()
    return draw


def tag(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 4, w - 2, h - 2), "FFFFFFFF", radius=4), k.paper(w, h, kit.PAPER, 5613, 0.15))
    c.shapes(lambda s: s.ellipse((6, h / 2 - 4, 14, h / 2 + 4), None, "FF5A3C14", 2))
    return c.pixels()


def tray(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 20, w, h), "FFFFFFFF", radius=6), c.brass(0.7, 20, h))
    c.shapes(lambda s: [s.rect((x, 4, x + 8, 50), "FFE8E0D0", radius=3) for x in range(20, w - 20, 28)])
    return c.pixels()


SCENE = Scene("LabShelf", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *[kit.placed(LIGHT, name, (x, SHELF_Y - BOTTLE_H, x + BOTTLE_W, SHELF_Y), bottle(tone)) for name, x, tone in BOTTLES],
    Picture("TAG", "TAG.png", 0, 0, TAG_W, TAG_H, PLAIN, tag),
    kit.placed(LIGHT, "SAMPLE_TRAY", TRAY, tray),
])
