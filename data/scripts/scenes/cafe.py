"""Cafe (case 2): the actors' café off Gaslight Row after the last show, chairs up on the
tables, two lamps still burning over the counter and moths circling them. 845 x 768, drawn
right of the game panel.

BACKGROUND is the room: playbills on a papered wall, the counter with its urn at the right,
round tables with chairs upturned on them and the two hanging lamps (LAMPS). CAFE_DOOR, cut
from the background, is the glazed door back out to the Row. MOTH holds the wing beats of a
moth as block-animation frames; each lamp's moth (MOTH1, MOTH2 in the room's files) circles
its lamp on them.
"""
import art_kit as k
from scenes import BLOCKS, Picture, PLAIN, Scene
from scenes import kit
from scenes.fliers import moth
from scenes.kit import Light

W, H = 845, 768
# The two lamps over the counter: the moths circle these points.
LAMPS = ((330, 190), (590, 170))
LIGHT = kit.Lighting(W, H, [
    Light(LAMPS[0][0], LAMPS[0][1] + 60, 220, 260, kit.LAMP, 0.85),
    Light(LAMPS[1][0], LAMPS[1][1] + 60, 220, 260, kit.LAMP, 0.85),
], ambient=0.24, vignette=0.55, seed=6200)

FLOOR = 560
SPOTS = {"CAFE_DOOR": (30, 230, 150, 600)}   # the glazed door back out to the Row
MOTH_SIZE = 20


def walls(out):
    """Papered walls above a dark dado, playbills pasted up between the lamps."""
    paper = kit.textured(W, FLOOR, "4A2E24", 6201, 0.12, 18)
    for x in range(0, W, 40):
        paper[:, x:x + 6, :3] *= 0.85
    k.over(out, paper, 0, 0)
    c = kit.Canvas(W, FLOOR)
    c.paint(lambda s: s.rect((0, 430, W, FLOOR), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 6202, "x", 0.03))
    for i, (x, title) in enumerate(((190, "HAMLET"), (430, "THE RIVALS"), (700, "CANDIDA"))):
        bill = c.mask(lambda s, x=x: s.rect((x, 70, x + 96, 200), "FFFFFFFF"))
        c.shadow(bill, 4, 0.6, 3, 3)
        c.paint(bill, kit.textured(c.w, c.h, "D2BE90", 6203 + i, 0.15, 6))
        c.text((x + 48, 100), title, kit.SERIF_BOLD, 12, "FFA01818")
        c.shapes(lambda s, x=x: [s.line([(x + 14, y), (x + 82, y)], "FF5A4A36", 2) for y in range(124, 190, 14)])
    c.place(out)


def floor(out):
    k.over(out, k.wood(W, H - FLOOR, "1E1008", "3A220E", 6204, "x", 0.04), 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF0E0804", 2) for y in range(FLOOR + 30, H, 36)])
    c.place(out)


def counter(out):
    """The counter at the right, the urn on it, and the lamps hanging over it."""
    c = kit.Canvas.around(250, 0, 840, 620, 10)
    top = c.mask(lambda s: s.rect((420, 420, 840, 600), "FFFFFFFF"))
    c.shadow(top, 8, 0.6, 4, 6)
    c.paint(top, c.wood("3A1C0A", "6A3A18", 6205, "x", 0.04))
    c.paint(lambda s: s.rect((410, 410, 840, 426), "FFFFFFFF"), c.brass(1.0, 410, 426))
    urn = c.mask(lambda s: (s.ellipse((700, 330, 790, 420), "FFFFFFFF"), s.rect((730, 300, 760, 340), "FFFFFFFF")))
    c.paint(urn, c.brass(1.05, 300, 420))
    for x, y in LAMPS:
        c.shapes(lambda s, x=x, y=y: s.line([(x, 0), (x, y - 30)], "FF1A1410", 3))
        shade = c.mask(lambda s, x=x, y=y: s.polygon([(x - 12, y - 30), (x + 12, y - 30), (x + 40, y), (x - 40, y)], "FFFFFFFF"))
        c.paint(shade, c.brass(0.9, y - 30, y))
        bulb = c.mask(lambda s, x=x, y=y: s.ellipse((x - 14, y - 4, x + 14, y + 18), "FFFFFFFF"))
        c.paint(bulb, "FFFFE8B0")
        c.glow(bulb, x, y + 6, 40, 40, kit.LAMP, 0.9)
    c.place(out)


def tables(out):
    """Two round tables with their chairs upturned on them."""
    c = kit.Canvas.around(180, 400, 420, 700, 10)
    for x in (230, 360):
        top = c.mask(lambda s, x=x: (s.ellipse((x - 60, 560, x + 60, 590), "FFFFFFFF"), s.rect((x - 6, 580, x + 6, 690), "FFFFFFFF")))
        c.shadow(top, 6, 0.6, 3, 5)
        c.paint(top, c.wood("2A1408", "4E2812", 6206 + x, "x", 0.03))
        c.shapes(lambda s, x=x: (s.line([(x - 40, 560), (x - 30, 470)], "FF241208", 5), s.line([(x + 40, 560), (x + 30, 470)], "FF241208", 5),
                                 s.rect((x - 36, 470, x + 36, 480), "FF3A200C")))
    c.place(out)


def glazed_door(out, box, seed, word):
    """A shop's glazed door: the night through its glass, the shop's word on it in brass."""
    x0, y0, x1, y1 = box
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    leaf = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"))
    c.shadow(leaf, 6, 0.7, 3, 3)
    c.paint(leaf, c.wood("2E1608", "5A3218", seed, "y", 0.04))
    c.paint(lambda s: s.rect((x0 + 14, y0 + 20, x1 - 14, y0 + 200), "FFFFFFFF"), c.linear([(0, "FF0A0E1C"), (1, "FF1C2840")], 90))
    c.text(((x0 + x1) / 2, y0 + 110), word, kit.SERIF_BOLD, 18 if len(word) < 5 else 16, "FFB08A46", spacing=2)
    c.paint(lambda s: s.ellipse((x1 - 24, y0 + 220, x1 - 12, y0 + 232), "FFFFFFFF"), c.brass(1.0, y0 + 220, y0 + 232))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    floor(out)
    tables(out)
    counter(out)
    glazed_door(out, SPOTS["CAFE_DOOR"], 6207, "CAFÉ")
    return LIGHT.apply(out)


SCENE = Scene("Cafe", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    Picture("MOTH", "MOTH.png", LAMPS[0][0], LAMPS[0][1], MOTH_SIZE, MOTH_SIZE, BLOCKS, moth, frames=4, columns=4),
])
