"""CatalogueEngine (case 2): the records hall's catalogue engine close up, a brass machine
whose paper screen answers a password and then the names typed on its keys. 845 x 768.

BACKGROUND is the machine's front on the panelled wall: the brass body, the cream paper
screen at SCREEN with room for two entry lines (the password's at PASS_LINE, the name's at
NAME_LINE, where the game writes what is typed and the labels before it), the result's ruled
block below them, the key bank under the screen. LINE_PASS and LINE_NAME are the entry lines'
rules, each shown and hidden with its line's label (they are the labels' shadow items), so a
line not in use leaves bare paper. OK_PASS and OK_NAME are the brass RETURN plates at the
right end of each line; EXIT the CLOSE plate under the screen, shown once
enough cards were drawn; ERR the red-ruled slip that says the password was refused (the
game writes on it).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 260, 420, 330, kit.LAMP, 0.85),
], ambient=0.3, vignette=0.55, seed=5520)

SCREEN = (150, 90, 695, 500)
PASS_LINE = 150     # the baseline's top of the password's entry line
NAME_LINE = 210     # the name's
RESULT_TOP = 270    # the result block
FIELD_X = (330, 560)
RULE_DROP, RULE_H = 23, 6   # a rule's band under its line's top, and its height
RULE_INK = "FF5A3C14"
PLATE_W, PLATE_H = 90, 34
OK_PASS = (580, PASS_LINE - 4)
OK_NAME = (580, NAME_LINE - 4)
EXIT = (360, 530, 485, 574)
ERR = (247, 330, 597, 430)


def machine(out):
    """The brass body on the panelled wall, its paper screen and its key bank."""
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.rect((0, 0, W, H), "FFFFFFFF"), c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5521, "y", 0.03))
    body = c.mask(lambda s: s.rect((90, 40, 755, 730), "FFFFFFFF", radius=24))
    c.shadow(body, 14, 0.8, 8, 10)
    c.paint(body, c.brass(0.8, 40, 730))
    x0, y0, x1, y1 = SCREEN
    c.shapes(lambda s: s.rect((x0 - 14, y0 - 14, x1 + 14, y1 + 14), "FF2A1A0C", radius=10))
    screen = c.paint(lambda s: s.rect(SCREEN, "FFFFFFFF", radius=6), k.paper(W, H, kit.PAPER, 5522, 0.1))
    c.glow(screen, 420, 200, 260, 180, "FFFFFFFF", 0.15)
    c.text(((x0 + x1) / 2, y0 + 26), "HALL OF RECORDS  -  CATALOGUE", kit.SERIF_BOLD, 16, "FF3A2414", spacing=2,
           plate=(x0 + 8, x1 - 8))
    c.shapes(lambda s: [s.line([(x0 + 30, y), (x1 - 30, y)], "60A01818", 1) for y in range(RESULT_TOP + 24, y1 - 10, 24)])
    keys = [(x, y) for y in range(600, 700, 30) for x in range(170, 680, 38)]
    c.shapes(lambda s: [s.ellipse((x - 13, y - 13, x + 13, y + 13), "FF2A1A0C") for x, y in keys])
    c.shapes(lambda s: [s.ellipse((x - 11, y - 12, x + 11, y + 9), "FFE8D8B4") for x, y in keys])
    c.place(out)


def plate(text):
    """A brass push plate with its word engraved."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        face = c.mask(lambda s: s.rect((1, 1, w - 1, h - 1), "FFFFFFFF", radius=6))
        c.paint(face, c.brass(1.0))
        c.shapes(lambda s: s.rect((4, 4, w - 4, h - 4), None, radius=4, outline="FF5A3C14", width=2))
        c.text((w / 2, h / 2), text, kit.SERIF_BOLD, 13, "FF2A1A0C", spacing=1.5, plate=(6, w - 6))
        return c.pixels()
    return draw


def rule(w, h):
    """An entry line's rule, the width of the field, in the band's middle."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.line([(0, h / 2), (w, h / 2)], RULE_INK, 2))
    return c.pixels()


def rule_box(line):
    return FIELD_X[0], line + RULE_DROP, FIELD_X[1], line + RULE_DROP + RULE_H


def error_slip(w, h):
    """A slip of paper ruled in red ink, blank for the game's words."""
    c = kit.Canvas(w, h)
    slip = c.mask(lambda s: s.rect((3, 3, w - 3, h - 3), "FFFFFFFF", radius=3))
    c.shadow(slip, 3, 0.6, 2, 2)
    c.paint(slip, k.paper(w, h, "F0E0C0", 5523, 0.1))
    c.shapes(lambda s: s.rect((8, 8, w - 8, h - 8), None, outline="FFA01818", width=3))
    return c.pixels()


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    machine(out)
    return LIGHT.apply(out)


def box(corner, w, h):
    return corner[0], corner[1], corner[0] + w, corner[1] + h


SCENE = Scene("CatalogueEngine", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    kit.placed(LIGHT, "LINE_PASS", rule_box(PASS_LINE), rule, lift=0),
    kit.placed(LIGHT, "LINE_NAME", rule_box(NAME_LINE), rule, lift=0),
    kit.placed(LIGHT, "OK_PASS", box(OK_PASS, PLATE_W, PLATE_H), plate("RETURN")),
    kit.placed(LIGHT, "OK_NAME", box(OK_NAME, PLATE_W, PLATE_H), plate("RETURN")),
    kit.placed(LIGHT, "EXIT", EXIT, plate("CLOSE")),
    kit.placed(LIGHT, "ERR", ERR, error_slip),
])
