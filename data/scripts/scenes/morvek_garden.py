"""MorvekGarden (case 2): Dr Morvek's garden behind his surgery, gone to seed, at night: a
flagged path to his back door, brambles grown across it and bats over the roofs. 845 x 768,
drawn right of the game panel.

BACKGROUND is the garden: the surgery's brick back under the moon, its chimneys, a lit
window upstairs and the lamp over the back door; brick walls each side with ivy and dark
shrubs; the flagged path, mossy between its stones, running back to the door past a lantern
on its post, a stone bird bath, a bench and a wheelbarrow left in the weeds. GARDEN_GATE, cut
from the background, is the iron gate back out to the Row. BRAMBLE1-4 are the thorny runners
across the path (the room clears each one clicked); INSTRUMENT_CASE is the surgeon's case
lost among them. BAT holds the wing beats of a bat as block-animation frames; two bats (BAT1,
BAT2 in the room's files) circle over the roofs on them.
"""
import numpy as np

import art_kit as k
from scenes import BLOCKS, Picture, PLAIN, Scene
from scenes import kit
from scenes.fliers import bat
from scenes.kit import Light

W, H = 845, 768
DOOR_LAMP = (470, 236)
LANTERN = (612, 404)
MOON = (690, 74)
LIGHT = kit.Lighting(W, H, [
    Light(DOOR_LAMP[0], DOOR_LAMP[1] + 70, 260, 240, kit.LAMP, 0.9),     # the lamp over the back door
    Light(LANTERN[0], LANTERN[1] + 120, 220, 200, kit.LAMP, 0.75),       # the lantern by the path
    Light(360, 150, 120, 110, kit.LAMP, 0.35),                          # the lit window upstairs
    Light(MOON[0], MOON[1] + 60, 520, 400, kit.WINDOW_LIGHT, 0.45),     # the moon behind the roofs
], ambient=0.28, vignette=0.5, seed=6300)

GROUND = 392   # where the house meets the garden
HOUSE = (236, 40, 706, GROUND)
DOOR = (442, 262, 500, GROUND)
SPOTS = {"GARDEN_GATE": (20, 330, 150, 640)}   # the iron gate back out to the Row
# The brambles across the path: name, box.
BRAMBLES = {
    "BRAMBLE1": (300, 470, 470, 540),
    "BRAMBLE2": (420, 520, 600, 600),
    "BRAMBLE3": (280, 580, 460, 660),
    "BRAMBLE4": (430, 640, 620, 730),
}
CASE = (400, 590, 480, 640)
BAT_W, BAT_H = 32, 18


# ------------------------------------------------------------------------- the garden


def sky(out):
    """The night sky: the moon in its halo, thin cloud, a few stars."""
    k.over(out, kit.linear(W, GROUND, [(0, "FF04060C"), (0.6, "FF10182A"), (1, "FF1C2438")]), 0, 0)
    k.add_light(out, k.radial(W, H, MOON[0], MOON[1], 160, 130, 2.2) * 0.35, kit.WINDOW_LIGHT)
    c = kit.Canvas(W, 260)
    rng = np.random.default_rng(6301)
    c.shapes(lambda s: [s.ellipse((x, y, x + 1.6, y + 1.6), "C0D8E0F0") for x, y in zip(rng.uniform(0, W, 60), rng.uniform(0, 200, 60))])
    moon = c.mask(lambda s: s.ellipse((MOON[0] - 26, MOON[1] - 26, MOON[0] + 26, MOON[1] + 26), "FFFFFFFF"))
    c.paint(moon, c.radial(MOON[0] - 6, MOON[1] - 6, 34, 34, [(0, "FFF4F0E0"), (1, "FFB8BCC8")]))
    c.shapes(lambda s: [s.ellipse((x - w, y - 8, x + w, y + 8), "38A8B4CC") for x, y, w in
                        ((600, 96, 120), (760, 60, 90), (150, 120, 140), (420, 30, 110))], blur=6)
    c.place(out)


def brick(w, h, seed, base="3A2620"):
    """Brick courses: a mottled colour with darker mortar lines."""
    out = kit.textured(w, h, base, seed, 0.3, 8)
    rows = np.arange(h)
    out[rows % 12 < 2, :, :3] *= 0.55
    for row in range(0, h, 12):
        offset = 14 if (row // 12) % 2 else 0
        out[row:row + 12, [x for x in range(offset, w, 28)], :3] *= 0.55
    return out


def house(out):
    """The surgery's back: brick under a slate roof, two chimneys, a lit window upstairs, a
    dark one downstairs, the drainpipe and the back door under its lamp."""
    x0, y0, x1, y1 = HOUSE
    c = kit.Canvas.around(x0, 0, x1, y1, 14)
    roof = c.mask(lambda s: s.polygon([(x0 - 10, 120), (x0 + 60, y0), (x1 - 60, y0), (x1 + 10, 120)], "FFFFFFFF"))
    c.paint(roof, kit.textured(c.w, c.h, "22262E", 6302, 0.3, 6))
    # The slates' courses, from eave to eave of the roof's slope at each height.
    eaves = lambda y: (x0 + 60 - (y - y0) * 70 / (120 - y0), x1 - 60 + (y - y0) * 70 / (120 - y0))
    c.shapes(lambda s: [s.line([(eaves(y)[0], y), (eaves(y)[1], y)], "FF12141A", 1.5) for y in range(y0 + 10, 120, 10)])
    for cx in (x0 + 90, x1 - 110):
        stack = c.mask(lambda s, cx=cx: s.rect((cx, 6, cx + 34, y0 + 30), "FFFFFFFF"))
        c.paint(stack, brick(c.w, c.h, 6303 + cx))
        c.shapes(lambda s, cx=cx: (s.rect((cx - 3, 2, cx + 37, 8), "FF2A2420"), s.rect((cx + 6, -6, cx + 14, 4), "FF5A3424"),
                                   s.rect((cx + 20, -4, cx + 28, 4), "FF5A3424")))
    wall = c.mask(lambda s: s.rect((x0, 120, x1, y1), "FFFFFFFF"))
    c.shadow(wall, 10, 0.6, 0, 6)
    c.paint(wall, lambda w, h: kit.solid(w, h, "FF000000"))
    c.over(brick(x1 - x0, y1 - 120, 6304), x0, 120)
    c.shapes(lambda s: (s.rect((x0 - 6, 116, x1 + 6, 124), "FF3A3A40"), s.rect((x0 - 6, 124, x1 + 6, 128), "FF18181C")))
    # The lit window upstairs, its curtains half drawn.
    c.shapes(lambda s: (s.rect((318, 146, 402, 246), "FF1A120C"), s.rect((322, 150, 398, 242), "FFE8B860")))
    c.shapes(lambda s: (s.polygon([(322, 150), (352, 150), (340, 242), (322, 242)], "FF6A2A1C"),
                        s.polygon([(398, 150), (368, 150), (380, 242), (398, 242)], "FF6A2A1C"),
                        s.line([(360, 150), (360, 242)], "FF2A1A10", 3), s.line([(322, 196), (398, 196)], "FF2A1A10", 3),
                        s.rect((312, 242, 408, 250), "FF4A4440")))
    # A dark window upstairs, the moon in its panes.
    c.shapes(lambda s: (s.rect((546, 146, 630, 246), "FF1A120C"), s.rect((550, 150, 626, 242), "FF141C2C"),
                        s.line([(588, 150), (588, 242)], "FF2A1A10", 3), s.line([(550, 196), (626, 196)], "FF2A1A10", 3),
                        s.rect((540, 242, 636, 250), "FF4A4440"), s.ellipse((600, 158, 614, 172), "60C8D0E0")))
    # The surgery's window downstairs, shuttered.
    c.shapes(lambda s: (s.rect((570, 290, 650, 370), "FF1A120C"), s.rect((574, 294, 610, 366), "FF2E3A2A"), s.rect((614, 294, 646, 366), "FF2E3A2A"),
                        [s.line([(576, y), (644, y)], "FF1A2218", 2) for y in range(300, 366, 8)], s.rect((566, 370, 654, 378), "FF4A4440")))
    # The drainpipe.
    c.paint(lambda s: s.rect((262, 122, 270, y1), "FFFFFFFF"), c.cylinder("2A2A30", 262, 270, shine=0.4))
    # The back door, its fanlight lit, the lamp above it, two worn steps.
    dx0, dy0, dx1, dy1 = DOOR
    c.shapes(lambda s: (s.rect((dx0 - 10, dy0 - 26, dx1 + 10, dy1), "FF2A1E18"), s.ellipse((dx0, dy0 - 24, dx1, dy0 + 10), "FFE8C070")))
    c.over(k.wood(dx1 - dx0, dy1 - dy0, "2A1A12", "4A3020", 6305, "y", 0.03), dx0, dy0)
    c.shapes(lambda s: ([s.rect(b, None, outline="FF140C08", width=2.5) for b in ((dx0 + 8, dy0 + 10, dx1 - 8, dy0 + 60),
                                                                               (dx0 + 8, dy0 + 70, dx1 - 8, dy1 - 10))],
                        s.ellipse((dx1 - 14, dy0 + 64, dx1 - 6, dy0 + 72), "FFB08A46")))
    c.paint(lambda s: (s.rect((dx0 - 20, y1 - 10, dx1 + 20, y1), "FFFFFFFF"), s.rect((dx0 - 30, y1 - 2, dx1 + 30, y1 + 8), "FFFFFFFF")),
            kit.textured(c.w, c.h, "6A6660", 6306, 0.3, 6))
    lx, ly = DOOR_LAMP
    c.shapes(lambda s: (s.line([(lx, ly - 18), (lx, ly - 34), (lx - 16, ly - 34)], "FF141414", 3),
                        s.polygon([(lx - 10, ly - 16), (lx + 10, ly - 16), (lx + 7, ly + 8), (lx - 7, ly + 8)], "FF141414")))
    c.place(out)


def side_walls(out):
    """Brick garden walls either side, their coping lit by the moon, ivy over them."""
    c = kit.Canvas(W, 460)
    for x0, x1 in ((0, HOUSE[0]), (HOUSE[2], W)):
        top = 250
        wall = c.mask(lambda s, x0=x0, x1=x1: s.rect((x0, top, x1, 452), "FFFFFFFF"))
        c.paint(wall, brick(c.w, c.h, 6307 + x0, "32221C"))
        c.shapes(lambda s, x0=x0, x1=x1: (s.rect((x0, top - 8, x1, top + 2), "FF4E4A46"), s.rect((x0, top - 8, x1, top - 6), "FF8A8680")))
        rng = np.random.default_rng(6308 + x0)
        c.shapes(lambda s, x0=x0, x1=x1: [s.ellipse((x - r, y - r * 0.7, x + r, y + r * 0.7), "FF162414")
                                          for x, y, r in zip(rng.uniform(x0, x1, 90), rng.uniform(top - 10, 380, 90), rng.uniform(4, 9, 90))])
    c.place(out)


def ground(out):
    """The garden gone to seed: dark grass, beds of tall weeds, the mossy flagged path."""
    k.over(out, kit.textured(W, H - GROUND, "1A2414", 6309, 0.35, 10), 0, GROUND)
    c = kit.Canvas(W, H - GROUND + 40, (0, GROUND - 40))
    rng = np.random.default_rng(6310)
    # Weeds: blades leaning every way.
    blades = [(x, y, rng.uniform(-8, 8), rng.uniform(14, 40)) for x, y in zip(rng.uniform(0, W, 900), rng.uniform(GROUND, H, 900))]
    c.shapes(lambda s: [s.line([(x, y), (x + lean, y - length)], "FF2A3A1E" if i % 3 else "FF3E4A2A", 1.6)
                        for i, (x, y, lean, length) in enumerate(blades)])
    # The flags, in rows narrowing towards the door.
    path = [(DOOR[0] - 6, GROUND + 8), (DOOR[2] + 6, GROUND + 8), (710, H), (230, H)]
    c.paint(lambda s: s.polygon(path, "FFFFFFFF"), "FF1A1C16")
    flags = []
    y = GROUND + 10
    row = 0
    while y < H:
        step = 12 + (y - GROUND) * 0.14
        t0, t1 = (y - GROUND) / (H - GROUND), (y + step - GROUND) / (H - GROUND)
        left0, right0 = DOOR[0] - 6 + (230 - DOOR[0] + 6) * t0, DOOR[2] + 6 + (710 - DOOR[2] - 6) * t0
        left1, right1 = DOOR[0] - 6 + (230 - DOOR[0] + 6) * t1, DOOR[2] + 6 + (710 - DOOR[2] - 6) * t1
        cuts = sorted(rng.uniform(0.2, 0.8, 1 + row % 2))
        edges = [0.0] + list(cuts) + [1.0]
        for a, b in zip(edges, edges[1:]):
            gap = 1.5 + step * 0.06
            flags.append([(left0 + (right0 - left0) * a + gap, y + gap), (left0 + (right0 - left0) * b - gap, y + gap),
                          (left1 + (right1 - left1) * b - gap, y + step - gap), (left1 + (right1 - left1) * a + gap, y + step - gap)])
        y += step
        row += 1
    c.paint(lambda s: [s.polygon(flag, "FFFFFFFF") for flag in flags], kit.textured(c.w, c.h, "5E5A52", 6311, 0.3, 16))
    c.shapes(lambda s: [s.ellipse((x - 5, yy - 2, x + 5, yy + 2), "90304A26") for x, yy in
                        zip(rng.uniform(250, 690, 70), rng.uniform(GROUND + 20, H, 70))])
    c.place(out)


def shrubs(out):
    """Dark shrubs along the walls and the house, their tops caught by the light."""
    c = kit.Canvas(W, 320, (0, 250))
    rng = np.random.default_rng(6312)
    for x0, x1, count in ((150, 430, 10), (520, 845, 10), (0, 160, 4)):
        for x, y, r in zip(rng.uniform(x0, x1, count), rng.uniform(330, 430, count), rng.uniform(34, 60, count)):
            if 150 > x > 0 and y > 360:
                continue  # the gate stands there
            bush = c.mask(lambda s, x=x, y=y, r=r: s.ellipse((x - r, y - r * 0.8, x + r, y + r * 0.8), "FFFFFFFF"))
            c.shadow(bush, 8, 0.6, 4, 10)
            c.paint(bush, c.radial(x - r * 0.3, y - r * 0.5, r * 1.4, r * 1.2, [(0, "FF2E4624"), (1, "FF0C160A")]))
            c.shapes(lambda s, x=x, y=y, r=r: [s.ellipse((lx - 3, ly - 2, lx + 3, ly + 2), "703E5A2E")
                                               for lx, ly in zip(rng.uniform(x - r, x + r, 30), rng.uniform(y - r * 0.8, y, 30))])
    c.place(out)


def garden_things(out):
    """A stone bird bath, a bench, a wheelbarrow in the weeds and the lantern by the path."""
    c = kit.Canvas.around(150, 360, 845, 700, 12)
    # The bird bath.
    bath = c.mask(lambda s: (s.ellipse((660, 470, 740, 490), "FFFFFFFF"), s.rect((690, 484, 710, 560), "FFFFFFFF"),
                             s.ellipse((676, 552, 724, 568), "FFFFFFFF")))
    c.shadow(bath, 6, 0.6, 6, 6)
    c.paint(bath, c.cylinder("8A867E", 660, 740, shine=0.3))
    c.shapes(lambda s: s.ellipse((668, 472, 732, 484), "FF1E2434"))
    # The bench, its slats and iron ends.
    c.paint(lambda s: [s.rect((720, y, 840, y + 7), "FFFFFFFF", radius=1) for y in (560, 571, 600, 611)],
            c.wood("2A1A10", "4E3420", 6313, "x", 0.05))
    c.shapes(lambda s: [(s.line([(x, 556), (x + 4, 640)], "FF141416", 5), s.line([(x, 596), (x - 8, 640)], "FF141416", 5))
                        for x in (730, 830)])
    # The wheelbarrow, tipped in the weeds.
    barrow = c.mask(lambda s: s.polygon([(160, 620), (250, 600), (262, 640), (176, 664)], "FFFFFFFF"))
    c.shadow(barrow, 5, 0.6, 5, 5)
    c.paint(barrow, c.linear([(0, "FF4A4E52"), (1, "FF22262A")], 90))
    c.shapes(lambda s: (s.ellipse((246, 640, 276, 670), None, "FF1A1A1C", 5), s.line([(176, 664), (150, 690)], "FF3A2818", 5)))
    # The lantern on its post.
    lx, ly = LANTERN
    c.paint(lambda s: s.rect((lx - 4, ly + 10, lx + 4, ly + 200), "FFFFFFFF"), c.cylinder("1A1A1E", lx - 4, lx + 4, shine=0.4))
    c.shapes(lambda s: (s.polygon([(lx - 14, ly - 14), (lx + 14, ly - 14), (lx + 10, ly + 12), (lx - 10, ly + 12)], "FF141416"),
                        s.rect((lx - 9, ly - 10, lx + 9, ly + 8), "FFFFE0A0"), s.polygon([(lx - 18, ly - 14), (lx + 18, ly - 14), (lx, ly - 28)], "FF141416")))
    c.place(out)


def iron_gate(out):
    """The iron gate between brick pillars, its bars topped with spears."""
    x0, y0, x1, y1 = SPOTS["GARDEN_GATE"]
    c = kit.Canvas.around(x0, y0 - 30, x1, y1, 10)
    for px in (x0, x1 - 18):
        pillar = c.mask(lambda s, px=px: s.rect((px, y0 - 20, px + 18, y1), "FFFFFFFF"))
        c.shadow(pillar, 5, 0.6, 4, 4)
        c.paint(pillar, brick(c.w, c.h, 6314 + px, "3A2620"))
        c.shapes(lambda s, px=px: (s.rect((px - 3, y0 - 28, px + 21, y0 - 18), "FF5A5650"), s.ellipse((px + 2, y0 - 40, px + 16, y0 - 26), "FF5A5650")))
    bars = c.mask(lambda s: ([s.line([(x, y0 + 24), (x, y1 - 8)], "FFFFFFFF", 4) for x in range(x0 + 28, x1 - 22, 13)],
                             [s.polygon([(x - 4, y0 + 26), (x, y0 + 12), (x + 4, y0 + 26)], "FFFFFFFF") for x in range(x0 + 28, x1 - 22, 13)],
                             s.line([(x0 + 18, y0 + 52), (x1 - 18, y0 + 52)], "FFFFFFFF", 6),
                             s.line([(x0 + 18, y1 - 40), (x1 - 18, y1 - 40)], "FFFFFFFF", 6),
                             s.ellipse(((x0 + x1) / 2 - 18, y0 + 58, (x0 + x1) / 2 + 18, y0 + 94), None, "FFFFFFFF", 4)))
    c.shadow(bars, 3, 0.7, 4, 4)
    c.paint(bars, c.cylinder("2A2A30", x0, x1, shine=0.3))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    sky(out)
    house(out)
    side_walls(out)
    ground(out)
    shrubs(out)
    garden_things(out)
    iron_gate(out)
    out = LIGHT.apply(out)
    # The lamps are their own light: drawn bright over the lit garden.
    for x, y, size in ((DOOR_LAMP[0], DOOR_LAMP[1] - 4, 10), (LANTERN[0], LANTERN[1], 9)):
        k.add_light(out, k.radial(W, H, x, y, 40, 40, 2.0) * 0.9, kit.LAMP)
        c = kit.Canvas.around(x - size, y - size, x + size, y + size, 2)
        c.shapes(lambda s, x=x, y=y, size=size: s.ellipse((x - size * 0.6, y - size * 0.8, x + size * 0.6, y + size * 0.8), "FFFFF4D0"))
        c.place(out)
    return np.clip(out, 0, 1)


def bramble(seed):
    def draw(w, h):
        rng = np.random.default_rng(seed)
        c = kit.Canvas(w, h)
        for _ in range(9):
            points = [(rng.uniform(0, w * 0.2), rng.uniform(h * 0.2, h * 0.8))]
            for step in range(1, 7):
                points.append((w * step / 6, rng.uniform(h * 0.1, h * 0.9)))
            c.shapes(lambda s, p=points: (s.line(p, "FF4A2E1C", 6),
                                          [s.polygon([(x, y), (x + 4, y - 7), (x + 7, y)], "FF5A3A20") for x, y in p[1:-1]]))
        c.shapes(lambda s: [s.ellipse((x - 6, y - 4, x + 6, y + 4), "FF1E3A16")
                            for x, y in zip(rng.uniform(6, w - 6, 30), rng.uniform(6, h - 6, 30))])
        return c.pixels()
    return draw


def instrument_case(w, h):
    """A surgeon's leather case, its brass clasp catching the lamp."""
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: s.rect((2, 8, w - 2, h - 2), "FFFFFFFF", radius=5))
    c.paint(body, kit.textured(w, h, "3A1C10", 6305, 0.2, 4))
    c.shapes(lambda s: (s.rect((w / 2 - 14, 2, w / 2 + 14, 10), None, outline="FF1A0C06", width=3),
                        s.rect((w / 2 - 5, h / 2 - 4, w / 2 + 5, h / 2 + 4), "FFB08A46")))
    return c.pixels()


def placed(name, box, draw, lift=0.6):
    return kit.placed(LIGHT, name, box, draw, lift)


SCENE = Scene("MorvekGarden", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    placed("INSTRUMENT_CASE", CASE, lambda w, h: instrument_case(w, h)),
    *[placed(name, box, bramble(6310 + i)) for i, (name, box) in enumerate(BRAMBLES.items())],
    Picture("BAT", "BAT.png", 300, 100, BAT_W, BAT_H, BLOCKS, bat, frames=4, columns=4),
])
