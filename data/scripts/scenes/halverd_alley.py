"""HalverdAlley (case 2): the cobbled alley off Gaslight Row where Wenna Hale's blood was found,
under a wall lamp that somebody made to fail. 845 x 768, drawn right of the game panel.

BACKGROUND is the alley with its lamp dark: soot-black brick on both sides, wet cobbles, the
lamp on its iron bracket high on the left wall, the mouth of the alley at the far end lit by
the Row. The spots are pieces cut from it (SPOTS): LAMP_HEAD (the lamp: Maren's remarks on
reaching it), LAMP_BOX (the lamp's gas box low on the wall: its close-up RepairLamp),
GARBAGE (a dustbin and its spill), BLOOD_SPOT (the stain on the cobbles: the close-up
HalverdAlleyExam) and ALLEY_MOUTH (back out to the Row).

The lamp's light is a picture of its own, LIGHT (a warm pool round the lamp, all light and no
body: the game blinks it), and ALLEY_LIGHT the same pool burning steady. The objects lie
about in their scene look (OBJECTS: CRATE on its side, BARREL rolled over, PLANK against the
right wall); stood on the pile under the lamp they take their area look (CRATE_UP, BARREL_UP,
PLANK_UP, placed here where the winning pile stands them). Each look has its light overlay,
"<name>_LIGHT": the same body in the lamp's light, drawn over it and blinked with LIGHT. LAMP
is the lamp's head seen from the top of the pile: one pane gone from the lantern; LANTERN_LIT
the lantern burning, once the lamp is mended. The pile's
spots (the markers of the room's files) follow from PILE: every look stands on the ground or
on the looks below it, centred under the lamp.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
GROUND = 640                 # where the pile stands
PILE_X = 290                 # the pile's middle, under the lamp
LAMP_AT = (290, 220)         # the lantern's middle
# The alley with its lamp out: the Row's glow at the far end, a little sky.
DARK = kit.Lighting(W, H, [
    Light(515, 380, 150, 260, kit.LAMP, 0.55),       # the Row's lamps through the alley's mouth
    Light(290, 220, 260, 320, kit.LAMP, 0.06),       # what the dead lamp still gives
], ambient=0.2, vignette=0.6, seed=5300)
# The lamp burning: the pool its light makes.
LAMPLIGHT = kit.Lighting(W, H, [Light(LAMP_AT[0], LAMP_AT[1], 380, 520, kit.LAMP, 1.1)],
                         ambient=0.25, vignette=0.3, seed=5301)

SPOTS = {
    "LAMP_HEAD": (250, 170, 330, 270),     # the lantern on its bracket
    "LAMP_BOX": (120, 420, 180, 500),      # the lamp's gas box on the wall
    "GARBAGE": (640, 500, 760, 630),       # a dustbin and its spill
    "BLOOD_SPOT": (50, 676, 200, 744),     # the stain on the cobbles
    "ALLEY_MOUTH": (470, 250, 560, 540),   # the far end, out to the Row
}
# The drop area: where the pile stands, up to the top of the tallest pile.
AREA = (190, 380, 390, 660)
# The objects: scene look and its box; area look and its size on the pile.
OBJECTS = {
    "CRATE": ((560, 648, 690, 744), "CRATE_UP", (120, 96)),
    "BARREL": ((400, 664, 540, 744), "BARREL_UP", (84, 112)),
    "PLANK": ((780, 380, 822, 640), "PLANK_UP", (150, 22)),
}
WIN = ("CRATE_UP", "BARREL_UP", "PLANK_UP")


def look_size(name):
    return next(size for _, area, size in OBJECTS.values() if area == name)


def pile_spot(name, below):
    """Top left of the area look `name` standing on the looks `below` (bottom first)."""
    w, h = look_size(name)
    return PILE_X - w // 2, GROUND - sum(look_size(b)[1] for b in below) - h


def marker_name(name, below):
    return "I" + name + ("_" + "-".join(below) if below else "")


def markers():
    """Every marker of the pile: name -> top left, for every order of the looks."""
    looks = [area for _, area, _ in OBJECTS.values()]
    spots = {}

    def grow(below):
        for name in looks:
            if name not in below:
                spots[marker_name(name, below)] = pile_spot(name, below)
                grow(below + [name])
    grow([])
    return spots


# ------------------------------------------------------------------------- the alley


def walls(out):
    """Soot-black brick on both sides, narrowing to the alley's mouth."""
    brick = kit.textured(W, GROUND, "2A1E1A", 5302, 0.25, 10)
    ys, xs = np.mgrid[0:GROUND, 0:W]
    mortar = (ys % 22 < 2) | (((xs + (ys // 22 % 2) * 24) % 48) < 2)
    brick[:, :, :3] *= np.where(mortar, 0.55, 1.0)[:, :, None]
    k.over(out, brick, 0, 0)
    c = kit.Canvas(W, GROUND)
    c.shapes(lambda s: s.polygon([(440, 0), (590, 0), (560, 540), (470, 540)], "FF080A10"))
    c.paint(lambda s: s.rect((470, 250, 560, 540), "FFFFFFFF"),
            c.linear([(0, "FF3A3024"), (1, "FF6A5438")], 90))
    c.shapes(lambda s: (s.line([(440, 0), (470, 540)], "FF0E0A08", 6), s.line([(590, 0), (560, 540)], "FF0E0A08", 6)))
    c.place(out)


def cobbles(out):
    """Wet cobbles, the Row's light on them near the mouth."""
    stones = kit.textured(W, H - GROUND + 100, "2C2C30", 5303, 0.3, 12)
    ys, xs = np.mgrid[0:H - GROUND + 100, 0:W]
    joints = (ys % 26 < 3) | (((xs + (ys // 26 % 2) * 20) % 40) < 3)
    stones[:, :, :3] *= np.where(joints, 0.45, 1.0)[:, :, None]
    k.over(out, stones, 0, GROUND - 100)
    c = kit.Canvas(W, H - 540, (0, 540))
    c.shapes(lambda s: s.polygon([(470, 540), (560, 540), (845, 620), (0, 620)], "FF26262A"))
    c.place(out, 0.6)


def lamp(out):
    """The lantern on its iron bracket, its glass dark."""
    x0, y0, x1, y1 = SPOTS["LAMP_HEAD"]
    c = kit.Canvas.around(150, y0 - 20, x1, y1 + 20, 8)
    c.shapes(lambda s: (s.line([(150, y0 + 20), (x0 + 40, y0 + 20)], "FF141210", 6),
                        s.line([(170, y0 + 60), (x0 + 30, y0 + 24)], "FF141210", 4)))
    lantern = c.mask(lambda s: s.polygon([(x0 + 10, y0 + 24), (x1 - 10, y0 + 24), (x1 - 18, y1 - 14),
                                          (x0 + 18, y1 - 14)], "FFFFFFFF"))
    c.paint(lantern, c.linear([(0, "FF3A3A36"), (1, "FF1C1C1A")], 90))
    c.shapes(lambda s: (s.polygon([(x0 + 4, y0 + 26), (x1 - 4, y0 + 26), (x0 + 40, y0 + 2)], "FF1A1816"),
                        s.line([(x0 + 40, y0 + 24), (x0 + 40, y1 - 14)], "FF141210", 3),
                        s.rect((x0 + 26, y1 - 14, x1 - 26, y1 - 4), "FF1A1816")))
    c.place(out)


def gas_box(out):
    x0, y0, x1, y1 = SPOTS["LAMP_BOX"]
    c = kit.Canvas.around(x0, y0 - 60, x1, y1, 6)
    c.shapes(lambda s: s.line([((x0 + x1) / 2, y0 - 60), ((x0 + x1) / 2, y0)], "FF2A2620", 4))
    box = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=3))
    c.shadow(box, 3, 0.7, 2, 3)
    c.paint(box, c.linear([(0, "FF4A463E"), (1, "FF24221E")], 0))
    c.shapes(lambda s: (s.rect((x0 + 6, y0 + 8, x1 - 6, y1 - 8), None, outline="FF6A5A3A", width=2),
                        s.ellipse((x1 - 16, y0 + 36, x1 - 8, y0 + 44), "FFB08A46")))
    c.text(((x0 + x1) / 2, y0 + 20), "GAS", kit.SANS_BOLD, 10, "FFB08A46", spacing=1, plate=(x0 + 8, x1 - 8))
    c.place(out)


def garbage(out):
    x0, y0, x1, y1 = SPOTS["GARBAGE"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    bin_ = c.mask(lambda s: s.polygon([(x0 + 20, y0 + 14), (x1 - 30, y0 + 14), (x1 - 38, y1 - 20), (x0 + 28, y1 - 20)], "FFFFFFFF"))
    c.shadow(bin_, 5, 0.7, 3, 4)
    c.paint(bin_, c.cylinder("4A4C4E", x0 + 20, x1 - 30, 0.3))
    c.shapes(lambda s: [s.line([(x0 + 24, y), (x1 - 34, y)], "FF2A2C2E", 2) for y in (y0 + 40, y0 + 80)])
    c.shapes(lambda s: (s.ellipse((x0 + 10, y0 + 2, x1 - 20, y0 + 24), "FF3A3C3E"),
                        s.polygon([(x1 - 40, y1 - 26), (x1, y1 - 14), (x1 - 10, y1), (x1 - 60, y1 - 4)], "FF5A4A30"),
                        s.ellipse((x0, y1 - 16, x0 + 30, y1), "FF6A6050")))
    c.place(out)


def blood(out):
    x0, y0, x1, y1 = SPOTS["BLOOD_SPOT"]
    c = kit.Canvas.around(x0, y0, x1, y1, 4)
    c.paint(lambda s: (s.ellipse((x0 + 20, y0 + 12, x1 - 30, y1 - 10), "FFFFFFFF"),
                       s.ellipse((x1 - 50, y0 + 26, x1 - 10, y1 - 18), "FFFFFFFF")),
            kit.textured(c.w, c.h, "3A0C0A", 5304, 0.3, 5), opacity=0.85)
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    cobbles(out)
    lamp(out)
    gas_box(out)
    garbage(out)
    blood(out)
    return DARK.apply(out)


# ------------------------------------------------------------------------- light


def light_pool(w, h):
    """The lamp's light alone: warm, strongest at the lantern, fading into the dark."""
    x0, y0 = LIGHT_BOX[:2]
    pool = k.radial(w, h, LAMP_AT[0] - x0, LAMP_AT[1] - y0, 380, 520, 1.4)
    out = np.zeros((h, w, 4))
    out[:, :, :3] = kit.color(kit.LAMP)[:3]
    out[:, :, 3] = np.clip(pool * 0.55, 0, 1)
    return out


LIGHT_BOX = (0, 0, W, H)


# ------------------------------------------------------------------------- the objects


def crate(w, h, upright=False):
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=2))
    c.paint(body, c.wood("4A2E16", "7A5230", 5310 + upright, "x" if upright else "y", 0.04))
    c.shapes(lambda s: (s.rect((4, 4, w - 4, h - 4), None, outline="FF2A1808", width=4),
                        s.line([(6, 6), (w - 6, h - 6)], "FF2A1808", 4)))
    c.text((w / 2, h / 2), "TEA", kit.SANS_BOLD, 12, "FF2A1808")
    return c.pixels()


def barrel(w, h, upright=False):
    c = kit.Canvas(w, h)
    if upright:
        body = c.mask(lambda s: s.rect((4, 2, w - 4, h - 2), "FFFFFFFF", radius=10))
        c.paint(body, c.cylinder("5A3A1C", 4, w - 4, 0.35))
        c.shapes(lambda s: [s.line([(4, y), (w - 4, y)], "FF2A2420", 4) for y in (14, h / 2, h - 14)])
    else:
        body = c.mask(lambda s: s.rect((2, 6, w - 2, h - 6), "FFFFFFFF", radius=14))
        c.paint(body, c.cylinder("5A3A1C", 6, h - 6, 0.35, axis="y"))
        c.shapes(lambda s: [s.line([(x, 6), (x, h - 6)], "FF2A2420", 4) for x in (16, w / 2, w - 16)])
    return c.pixels()


def plank(w, h, upright=False):
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: s.rect((1, 1, w - 1, h - 1), "FFFFFFFF", radius=2))
    c.paint(body, c.wood("5A3A20", "8A6240", 5312, "y" if w < h else "x", 0.05))
    c.shapes(lambda s: [s.ellipse((w / 2 - 3, y - 3, w / 2 + 3, y + 3), "FF2A1A10") for y in (10, h - 10)]
             if w < h else [s.ellipse((x - 3, h / 2 - 3, x + 3, h / 2 + 3), "FF2A1A10") for x in (10, w - 10)])
    return c.pixels()


DRAWINGS = {"CRATE": crate, "BARREL": barrel, "PLANK": plank}


def object_look(name, upright):
    return lambda w, h: DRAWINGS[name](w, h, upright)


def lamp_lit(draw, x, y):
    """A look's light overlay: the body as the lamp lights it where it stands, its alpha the
    share of the lamp's light there (the game blinks it with the lamp)."""
    def overlay(w, h):
        body = draw(w, h)
        lit = LAMPLIGHT.apply(body, x, y)
        pool = k.radial(W, H, LAMP_AT[0], LAMP_AT[1], 380, 520, 1.4)
        ys = np.clip(np.arange(y, y + h), 0, H - 1)
        xs = np.clip(np.arange(x, x + w), 0, W - 1)
        lit[:, :, 3] = body[:, :, 3] * np.clip(0.35 + pool[ys][:, xs], 0, 1)
        return lit
    return overlay


def object_pictures():
    pictures = []
    for name, ((x0, y0, x1, y1), area, (aw, ah)) in OBJECTS.items():
        draw = object_look(name, False)
        pictures.append(Picture(name, name + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN, kit.lit(DARK, x0, y0, 0.35)(draw)))
        pictures.append(Picture(name + "_LIGHT", name + "_LIGHT.png", x0, y0, x1 - x0, y1 - y0, PLAIN,
                                lamp_lit(draw, x0, y0)))
        ax, ay = pile_spot(area, list(WIN[:WIN.index(area)]))
        draw = object_look(name, True)
        pictures.append(Picture(area, area + ".png", ax, ay, aw, ah, PLAIN, kit.lit(DARK, ax, ay, 0.35)(draw)))
        pictures.append(Picture(area + "_LIGHT", area + "_LIGHT.png", ax, ay, aw, ah, PLAIN, lamp_lit(draw, ax, ay)))
    return pictures


def lamp_found(w, h):
    """The lantern close, lit from the alley: one pane gone, the putty still fresh."""
    x0, y0 = SPOTS["LAMP_HEAD"][:2]
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.polygon([(10, 24), (w - 10, 24), (w - 18, h - 14), (18, h - 14)], "FFFFFFFF"),
            c.linear([(0, "FF8A8A80"), (1, "FF4A4A44")], 90))
    c.paint(lambda s: s.polygon([(14, 28), (38, 28), (38, h - 18), (22, h - 18)], "FFFFFFFF"),
            c.linear([(0, "C0F0E6C0"), (1, "A08A9A8C")], 30))
    c.shapes(lambda s: (s.polygon([(4, 26), (w - 4, 26), (40, 2)], "FF3A3632"),
                        s.line([(40, 24), (40, h - 14)], "FF2A2622", 3),
                        s.rect((42, 28, w - 18, h - 18), None, outline="FFE8D8B4", width=2),
                        s.rect((26, h - 14, w - 26, h - 4), "FF3A3632")))
    return kit.lit(DARK, x0, y0, 0.7)(lambda w, h: c.pixels())(w, h)


def lantern_lit(w, h):
    """The lantern burning once its lamp is mended: warm panes round the flame on its burner,
    its cap and foot dark against them. It covers the lantern's dark look and LAMP alike."""
    c = kit.Canvas(w, h)
    glass = c.mask(lambda s: s.polygon([(10, 24), (w - 10, 24), (w - 18, h - 14), (18, h - 14)], "FFFFFFFF"))
    c.paint(glass, c.radial(w / 2, h / 2 + 4, 34, 40, [(0, "FFFFF4D0"), (0.45, "FFFFD88A"), (1, "FFB07A34")]))
    flame = c.mask(lambda s: s.ellipse((w / 2 - 6, h / 2 - 8, w / 2 + 6, h / 2 + 16), "FFFFFFFF"))
    c.paint(flame, c.radial(w / 2, h / 2 + 8, 6, 12, [(0, "FFFFFFFF"), (0.6, "FFFFF0B0"), (1, "FFFFC860")]))
    c.shapes(lambda s: (s.polygon([(4, 26), (w - 4, 26), (w / 2, 2)], "FF1A1816"),
                        s.line([(w / 2, 24), (w / 2, h / 2 - 10)], "FF2A2018", 2),
                        s.rect((w / 2 - 5, h / 2 + 16, w / 2 + 5, h - 14), "FF3A2A18"),
                        s.rect((26, h - 14, w - 26, h - 4), "FF1A1816")))
    return c.pixels()


SCENE = Scene("HalverdAlley", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    Picture("LIGHT", "LIGHT.png", LIGHT_BOX[0], LIGHT_BOX[1], LIGHT_BOX[2] - LIGHT_BOX[0], LIGHT_BOX[3] - LIGHT_BOX[1],
            PLAIN, light_pool),
    Picture("ALLEY_LIGHT", "ALLEY_LIGHT.png", LIGHT_BOX[0], LIGHT_BOX[1], LIGHT_BOX[2] - LIGHT_BOX[0],
            LIGHT_BOX[3] - LIGHT_BOX[1], PLAIN, light_pool),
    *object_pictures(),
    Picture("LAMP", "LAMP.png", *SPOTS["LAMP_HEAD"][:2], SPOTS["LAMP_HEAD"][2] - SPOTS["LAMP_HEAD"][0],
            SPOTS["LAMP_HEAD"][3] - SPOTS["LAMP_HEAD"][1], PLAIN, lamp_found),
    Picture("LANTERN_LIT", "LANTERN_LIT.png", *SPOTS["LAMP_HEAD"][:2], SPOTS["LAMP_HEAD"][2] - SPOTS["LAMP_HEAD"][0],
            SPOTS["LAMP_HEAD"][3] - SPOTS["LAMP_HEAD"][1], PLAIN, lantern_lit),
])

