"""RecordsBureau (case 2): the bureau's brass records engine seen close. 845 x 768.

BACKGROUND is the engine's face: a brass cabinet round a paper window (SCREEN below) where the
pages of its index come up. The pages are made of the pictures here and of texts: BUTTON and
BUTTON_GRAYED (a brass key plate, live and dull, its caption a text), TICK (the mark by a
finished inquiry), PANEL (the card a profile or a result is typed on), FIELD (the slot a name
is typed into), RING (the pencil ring round a chosen answer) and NOTE (the slip the engine
answers on).
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 845, 768
LIGHT = kit.Lighting(W, H, [Light(420, 300, 460, 380, kit.LAMP, 0.8)], ambient=0.3, vignette=0.45, seed=5630)
SCREEN = (120, 100, 725, 600)


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.rect((0, 0, W, H), "FFFFFFFF"), c.wood("1E1008", "3A2010", 5631, "y", 0.03))
    cabinet = c.mask(lambda s: s.rect((70, 50, W - 70, H - 60), "FFFFFFFF", radius=18))
    c.shadow(cabinet, 12, 0.8, 6, 12)
    c.paint(cabinet, c.brass(0.8, 50, H - 60))
    c.paint(lambda s: s.rect(SCREEN, "FFFFFFFF", radius=6), k.paper(W, H, kit.PAPER, 5632, 0.15))
    c.shapes(lambda s: s.rect(SCREEN, None, radius=6, outline="FF5A3C14", width=4))
    c.shapes(lambda s: [s.ellipse((x, 640, x + 26, 666), "FF2A1A0A") for x in range(150, W - 150, 40)])
    c.text((W / 2, 78), "CITY RECORDS ENGINE", kit.SERIF_BOLD, 16, "FF2A1A0A", spacing=3)
    c.place(out)
    return LIGHT.apply(out)


def plate(live):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=8), c.brass(1.0 if live else 0.45, 0, h))
        c.shapes(lambda s: s.rect((6, 6, w - 6, h - 6), None, radius=6, outline="FF5A3C14", width=2))
        return c.pixels()
    return draw


def tick(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.line([(4, h / 2), (w / 2 - 2, h - 6), (w - 4, 4)], "FFA01818", 5))
    return c.pixels()


def panel(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=4), k.paper(w, h, "F0E4C4", 5633, 0.12))
    c.shapes(lambda s: s.rect((6, 6, w - 6, h - 6), None, radius=3, outline="FF8A6A3A", width=2))
    return c.pixels()


def field(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.rect((0, 0, w, h), "FFF8F0DC", radius=3), s.rect((0, 0, w, h), None, radius=3, outline="FF2A1A0A", width=2)))
    return c.pixels()


def ring(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.ellipse((3, 3, w - 3, h - 3), None, "FFA01818", 3))
    return c.pixels()


def note(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=3), k.paper(w, h, "E8C8A0", 5634, 0.15))
    c.shapes(lambda s: s.rect((4, 4, w - 4, h - 4), None, radius=3, outline="FFA01818", width=2))
    return c.pixels()


SCENE = Scene("RecordsBureau", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    Picture("BUTTON", "BUTTON.png", 0, 0, 260, 44, PLAIN, plate(True)),
    Picture("BUTTON_GRAYED", "BUTTON_GRAYED.png", 0, 0, 260, 44, PLAIN, plate(False)),
    Picture("TICK", "TICK.png", 0, 0, 36, 32, PLAIN, tick),
    Picture("PANEL", "PANEL.png", 0, 0, 565, 440, PLAIN, panel),
    Picture("FIELD", "FIELD.png", 0, 0, 340, 40, PLAIN, field),
    Picture("RING", "RING.png", 0, 0, 120, 36, PLAIN, ring),
    Picture("NOTE", "NOTE.png", 0, 0, 420, 70, PLAIN, note),
])
