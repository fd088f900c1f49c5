"""DepartureBoard (case 2): the station's split-flap board seen close, its last line jammed
with the letters of a destination in a scramble. 845 x 768, drawn right of the game panel.

BACKGROUND is the board in its wooden case under the station lamp: the DEPARTURES title, the
clock's flaps stopped at 12.15, and two rows of dark slots where the destination's flaps
stand (SLOTS: the places the game lays the letters on, word by word). FLAP is one blank
cream flap with its hinge line: the picture of every letter's text object, which the game
letters in the flap font and moves from slot to slot.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [
    Light(420, 120, 460, 380, kit.LAMP, 0.85),  # the lamp over the board
], ambient=0.3, vignette=0.5, seed=5710)

FLAP_W, FLAP_H = 48, 62
# The first letter's place; the game steps 1.25 flap widths along a word and one flap height
# down for the next word.
FIRST = (150, 300)
STEP = FLAP_W * 1.25
WORDS = (5, 7)  # the destination's words, in letters
CASE = (90, 150, 760, 470)


def slots():
    """The top-left corner of every letter's place, word by word."""
    places = []
    for line, letters in enumerate(WORDS):
        places += [(FIRST[0] + STEP * i, FIRST[1] + FLAP_H * line) for i in range(letters)]
    return places


def flap_face(c, x, y, tone):
    """One flap: a cream card split at the middle by its hinge."""
    face = c.mask(lambda s: s.rect((x, y, x + FLAP_W - 1, y + FLAP_H - 1), "FFFFFFFF", radius=3))
    c.paint(face, c.linear([(0, kit.mix(tone, "FFFFFF", 0.15)), (0.5, tone), (0.52, kit.mix(tone, "000000", 0.35)),
                            (1, kit.mix(tone, "000000", 0.1))], 90))
    c.shapes(lambda s: s.line([(x + 1, y + FLAP_H / 2), (x + FLAP_W - 2, y + FLAP_H / 2)], "FF2A2420", 1.5))
    return face


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    k.over(out, kit.textured(W, H, "2E2A22", 5711, 0.2, 20), 0, 0)
    x0, y0, x1, y1 = CASE
    c = kit.Canvas.around(x0, y0, x1, y1, 16)
    case = c.mask(lambda s: s.rect(CASE, "FFFFFFFF", radius=8))
    c.shadow(case, 12, 0.8, 8, 10)
    c.paint(case, c.wood(kit.WOOD_DARK, kit.WOOD_LIGHT, 5712, "x", 0.04))
    c.paint(lambda s: s.rect((x0 + 8, y0 + 8, x1 - 8, y1 - 8), None, outline="FFFFFFFF", width=3), c.brass(0.9, y0, y1))
    c.shapes(lambda s: s.rect((x0 + 24, y0 + 70, x1 - 24, y1 - 24), "FF0C0C0E", radius=4))
    c.text(((x0 + x1) / 2, y0 + 38), "DEPARTURES", kit.SERIF_BOLD, 30, "FFF2D894", spacing=4, plate=(x0 + 12, x1 - 12))
    # The clock's flaps at the right, stopped at a quarter past twelve.
    for i, char in enumerate("12.15"):
        fx, fy = 560 + i * 34, 210
        c.shapes(lambda s, fx=fx: s.rect((fx, fy, fx + 30, fy + 46), "FFD8CCAA", radius=2))
        c.text((fx + 15, fy + 23), char, kit.MONO, 28, "FF1A1410")
    c.text((640, 280), "PLATFORM 2", kit.SERIF_BOLD, 14, "FFD8CCAA", spacing=2)
    # The slots of the jammed line: dark wells the flaps stand in.
    c.shapes(lambda s: [s.rect((x - 3, y - 3, x + FLAP_W + 2, y + FLAP_H + 2), "FF050506", radius=3) for x, y in slots()])
    c.place(out)
    return LIGHT.apply(out)


def flap(w, h):
    c = kit.Canvas(w, h)
    flap_face(c, 0, 0, "FFE8DCBC")
    return c.pixels()


SCENE = Scene("DepartureBoard", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    Picture("FLAP", "FLAP.png", FIRST[0], FIRST[1], FLAP_W, FLAP_H, PLAIN, kit.lit(LIGHT, FIRST[0], FIRST[1], 0.8)(flap)),
])
