"""ColdStore (case 2): the cold store off Gaslight Row where Wenna Hale was found. 845 x 768,
drawn right of the game panel. One caged bulb burns; everything else is cold tile and frost.

BACKGROUND is the store: white tiles glazed with frost, a rail of empty meat hooks, stacked
ice blocks at the left, the zinc slab in the middle with the figure under a sheet, the
insulated door at the right. The spots are pieces cut from the background (SPOTS):
VICTIM_SPOT (the slab: the close-up of the body) and EXIT_DOOR (back to the Row). CLUES is
the table of the four clues that only Maren's lamp shows on the floor: DRAG_MARKS (two heels
dragged through the frost from the door), LAMP_SHARD (a curved piece of street-lamp glass),
SEQUINS (jet spangles off a costume) and TICKET_STUB (a torn Playhouse ticket). Each is drawn
whole, as the lamp shows it; the game keeps it dark until the light passes over it.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
FLOOR = 530
LIGHT = kit.Lighting(W, H, [
    Light(430, 150, 300, 300, "DCE8F0", 0.55),   # the caged bulb over the slab
    Light(760, 360, 120, 240, kit.LAMP, 0.2),    # the Row's lamp through the door's crack
], ambient=0.16, vignette=0.7, seed=5200)

SPOTS = {
    "VICTIM_SPOT": (290, 370, 630, 500),   # the slab and the sheeted figure
    "EXIT_DOOR": (700, 150, 830, 560),     # the insulated door out to the Row
}
CLUES = {
    "DRAG_MARKS": (400, 550, 700, 650),
    "LAMP_SHARD": (150, 630, 220, 690),
    "SEQUINS": (560, 672, 630, 722),
    "TICKET_STUB": (250, 560, 320, 600),
}


# ------------------------------------------------------------------------- the store


def walls(out):
    """Glazed tiles rimed with frost, the hook rail and its hooks."""
    tiles = kit.textured(W, FLOOR, "B8C4C8", 5201, 0.12, 30)
    ys, xs = np.mgrid[0:FLOOR, 0:W]
    tiles[:, :, :3] *= np.where((xs % 48 < 2) | (ys % 32 < 2), 0.7, 1.0)[:, :, None]
    frost = k.smooth_noise(W, FLOOR, 24, 5202)
    tiles[:, :, :3] = tiles[:, :, :3] * 0.85 + 0.15 * frost[:, :, None]
    k.over(out, tiles, 0, 0)
    c = kit.Canvas(W, FLOOR)
    c.paint(lambda s: s.rect((0, 60, W, 72), "FFFFFFFF"), c.cylinder("5A5E64", 60, 72, 0.4, axis="y"))
    for x in range(60, W - 60, 90):
        c.shapes(lambda s, x=x: (s.line([(x, 72), (x, 110)], "FF3A3C40", 3),
                                 s.line([(x, 110), (x + 8, 124), (x + 2, 134)], "FF3A3C40", 3)))
    c.shapes(lambda s: s.rect((0, FLOOR - 14, W, FLOOR), "FF6A7074"))
    c.place(out)


def bulb(out):
    cx, cy = 430, 96
    c = kit.Canvas.around(cx - 30, 0, cx + 30, cy + 30, 6)
    c.shapes(lambda s: (s.line([(cx, 0), (cx, cy - 20)], "FF1A1A1C", 2),
                        s.ellipse((cx - 14, cy - 20, cx + 14, cy + 14), "FFF4F0DC")))
    c.shapes(lambda s: [s.line([(cx + dx, cy - 22), (cx + dx * 1.3, cy + 16)], "FF2A2A2C", 2) for dx in (-14, -5, 5, 14)])
    c.place(out)


def ice(out):
    """Ice blocks stacked by the left wall, bluish and cracked."""
    c = kit.Canvas.around(20, 330, 240, 560, 8)
    for bx, by in ((30, 470), (130, 470), (60, 400), (160, 400), (90, 330)):
        block = c.mask(lambda s, bx=bx, by=by: s.rect((bx, by, bx + 96, by + 68), "FFFFFFFF", radius=4))
        c.paint(block, c.linear([(0, "FFD8E8F0"), (1, "FF8AA6B4")], 90), opacity=0.92)
        c.shapes(lambda s, bx=bx, by=by: s.line([(bx + 20, by + 6), (bx + 44, by + 40), (bx + 70, by + 50)], "80FFFFFF", 1.5))
    c.place(out)


def slab(out):
    """The zinc slab on trestles, the figure under a sheet, one hand showing at its edge."""
    x0, y0, x1, y1 = SPOTS["VICTIM_SPOT"]
    c = kit.Canvas.around(x0, y0, x1, y1 + 60, 10)
    top = c.mask(lambda s: s.polygon([(x0 + 10, y0 + 70), (x1 - 10, y0 + 70), (x1, y1 - 30), (x0, y1 - 30)], "FFFFFFFF"))
    c.shadow(top, 10, 0.8, 0, 14)
    c.paint(top, c.linear([(0, "FF8A9096"), (1, "FF4A5056")], 90))
    c.shapes(lambda s: [s.rect((x, y1 - 30, x + 14, y1 + 50), "FF2A2C30") for x in (x0 + 30, x1 - 44)])
    sheet = c.mask(lambda s: (s.ellipse((x0 + 30, y0 + 20, x0 + 110, y0 + 90), "FFFFFFFF"),
                              s.polygon([(x0 + 90, y0 + 40), (x1 - 40, y0 + 50), (x1 - 30, y0 + 96), (x0 + 70, y0 + 96)], "FFFFFFFF")))
    c.shadow(sheet, 6, 0.6, 0, 4)
    c.paint(sheet, kit.textured(c.w, c.h, "D8D4C8", 5203, 0.18, 12))
    c.shapes(lambda s: [s.line([(x, y0 + 46), (x + 20, y0 + 94)], "40000000", 2) for x in range(x0 + 130, x1 - 60, 46)])
    c.shapes(lambda s: s.ellipse((x0 + 180, y0 + 88, x0 + 214, y0 + 104), "FFB8A898"))
    c.place(out)


def door(out):
    x0, y0, x1, y1 = SPOTS["EXIT_DOOR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.shapes(lambda s: s.rect((x0 - 8, y0 - 8, x1 + 8, y1), "FF2A2E32"))
    c.paint(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"), kit.textured(c.w, c.h, "7A8084", 5204, 0.15, 14))
    c.shapes(lambda s: (s.rect((x0 + 8, y0 + 8, x1 - 8, y1 - 8), None, outline="FF4A5054", width=4),
                        s.rect((x1 - 30, y0 + 180, x1 - 14, y0 + 240), "FF3A3C40", radius=3),
                        s.line([(x0 + 2, y0), (x0 + 2, y1)], "FFFFD88A", 2)))
    c.text(((x0 + x1) / 2, y0 + 50), "KEEP SHUT", kit.SANS_BOLD, 12, "FFA01818", spacing=2, plate=(x0 + 12, x1 - 12))
    c.place(out)


def floor(out):
    """Concrete glazed with frost, a drain in the middle."""
    concrete = kit.textured(W, H - FLOOR, "5A6064", 5205, 0.22, 18)
    concrete[:, :, :3] *= np.linspace(0.8, 1.05, H - FLOOR)[:, None, None]
    k.over(out, concrete, 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    c.shapes(lambda s: (s.ellipse((400, 700, 460, 730), "FF1A1C1E"), [s.line([(404 + 8 * i, 704), (404 + 8 * i, 726)], "FF4A4E52", 2)
                                                                     for i in range(7)]))
    rng = np.random.default_rng(5206)
    c.shapes(lambda s: [s.rect((x, y, x + 2, y + 2), "50E8F0F4") for x, y in zip(rng.uniform(0, W, 200), rng.uniform(FLOOR, H, 200))])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    bulb(out)
    ice(out)
    door(out)
    floor(out)
    slab(out)
    return LIGHT.apply(out)


# ------------------------------------------------------------------------- the clues


def drag_marks(w, h):
    """A smear where the body slid through the frost, two heel furrows along it."""
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.polygon([(4, h * 0.16), (w - 4, h * 0.1), (w - 6, h * 0.86), (6, h * 0.9)], "FFFFFFFF"),
            kit.textured(w, h, "2A3034", 5210, 0.3, 6))
    c.shapes(lambda s: [s.line([(6, h * y), (w - 6, h * (y - 0.04))], "FF12161A", 5) for y in (0.35, 0.7)])
    c.shapes(lambda s: [s.line([(x, h * 0.18), (x + 14, h * 0.86)], "60C8B8F0", 2) for x in range(10, w - 10, 22)])
    return c.pixels()


def lamp_shard(w, h):
    """A curved piece of a street lamp's glass, its edge catching the light."""
    c = kit.Canvas(w, h)
    glass = c.mask(lambda s: s.polygon([(6, h - 8), (w * 0.4, 4), (w - 6, h * 0.3), (w * 0.6, h - 4)], "FFFFFFFF"))
    c.paint(glass, c.linear([(0, "FFF0E6C0"), (1, "FF8A9A8C")], 30), opacity=0.9)
    c.shapes(lambda s: s.line([(w * 0.4, 6), (w - 8, h * 0.3)], "FFFFFFFF", 2))
    return c.pixels()


def sequins(w, h):
    c = kit.Canvas(w, h)
    rng = np.random.default_rng(5211)
    spots = [(w / 2, h / 2)] + [(rng.uniform(8, w - 8), rng.uniform(8, h - 8)) for _ in range(9)]
    c.shapes(lambda s: [s.ellipse((x - 6, y - 6, x + 6, y + 6), "FF14101C", outline="FFB8A0E8", width=1.5) for x, y in spots])
    return c.pixels()


def ticket_stub(w, h):
    c = kit.Canvas(w, h)
    stub = c.mask(lambda s: s.polygon([(4, 8), (w - 10, 4), (w - 4, h - 8), (8, h - 4)], "FFFFFFFF"))
    c.paint(stub, k.paper(w, h, "C8A8A0", 5212, 0.2))
    c.text((w / 2, h / 2 - 5), "PLAYHOUSE", kit.SANS_BOLD, 8, "FF6A1A14")
    c.text((w / 2, h / 2 + 8), "No 212", kit.MONO, 8, "FF3A2A20")
    return c.pixels()


DRAWINGS = {"DRAG_MARKS": drag_marks, "LAMP_SHARD": lamp_shard, "SEQUINS": sequins, "TICKET_STUB": ticket_stub}


SCENE = Scene("ColdStore", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    *[kit.placed(LIGHT, name, box, DRAWINGS[name], lift=0.6) for name, box in CLUES.items()],
])
