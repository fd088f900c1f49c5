"""DinerMachine (case 2): the chrome word machine of the all-night diner on Gaslight Row,
seen close. 845 x 768, drawn right of the game panel.

BACKGROUND is the diner's back wall and counter with the machine standing on it: a marquee
at the top, a dark glass face where the game writes the hidden words (GLASS), two columns of
lamp sockets beside the glass (LAMPS_X, from LAMPS_Y0 down to LAMPS_YN), and a lower panel of
brushed chrome with the coin slot and the ticket mouth. The items drawn here are named as the
room's items: the slot (MONEY_HOLE) with its chrome covers, the INSERT COIN plaque and its
three lamps, the SOLVE button's three looks, the ticket and its mouth, the prompts over the
rows (TEXT_WORDS, TEXT_COMMON_THEME, TEXT_BUY_A_LETTER), the marquee's lettering, the coin
(MONEY1, also the icon of every machine coin and of the token), the lamp bulb LIGHT, the
glass's sheen (DISABLED_SCREEN, drawn over the words each frame), the entry panel and its
buttons, the message panel and its three messages, the counter window COUNT_INFO and the
winner's plate PUZZLE_WIN.
"""
import art_kit as k
from scenes import ICON, PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 300, 420, 420, kit.LAMP, 0.85),        # the marquee's glow on the machine
    Light(420, 700, 380, 160, kit.WINDOW_LIGHT, 0.3),  # the counter's cold strip light
], ambient=0.3, vignette=0.45, seed=5100)

MACHINE = (110, 20, 735, 750)
MARQUEE = (170, 34, 675, 84)
GLASS = (160, 96, 685, 430)
PANEL = (130, 450, 715, 735)
LAMPS_X = (130, 696)      # the lamp columns' x (room.ini Lights.x1, Lights.x2)
LAMPS_Y0, LAMPS_YN, LAMPS_DY = 110, 420, 34
LAMP = 18

# The room's items and their boxes (x0, y0, x1, y1): one table for the scene and the layout.
SLOT = (392, 536, 452, 550)
SLOT_LEFT = (350, 526, 392, 560)
SLOT_RIGHT = (452, 526, 494, 560)
ENTER_TOKEN = (352, 492, 492, 518)
SLOT_LAMPS = [(364 + 44 * i, 468, 364 + 44 * i + 28, 482) for i in range(3)]
SOLVE = (560, 500, 690, 546)
TICKET_MOUTH = (170, 600, 300, 660)
TICKET = (185, 606, 285, 656)
COIN = 36
PROMPTS = {
    "TEXT_WORDS": ((250, 98, 595, 122), "THE HIDDEN WORDS"),
    "TEXT_COMMON_THEME": ((250, 256, 595, 280), "THE COMMON THEME"),
    "TEXT_BUY_A_LETTER": ((250, 340, 595, 364), "BUY A LETTER"),
}
ENTRY = (170, 220, 675, 440)
ENTRY_BUTTONS = {"BTN_CANCEL": (200, 386, 320, 422), "BTN_CONCEDE_GAME": (200, 386, 320, 422),
                 "BTN_ENTER_SOLUTION": (525, 386, 645, 422)}
BUTTON_WORDS = {"BTN_CANCEL": "CANCEL", "BTN_CONCEDE_GAME": "GIVE UP", "BTN_ENTER_SOLUTION": "ENTER"}
MESSAGE = (212, 150, 632, 240)
MESSAGES = {
    "TEXT_5_FREE_LETTERS": "FREE LETTERS ON THE HOUSE!",
    "TEXT_TOKEN_BONUS": "A BONUS COIN FOR YOU!",
    "TEXT_OUT_OF_TOKENS": "OUT OF COINS: NAME THE THEME",
}
COUNT_INFO = (600, 470, 690, 494)
WINNER = (330, 600, 515, 640)
CHROME = "B8C0C8"


def chrome(c, x0, y0, x1, y1, radius=6, bright=1.0):
    plate = c.mask(lambda s: s.rect((x0, y0, x1, y1), "FFFFFFFF", radius=radius))
    c.paint(plate, c.linear([(0, kit.mix(CHROME, "FFFFFF", 0.5 * bright)), (0.5, CHROME), (1, "5A6068")]))
    return plate


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    k.over(out, kit.textured(W, H, "1E2A2A", 5101, 0.18, 24), 0, 0)
    k.over(out, kit.linear(W, 110, [(0, "FF2A1A10"), (1, "FF4E2E16")]), 0, 658)
    c = kit.Canvas.around(*MACHINE, margin=14)
    body = c.mask(lambda s: s.rect(MACHINE, "FFFFFFFF", radius=30))
    c.shadow(body, 12, 0.8, 6, 10)
    c.paint(body, c.cylinder("7A8290", MACHINE[0], MACHINE[2], 0.35))
    c.shapes(lambda s: s.rect(MACHINE, None, outline="FFD8E0E8", width=3, radius=30))
    c.paint(lambda s: s.rect(MARQUEE, "FFFFFFFF", radius=10), c.linear([(0, "FF6A1010"), (1, "FF2A0606")]))
    glass = c.mask(lambda s: s.rect(GLASS, "FFFFFFFF", radius=8))
    c.paint(glass, c.linear([(0, "FF0C1414"), (1, "FF040808")]))
    c.shapes(lambda s: s.rect(GLASS, None, outline="FFB8C0C8", width=4, radius=8))
    for x in LAMPS_X:
        for y in range(LAMPS_Y0, LAMPS_YN, LAMPS_DY):
            c.shapes(lambda s, x=x, y=y: s.ellipse((x - 2, y - 2, x + LAMP + 2, y + LAMP + 2), "FF1A1E22",
                                                  outline="FF8A9098", width=2))
    panel = chrome(c, *PANEL, radius=16, bright=0.6)
    c.darken(panel, 0.25)
    c.shapes(lambda s: s.rect((SLOT[0] - 50, SLOT[1] - 16, SLOT[2] + 50, SLOT[3] + 16), "FF202428", radius=8))
    c.shapes(lambda s: s.rect(TICKET_MOUTH, "FF101214", radius=6))
    c.text((W / 2, 700), "ONE COIN  \u2014  ONE LETTER", kit.SERIF_BOLD, 16, "FF3A3020", spacing=2)
    c.place(out)
    return LIGHT.apply(out)


def plate(text, size=16, fill=("FF2A0606", "FF6A1010"), ink="FFF2D894", radius=6):
    def draw(w, h):
        c = kit.Canvas(w, h)
        body = c.mask(lambda s: s.rect((0, 0, w - 1, h - 1), "FFFFFFFF", radius=radius))
        c.paint(body, c.linear([(0, fill[0]), (1, fill[1])]))
        c.shapes(lambda s: s.rect((1, 1, w - 2, h - 2), None, outline="FFB8C0C8", width=2, radius=radius))
        if text:
            c.text((w / 2, h / 2), text, kit.SERIF_BOLD, size, ink, spacing=1.5, plate=(4, w - 5))
        return c.pixels()
    return draw


def chrome_piece(text="", bright=1.0, dark=0.0):
    def draw(w, h):
        c = kit.Canvas(w, h)
        body = chrome(c, 0, 0, w - 1, h - 1, radius=min(8, h // 3), bright=bright)
        if dark:
            c.darken(body, dark)
        if text:
            c.text((w / 2, h / 2), text, kit.SANS_BOLD, max(10, h // 2), "FF1A1E22", spacing=1, plate=(4, w - 5))
        return c.pixels()
    return draw


def slot(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w - 1, h - 1), "FFFFFFFF", radius=4), kit.solid(w, h, "FF050606"))
    c.shapes(lambda s: s.rect((1, 1, w - 2, h - 2), None, outline="FF8A9098", width=2, radius=4))
    return c.pixels()


def coin(w, h):
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((1, 1, w - 2, h - 2), "FFFFFFFF"))
    c.paint(disc, c.radial(w * 0.4, h * 0.35, w * 0.7, h * 0.7, [(0, "FFF8F0D0"), (0.6, "FFC8B070"), (1, "FF6A5020")]))
    c.shapes(lambda s: s.ellipse((4, 4, w - 5, h - 5), None, "FF7A6028", 2))
    c.text((w / 2, h / 2), "J", kit.SERIF_BOLD, h // 2, "FF5A4018")
    return c.pixels()


def bulb(w, h):
    c = kit.Canvas(w, h)
    glass = c.mask(lambda s: s.ellipse((0, 0, w - 1, h - 1), "FFFFFFFF"))
    c.paint(glass, c.radial(w / 2, h / 2, w / 2, h / 2, [(0, "FFFFFFFF"), (0.5, "FFFFF0D0"), (1, "80FFD88A")]))
    return c.pixels()


def ticket(w, h):
    c = kit.Canvas(w, h)
    card = c.mask(lambda s: s.rect((0, 0, w - 1, h - 1), "FFFFFFFF", radius=3))
    c.paint(card, k.paper(w, h, "E8D8B4", 5102, 0.12))
    c.shapes(lambda s: s.rect((4, 4, w - 5, h - 5), None, outline="FFA01818", width=2))
    c.text((w / 2, h * 0.38), "WINNER", kit.SERIF_BOLD, 13, "FFA01818", spacing=1.5, plate=(7, w - 8))
    c.text((w / 2, h * 0.72), "one free supper", kit.SERIF_ITALIC, 10, "FF3A2A1A", plate=(7, w - 8))
    return c.pixels()


def sheen(w, h):
    """The glass's reflection: a faint diagonal band, all but clear."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.polygon([(w * 0.1, 0), (w * 0.3, 0), (w * 0.15, h), (0, h)], "16FFFFFF"), blur=6)
    return c.pixels()


def entry_panel(w, h):
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: s.rect((0, 0, w - 1, h - 1), "FFFFFFFF", radius=14))
    c.paint(body, c.linear([(0, "F0241208"), (1, "F04E2E16")]))
    c.shapes(lambda s: s.rect((3, 3, w - 4, h - 4), None, outline="FFB08A46", width=3, radius=14))
    return c.pixels()


def star(w, h):
    c = kit.Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
    import math
    points = [(cx + (r if i % 2 == 0 else r * 0.45) * math.sin(i * math.pi / 5),
               cy - (r if i % 2 == 0 else r * 0.45) * math.cos(i * math.pi / 5)) for i in range(10)]
    c.paint(lambda s: s.polygon(points, "FFFFFFFF"), kit.solid(w, h, "FFF2D894"))
    return c.pixels()


def caption(text, size=15, ink="FFF2D894"):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.text((w / 2, h / 2), text, kit.SERIF_BOLD, size, ink, spacing=1.5)
        return c.pixels()
    return draw


def box_size(box):
    return box[2] - box[0], box[3] - box[1]


def picture(name, box, draw, lift=0.6):
    return kit.placed(LIGHT, name, box, draw, lift)


def pictures():
    result = [
        Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
        picture("MAINWINDOW_CAPTION", MARQUEE, caption("THE WORD MACHINE", 26)),
        picture("MONEY_HOLE", SLOT, slot),
        picture("MONEY_HOLE_LEFT", SLOT_LEFT, chrome_piece()),
        picture("MONEY_HOLE_RIGHT", SLOT_RIGHT, chrome_piece()),
        picture("ENTER_TOKEN", ENTER_TOKEN, plate("INSERT COIN", 13)),
        picture("SOLVE", SOLVE, plate("SOLVE", 18)),
        picture("SOLVE_PUSHED", SOLVE, plate("SOLVE", 17, ("FF120202", "FF3A0808"), "FFB08A46")),
        picture("SOLVE_DISABLED", SOLVE, plate("SOLVE", 18, ("FF2A2A2A", "FF4A4A4A"), "FF8A8A8A")),
        picture("TICKET_HOLE", TICKET_MOUTH, chrome_piece("PRIZE", 0.8)),
        picture("TICKET", TICKET, ticket),
        picture("LIGHT", (LAMPS_X[0], LAMPS_Y0, LAMPS_X[0] + LAMP, LAMPS_Y0 + LAMP), bulb, lift=1.0),
        picture("DISABLED_SCREEN", GLASS, sheen, lift=1.0),
        picture("COUNT_INFO", COUNT_INFO, plate("0000", 13, ("FF101010", "FF202020"))),
        picture("PUZZLE_WIN", WINNER, plate("YOU WIN!", 18)),
        picture("INPUT_MESSAGE", ENTRY, entry_panel, lift=0.8),
        picture("INPUT_STAR1", (ENTRY[0] + 10, ENTRY[1] + 10, ENTRY[0] + 34, ENTRY[1] + 34), star),
        picture("INPUT_STAR2", (ENTRY[2] - 34, ENTRY[1] + 10, ENTRY[2] - 10, ENTRY[1] + 34), star),
        picture("INPUT_CAPTION", (ENTRY[0] + 60, ENTRY[1] + 12, ENTRY[2] - 60, ENTRY[1] + 36),
                caption("NAME THE COMMON THEME", 17)),
        picture("INPUT_CAPTION1", (ENTRY[0] + 60, ENTRY[1] + 130, ENTRY[2] - 60, ENTRY[1] + 154),
                caption("type it, then press ENTER", 13, "FFE8D8B4")),
        picture("MESSAGE_MENU", MESSAGE, plate("", 14, ("F0241208", "F04E2E16"), radius=12), lift=0.8),
        picture("MONEY1", (SLOT_RIGHT[0], 600, SLOT_RIGHT[0] + COIN, 600 + COIN), coin, lift=0.8),
        Picture("MONEY1_icon", "MONEY1_icon.png", 0, 0, 38, 38, ICON, lambda w, h: kit.icon(coin(COIN, COIN), w, h)),
    ]
    for index, box in enumerate(SLOT_LAMPS):
        result.append(picture("ENTER_TOKEN_SL%d" % (index + 1), box, bulb, lift=1.0))
    for name, (box, text) in PROMPTS.items():
        result.append(picture(name, box, caption(text, 14)))
    for name, box in ENTRY_BUTTONS.items():
        result.append(picture(name, box, plate(BUTTON_WORDS[name], 15)))
        result.append(picture(name + "_PRESSED", box, plate(BUTTON_WORDS[name], 14, ("FF120202", "FF3A0808"),
                                                              "FFB08A46")))
    for name, text in MESSAGES.items():
        box = (MESSAGE[0] + 10, MESSAGE[1] + 25, MESSAGE[2] - 10, MESSAGE[1] + 65)
        result.append(picture(name, box, caption(text, 17)))
    return result


SCENE = Scene("DinerMachine", W, H, pictures())


def token(w, h):
    """The diner's brass token, a hole punched through its middle: one letter on the machine."""
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: (s.ellipse((1, 1, w - 2, h - 2), "FFFFFFFF"),
                             s.ellipse((w * 0.38, h * 0.38, w * 0.62, h * 0.62), "00000000")))
    c.paint(disc, c.radial(w * 0.4, h * 0.35, w * 0.7, h * 0.7, [(0, "FFF2D894"), (0.6, "FFB08A46"), (1, "FF5A3C14")]))
    c.shapes(lambda s: s.ellipse((3, 3, w - 4, h - 4), None, "FF5A3C14", 1))
    return c.pixels()
