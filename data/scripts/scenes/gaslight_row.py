"""GaslightRow (case 2's start and hub): a night street of shuttered shop fronts in the east of
the Harrow District, one gas lamp burning at the corner. 845 x 768, drawn right of the game
panel.

BACKGROUND is the whole street: the shop fronts under their signs, shutters down, the
precinct house with its blue lamp, the wet cobbles, and at the corner a fingerpost whose
boards point to the far places of the case. The spots that open somewhere are pieces cut
from the background (so they match it pixel for pixel); SPOTS below is the one table of
them: the pawnbroker's sign (the safe), the precinct door (the detectives' bureau, whose own
door opens the interview room) and the fingerpost's STATION board (the railway station), its
TERRACE board (Mrs Quenby's street), its COLD STORE board (where Wenna Hale was found), the
cork notice board on the corner shop's shutter (the typed note), the police call box on the
pavement (the bureau too), and in the road the bookseller's barrow (his bookstore), the
actors' café's chalk A-board and the cab stand (out to Dr Morvek's garden), and the Blue
Anchor's sign over the diner (room 7, the gassed room) and the Playhouse's lit sign on the
roofs behind the precinct (backstage). Other boards and shop fronts are drawn for the places
later visits open. FLASH (Maren's UV lamp, with FLASH_icon) lies on a crate
under the lamp: she picks it up as the case starts.
"""
import numpy as np

import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light
from scenes.office import flash_lamp
from scenes.diner_machine import token

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(500, 300, 330, 420, kit.LAMP, 0.9),           # the gas lamp at the corner
    Light(420, 250, 160, 170, kit.WINDOW_LIGHT, 0.55),  # the precinct's blue lamp
    Light(130, 180, 160, 160, kit.LAMP, 0.35),          # the pawnbroker's sign lit from below
    Light(668, 700, 110, 90, kit.LAMP, 0.5),            # the cab stand's lantern over its fares card
], ambient=0.22, vignette=0.55, seed=4900)

PAVEMENT = 560      # where the shop fronts meet the pavement
KERB = 640          # the kerb; below it the cobbled road
LAMP_POST = (500, 120)  # the gas lamp's head; its post stands below it
POST_HALF = 5           # half the post's width

# The spots of the street that open somewhere: picture name, box (x0, y0, x1, y1).
SPOTS = {
    "SIGN_PAWNSHOP": (40, 70, 210, 230),    # Pell's three brass balls and his board
    "PRECINCT_DOOR": (372, 330, 470, 560),  # the precinct's door under its blue lamp (the detectives' bureau)
    "BOARD_STATION": (690, 250, 830, 292),  # the fingerpost's board to the station
    "SIGN_MAPS": (612, 404, 684, 470),      # the map shop's upper hanging sign (the city plan)
    "SIGN_MAPS2": (612, 482, 684, 548),     # its lower sign (the river quarter's plan)
    "DINER_FRONT": (232, 236, 358, 556),    # the all-night diner's front: its word machine
    "BOARD_TERRACE": (688, 396, 836, 434),  # the fingerpost's board to Mrs Quenby's terrace
    "NOTICE_BOARD": (716, 448, 834, 550),   # the cork notice board on the corner shop's shutter
    "SHOP_RECORDS": (480, 230, 610, 560),   # the record shop's front: its carrying box
    "CELLAR_GRATE": (40, 656, 200, 716),    # the bathhouse's cellar grate in the road (the boiler room)
    "CALL_BOX": (744, 560, 806, 720),       # the police call box on the pavement (the bureau too)
    "BOARD_COLDSTORE": (686, 200, 826, 240),  # the fingerpost's board to the cold store
    "BOARD_RECORDS_HALL": (452, 650, 592, 748),  # the hall of records' A-board at the kerb
    "BOOK_BARROW": (214, 650, 330, 748),    # the bookseller's barrow in the road (the bookshop)
    "BOARD_PARK": (580, 350, 700, 386),     # the fingerpost's board to the park
    "SIGN_GUNSMITH": (548, 110, 676, 190),  # the gunsmith's hanging sign right of the gas lamp
    "BOOK_BARROW": (214, 650, 330, 748),    # the bookseller's barrow in the road (the bookstore)
    "CAFE_BOARD": (340, 652, 444, 748),     # the actors' café's chalk A-board in the road
    "CAB_STAND": (600, 652, 736, 760),      # the cab stand's post (Dr Morvek's, out of town)
    "SIGN_MOTEL": (226, 100, 354, 196),     # the Blue Anchor's hanging sign over the diner (room 7)
    "BOARD_ALLEY": (524, 302, 700, 340),    # the fingerpost's board to Halverd Alley (over the record shop)
    "PLAYHOUSE_BILL": (366, 100, 474, 190),  # the Playhouse's lit sign over the precinct's roof
}

# The fingerpost's boards, top to bottom: text, box, pointing right. Boards of places the
# case has not opened yet are drawn all the same.
BOARDS = [
    ("COLD STORE", (686, 200, 826, 240), True),
    ("STATION", (690, 250, 830, 292), True),
    ("HALVERD ALLEY", (524, 302, 700, 340), False),
    ("THE PARK", (580, 350, 700, 386), False),
    ("THE TERRACE", (688, 396, 836, 434), True),
]

# Shop fronts: left, right, name on the fascia, the shutter's colour.
SHOPS = [
    (0, 230, "PELL & SON", "3A2E22"),
    (230, 360, "DINER", "2A3030"),
    (480, 610, "RECORDS", "34282A"),
]



# ------------------------------------------------------------------------- the street


def sky_and_roofs(out):
    """The night sky over the roofs, a few lit windows high up, the chimneys."""
    k.over(out, kit.linear(W, 140, [(0, "FF06080E"), (1, "FF141A28")]), 0, 0)
    rng = np.random.default_rng(4901)
    c = kit.Canvas(W, PAVEMENT)
    c.paint(lambda s: s.rect((0, 40, W, PAVEMENT), "FFFFFFFF"), kit.textured(W, PAVEMENT, "1C1814", 4902, 0.25, 18))
    c.shapes(lambda s: [s.rect((x, 10 + rng.uniform(0, 20), x + 24, 60), "FF120E0C") for x in (90, 300, 520, 760)])
    c.shapes(lambda s: [s.rect((x, 52, x + 40, 104), "FF3C4A6A" if rng.random() < 0.3 else "FF0E1016")
                        for x in range(20, W - 40, 84)])
    c.place(out)


def name_span(left, right):
    """The stretch of a fascia where the shop's name stands whole: all of it, or where the gas
    lamp's post crosses it, the wider side of the post."""
    lx = LAMP_POST[0]
    if not left < lx < right:
        return left, right
    return max(((left, lx - POST_HALF), (lx + POST_HALF, right)), key=lambda span: span[1] - span[0])


def shop_front(out, left, right, name, shutter):
    """A shop front with its shutter down and its name on the fascia, at the largest size that
    fits clear of the lamp post."""
    c = kit.Canvas.around(left, 230, right, PAVEMENT, 0)
    c.paint(lambda s: s.rect((left, 240, right, 290), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 4903 + left, "x", 0.03))
    x0, x1 = name_span(left, right)
    size = next((size for size in (17, 15, 13) if k.text_width(name, kit.SERIF_BOLD, size, 1.5) <= x1 - x0 - 16), 12)
    c.text(((x0 + x1) / 2, 265), name, kit.SERIF_BOLD, size, "FFB08A46", spacing=1.5, plate=(x0 + 4, x1 - 4))
    slats = c.mask(lambda s: s.rect((left + 12, 300, right - 12, PAVEMENT - 6), "FFFFFFFF"))
    c.paint(slats, kit.textured(c.w, c.h, shutter, 4904 + left, 0.2, 8))
    c.shapes(lambda s: [s.line([(left + 12, y), (right - 12, y)], "FF0C0A08", 2) for y in range(306, PAVEMENT - 6, 12)])
    c.shapes(lambda s: s.rect((left + 4, 292, right - 4, PAVEMENT), None, outline="FF120A06", width=6))
    c.place(out)


def pawnshop_sign(out):
    """Pell's sign on its bracket: three brass balls hung under a painted board."""
    x0, y0, x1, y1 = SPOTS["SIGN_PAWNSHOP"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: (s.line([(x0 + 4, y0 + 12), (x1 - 4, y0 + 12)], "FF1A1410", 5),
                        s.line([(x0 + 10, y0 + 12), (x0 + 10, y0 + 30)], "FF1A1410", 3)))
    board = c.mask(lambda s: s.rect((x0 + 20, y0 + 20, x1 - 20, y0 + 74), "FFFFFFFF", radius=4))
    c.shadow(board, 4, 0.7, 3, 4)
    c.paint(board, c.wood("3A1C0C", "6A3A18", 4905, "x", 0.04))
    c.text(((x0 + x1) / 2, y0 + 47), "LOANS", kit.SERIF_BOLD, 20, "FFF2D894", spacing=3, plate=(x0 + 24, x1 - 24))
    for i, (bx, by) in enumerate(((x0 + 62, y0 + 120), (x0 + 108, y0 + 120), (x0 + 85, y0 + 146))):
        c.shapes(lambda s, bx=bx: s.line([(bx, y0 + 74), (bx, y0 + 100)], "FF2A2014", 2))
        ball = c.mask(lambda s, bx=bx, by=by: s.ellipse((bx - 20, by - 20, bx + 20, by + 20), "FFFFFFFF"))
        c.shadow(ball, 4, 0.6, 3, 4)
        c.paint(ball, c.radial(bx - 6, by - 8, 30, 30, [(0, "FFF2D894"), (0.5, "FFB08A46"), (1, "FF5A3C14")]))
    c.place(out)


def precinct(out):
    """The precinct house: stone steps, a panelled door, the blue lamp over it."""
    x0, y0, x1, y1 = 360, 200, 480, PAVEMENT
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    c.paint(lambda s: s.rect((x0, y0 + 30, x1, y1), "FFFFFFFF"), kit.textured(c.w, c.h, "3A3A3E", 4906, 0.25, 10))
    c.shapes(lambda s: [s.line([(x0, y), (x1, y)], "FF26262A", 2) for y in range(y0 + 50, y1, 26)])
    dx0, dy0, dx1, dy1 = SPOTS["PRECINCT_DOOR"]
    c.shapes(lambda s: s.rect((dx0 - 6, dy0 - 6, dx1 + 6, dy1), "FF1A1A1E"))
    c.paint(lambda s: s.rect((dx0, dy0, dx1, dy1), "FFFFFFFF"), c.wood("1E1410", "3A2618", 4907, "y", 0.03))
    c.shapes(lambda s: [s.rect((dx0 + 10, y, dx1 - 10, y + 80), None, outline="FF140C08", width=3)
                        for y in (dy0 + 16, dy0 + 110)])
    c.paint(lambda s: s.ellipse((dx1 - 22, dy0 + 104, dx1 - 10, dy0 + 116), "FFFFFFFF"), c.brass(1.0, dy0 + 104, dy0 + 116))
    lamp = c.mask(lambda s: (s.rect((404, 236, 436, 276), "FFFFFFFF", radius=4), s.polygon([(398, 236), (442, 236), (420, 222)], "FFFFFFFF")))
    c.paint(lamp, c.radial(420, 256, 30, 30, [(0, "FFD0E0FF"), (0.6, "FF6C8CC8"), (1, "FF2A3A5A")]))
    c.text((420, 300), "POLICE", kit.SERIF_BOLD, 13, "FFE8E8F0", spacing=2)
    c.place(out)


def fingerpost(out):
    """The corner fingerpost: a black iron post with its boards pointing off the Row."""
    c = kit.Canvas.around(530, 160, 840, PAVEMENT + 80, 6)
    c.paint(lambda s: s.rect((690, 170, 704, KERB - 8), "FFFFFFFF"), c.cylinder("2A2A2E", 690, 704, 0.35))
    c.paint(lambda s: s.ellipse((686, 160, 708, 180), "FFFFFFFF"), c.brass(0.8, 160, 180))
    for text, (x0, y0, x1, y1), right in BOARDS:
        tip = [(x1, (y0 + y1) / 2), (x1 - 14, y0), (x0, y0), (x0, y1), (x1 - 14, y1)] if right else \
              [(x0, (y0 + y1) / 2), (x0 + 14, y0), (x1, y0), (x1, y1), (x0 + 14, y1)]
        board = c.mask(lambda s, tip=tip: s.polygon(tip, "FFFFFFFF"))
        c.shadow(board, 3, 0.7, 2, 3)
        c.paint(board, k.paper(c.w, c.h, "DCCCA4", 4908 + y0, 0.15))
        c.text(((x0 + x1) / 2 + (-6 if right else 6), (y0 + y1) / 2), text, kit.SERIF_BOLD, 13, "FF2A1A10", spacing=1.5,
               plate=(x0 + 4, x1 - 14) if right else (x0 + 14, x1 - 4))
    c.place(out)


def notice_board(out):
    """The cork notice board screwed to the corner shop's shutter: old bills pinned round a
    typed sheet."""
    x0, y0, x1, y1 = SPOTS["NOTICE_BOARD"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    frame = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=3))
    c.shadow(frame, 5, 0.7, 3, 4)
    c.paint(frame, c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 4913, "x", 0.03))
    c.paint(lambda s: s.rect((x0 + 7, y0 + 7, x1 - 7, y1 - 7), "FFFFFFFF"), kit.textured(c.w, c.h, "8A6238", 4914, 0.3, 3))
    bills = [((x0 + 12, y0 + 12, x0 + 50, y0 + 60), "C8B890"), ((x1 - 46, y0 + 16, x1 - 12, y0 + 52), "B8A880"),
             ((x1 - 52, y1 - 44, x1 - 14, y1 - 12), "D0C0A0")]
    for (bx0, by0, bx1, by1), tone in bills:
        c.paint(lambda s, b=(bx0, by0, bx1, by1): s.rect(b, "FFFFFFFF"), k.paper(c.w, c.h, tone, 4915 + bx0, 0.2))
        c.shapes(lambda s, bx0=bx0, by0=by0, bx1=bx1, by1=by1: [s.line([(bx0 + 4, y), (bx1 - 4, y)], "80302820", 1)
                                                                  for y in range(by0 + 8, by1 - 4, 6)])
    sheet = (x0 + 40, y0 + 30, x0 + 84, y1 - 16)
    c.paint(lambda s: s.rect(sheet, "FFFFFFFF"), k.paper(c.w, c.h, kit.PAPER, 4916, 0.12))
    c.shapes(lambda s: ([s.line([(sheet[0] + 5, y), (sheet[2] - 5, y)], "A0202020", 1) for y in range(sheet[1] + 8, sheet[1] + 40, 5)],
                        [s.ellipse((x - 3, y - 3, x + 3, y + 3), "FFA01818") for x, y in ((x0 + 31, y0 + 14), (x1 - 29, y0 + 18),
                                                                                        ((sheet[0] + sheet[2]) / 2, sheet[1] + 3))]))
    c.place(out)


def gas_lamp(out):
    """The gas lamp on the kerb, its glass lantern burning."""
    lx, ly = LAMP_POST
    c = kit.Canvas.around(lx - 40, ly - 40, lx + 40, KERB + 10, 6)
    c.paint(lambda s: s.rect((lx - POST_HALF, ly + 30, lx + POST_HALF, KERB), "FFFFFFFF"),
            c.cylinder("1E1E22", lx - POST_HALF, lx + POST_HALF, 0.3))
    c.paint(lambda s: s.rect((lx - 12, KERB - 30, lx + 12, KERB), "FFFFFFFF", radius=3), c.cylinder("1E1E22", lx - 12, lx + 12, 0.3))
    glass = c.mask(lambda s: s.polygon([(lx - 18, ly - 22), (lx + 18, ly - 22), (lx + 12, ly + 26), (lx - 12, ly + 26)], "FFFFFFFF"))
    c.paint(glass, c.radial(lx, ly, 24, 30, [(0, "FFFFF4D0"), (0.5, "FFFFD88A"), (1, "FFA07030")]))
    c.shapes(lambda s: (s.polygon([(lx - 24, ly - 22), (lx + 24, ly - 22), (lx, ly - 40)], "FF16161A"),
                        s.rect((lx - 14, ly + 26, lx + 14, ly + 32), "FF16161A")))
    c.place(out)


def street(out):
    """The pavement's flags, the kerb and the wet cobbles catching the lamp."""
    k.over(out, kit.textured(W, KERB - PAVEMENT, "2A2824", 4909, 0.2, 12), 0, PAVEMENT)
    c = kit.Canvas(W, H - PAVEMENT, (0, PAVEMENT))
    c.shapes(lambda s: [s.line([(x, PAVEMENT), (x - 30, KERB)], "FF1A1814", 2) for x in range(40, W + 40, 90)])
    c.shapes(lambda s: (s.rect((0, KERB - 6, W, KERB + 4), "FF4A4640"), s.rect((0, KERB + 4, W, KERB + 8), "FF14120E")))
    rng = np.random.default_rng(4910)
    c.paint(lambda s: s.rect((0, KERB + 8, W, H), "FFFFFFFF"), kit.textured(W, H - PAVEMENT, "1A1C22", 4911, 0.3, 8))
    c.shapes(lambda s: [s.ellipse((x, y, x + rng.uniform(18, 26), y + 10), None, "FF0C0C10", 1.5)
                        for y in range(KERB + 14, H, 14) for x in range(-10 + (y % 28), W, 26)])
    c.glow(c.mask(lambda s: s.rect((0, KERB + 8, W, H), "FFFFFFFF")), LAMP_POST[0], H - 40, 120, 70, "FFFFD88A", 0.35)
    c.place(out)


def map_signs(out):
    """The map shop's two boards hung one under the other from an iron bracket on its pier."""
    c = kit.Canvas.around(606, 392, 688, 552, 6)
    c.shapes(lambda s: (s.line([(610, 396), (684, 396)], "FF1A1410", 4), s.line([(612, 396), (612, 548)], "FF1A1410", 2)))
    for (key, words) in (("SIGN_MAPS", ("CITY", "PLANS")), ("SIGN_MAPS2", ("RIVER", "MAPS"))):
        x0, y0, x1, y1 = SPOTS[key]
        c.shapes(lambda s, x0=x0, x1=x1, y0=y0: [s.line([(x, y0 - 8), (x, y0 + 4)], "FF2A2014", 2) for x in (x0 + 14, x1 - 14)])
        board = c.mask(lambda s, b=(x0 + 4, y0 + 4, x1 - 4, y1 - 4): s.rect(b, "FFFFFFFF", radius=4))
        c.shadow(board, 3, 0.7, 2, 3)
        c.paint(board, c.wood("1E2A3A", "34465A", 5410 + y0, "x", 0.04))
        c.shapes(lambda s, x0=x0, y0=y0, x1=x1, y1=y1: s.rect((x0 + 7, y0 + 7, x1 - 7, y1 - 7), None, outline="FFB08A46", width=2))
        for word, y in zip(words, (y0 + 24, y0 + 42)):
            c.text(((x0 + x1) / 2, y), word, kit.SERIF_BOLD, 12, "FFF2D894", spacing=1, plate=(x0 + 9, x1 - 9))
    c.place(out)


def crate(out):
    """A fruiterer's crate left out by the lamp: where the lamp FLASH lies."""
    c = kit.Canvas.around(420, 556, 530, 620, 8)
    box = c.mask(lambda s: s.rect((420, 572, 530, 620), "FFFFFFFF"))
    c.shadow(box, 5, 0.7, 4, 4)
    c.paint(box, c.wood("4A2E16", "7A5230", 4912, "x", 0.04))
    c.shapes(lambda s: [s.line([(420, y), (530, y)], "FF2A1808", 2) for y in (588, 604)])
    c.place(out)


def cellar_grate(out):
    """The iron grate over the bathhouse's boiler cellar, steam curling up through its bars."""
    x0, y0, x1, y1 = SPOTS["CELLAR_GRATE"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    frame = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=3))
    c.shadow(frame, 4, 0.7, 2, 3)
    c.paint(frame, "FF0A0A0C")
    c.shapes(lambda s: [s.rect((x, y0 + 6, x + 6, y1 - 6), "FF3A3A40") for x in range(x0 + 10, x1 - 10, 14)])
    c.shapes(lambda s: s.rect((x0, y0, x1, y1), None, outline="FF4A4A52", width=4))
    c.glow(frame, (x0 + x1) / 2, (y0 + y1) / 2, 70, 24, "FFB0B8C0", 0.25)
    c.place(out)


def call_box(out):
    """The police call box on the pavement: a blue-black sentry box with its lamp on top."""
    x0, y0, x1, y1 = SPOTS["CALL_BOX"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    box = c.mask(lambda s: s.rect((x0 + 4, y0 + 14, x1 - 4, y1 - 2), "FFFFFFFF", radius=3))
    c.shadow(box, 5, 0.7, 4, 4)
    c.paint(box, kit.textured(c.w, c.h, "1A2A4A", 4913, 0.15, 6))
    c.shapes(lambda s: (s.rect((x0 + 7, y0 + 24, x1 - 7, y0 + 38), "FF0C1018"),
                        s.rect((x0 + 12, y0 + 48, x1 - 12, y0 + 90), None, outline="FF0C1420", width=2),
                        s.rect((x0 + 12, y0 + 100, x1 - 12, y1 - 12), None, outline="FF0C1420", width=2),
                        s.rect((x0 + 26, y0 + 2, x1 - 26, y0 + 14), "FF6C8CC8")))
    c.text(((x0 + x1) / 2, y0 + 31), "POLICE", kit.SANS_BOLD, 9, "FFE8D8B4", spacing=1, plate=(x0 + 9, x1 - 9))
    c.glow(box, (x0 + x1) / 2, y0 + 8, 30, 20, "FF6C8CC8", 0.5)
    c.place(out)


def records_hall_board(out):
    """The hall of records' A-board set out at the kerb: READING ROOM, OPEN TO THE POLICE."""
    x0, y0, x1, y1 = SPOTS["BOARD_RECORDS_HALL"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: [s.line([(x, y0 + 10), (x + dx, y1 - 2)], "FF1A1410", 4) for x, dx in ((x0 + 10, -6), (x1 - 10, 6))])
    board = c.mask(lambda s: s.rect((x0 + 6, y0 + 4, x1 - 6, y1 - 18), "FFFFFFFF", radius=4))
    c.shadow(board, 4, 0.7, 3, 4)
    c.paint(board, c.wood("1E2A3A", "34465A", 5530, "y", 0.03))
    c.shapes(lambda s: s.rect((x0 + 11, y0 + 9, x1 - 11, y1 - 23), None, outline="FFB08A46", width=2))
    inside = (x0 + 13, x1 - 13)
    c.text(((x0 + x1) / 2, y0 + 26), "HALL OF", kit.SERIF_BOLD, 12, "FFF2D894", spacing=1.5, plate=inside)
    c.text(((x0 + x1) / 2, y0 + 44), "RECORDS", kit.SERIF_BOLD, 14, "FFF2D894", spacing=1.5, plate=inside)
    c.text(((x0 + x1) / 2, y0 + 64), "reading room open", kit.SERIF_ITALIC, 10, "FFE8D8B4", plate=inside)
    c.place(out)


def motel_sign(out):
    """The Blue Anchor's sign hung from an iron bracket high over the diner: a blue board with
    a brass anchor, ROOMS lit underneath."""
    x0, y0, x1, y1 = SPOTS["SIGN_MOTEL"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: (s.line([(x0 + 4, y0 + 8), (x1 - 4, y0 + 8)], "FF1A1410", 5),
                        [s.line([(x, y0 + 8), (x, y0 + 22)], "FF2A2014", 2) for x in (x0 + 24, x1 - 24)]))
    board = c.mask(lambda s: s.rect((x0 + 10, y0 + 20, x1 - 10, y1 - 26), "FFFFFFFF", radius=5))
    c.shadow(board, 4, 0.7, 3, 4)
    c.paint(board, c.wood("142440", "2A4470", 4920, "x", 0.04))
    c.shapes(lambda s: s.rect((x0 + 15, y0 + 25, x1 - 15, y1 - 31), None, outline="FFB08A46", width=2))
    c.text(((x0 + x1) / 2, y0 + 38), "BLUE ANCHOR", kit.SERIF_BOLD, 9, "FFF2D894", spacing=1, plate=(x0 + 17, x1 - 17))
    ax, ay = (x0 + x1) / 2, y0 + 56
    c.shapes(lambda s: (s.line([(ax, ay - 8), (ax, ay + 10)], "FFB08A46", 3), s.line([(ax - 8, ay - 4), (ax + 8, ay - 4)], "FFB08A46", 2),
                        s.line([(ax - 12, ay + 4), (ax, ay + 12), (ax + 12, ay + 4)], "FFB08A46", 3)))
    plate = c.mask(lambda s: s.rect((x0 + 30, y1 - 22, x1 - 30, y1 - 4), "FFFFFFFF", radius=3))
    c.paint(plate, "FF0E1420")
    c.text(((x0 + x1) / 2, y1 - 13), "ROOMS", kit.SANS_BOLD, 10, "FF9AB8F0", spacing=2, plate=(x0 + 32, x1 - 32))
    c.glow(plate, (x0 + x1) / 2, y1 - 13, 50, 14, "FF6C8CC8", 0.6)
    c.place(out)


def book_barrow(out):
    """A bookseller's barrow left in the road: two spoked wheels, a tray of books under a
    tarpaulin thrown back, a board lettered BOOKS."""
    x0, y0, x1, y1 = SPOTS["BOOK_BARROW"]
    c = kit.Canvas.around(x0, y0, x1, y1, 10)
    tray = c.mask(lambda s: s.rect((x0 + 4, y0 + 34, x1 - 4, y0 + 70), "FFFFFFFF", radius=2))
    c.shadow(tray, 5, 0.7, 3, 5)
    c.paint(tray, c.wood("4A2E16", "7A5230", 4913, "x", 0.04))
    c.shapes(lambda s: [s.rect((x, y0 + 18 + (i % 3) * 3, x + 9, y0 + 36), "FF" + ("7A1E1A", "1E3A5A", "2E4A22", "5A3A1A")[i % 4])
                        for i, x in enumerate(range(x0 + 10, x1 - 14, 11))])
    c.shapes(lambda s: s.rect((x0 + 30, y0 + 2, x1 - 30, y0 + 16), "FF241208"))
    c.text(((x0 + x1) / 2, y0 + 9), "BOOKS", kit.SERIF_BOLD, 10, "FFF2D894", spacing=1.5, plate=(x0 + 32, x1 - 32))
    for wx in (x0 + 26, x1 - 26):
        c.shapes(lambda s, wx=wx: (s.ellipse((wx - 22, y1 - 44, wx + 22, y1), None, outline="FF2A1808", width=4),
                                   s.line([(wx - 20, y1 - 22), (wx + 20, y1 - 22)], "FF2A1808", 2),
                                   s.line([(wx, y1 - 42), (wx, y1 - 2)], "FF2A1808", 2)))
    c.place(out)


def gunsmith_sign(out):
    """The gunsmith's board hung from an iron bracket: a pistol's outline and GUNSMITH."""
    x0, y0, x1, y1 = SPOTS["SIGN_GUNSMITH"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: (s.line([(x0 + 4, y0 + 6), (x1 - 4, y0 + 6)], "FF16161A", 4),
                        [s.line([(x, y0 + 6), (x, y0 + 20)], "FF16161A", 2) for x in (x0 + 24, x1 - 24)]))
    board = c.mask(lambda s: s.rect((x0 + 8, y0 + 20, x1 - 8, y1 - 4), "FFFFFFFF", radius=5))
    c.shadow(board, 4, 0.7, 3, 4)
    c.paint(board, c.wood("2E1608", "5A3218", 5540, "x", 0.03))
    c.shapes(lambda s: s.rect((x0 + 13, y0 + 25, x1 - 13, y1 - 9), None, outline="FFB08A46", width=2))
    c.paint(lambda s: (s.rect((x0 + 40, y0 + 32, x1 - 40, y0 + 42), "FFFFFFFF", radius=2),
                       s.polygon([(x1 - 62, y0 + 40), (x1 - 44, y0 + 40), (x1 - 48, y0 + 58), (x1 - 60, y0 + 58)], "FFFFFFFF")),
            c.brass(1.1, y0 + 32, y0 + 58))
    c.text(((x0 + x1) / 2, y1 - 22), "GUNSMITH", kit.SERIF_BOLD, 13, "FFF2D894", spacing=1.5, plate=(x0 + 14, x1 - 14))
def cafe_board(out):
    """The actors' café's A-board: a slate in a wooden frame, the day's fare chalked on it."""
    x0, y0, x1, y1 = SPOTS["CAFE_BOARD"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: [s.line([(x, y0 + 8), (x + dx, y1 - 2)], "FF2A1808", 4) for x, dx in ((x0 + 10, -6), (x1 - 10, 6))])
    board = c.mask(lambda s: s.rect((x0 + 6, y0 + 4, x1 - 6, y1 - 16), "FFFFFFFF", radius=3))
    c.shadow(board, 4, 0.7, 3, 4)
    c.paint(board, c.wood("4A2E16", "7A5230", 6201, "y", 0.03))
    c.shapes(lambda s: s.rect((x0 + 12, y0 + 10, x1 - 12, y1 - 22), "FF1A1E1C"))
    slate = (x0 + 14, x1 - 14)
    c.text(((x0 + x1) / 2, y0 + 26), "CAFÉ", kit.SERIF_BOLD, 14, "FFE8E8E0", spacing=1.5, plate=slate)
    c.text(((x0 + x1) / 2, y0 + 46), "after the show", kit.SERIF_ITALIC, 9, "FFD8D8D0", plate=slate)
    c.text(((x0 + x1) / 2, y0 + 62), "soup · pie · tea", kit.SERIF_ITALIC, 9, "FFD8D8D0", plate=slate)
    c.place(out)


def cab_stand(out):
    """The cab stand at the kerb: a post with its enamel plate and a small lantern lighting a
    card of fares out to the villas (Dr Morvek's among them)."""
    x0, y0, x1, y1 = SPOTS["CAB_STAND"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    mid = (x0 + x1) / 2
    post = c.mask(lambda s: s.rect((mid - 5, y0 + 10, mid + 5, y1 - 2), "FFFFFFFF"))
    c.shadow(post, 4, 0.7, 3, 3)
    c.paint(post, "FF1E1E22")
    lantern = c.mask(lambda s: s.rect((mid - 7, y0 + 86, mid + 7, y0 + 102), "FFFFFFFF", radius=2))
    c.paint(lantern, c.radial(mid, y0 + 94, 10, 10, [(0, "FFFFF4D0"), (0.6, "FFFFD88A"), (1, "FFA07030")]))
    plate = c.mask(lambda s: s.rect((x0 + 8, y0 + 4, x1 - 8, y0 + 40), "FFFFFFFF", radius=4))
    c.shadow(plate, 4, 0.7, 3, 4)
    c.paint(plate, "FF1E3A5A")
    c.shapes(lambda s: s.rect((x0 + 12, y0 + 8, x1 - 12, y0 + 36), None, outline="FFE8D8B4", width=2))
    c.text(((x0 + x1) / 2, y0 + 22), "CAB STAND", kit.SERIF_BOLD, 12, "FFE8D8B4", spacing=1.5, plate=(x0 + 14, x1 - 14))
    # The fares card is enamelled like the plate, so its lettering stands out in the dark.
    card = c.mask(lambda s: s.rect((x0 + 18, y0 + 52, x1 - 18, y0 + 84), "FFFFFFFF", radius=2))
    c.shadow(card, 3, 0.7, 2, 3)
    c.paint(card, "FF1E3A5A")
    c.shapes(lambda s: s.rect((x0 + 21, y0 + 55, x1 - 21, y0 + 81), None, outline="FFE8D8B4", width=1))
    c.text(((x0 + x1) / 2, y0 + 68), "to the villas", kit.SERIF_ITALIC, 11, "FFF2E8C8", plate=(x0 + 23, x1 - 23))
    c.place(out)


def playhouse_bill(out):
    """The Playhouse's sign standing on the roofs behind the precinct: a frame of bulbs round
    PLAYHOUSE, tonight's bill under it."""
    x0, y0, x1, y1 = SPOTS["PLAYHOUSE_BILL"]
    c = kit.Canvas.around(x0, y0, x1, y1, 8)
    c.shapes(lambda s: [s.line([(x, y1 - 24), (x, y1)], "FF1A1410", 4) for x in (x0 + 20, x1 - 20)])
    board = c.mask(lambda s: s.rect((x0 + 4, y0 + 4, x1 - 4, y1 - 22), "FFFFFFFF", radius=5))
    c.shadow(board, 4, 0.7, 2, 4)
    c.paint(board, c.linear([(0, "FF5A1410"), (1, "FF2A0A08")], 90))
    c.glow(board, (x0 + x1) / 2, (y0 + y1) / 2 - 10, 60, 30, kit.LAMP, 0.35)
    bulbs = [(x, y) for x in range(x0 + 10, x1 - 5, 11) for y in (y0 + 9, y1 - 27)]
    bulbs += [(x, y) for x in (x0 + 9, x1 - 9) for y in range(y0 + 20, y1 - 30, 11)]
    c.shapes(lambda s: [s.ellipse((x - 3, y - 3, x + 3, y + 3), "FFFFE8B0") for x, y in bulbs])
    c.text(((x0 + x1) / 2, y0 + 30), "PLAYHOUSE", kit.SERIF_BOLD, 10.5, "FFF2D894", plate=(x0 + 14, x1 - 14))
    c.text(((x0 + x1) / 2, y0 + 50), "tonight", kit.SERIF_ITALIC, 10, "FFE8D8B4", plate=(x0 + 14, x1 - 14))
    c.place(out)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    sky_and_roofs(out)
    for left, right, name, shutter in SHOPS:
        shop_front(out, left, right, name, shutter)
    precinct(out)
    shop_front(out, 610, W, "", "2C2A26")
    street(out)
    pawnshop_sign(out)
    map_signs(out)
    fingerpost(out)
    notice_board(out)
    gas_lamp(out)
    crate(out)
    cellar_grate(out)
    call_box(out)
    records_hall_board(out)
    book_barrow(out)
    gunsmith_sign(out)
    cafe_board(out)
    cab_stand(out)
    motel_sign(out)
    playhouse_bill(out)
    return LIGHT.apply(out)



SCENE = Scene("GaslightRow", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
    Picture("FLASH", "FLASH.png", 436, 540, 76, 38, PLAIN, kit.lit(LIGHT, 436, 540, 0.62)(flash_lamp)),
    Picture("FLASH_icon", "FLASH_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(flash_lamp(76, 38), w, h)),
    Picture("TOKEN1", "TOKEN1.png", 300, 600, 24, 24, PLAIN, kit.lit(LIGHT, 300, 600, 0.7)(token)),
    Picture("TOKEN1_icon", "TOKEN1_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(token(48, 48), w, h)),
])
