"""The location map: a sepia map of the Harrow District spread on the desk at night, under
the lamp. 845 x 768. GLOBAL is the map (the background item of the group "GLOBAL"), clean;
each case has its own copy with the pencil marks of its investigation, the background of its
pins' group: MAP_NIGHTINGALE (a circle round the Lamplight Club, a question mark by the river)
and MAP_GASLIGHT (a circle round Halverd Alley, a question mark by it). The pins
PIN_OFFICE (Maren's office, Kettle Lane) and PIN_CLUB (the Lamplight Club, on the river) are
the first case's locations. Gaslight Row runs across the east of the district for the second
case, whose pins are PIN_ROW (on the Row) and PIN_STATION (the railway station, out west on
Harrow Road), PIN_TERRACE (Mrs Quenby's terrace, east of the Row), PIN_NURSERY (the day
nursery in it), PIN_QUENBY (her house), PIN_POLICE_HQ (the detectives' bureau),
PIN_COLDSTORE (the cold store off the Row), PIN_RECORDS_HALL (the hall of records),
PIN_PARK (the park behind the Row), PIN_GUNSMITH (the gun shop), PIN_CAFE (the actors'
café), PIN_BOOKSTORE (the market bookstore), PIN_MORVEK (Dr Morvek's garden, south of town),
PIN_MOTEL (the Blue Anchor), PIN_ALLEY (Halverd Alley) and PIN_PLAYHOUSE (the Playhouse).
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
SHEET = (40, 40, 805, 728)
LIGHT = kit.Lighting(W, H, [Light(400, 380, 560, 480, kit.LAMP, 0.85), Light(800, 60, 300, 300, kit.WINDOW_LIGHT, 0.25)],
                     ambient=0.28, vignette=0.6, seed=3901)
OFFICE, CLUB = (256, 468), (560, 290)  # where the pins' points go in
ROW, STATION = (650, 400), (150, 506)
# Mrs Quenby's terrace east of the Row, the day nursery and her house in it.
TERRACE, NURSERY, QUENBY = (730, 520), (715, 450), (775, 480)
POLICE_HQ = (590, 456)  # the detectives' bureau, off Harrow Road west of the Row
COLDSTORE = (610, 366)  # the cold store, off the Row's west side
MOTEL = (770, 370)  # the Blue Anchor, over the diner on the Row
# The hall of records, south of Harrow Road.
RECORDS_HALL = (470, 592)
PARK = (540, 200)  # the little park behind the Row, north of it
PLAYHOUSE = (760, 660)  # the Playhouse, south-east of the Row
GUNSMITH = (700, 250)  # the gun shop, north along the Row
# Off the Row: the actors' café, the bookstore by the market, Dr Morvek's villa south of town.
CAFE, BOOKSTORE, MORVEK = (620, 540), (680, 610), (560, 680)
# Halverd Alley, just off the Row's east side.
ALLEY = (695, 345)


def streets():
    """Main streets as polylines (width, points) and their names (text, place, angle)."""
    roads = [
        (10, [(40, 520), (300, 500), (520, 470), (805, 430)]),              # Harrow Road
        (8, [(230, 40), (250, 300), (270, 520), (300, 728)]),               # Kettle Lane
        (8, [(640, 40), (620, 260), (660, 480), (700, 728)]),               # Gaslight Row
        (6, [(40, 300), (200, 320), (400, 300), (640, 250), (805, 240)]),
        (6, [(420, 40), (430, 300), (440, 728)]),
        (5, [(40, 640), (260, 620), (520, 630), (805, 600)]),
        (5, [(120, 40), (140, 728)]),
    ]
    names = [("HARROW ROAD", (560, 452), -7), ("KETTLE LANE", (228, 400), -84), ("GASLIGHT ROW", (664, 560), -80),
             ("CANAL STREET", (120, 302), -3)]
    return roads, names


TITLE, TITLE_FONT, TITLE_SIZE, TITLE_SPACING = "HARROW DISTRICT", kit.SERIF_BOLD, 18, 3
TITLE_CENTRE = (200, 650)
# The cartouche's frame stands this far clear of the title's letters at either end.
TITLE_MARGIN = 18


def cartouche():
    """The title cartouche's box (x0, y0, x1, y1), wide enough for the whole title."""
    half = k.text_width(TITLE, TITLE_FONT, TITLE_SIZE, TITLE_SPACING) / 2 + TITLE_MARGIN
    cx = TITLE_CENTRE[0]
    return int(cx - half) - 6, 620, int(cx + half + 0.5) + 6, 700


def nightingale_marks(s):
    """Case 1: the club circled, a question mark by the river."""
    s.ellipse((528, 258, 592, 322), None, "C0A01818", 2.5)
    s.text((600, 360), "?", kit.SERIF_ITALIC, 30, "A0A01818")


def gaslight_marks(s):
    """Case 2: Halverd Alley circled, a question mark by it."""
    ax, ay = ALLEY
    s.ellipse((ax - 30, ay - 30, ax + 30, ay + 30), None, "C0A01818", 2.5)
    s.text((ax + 44, ay - 44), "?", kit.SERIF_ITALIC, 30, "A0A01818")


MARKS = {None: None, "NIGHTINGALE": nightingale_marks, "GASLIGHT": gaslight_marks}


@kit.cached
def global_map(case=None):
    """The map; with a case's name, with that case's pencil marks on it."""
    out = k.wood(W, H, "241208", "3E2010", 3902, "x", 0.015)
    x0, y0, x1, y1 = SHEET
    c = kit.Canvas.around(x0, y0, x1, y1, 20)
    sheet = c.mask(lambda s: s.polygon([(x0, y0 + 6), (x1, y0), (x1 + 4, y1), (x0 + 2, y1 + 4)], "FFFFFFFF"))
    c.shadow(sheet, 12, 0.85, 10, 14)
    c.paint(sheet, k.paper(c.w, c.h, kit.SEPIA, 3903, 0.22))
    # City blocks, parks, the river Wend with its bridges.
    rng = np.random.default_rng(3904)
    blocks = [(bx + rng.uniform(2, 6), by + rng.uniform(2, 6), bx + rng.uniform(30, 40), by + rng.uniform(26, 34),
               "FFB8A070" if rng.random() < 0.85 else "FF8A9A60") for bx in range(x0 + 14, x1 - 40, 42) for by in range(y0 + 14, y1 - 36, 38)
              if rng.random() < 0.8]
    c.shapes(lambda s: [s.rect((a, b, cx, d), tone, radius=2) for a, b, cx, d, tone in blocks])
    river = [(40, 180), (180, 210), (330, 180), (480, 230), (600, 300), (700, 330), (805, 310)]
    c.shapes(lambda s: (s.line(river, "FF6A7A7A", 34), s.line(river, "FF8A9A98", 22)))
    roads, names = streets()
    c.shapes(lambda s: [s.line(points, "FFE2D2A8", width) for width, points in roads])
    c.shapes(lambda s: [s.line(points, "60806040", 1) for width, points in roads])
    c.shapes(lambda s: [s.rect((x - 12, y - 8, x + 12, y + 8), "FFE2D2A8") for x, y in ((250, 196), (430, 212), (622, 288))])
    for text, (tx, ty), angle in names:
        label = kit.Canvas(200, 200)
        label.text((100, 100), text, kit.SERIF_BOLD, 11, "FF4A3420", spacing=2)
        c.over(kit.rotate(label.pixels(), -angle), tx - 100, ty - 100)
    c.text((330, 196), "RIVER WEND", kit.SERIF_ITALIC, 14, "FF3A4A52", spacing=4)
    # Title cartouche and compass rose.
    bx0, by0, bx1, by1 = cartouche()
    c.shapes(lambda s: (s.rect((bx0, by0, bx1, by1), "FFE2D2A8", radius=4),
                        s.rect((bx0 + 6, by0 + 6, bx1 - 6, by1 - 6), None, radius=3, outline="FF6A4A2A", width=2)))
    c.text(TITLE_CENTRE, TITLE, TITLE_FONT, TITLE_SIZE, "FF3A2414", spacing=TITLE_SPACING)
    c.text((TITLE_CENTRE[0], 676), "surveyed 1921", kit.SERIF_ITALIC, 12, "FF5A4028")
    cx, cy = 730, 640
    c.shapes(lambda s: (s.polygon([(cx, cy - 44), (cx + 8, cy), (cx, cy + 44), (cx - 8, cy)], "FF5A3A1A"),
                        s.polygon([(cx - 44, cy), (cx, cy - 8), (cx + 44, cy), (cx, cy + 8)], "FF8A6A3A"),
                        s.text((cx, cy - 56), "N", kit.SERIF_BOLD, 14, "FF3A2414")))
    # Pencil marks of the case's investigation.
    if MARKS[case]:
        c.shapes(MARKS[case])
    c.place(out)
    # Creases where the map was folded.
    folds = kit.Canvas(W, H)
    folds.shapes(lambda s: (s.line([(x0 + 255, y0), (x0 + 257, y1)], "30000000", 2), s.line([(x0 + 510, y0), (x0 + 512, y1)], "30000000", 2),
                            s.line([(x0, y0 + 344), (x1, y0 + 340)], "30000000", 2)), blur=1.5)
    folds.place(out)
    return LIGHT.apply(out)


def pin(head):
    """A map pin stuck in the paper: a round enamel head, the needle and its shadow."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        tip = (w * 0.5, h - 2)
        r = w * 0.32
        c.shapes(lambda s: s.line([tip, (tip[0] + w * 0.4, tip[1] - h * 0.3)], "50000000", 2.5), blur=1.5)
        c.paint(lambda s: s.line([tip, (w * 0.5, r * 2)], "FFFFFFFF", 2), c.linear([(0, "FFE8E8E8"), (1, "FF707070")], 0))
        ball = c.mask(lambda s: s.ellipse((w * 0.5 - r, 2, w * 0.5 + r, 2 + 2 * r), "FFFFFFFF"))
        c.paint(ball, c.radial(w * 0.42, 2 + r * 0.7, r * 1.2, r * 1.2, [(0, kit.mix(head, "FFFFFF", 0.5)), (0.5, "FF" + head),
                                                                           (1, kit.mix(head, "000000", 0.6))]))
        c.glow(ball, w * 0.4, 2 + r * 0.6, r * 0.3, r * 0.3, "FFFFFFFF", 0.8)
        return c.pixels()
    return draw


def placed_pin(name, point, head):
    w, h = 30, 52
    x, y = int(point[0] - w / 2), int(point[1] - h + 2)
    return Picture(name, name + ".png", x, y, w, h, PLAIN, kit.lit(LIGHT, x, y, 0.8)(pin(head)))


SCENE = Scene("GlobalMap", W, H, [
    Picture("GLOBAL", "GLOBAL.jpg", 0, 0, W, H, PLAIN, lambda w, h: global_map()),
    Picture("MAP_NIGHTINGALE", "MAP_NIGHTINGALE.jpg", 0, 0, W, H, PLAIN, lambda w, h: global_map("NIGHTINGALE")),
    Picture("MAP_GASLIGHT", "MAP_GASLIGHT.jpg", 0, 0, W, H, PLAIN, lambda w, h: global_map("GASLIGHT")),
    placed_pin("PIN_OFFICE", OFFICE, "B08A46"),
    placed_pin("PIN_CLUB", CLUB, "A01818"),
    placed_pin("PIN_ROW", ROW, "F2D894"),
    placed_pin("PIN_STATION", STATION, "6C8CC8"),
    placed_pin("PIN_TERRACE", TERRACE, "4E7A5A"),
    placed_pin("PIN_NURSERY", NURSERY, "E8D8B4"),
    placed_pin("PIN_QUENBY", QUENBY, "7A2A30"),
    placed_pin("PIN_POLICE_HQ", POLICE_HQ, "2A4A8A"),
    placed_pin("PIN_COLDSTORE", COLDSTORE, "8AA6B4"),
    placed_pin("PIN_RECORDS_HALL", RECORDS_HALL, "5A3C14"),
    placed_pin("PIN_PARK", PARK, "2E4A22"),
    placed_pin("PIN_GUNSMITH", GUNSMITH, "4A4A52"),
    placed_pin("PIN_CAFE", CAFE, "FFD88A"),
    placed_pin("PIN_BOOKSTORE", BOOKSTORE, "7A5230"),
    placed_pin("PIN_MORVEK", MORVEK, "2E4A22"),
    placed_pin("PIN_MOTEL", MOTEL, "2A4470"),
    placed_pin("PIN_ALLEY", ALLEY, "FFD88A"),
    placed_pin("PIN_PLAYHOUSE", PLAYHOUSE, "A0306A"),
])
