"""The cards room: the case file of "Nightingale" on the desk. 845 x 768.

The BACKGROUND shows the folder shut; NIGHTINGALE_TAB is its tab (clicked, it opens the page
"NIGHTINGALE"), NIGHTINGALE_OPENED the open page with a place for each card, CLOSE the paper
clip that shuts it. The thumbnails ICO_VERA_LIND, ICO_FELIX_ARDENT and ICO_PAWN_TICKET lie in
their places on the page; the big pictures the card dialog shows are BigImages/VERA_LIND,
BigImages/FELIX_ARDENT and BigImages/PAWN_TICKET (named after the cards, not placed).

The second case has a page of its own, "GASLIGHT": GASLIGHT_TAB, GASLIGHT_OPENED and its clip
CLOSE_GASLIGHT, with the card ICO_VICTIM_HALVERD_ALLEY_BLOOD2 (the victim's card: the blood by
her head that matches Halverd Alley's) and BigImages/VICTIM_HALVERD_ALLEY_BLOOD2.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import props
from scenes.kit import Light

W, H = 845, 768
FOLDER = (110, 96, 735, 700)
PAGE = (86, 60, 760, 716)
SLOTS = [("VERA_LIND", "CLIENT"), ("FELIX_ARDENT", "SUSPECT"), ("PAWN_TICKET", "EVIDENCE")]
GASLIGHT_SLOTS = [("VICTIM_HALVERD_ALLEY_BLOOD2", "VICTIM")]
SLOT_W, SLOT_H, SLOT_Y = 170, 210, 250
LIGHT = kit.Lighting(W, H, [Light(420, 360, 560, 460, kit.LAMP, 0.95)], ambient=0.3, vignette=0.5, seed=3701)
CARDS = {
    "VERA_LIND": ("VERA LIND", "Vera", ["Singer at the Lamplight Club,", "called \u201cthe Nightingale\u201d.",
                                        "Our client. Her sapphire", "brooch went missing from", "her dressing room."]),
    "FELIX_ARDENT": ("FELIX ARDENT", "Felix", ["Pianist at the Lamplight Club.", "Plays for Vera every night.",
                                               "Owes money at the card", "tables of Gaslight Row.", "Cufflinks marked F.A."]),
    "PAWN_TICKET": ("PAWN TICKET No. 4471", None, ["Found on Vera's vanity.", "Gaslight Row pawnbroker:", "\u201cone brooch, sapphire\u201d.",
                                                   "Pawned the night of", "the theft."]),
    "VICTIM_HALVERD_ALLEY_BLOOD2": ("WENNA HALE", None, ["Wardrobe mistress, Playhouse.", "Found in the cold store",
                                                        "off Gaslight Row. Stabbed.", "Blood by her head as in",
                                                        "Halverd Alley: moved there."]),
}


def slot_x(index):
    return 130 + index * 200


@kit.cached
def background():
    out = k.wood(W, H, "2A1408", "4E2812", 3702, "x", 0.015)
    x0, y0, x1, y1 = FOLDER
    c = kit.Canvas.around(x0, y0, x1, y1, 24)
    folder = c.mask(lambda s: s.polygon([(x0, y0 + 8), (x1, y0), (x1 + 6, y1), (x0 + 4, y1 + 4)], "FFFFFFFF"))
    c.shadow(folder, 12, 0.85, 10, 14)
    c.paint(folder, k.paper(c.w, c.h, "C8A86A", 3703, 0.14))
    # The stamp's frame stands clear of the whole word.
    half = k.text_width("NIGHTINGALE", kit.SERIF_BOLD, 44, 4) / 2 + 22
    c.shapes(lambda s: (s.text((420, 330), "CASE FILE", kit.SERIF, 26, "FF4A3A22", spacing=6),
                        s.text((420, 390), "NIGHTINGALE", kit.SERIF_BOLD, 44, "D0A01818", spacing=4),
                        s.rect((420 - half, 350, 420 + half, 430), None, radius=6, outline="90A01818", width=3),
                        s.text((420, 470), "Harrow District Police \u2014 Private Inquiry", kit.SERIF_ITALIC, 15, "FF4A3A22")))
    c.place(out)
    return LIGHT.apply(out)


def tab(title):
    return lambda w, h: tab_picture(title, w, h)


def tab_picture(title, w, h):
    c = kit.Canvas(w, h)
    shape = c.mask(lambda s: s.polygon([(2, h - 2), (14, 2), (w - 14, 2), (w - 2, h - 2)], "FFFFFFFF"))
    c.shadow(shape, 2, 0.6, 2, 2)
    c.paint(shape, k.paper(w, h, "D8B878", 3704, 0.12))
    c.text((w / 2, h / 2 + 2), title, kit.SERIF_BOLD, 13, "FF5A1A14", spacing=1.5, plate=(14, w - 14))
    return c.pixels()


def page(title, slots):
    return lambda w, h: page_picture(title, slots, w, h)


def page_picture(title, slots, w, h):
    """The open page: typed heading, a framed place for each card with its label."""
    c = kit.Canvas(w, h, PAGE[:2])
    sheet = c.mask(lambda s: s.polygon([(PAGE[0] + 4, PAGE[1] + 6), (PAGE[2] - 6, PAGE[1]), (PAGE[2] - 2, PAGE[3] - 6), (PAGE[0], PAGE[3] - 2)],
                                       "FFFFFFFF"))
    c.shadow(sheet, 10, 0.85, 8, 12)
    c.paint(sheet, k.paper(w, h, "ECE0C4", 3705, 0.1))
    c.shapes(lambda s: (s.text((420, 120), title, kit.SERIF_BOLD, 30, "FF2A1A10", spacing=4),
                        s.line([(230, 148), (610, 148)], "FF8A6A3A", 2),
                        s.text((420, 176), "who \u2014 where \u2014 why", kit.SERIF_ITALIC, 16, "FF5A4632")))
    for index, (_, label) in enumerate(slots):
        x = slot_x(index)
        c.shapes(lambda s, x=x: (s.rect((x - 6, SLOT_Y - 6, x + SLOT_W + 6, SLOT_Y + SLOT_H + 6), None, radius=4, outline="708A6A3A", width=2),
                                 s.rect((x, SLOT_Y, x + SLOT_W, SLOT_Y + SLOT_H), "18000000", radius=3)))
        c.text((x + SLOT_W / 2, SLOT_Y + SLOT_H + 30), label, kit.SERIF_BOLD, 16, "FF5A1A14", spacing=3)
    c.shapes(lambda s: [s.line([(150, y), (700, y + 1)], "40506A8A", 1) for y in range(560, 690, 26)])
    return c.pixels()


def close_clip(w, h):
    """A brass paper clip on the page's corner: it shuts the file."""
    c = kit.Canvas(w, h)
    shape = c.mask(lambda s: (s.rect((w * 0.3, 2, w * 0.7, h - 2), None, radius=w * 0.2, outline="FFFFFFFF", width=4),
                              s.rect((w * 0.4, h * 0.2, w * 0.6, h * 0.8), None, radius=w * 0.1, outline="FFFFFFFF", width=3)))
    c.shadow(shape, 2, 0.7, 2, 3)
    c.paint(shape, c.brass(1.15))
    return c.pixels()


def evidence(card, w, h):
    """The picture of a card without a photograph: the pawn ticket, or the sketch of a stain."""
    if card == "PAWN_TICKET":
        return props.pawn_ticket(w, h)
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.rect((2, 2, w - 2, h - 2), "FFE8DCC0", radius=3),
                        s.ellipse((w * 0.3, h * 0.25, w * 0.7, h * 0.75), "FF7A1A1A"),
                        [s.ellipse((w * x, h * y, w * x + 8, h * y + 8), "FF7A1A1A") for x, y in ((0.15, 0.2), (0.78, 0.3), (0.2, 0.7))],
                        s.text((w / 2, h - 10), "HALVERD ALLEY", kit.SANS_BOLD, 9, "FF3A2A20")))
    return c.pixels()


def thumbnail(card):
    name, who, _ = CARDS[card]

    def draw(w, h):
        c = kit.Canvas(w, h)
        if who:
            picture = props.photo(who, w - 8, h - 8)
        else:
            picture = kit.Canvas(w - 8, h - 8)
            picture.over(k.paper(w - 8, h - 8, "EEE6D2", 3706, 0.08))
            picture.over(props.turned(evidence(card, 150, 80), 8, w - 20, h - 60), 6, 30)
            picture = picture.pixels()
        c.shadow(kit.mask(w, h, lambda s: s.rect((4, 4, w - 4, h - 4), "FFFFFFFF")), 3, 0.7, 3, 4)
        c.over(picture, 4, 4)
        return c.pixels()
    return draw


def big_image(card):
    """The card as the card dialog shows it: an index card with the picture and typed notes."""
    name, who, notes = CARDS[card]

    def draw(w, h):
        c = kit.Canvas(w, h)
        sheet = c.mask(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=4))
        c.paint(sheet, k.paper(w, h, "F0E6CC", 3707, 0.1))
        c.shapes(lambda s: (s.rect((2, 2, w - 2, 48), "FF8A1A14", radius=4), s.text((w / 2, 26), name, kit.SERIF_BOLD, 19, "FFF2E6C8", spacing=2,
                                                                                          plate=(10, w - 10))))
        if who:
            c.over(props.photo(who, 170, 210), (w - 170) // 2, 66)
        else:
            c.over(props.turned(evidence(card, 260, 140), -4, 280, 170), (w - 280) // 2, 86)
        c.shapes(lambda s: [s.line([(24, y), (w - 24, y)], "40506A8A", 1) for y in range(312, h - 20, 30)])
        c.shapes(lambda s: [s.text((30, 302 + 30 * i), line, kit.MONO, 15, "FF2A2018", anchor="ls") for i, line in enumerate(notes)])
        return c.pixels()
    return draw


SCENE = Scene("InvCards", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    Picture("NIGHTINGALE_TAB", "NIGHTINGALE_TAB.png", 540, 62, 170, 40, PLAIN, kit.lit(LIGHT, 540, 62, 0.7)(tab("NIGHTINGALE"))),
    Picture("GASLIGHT_TAB", "GASLIGHT_TAB.png", 350, 62, 170, 40, PLAIN, kit.lit(LIGHT, 350, 62, 0.7)(tab("GASLIGHT"))),
    Picture("NIGHTINGALE_OPENED", "NIGHTINGALE_OPENED.png", PAGE[0], PAGE[1], PAGE[2] - PAGE[0], PAGE[3] - PAGE[1], PLAIN,
            kit.lit(LIGHT, PAGE[0], PAGE[1], 0.8)(page("NIGHTINGALE", SLOTS))),
    Picture("GASLIGHT_OPENED", "GASLIGHT_OPENED.png", PAGE[0], PAGE[1], PAGE[2] - PAGE[0], PAGE[3] - PAGE[1], PLAIN,
            kit.lit(LIGHT, PAGE[0], PAGE[1], 0.8)(page("GASLIGHT", GASLIGHT_SLOTS))),
    Picture("CLOSE", "CLOSE.png", 690, 40, 36, 90, PLAIN, kit.lit(LIGHT, 690, 40, 0.8)(close_clip)),
    Picture("CLOSE_GASLIGHT", "CLOSE_GASLIGHT.png", 690, 40, 36, 90, PLAIN, kit.lit(LIGHT, 690, 40, 0.8)(close_clip)),
] + [Picture("ICO_" + card, "ICO_%s.png" % card, slot_x(i), SLOT_Y, SLOT_W, SLOT_H, PLAIN, kit.lit(LIGHT, slot_x(i), SLOT_Y, 0.85)(thumbnail(card)))
     for slots in (SLOTS, GASLIGHT_SLOTS) for i, (card, _) in enumerate(slots)]
  + [Picture(card, "BigImages/%s.png" % card, 0, 0, 400, 480, PLAIN, big_image(card)) for card in CARDS])
