"""The Stairwell behind the Office's back door: a stone landing of the old records building
at night, the stairs climbing back to the Office on the left, a caged lamp over the landing.
845 x 768.

Four doors, each cut from the background as a spot of the same name: OFFICE_STAIRS (the door
at the top of the stairs, back to the Office), CELLAR_DOOR (the iron-banded arch down to the
records cellar), STACKS_DOOR (the records stacks) and ARCHIVES_DOOR (the law archives). All
four are drawn in the background; SPOTS names the ones that are cut as pictures.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
FLOOR = 600  # where the landing's flagstones meet the wall
LAMP_AT = (470, 118)
LIGHT = kit.Lighting(W, H, [
    Light(470, 150, 300, 260, kit.LAMP, 0.9),          # the caged lamp over the landing
    Light(470, 560, 380, 200, kit.LAMP, 0.45),         # its pool on the flagstones
    Light(120, 120, 160, 140, kit.WINDOW_LIGHT, 0.35),  # the Office's light down the stairs
], ambient=0.22, seed=4201)

# Each door's box: left, top, right, bottom in scene pixels.
DOORS = {
    "OFFICE_STAIRS": (60, 40, 180, 250),
    "CELLAR_DOOR": (300, 330, 460, 600),
    "STACKS_DOOR": (530, 250, 650, 600),
    "ARCHIVES_DOOR": (690, 230, 830, 600),
}
# The doors that are items of the room, cut from the background.
SPOTS = ("OFFICE_STAIRS", "CELLAR_DOOR")
# The lift door to the law archives.
SPOTS += ("ARCHIVES_DOOR",)
# The door of the record stacks.
SPOTS += ("STACKS_DOOR",)


# ------------------------------------------------------------------------- the room


def walls(out):
    """Dressed stone in courses, the mortar dark; the flagstones of the landing below."""
    stone = kit.textured(W, FLOOR, "3E3A32", 4202, 0.22, 18)
    rng = np.random.default_rng(4203)
    for row, y in enumerate(range(0, FLOOR, 46)):
        stone[y:y + 3, :, :3] *= 0.35
        shift = 0 if row % 2 == 0 else 52
        for x in range(shift, W, 104):
            stone[y:y + 46, x:x + 3, :3] *= 0.4
            tone = rng.uniform(0.86, 1.1)
            stone[y + 3:y + 46, x + 3:x + 104, :3] *= tone
    k.over(out, stone, 0, 0)
    flags = kit.textured(W, H - FLOOR, "2E2A26", 4204, 0.25, 24)
    for y in range(0, H - FLOOR, 56):
        flags[y:y + 2, :, :3] *= 0.4
    flags[:, :, :3] *= np.linspace(0.75, 1.1, H - FLOOR)[:, None, None]
    k.over(out, flags, 0, FLOOR)
    skirting = kit.Canvas(W, 20, (0, FLOOR - 10))
    skirting.shapes(lambda s: (s.rect((0, FLOOR - 8, W, FLOOR + 6), "FF1C1A16"), s.rect((0, FLOOR - 8, W, FLOOR - 6), "FF5A544A")))
    skirting.place(out)


def stairs(out):
    """Wooden steps climbing from the landing to the Office's door, with a brass-capped rail."""
    c = kit.Canvas.around(0, 230, 300, H, 10)
    treads = []
    for index in range(9):
        x0 = 20 + index * 10
        y = H - 30 - index * 52
        treads.append((x0, y, 300 - index * 22, y + 14))
    for x0, y, x1, y1 in treads:
        c.shadow(c.mask(lambda s, b=(x0, y, x1, y1 + 38): s.rect(b, "FFFFFFFF")), 5, 0.6, 3, 5)
        c.paint(lambda s, b=(x0, y + 14, x1, y1 + 38): s.rect(b, "FFFFFFFF"), c.wood("1A0C06", "2E180A", 4205, "x", 0.03))
        c.paint(lambda s, b=(x0 - 4, y, x1 + 4, y1): s.rect(b, "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 4206, "x", 0.02))
        c.shapes(lambda s, b=(x0 - 4, y, x1 + 4, y + 2): s.rect(b, "FF7A5230"))
    rail = [(290, H - 60), (90, 250)]
    c.shapes(lambda s: [s.line([(x, y), (x, y - 90)], "FF1E0E06", 5) for x, y in ((270, H - 110), (200, 520), (130, 360))])
    c.paint(lambda s: s.line(rail, "FFFFFFFF", 9), c.brass(0.9))
    c.place(out)


def door(out, box, seed, plate=None, arch=False, iron=False):
    """A door in a stone frame; `plate` is the text of its brass plate."""
    x0, y0, x1, y1 = box
    c = kit.Canvas.around(x0, y0, x1, y1, 14)
    frame = c.mask(lambda s: s.rect((x0 - 12, y0 - 12, x1 + 12, y1), "FFFFFFFF", radius=40 if arch else 0))
    c.shadow(frame, 8, 0.6, 4, 4)
    c.paint(frame, kit.textured(c.w, c.h, "5A544A", seed, 0.25, 10))
    leaf = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=32 if arch else 0))
    if iron:
        c.paint(leaf, c.wood("140A06", "2A160A", seed + 1, "y", 0.02))
        c.paint(lambda s: [s.rect((x0, y, x1, y + 12), "FFFFFFFF") for y in range(y0 + 50, y1 - 20, 70)], "FF26262A")
        c.shapes(lambda s: [s.ellipse((x - 3, y + 3, x + 3, y + 9), "FF6A6A70") for x in range(x0 + 12, x1, 24)
                            for y in range(y0 + 50, y1 - 20, 70)])
        grille = (x0 + (x1 - x0) / 2 - 24, y0 + 20, x0 + (x1 - x0) / 2 + 24, y0 + 44)
        c.shapes(lambda s: (s.rect(grille, "FF05060A"), [s.line([(x, grille[1]), (x, grille[3])], "FF3A3A40", 2)
                                                          for x in np.linspace(grille[0] + 6, grille[2] - 6, 5)]))
    else:
        c.paint(leaf, c.wood("2A1408", "4E2812", seed + 1, "y", 0.03))
        c.shapes(lambda s: [s.rect(b, None, outline="FF140804", width=3)
                            for b in ((x0 + 12, y0 + 16, x1 - 12, y0 + (y1 - y0) * 0.45),
                                      (x0 + 12, y0 + (y1 - y0) * 0.5, x1 - 12, y1 - 16))])
    knob_y = y0 + (y1 - y0) * 0.55
    c.paint(lambda s: s.ellipse((x1 - 26, knob_y - 7, x1 - 12, knob_y + 7), "FFFFFFFF"), c.brass(1.0, knob_y - 7, knob_y + 7))
    if plate:
        px0, py0, px1, py1 = x0 + 10, y0 + 60, x1 - 10, y0 + 84
        c.paint(lambda s: s.rect((px0, py0, px1, py1), "FFFFFFFF", radius=3), c.brass(1.05, py0, py1))
        c.text(((px0 + px1) / 2, (py0 + py1) / 2), plate, kit.SERIF_BOLD, 11, "FF2A1A0C", spacing=1, plate=(px0 + 4, px1 - 4))
    c.place(out)


def cellar_steps(out):
    """Three stone steps going down to the cellar's arch, worn in the middle."""
    x0, y0, x1, y1 = DOORS["CELLAR_DOOR"]
    c = kit.Canvas.around(x0 - 30, y1, x1 + 30, y1 + 110, 4)
    for index in range(3):
        y = y1 + 100 - index * 34
        grow = (2 - index) * 14
        c.paint(lambda s, b=(x0 - grow - 10, y - 30, x1 + grow + 10, y): s.rect(b, "FFFFFFFF"),
                kit.textured(c.w, c.h, "4A463E", 4210 + index, 0.3, 8))
        c.shapes(lambda s, b=(x0 - grow - 10, y - 30, x1 + grow + 10, y - 27): s.rect(b, "FF6A6458"))
    c.place(out)


def lamp(out):
    """A bulb in a wire cage on a bracket: the landing's one warm light."""
    cx, cy = LAMP_AT
    c = kit.Canvas.around(cx - 40, cy - 70, cx + 40, cy + 40, 10)
    c.shapes(lambda s: (s.line([(cx, cy - 70), (cx, cy - 26)], "FF1A1A1A", 4), s.rect((cx - 20, cy - 30, cx + 20, cy - 22), "FF2A2A2A")))
    c.shapes(lambda s: s.ellipse((cx - 22, cy - 24, cx + 22, cy + 26), "FFFFF0C8"), blur=6)
    c.shapes(lambda s: s.ellipse((cx - 14, cy - 18, cx + 14, cy + 20), "FFFFFCF0"))
    c.shapes(lambda s: [s.line([(cx + dx, cy - 24), (cx + dx * 1.2, cy + 28)], "FF2A2418", 2) for dx in (-18, -6, 6, 18)])
    c.place(out)


def background_unlit():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    for index, (name, box) in enumerate(DOORS.items()):
        plate = {"STACKS_DOOR": "RECORDS", "ARCHIVES_DOOR": "LAW ARCHIVES"}.get(name)
        door(out, box, 4220 + 10 * index, plate, arch=name == "CELLAR_DOOR", iron=name == "CELLAR_DOOR")
    cellar_steps(out)
    stairs(out)
    return out


@kit.cached
def background():
    out = LIGHT.apply(background_unlit())
    lamp(out)  # the lamp is its own light: drawn over the lit room
    k.add_light(out, k.radial(W, H, *LAMP_AT, 70, 60, 2.0), kit.LAMP)
    return np.clip(out, 0, 1)


def spot(name):
    x0, y0, x1, y1 = DOORS[name]
    x, y = x0 - 12, y0 - 12
    return Picture(name, name + ".png", x, y, x1 - x0 + 24, y1 - y + 6, PLAIN, kit.cut_from(background, x, y))


SCENE = Scene("Stairwell", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
] + [spot(name) for name in SPOTS])
