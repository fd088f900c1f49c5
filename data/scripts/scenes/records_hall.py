"""RecordsHall (case 2): the city's hall of records after hours, a panelled reading room at
night reached from the A-board on Gaslight Row. 845 x 768, drawn right of the game panel.

BACKGROUND is the room: dark panelling, a tall window with the night outside, a long table
under three green-shaded lamps and, on it, three brass index machines: the courier index
(left), its second register (middle) and the catalogue engine (right, the tallest). The spots
are pieces cut from the background; SPOTS is the table of them: INDEX_COURIER,
INDEX_COURIER2 and CATALOGUE_ENGINE (each machine: its close-up) and HALL_DOOR (the door
back out to the Row).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(265, 300, 170, 220, kit.LAMP, 0.8),        # the left machine's lamp
    Light(485, 300, 170, 220, kit.LAMP, 0.8),        # the middle one's
    Light(715, 280, 180, 240, kit.LAMP, 0.85),       # the catalogue engine's
    Light(430, 90, 160, 140, kit.WINDOW_LIGHT, 0.4),  # the night through the window
], ambient=0.2, vignette=0.6, seed=5500)

FLOOR = 600
TABLE_TOP = 540
SPOTS = {
    "HALL_DOOR": (24, 250, 130, 590),           # the panelled door out to the Row
    "INDEX_COURIER": (170, 330, 360, 540),      # the courier index on the table's left
    "INDEX_COURIER2": (390, 330, 580, 540),     # its second register in the middle
    "CATALOGUE_ENGINE": (610, 290, 820, 540),   # the catalogue engine at the right
}
# The machines' plates, as engraved on their fronts.
PLATES = {"INDEX_COURIER": "COURIERS", "INDEX_COURIER2": "REGISTER II", "CATALOGUE_ENGINE": "CATALOGUE"}


def walls(out):
    """Panelled walls to the floor, a cornice, the tall window with the night behind it."""
    c = kit.Canvas(W, FLOOR)
    c.paint(lambda s: s.rect((0, 0, W, FLOOR), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5501, "y", 0.03))
    c.shapes(lambda s: [s.rect((x, 140, x + 96, 520), None, outline="FF140A04", width=4) for x in range(150, W, 120)])
    c.shapes(lambda s: s.rect((0, 0, W, 26), "FF1A0E06"))
    window = c.paint(lambda s: s.rect((360, 40, 500, 230), "FFFFFFFF", radius=60),
                     c.linear([(0, "FF0A0E1C"), (1, "FF1C2840")], 90))
    c.glow(window, 430, 90, 60, 60, kit.WINDOW_LIGHT, 0.4)
    c.shapes(lambda s: (s.line([(430, 40), (430, 230)], "FF140A04", 4), s.line([(360, 140), (500, 140)], "FF140A04", 4)))
    c.place(out)


def door(out):
    """The door back to the street: panelled, a brass handle, EXIT painted over it."""
    x0, y0, x1, y1 = SPOTS["HALL_DOOR"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    leaf = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=4))
    c.shadow(leaf, 5, 0.7, 3, 3)
    c.paint(leaf, c.wood("2E1608", "5A3218", 5502, "y", 0.04))
    c.shapes(lambda s: [s.rect((x0 + 12, y, x1 - 12, y + 130), None, outline="FF180A04", width=3) for y in (y0 + 30, y0 + 190)])
    c.paint(lambda s: s.ellipse((x1 - 26, y0 + 170, x1 - 12, y0 + 184), "FFFFFFFF"), c.brass(1.0, y0 + 170, y0 + 184))
    c.text(((x0 + x1) / 2, y0 + 14), "EXIT", kit.SERIF_BOLD, 12, "FFF2D894", spacing=2)
    c.place(out)


def table(out):
    """The long reading table across the room, its lamps on brass stems."""
    c = kit.Canvas(W, FLOOR - 200, (0, 200))
    c.paint(lambda s: s.rect((150, TABLE_TOP, W - 10, TABLE_TOP + 20), "FFFFFFFF"), c.wood("3A1C0C", "6A3A18", 5503, "x", 0.03))
    c.shapes(lambda s: [s.rect((x, TABLE_TOP + 20, x + 14, FLOOR), "FF1E0E06") for x in (170, 490, W - 40)])
    for lx in (265, 485, 715):
        c.paint(lambda s, lx=lx: s.rect((lx - 3, 230, lx + 3, 300), "FFFFFFFF"), c.brass(0.9))
        shade = c.mask(lambda s, lx=lx: s.polygon([(lx - 40, 250), (lx + 40, 250), (lx + 26, 224), (lx - 26, 224)], "FFFFFFFF"))
        c.paint(shade, c.linear([(0, "FF1E5A32"), (1, "FF0E2E1A")], 90))
        c.glow(shade, lx, 250, 40, 10, kit.LAMP, 0.6)
    c.place(out)


def index_machine(out, name):
    """A brass index machine: a cabinet with a glass slot for its card, a bank of round keys
    and an engraved plate."""
    x0, y0, x1, y1 = SPOTS[name]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    body = c.mask(lambda s: s.rect((x0 + 8, y0, x1 - 8, y1 - 6), "FFFFFFFF", radius=10))
    c.shadow(body, 7, 0.75, 4, 6)
    c.paint(body, c.brass(0.85, y0, y1))
    slot = c.paint(lambda s: s.rect((x0 + 24, y0 + 20, x1 - 24, y0 + 90), "FFFFFFFF", radius=4), k.paper(c.w, c.h, kit.PAPER, 5504 + x0, 0.12))
    c.shapes(lambda s: [s.line([(x0 + 34, y), (x1 - 34, y)], "802A1A10", 1) for y in range(y0 + 34, y0 + 84, 10)])
    c.glow(slot, (x0 + x1) / 2, y0 + 40, 60, 30, "FFFFFFFF", 0.25)
    keys = [(x, y) for y in range(y1 - 80, y1 - 20, 22) for x in range(x0 + 30, x1 - 24, 24)]
    c.shapes(lambda s: [s.ellipse((x - 8, y - 8, x + 8, y + 8), "FF2A1A0C") for x, y in keys])
    c.shapes(lambda s: [s.ellipse((x - 6, y - 7, x + 6, y + 5), "FFE8D8B4") for x, y in keys])
    c.shapes(lambda s: s.rect((x0 + 30, y0 + 100, x1 - 30, y0 + 124), "FF2A1A0C", radius=3))
    c.text(((x0 + x1) / 2, y0 + 112), PLATES[name], kit.SERIF_BOLD, 11, "FFF2D894", spacing=1.5, plate=(x0 + 32, x1 - 32))
    c.place(out)


def floor(out):
    """Boards under the table, their joints running into the dark."""
    k.over(out, kit.textured(W, H - FLOOR, "2A180C", 5505, 0.2, 12), 0, FLOOR)
    c = kit.Canvas(W, H - FLOOR, (0, FLOOR))
    c.shapes(lambda s: [s.line([(x, FLOOR), (x - 80, H)], "FF140A04", 2) for x in range(0, W + 100, 70)])
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    walls(out)
    floor(out)
    table(out)
    door(out)
    for name in ("INDEX_COURIER", "INDEX_COURIER2", "CATALOGUE_ENGINE"):
        index_machine(out, name)
    return LIGHT.apply(out)


SCENE = Scene("RecordsHall", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
])
