"""Playhouse (case 2): backstage at the Playhouse after the last curtain, reached from the
lit sign over the Row's rooftops. 845 x 768, drawn right of the game panel.

BACKGROUND is the wings at night: bare brick, flats leaning on the wall, the fly ropes on
their rail, the ghost light burning on its stand, the prop table with the lacquered figure
box, the wardrobe room's door with its paper star and the stage door. The spots are pieces
cut from the background; SPOTS is the table of them: PROP_TABLE (the figure box: its
close-up), WARDROBE_DOOR (Wenna Hale's wardrobe room: its mannequin) and STAGE_DOOR (back out
to the Row).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
FLOOR = 580
LIGHT = kit.Lighting(W, H, [
    Light(420, 330, 300, 320, kit.LAMP, 0.9),         # the ghost light on its stand
    Light(640, 300, 110, 200, kit.LAMP, 0.35),        # the wardrobe room's lamp through its door
    Light(790, 360, 80, 200, kit.WINDOW_LIGHT, 0.3),  # the street through the stage door's glass
], ambient=0.18, vignette=0.65, seed=6300)

SPOTS = {
    "PROP_TABLE": (80, 400, 330, 600),      # the prop table with the lacquered box
    "WARDROBE_DOOR": (545, 200, 700, 580),  # the wardrobe room's door, ajar
    "STAGE_DOOR": (725, 190, 835, 580),     # the stage door out to the Row
}


def walls(out):
    """Bare brick to the grid, flats leaning at the left, the fly rail with its ropes."""
    k.over(out, kit.textured(W, FLOOR, "3A2218", 6301, 0.22, 14), 0, 0)
    c = kit.Canvas(W, FLOOR)
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF1E120C", 2) for y in range(20, FLOOR, 22)])
    c.shapes(lambda s: [s.line([(x + (y // 22 % 2) * 22, y), (x + (y // 22 % 2) * 22, y + 22)], "FF1E120C", 2)
                        for y in range(20, FLOOR, 22) for x in range(0, W, 44)])
    for x0, x1, tint in ((20, 150, "5A5A4A"), (120, 260, "4A5046")):
        flat = c.mask(lambda s, x0=x0, x1=x1: s.polygon([(x0, 60), (x1, 40), (x1 + 20, FLOOR), (x0 + 20, FLOOR)], "FFFFFFFF"))
        c.shadow(flat, 6, 0.7, 5, 0)
        c.paint(flat, kit.textured(W, FLOOR, tint, 6302 + x0, 0.2, 20))
    c.paint(lambda s: s.rect((330, 150, 520, 162), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 6303, "x", 0.02))
    c.shapes(lambda s: [s.line([(x, 0), (x + 4, 150)], "FFB8A070", 2) for x in range(340, 520, 16)])
    c.place(out)


def ghost_light(out):
    """The bare bulb on its stand that is left burning on an empty stage."""
    c = kit.Canvas.around(400, 220, 440, FLOOR, 10)
    c.shapes(lambda s: (s.line([(420, 260), (420, FLOOR - 10)], "FF1A1A1C", 4),
                        s.line([(396, FLOOR - 4), (444, FLOOR - 4)], "FF1A1A1C", 6)))
    bulb = c.mask(lambda s: s.ellipse((408, 232, 432, 262), "FFFFFFFF"))
    c.paint(bulb, c.radial(420, 246, 16, 16, [(0, "FFFFFFFF"), (1, "FFFFD88A")]))
    c.glow(bulb, 420, 246, 30, 30, kit.LAMP, 0.8)
    c.place(out)


def prop_table(out):
    """The prop table: a black cloth, a lacquered box with a brass padlock, a prop sword."""
    x0, y0, x1, y1 = SPOTS["PROP_TABLE"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.shapes(lambda s: [s.rect((x, y0 + 90, x + 10, y1), "FF1A100A") for x in (x0 + 16, x1 - 26)])
    top = c.mask(lambda s: s.rect((x0, y0 + 76, x1, y0 + 100), "FFFFFFFF", radius=3))
    c.shadow(top, 6, 0.7, 3, 5)
    c.paint(top, kit.textured(c.w, c.h, "141418", 6304, 0.2, 8))
    box = c.mask(lambda s: s.rect((x0 + 60, y0 + 20, x1 - 60, y0 + 80), "FFFFFFFF", radius=4))
    c.shadow(box, 5, 0.8, 3, 4)
    c.paint(box, c.linear([(0, "FF8A1A14"), (1, "FF3A0806")], 90))
    c.shapes(lambda s: [s.rect((x0 + 60 + i * 43, y0 + 26, x0 + 90 + i * 43, y0 + 40), None, outline="FFB08A46", width=2)
                        for i in range(3)])
    c.paint(lambda s: s.rect((x0 + 116, y0 + 56, x0 + 134, y0 + 76), "FFFFFFFF", radius=3), c.brass(1.0, y0 + 56, y0 + 76))
    c.shapes(lambda s: s.line([(x0 + 10, y0 + 70), (x0 + 120, y0 + 4)], "FFC8C8D0", 3))
    c.place(out)


def wardrobe_door(out):
    """The wardrobe room's door, ajar on its lamp, a paper star pinned to it."""
    x0, y0, x1, y1 = SPOTS["WARDROBE_DOOR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    gap = c.paint(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"), c.linear([(0, "FFFFD88A"), (1, "FF8A5A2A")], 90))
    c.glow(gap, x0 + 30, y0 + 120, 40, 160, kit.LAMP, 0.5)
    leaf = c.mask(lambda s: s.polygon([(x0 + 40, y0), (x1, y0 - 6), (x1, y1 + 4), (x0 + 40, y1)], "FFFFFFFF"))
    c.shadow(leaf, 5, 0.7, -3, 0)
    c.paint(leaf, c.wood("2A1A10", "4A2E1A", 6305, "y", 0.03))
    star = [(x0 + 100 + 26 * dx, y0 + 90 + 26 * dy) for dx, dy in
            ((0, -1), (0.24, -0.32), (0.95, -0.31), (0.38, 0.12), (0.59, 0.81), (0, 0.4), (-0.59, 0.81), (-0.38, 0.12),
             (-0.95, -0.31), (-0.24, -0.32))]
    c.shapes(lambda s: s.polygon(star, "FFE8D8B4"))
    c.text((x0 + 100, y0 + 140), "WARDROBE", kit.SERIF_BOLD, 11, "FFF2D894", spacing=1)
    c.place(out)


def stage_door(out):
    """The stage door, its wired glass lit by the street, STAGE DOOR stencilled over it."""
    x0, y0, x1, y1 = SPOTS["STAGE_DOOR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: s.rect((x0 - 6, y0 - 6, x1 + 6, y1), "FF140C08"))
    c.paint(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF"), kit.textured(c.w, c.h, "3A4048", 6306, 0.15, 10))
    glass = c.paint(lambda s: s.rect((x0 + 20, y0 + 30, x1 - 20, y0 + 130), "FFFFFFFF"),
                    c.linear([(0, "FF2A3A5A"), (1, "FF101828")], 90))
    c.glow(glass, (x0 + x1) / 2, y0 + 60, 40, 40, kit.WINDOW_LIGHT, 0.6)
    c.shapes(lambda s: (s.rect((x0 + 14, y0 + 200, x1 - 14, y0 + 216), "FF1A1A1C", radius=3),
                        s.rect((x1 - 24, y0 + 240, x1 - 12, y0 + 290), "FF8A8A90", radius=3)))
    c.text(((x0 + x1) / 2, y0 + 16), "STAGE DOOR", kit.SANS_BOLD, 10, "FFE8D8B4", spacing=1, plate=(x0 + 4, x1 - 4))
    c.place(out)


def floor(out):
    """The stage boards running into the dark, spike marks taped on them."""
    boards = kit.textured(W, H - FLOOR, "3A2414", 6307, 0.2, 12)
    k.over(out, boards, 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    c.shapes(lambda s: [s.line([(0, y), (W, y)], "FF1A0E06", 2) for y in range(FLOOR + 10, H, 24)])
    c.shapes(lambda s: [s.rect((x, y, x + 18, y + 4), "FFE8D8B4") for x, y in ((300, 650), (520, 700), (180, 720))])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    floor(out)
    wardrobe_door(out)
    stage_door(out)
    prop_table(out)
    ghost_light(out)
    return LIGHT.apply(out)


SCENE = Scene("Playhouse", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
])
