"""VictimExam2 (case 2): the body's second close-up, her hand, skirt and legs, searched with
Maren's lamp. 600 x 450 (victim.py). BACKGROUND is the dark: the skirt across the zinc, the
gloved hand at the top right, the legs at the bottom left. Drawn as the lamp shows them:

CLUE_LEGS (mud and coal dust on the stockings: the legs' close-up), CARD (a card tucked in
the glove's cuff: the card's close-up), THREAD (a red thread caught on a coat button);
SHOW_LEGS and SHOW_CARD are the chalk rings Maren draws round the first two, open in the
middle so the clue stays clickable.
"""
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import victim as v

W, H = v.W, v.H
LIGHT = v.lighting(5250, strength=0.35, ambient=0.12)
BOXES = {
    "SHOW_LEGS": (50, 230, 290, 430),
    "SHOW_CARD": (370, 70, 530, 210),
    "CLUE_LEGS": (80, 260, 260, 400),
    "CARD": (410, 110, 490, 170),
    "THREAD": (300, 200, 360, 240),
}


@kit.cached
def background():
    out = v.zinc(5251)
    c = kit.Canvas(W, H)
    c.paint(lambda s: s.polygon([(0, 120), (600, 60), (600, 260), (0, 300)], "FFFFFFFF"), kit.textured(W, H, "3A3040", 5252, 0.2, 10))
    c.shapes(lambda s: (s.line([(40, 330), (320, 320)], "FF" + v.STOCKING, 40), s.line([(40, 390), (320, 380)], "FF" + v.STOCKING, 40)))
    c.paint(lambda s: s.ellipse((390, 80, 520, 200), "FFFFFFFF"), kit.textured(W, H, "2A2024", 5253, 0.2, 6))
    c.shapes(lambda s: s.ellipse((322, 212, 338, 228), "FF8A7A60"))
    c.place(out)
    return LIGHT.apply(out)


def ring(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.ellipse((4, 4, w - 4, h - 4), None, outline="FFE8E0D0", width=4), blur=0.6)
    return c.pixels()


def legs(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.ellipse((4, 4, w - 4, h - 4), "FFFFFFFF"), kit.textured(w, h, "4A3A24", 5254, 0.45, 5))
    c.shapes(lambda s: [s.ellipse((x, y, x + 8, y + 6), "FF1A1410") for x, y in ((40, 40), (90, 70), (120, 30), (60, 90))])
    return c.pixels()


def card(w, h):
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((2, 2, w - 2, h - 2), "FFFFFFFF", radius=3), kit.textured(w, h, "E8D8B4", 5255, 0.1, 8))
    c.shapes(lambda s: s.rect((2, 2, w - 2, 16), "FFA01818", radius=3))
    c.text((w / 2, h / 2 + 8), "W. HALE", kit.SERIF_BOLD, 11, "FF2A1A10")
    return c.pixels()


def thread(w, h):
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.line([(4, h - 6), (w * 0.4, h * 0.3), (w * 0.6, h * 0.7), (w - 4, 6)], "FFC81818", 3),
                        s.ellipse((w / 2 - 7, h / 2 - 7, w / 2 + 7, h / 2 + 7), "FFC81818")))
    return c.pixels()


DRAWINGS = {"SHOW_LEGS": ring, "SHOW_CARD": ring, "CLUE_LEGS": legs, "CARD": card, "THREAD": thread}

SCENE = Scene("VictimExam2", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *[kit.placed(LIGHT, name, box, DRAWINGS[name], lift=0.7) for name, box in BOXES.items()],
])
