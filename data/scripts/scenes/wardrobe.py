"""Wardrobe (case 2): Wenna Hale's wardrobe room at the Playhouse, the costume she was making
still on its rail. 845 x 768, drawn right of the game panel.

BACKGROUND is the room: a make-up mirror ringed with bulbs, the costume rail at the left
with its bare hangers, a shelf above it, and the dressmaker's mannequin at the right
(MANEKEN: cut from the background). The four pieces of the costume (THINGS: the box each
hangs in on the rail) are pictures of their own: THING1_OFF the chemise, THING2_OFF the
bodice, THING3_OFF the cloak and THING4_OFF the feathered hat pinned to the cloak's hanger.
Each has its carried look THINGn (the piece folded over an arm, 110 x 110 at most) and its
worn picture THINGn_UP, drawn where it sits on the mannequin (WORN).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
FLOOR = 610
LIGHT = kit.Lighting(W, H, [
    Light(420, 220, 260, 240, kit.LAMP, 0.9),   # the mirror's bulbs
    Light(640, 380, 220, 320, kit.LAMP, 0.45),  # a work lamp on the mannequin
], ambient=0.25, vignette=0.55, seed=6320)

MANNEQUIN = (540, 110, 760, 700)
THINGS = {
    1: (40, 190, 160, 470),     # the chemise
    2: (170, 200, 270, 400),    # the bodice
    3: (280, 180, 410, 520),    # the cloak
    4: (395, 112, 485, 178),    # the hat, on the shelf above the cloak's hanger
}
WORN = {
    1: (585, 230, 715, 520),
    2: (595, 240, 705, 400),
    3: (560, 220, 740, 560),
    4: (600, 104, 700, 170),
}
LOOK = 110
# Each piece: its cloth, its trim.
CLOTH = {1: ("E8E0D0", "B8A890"), 2: ("A01818", "F2D894"), 3: ("1E2A4A", "B08A46"), 4: ("2A1A2A", "E8D8B4")}


def piece(n):
    """draw(w, h) of costume piece n, filling the picture."""
    def draw(w, h):
        cloth, trim = CLOTH[n]
        c = kit.Canvas(w, h)
        if n == 1:
            shape = c.mask(lambda s: s.polygon([(w * 0.3, 2), (w * 0.7, 2), (w * 0.95, h - 2), (w * 0.05, h - 2)], "FFFFFFFF"))
        elif n == 2:
            shape = c.mask(lambda s: s.polygon([(w * 0.1, 4), (w * 0.9, 4), (w * 0.8, h - 4), (w * 0.5, h * 0.85),
                                                (w * 0.2, h - 4)], "FFFFFFFF"))
        elif n == 3:
            shape = c.mask(lambda s: s.polygon([(w * 0.35, 2), (w * 0.65, 2), (w - 2, h - 2), (2, h - 2)], "FFFFFFFF"))
        else:
            shape = c.mask(lambda s: (s.ellipse((2, h * 0.45, w - 2, h - 2), "FFFFFFFF"),
                                      s.ellipse((w * 0.22, 2, w * 0.78, h * 0.8), "FFFFFFFF")))
        c.paint(shape, kit.textured(w, h, cloth, 6321 + n, 0.18, 6))
        c.glow(shape, w * 0.35, h * 0.3, w * 0.3, h * 0.3, "FFFFFFFF", 0.25)
        if n == 2:
            c.shapes(lambda s: [s.line([(w * 0.5 - 8, y), (w * 0.5 + 8, y + 6)], "FF" + trim, 2) for y in range(10, int(h * 0.8), 14)])
        elif n == 4:
            c.shapes(lambda s: s.line([(w * 0.6, h * 0.2), (w * 0.98, 2)], "FFE8D8B4", 4))
        else:
            c.shapes(lambda s: s.line([(6, h - 8), (w - 6, h - 8)], "FF" + trim, 3))
        return c.pixels()
    return draw


def room(out):
    """Papered walls, the mirror and its bulbs, the rail and its shelf, the floor."""
    k.over(out, kit.textured(W, FLOOR, "3A2A22", 6330, 0.15, 24), 0, 0)
    k.over(out, kit.textured(W, H - FLOOR, "2A1A0E", 6331, 0.2, 12), 0, FLOOR)
    c = kit.Canvas(W, H)
    c.shapes(lambda s: [s.line([(x, 0), (x, FLOOR)], "20F2D894", 2) for x in range(0, W, 36)])
    mirror = c.paint(lambda s: s.rect((330, 240, 520, 420), "FFFFFFFF", radius=6), c.linear([(0, "FF4A5060"), (1, "FF1A1C24")], 70))
    c.glow(mirror, 380, 280, 60, 50, "FFFFFFFF", 0.25)
    c.shapes(lambda s: [s.ellipse((x - 6, y - 6, x + 6, y + 6), "FFFFE8B0") for x in range(330, 530, 24) for y in (230, 430)])
    c.paint(lambda s: s.rect((20, 178, 500, 188), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 6332, "x", 0.02))
    c.paint(lambda s: s.rect((20, 160, 420, 168), "FFFFFFFF"), c.brass(0.8, 160, 168))
    c.shapes(lambda s: [s.line([(x, 168), (x, 196)], "FF8A8A90", 2) for x in (100, 220, 345)])
    c.place(out)


def mannequin(out):
    """The dressmaker's form on its stand, its linen cover pinned and chalked."""
    x0, y0, x1, y1 = MANNEQUIN
    cx = (x0 + x1) / 2
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.shapes(lambda s: (s.line([(cx, 520), (cx, y1 - 20)], "FF2A1A0C", 8),
                        s.line([(cx - 60, y1 - 6), (cx + 60, y1 - 6)], "FF2A1A0C", 8)))
    form = c.mask(lambda s: (s.ellipse((cx - 30, y0 + 30, cx + 30, y0 + 110), "FFFFFFFF"),
                             s.polygon([(cx - 70, 240), (cx + 70, 240), (cx + 55, 380), (cx + 75, 520), (cx - 75, 520),
                                        (cx - 55, 380)], "FFFFFFFF")))
    c.shadow(form, 8, 0.7, 5, 6)
    c.paint(form, kit.textured(c.w, c.h, "C8B898", 6333, 0.12, 10))
    c.shapes(lambda s: s.line([(cx, 250), (cx, 510)], "80A01818", 2))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    room(out)
    mannequin(out)
    return LIGHT.apply(out)


def fitted(n):
    """The carried look: the piece fitted in a LOOK square, keeping its proportions."""
    x0, y0, x1, y1 = THINGS[n]
    scale = LOOK / max(x1 - x0, y1 - y0)
    return int((x1 - x0) * scale), int((y1 - y0) * scale)


SCENE = Scene("Wardrobe", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    Picture("MANEKEN", "MANEKEN.png", MANNEQUIN[0], MANNEQUIN[1], MANNEQUIN[2] - MANNEQUIN[0], MANNEQUIN[3] - MANNEQUIN[1],
            PLAIN, kit.cut_from(background, MANNEQUIN[0], MANNEQUIN[1])),
    *[kit.placed(LIGHT, "THING%d_OFF" % n, box, piece(n), lift=0.55) for n, box in THINGS.items()],
    *[Picture("THING%d" % n, "THING%d.png" % n, 0, 0, *fitted(n), PLAIN, piece(n)) for n in THINGS],
    *[kit.placed(LIGHT, "THING%d_UP" % n, box, piece(n), lift=0.55) for n, box in WORN.items()],
])
