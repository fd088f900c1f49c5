"""QuenbysHouse (case 2): Mrs Quenby's parlour, lit by one oil lamp. 845 x 768, drawn right of
the game panel.

BACKGROUND is the parlour: rose paper, a black-leaded grate with a low fire, a wing chair, a
side table with the lamp, a long-case clock in the corner. BOOKS is the tumbled pile of her
lodger's books beside the chair, which the hint button always points at. STREET_DOOR is the
parlour's door, back out to the street.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light
from scenes.stairwell import door

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(600, 330, 300, 300, kit.LAMP, 0.9),    # the oil lamp on the side table
    Light(250, 520, 220, 160, "FF8A3A", 0.45),   # the fire in the grate
], ambient=0.3, vignette=0.5, seed=4821)

FLOOR_Y = 610


def parlour(out):
    paper = kit.textured(W, FLOOR_Y, "5A2E34", 4822, 0.12, 16)
    k.over(out, paper, 0, 0)
    k.over(out, kit.textured(W, H - FLOOR_Y, "3A1A12", 4823, 0.2, 10), 0, FLOOR_Y)
    grate = kit.Canvas.around(140, 380, 360, FLOOR_Y, 12)
    surround = grate.mask(lambda s: s.rect((140, 380, 360, FLOOR_Y), "FFFFFFFF"))
    grate.shadow(surround, 6, 0.6, 4, 4)
    grate.paint(surround, "FF1A1A1E")
    grate.shapes(lambda s: (s.rect((180, 450, 320, FLOOR_Y), "FF060606"), s.ellipse((200, 540, 300, 600), "FFB0501A")))
    grate.place(out)
    chair = kit.Canvas.around(400, 380, 560, 640, 12)
    seat = chair.mask(lambda s: (s.rect((410, 400, 550, 560), "FFFFFFFF", radius=20), s.rect((400, 520, 560, 630), "FFFFFFFF", radius=8)))
    chair.shadow(seat, 8, 0.7, 5, 5)
    chair.paint(seat, kit.textured(chair.w, chair.h, "2E4A3A", 4824, 0.15, 8))
    chair.place(out)
    table = kit.Canvas.around(570, 300, 660, 620, 12)
    top = table.mask(lambda s: (s.rect((570, 410, 660, 424), "FFFFFFFF"), s.rect((608, 424, 622, 610), "FFFFFFFF")))
    table.paint(top, table.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 4825, "x"))
    globe = table.mask(lambda s: s.ellipse((592, 320, 638, 380), "FFFFFFFF"))
    table.paint(globe, "FFFFE8B0")
    table.glow(globe, 615, 350, 26, 30, kit.LAMP, 0.7)
    table.shapes(lambda s: s.rect((604, 380, 626, 410), "FFB08A46"))
    table.place(out)
    clock = kit.Canvas.around(720, 140, 800, FLOOR_Y, 10)
    case = clock.mask(lambda s: s.rect((720, 140, 800, FLOOR_Y), "FFFFFFFF", radius=4))
    clock.shadow(case, 6, 0.6, 4, 4)
    clock.paint(case, clock.wood("2A1408", "4E2A12", 4826, "y"))
    clock.shapes(lambda s: s.ellipse((730, 160, 790, 220), "FFE8D8B4"))
    clock.place(out)


# The front door out to the street, cut from the background.
STREET_DOOR = (28, 200, 120, 610)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    parlour(out)
    door(out, STREET_DOOR, 4827)
    return LIGHT.apply(out)


def books(w, h):
    """Five books tumbled in a pile, their cloth spines in faded colours."""
    c = kit.Canvas(w, h)
    for i, (x, y, bw, bh, colour) in enumerate(((4, h - 22, w - 10, 18, "FF5A2028"), (12, h - 40, w - 24, 18, "FF2E4A3A"),
                                               (8, h - 56, w - 30, 16, "FF7A5A24"), (20, h - 72, w - 40, 16, "FF2A3A5A"),
                                               (30, h - 86, w - 56, 14, "FF4E2E16"))):
        spine = c.mask(lambda s, x=x, y=y, bw=bw, bh=bh: s.rect((x, y, x + bw, y + bh), "FFFFFFFF", radius=2))
        c.shadow(spine, 2, 0.6, 1, 2)
        c.paint(spine, colour)
        c.shapes(lambda s, x=x, y=y, bw=bw, bh=bh: s.line([(x + 8, y + bh / 2), (x + bw - 8, y + bh / 2)], "A0B08A46", 1))
    return c.pixels()


SCENE = Scene("QuenbysHouse", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots({"STREET_DOOR": STREET_DOOR}, background),
    Picture("BOOKS", "BOOKS.png", 560, 560, 130, 90, PLAIN, kit.lit(LIGHT, 560, 560, 0.6)(books)),
])
