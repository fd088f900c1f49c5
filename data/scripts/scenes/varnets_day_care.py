"""VarnetsDayCare (case 2): Mrs Varnet's nursery hall at night, the children long gone.
845 x 768, drawn right of the game panel.

BACKGROUND is the hall: striped nursery paper over a panelled dado, a rocking horse, a cot,
toy blocks on the boards, a night light on the mantel. #N_ARROW is an arrow chalked on the
floorboards, pointing at the dado; #N_HOLLOW is the dado's loose panel swung open on the
hollow behind it (hidden until the arrow has been looked at). STREET_DOOR is the hall's front
door, back out to the street.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light
from scenes.stairwell import door

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(200, 260, 300, 300, kit.LAMP, 0.85),   # the night light on the mantel
    Light(560, 560, 320, 240, kit.LAMP, 0.45),   # its spill on the boards and the dado
], ambient=0.3, vignette=0.5, seed=4811)

DADO_Y, FLOOR_Y = 420, 600
PANEL = (590, 450, 680, 570)   # the loose panel of the dado


def hall(out):
    paper = kit.textured(W, DADO_Y, "3A4A5A", 4812, 0.1, 22)
    for x in range(0, W, 36):
        paper[:, x:x + 12, :3] *= 0.82
    k.over(out, paper, 0, 0)
    k.over(out, k.wood(W, FLOOR_Y - DADO_Y, kit.WOOD_DARK, kit.WOOD_LIGHT, 4813, "y", 0.05), 0, DADO_Y)
    c = kit.Canvas(W, FLOOR_Y - DADO_Y + 20, (0, DADO_Y - 10))
    c.shapes(lambda s: (s.rect((0, DADO_Y - 8, W, DADO_Y + 4), "FF5A3A1C"),
                        [s.rect((x, DADO_Y + 30, x + 90, FLOOR_Y - 30), None, outline="FF1A0C04", width=3) for x in range(20, W - 60, 114)]))
    c.place(out)
    k.over(out, k.wood(W, H - FLOOR_Y, "1E1008", "3A220E", 4814, "x", 0.04), 0, FLOOR_Y)
    boards = kit.Canvas(W, H - FLOOR_Y, (0, FLOOR_Y))
    boards.shapes(lambda s: [s.line([(0, y), (W, y)], "FF0E0804", 2) for y in range(FLOOR_Y + 28, H, 34)])
    boards.place(out)


def furniture(out):
    mantel = kit.Canvas.around(120, 200, 300, 420, 12)
    shelf = mantel.mask(lambda s: (s.rect((120, 260, 300, 276), "FFFFFFFF"), s.rect((136, 276, 156, 420), "FFFFFFFF"),
                                   s.rect((264, 276, 284, 420), "FFFFFFFF")))
    mantel.shadow(shelf, 6, 0.6, 4, 4)
    mantel.paint(shelf, mantel.wood("3A200C", "6A4220", 4815, "x"))
    lamp = mantel.mask(lambda s: s.ellipse((190, 214, 230, 258), "FFFFFFFF"))
    mantel.paint(lamp, "FFFFE0A8")
    mantel.glow(lamp, 210, 236, 24, 24, kit.LAMP, 0.8)
    mantel.place(out)
    horse = kit.Canvas.around(340, 430, 520, 640, 12)
    body = horse.mask(lambda s: (s.ellipse((360, 470, 490, 540), "FFFFFFFF"), s.ellipse((460, 440, 510, 490), "FFFFFFFF"),
                                 [s.line([(x, 520), (x + d, 600)], "FFFFFFFF", 8) for x, d in ((380, -10), (470, 10))]))
    horse.shadow(body, 6, 0.6, 4, 4)
    horse.paint(body, kit.textured(horse.w, horse.h, "C8B8A0", 4816, 0.15, 6))
    horse.shapes(lambda s: s.polygon([(340, 600), (520, 600), (500, 626), (360, 626)], "FF5A2A10"))
    horse.place(out)
    blocks = kit.Canvas.around(60, 640, 220, 700, 8)
    for i, (x, colour, letter) in enumerate(((70, "FFA01818", "A"), (116, "FF2E4A7A", "B"), (162, "FF6A8A2A", "C"))):
        cube = blocks.mask(lambda s, x=x: s.rect((x, 650, x + 40, 690), "FFFFFFFF", radius=3))
        blocks.shadow(cube, 3, 0.6, 2, 3)
        blocks.paint(cube, colour)
        blocks.text((x + 20, 670), letter, kit.SERIF_BOLD, 22, "FFE8D8B4")
    blocks.place(out)


# The front door out to the street, cut from the background.
STREET_DOOR = (724, 180, 820, 600)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    hall(out)
    furniture(out)
    door(out, STREET_DOOR, 4818)
    return LIGHT.apply(out)


def arrow(w, h):
    """A chalk arrow on the boards, smudged, pointing right at the dado."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(6, h / 2), (w - 24, h / 2)], "D0E8E8E0", 5),
                        s.polygon([(w - 30, 6), (w - 4, h / 2), (w - 30, h - 6)], "D0E8E8E0")), blur=0.8)
    return c.pixels()


def hollow(w, h):
    """The loose panel swung open on its top hinge; behind it the dark hollow in the wall."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.rect((4, 18, w - 4, h - 2), "FF060302"), s.rect((10, 40, w - 10, h - 8), "FF0E0805")))
    flap = c.mask(lambda s: s.polygon([(0, 0), (w, 0), (w - 6, 18), (6, 18)], "FFFFFFFF"))
    c.paint(flap, c.wood("3A200C", "5A3416", 4817, "x"))
    c.shapes(lambda s: s.rect((20, h - 40, w - 24, h - 14), "FFD8C8A0", radius=2))   # a folded paper inside
    return c.pixels()


def placed(name, file, x, y, w, h, draw, lift=0.5):
    return Picture(name, file, x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, lift)(draw))


SCENE = Scene("VarnetsDayCare", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots({"STREET_DOOR": STREET_DOOR}, background),
    placed("N_ARROW", "N_ARROW.png", 430, 660, 120, 44, arrow, lift=0.6),
    placed("N_HOLLOW", "N_HOLLOW.png", PANEL[0], PANEL[1], PANEL[2] - PANEL[0], PANEL[3] - PANEL[1], hollow, lift=0.4),
])
