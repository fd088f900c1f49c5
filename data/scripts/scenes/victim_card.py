"""DeadWomenExam2Card (case 2): the card from Wenna Hale's glove, close to. 600 x 450
(victim.py). BACKGROUND is her gloved hand open on the zinc; CARD is the card lying in it, the
Playhouse's wardrobe pass in her name, a pencilled time on its back edge ("11.40").
"""
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import victim as v

W, H = v.W, v.H
LIGHT = v.lighting(5270, strength=0.7, ambient=0.25)
CARD_BOX = (200, 150, 400, 270)


@kit.cached
def background():
    out = v.zinc(5271)
    c = kit.Canvas(W, H)
    hand = c.mask(lambda s: (s.ellipse((150, 120, 450, 330), "FFFFFFFF"),
                             [s.rect((x, 60, x + 40, 180), "FFFFFFFF", radius=18) for x in (180, 235, 290, 345)]))
    c.shadow(hand, 8, 0.7, 4, 8)
    c.paint(hand, kit.textured(W, H, "2A2024", 5272, 0.2, 6))
    c.place(out)
    return LIGHT.apply(out)


def card(w, h):
    c = kit.Canvas(w, h)
    sheet = c.mask(lambda s: s.rect((4, 4, w - 4, h - 4), "FFFFFFFF", radius=4))
    c.shadow(sheet, 3, 0.6, 2, 3)
    c.paint(sheet, kit.textured(w, h, "E8D8B4", 5273, 0.1, 8))
    c.shapes(lambda s: s.rect((4, 4, w - 4, 30), "FFA01818", radius=4))
    c.text((w / 2, 17), "HARROW PLAYHOUSE", kit.SERIF_BOLD, 12, "FFF2E6C8", spacing=1, plate=(8, w - 8))
    c.text((w / 2, 58), "WARDROBE", kit.SERIF, 14, "FF2A1A10", spacing=3)
    c.text((w / 2, 84), "Miss W. Hale", kit.SERIF_ITALIC, 15, "FF2A1A10")
    c.text((w - 30, h - 16), "11.40", kit.SERIF_ITALIC, 11, "FF5A4632")
    return c.pixels()


SCENE = Scene("DeadWomenExam2Card", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    kit.placed(LIGHT, "CARD", CARD_BOX, card, lift=0.6),
])
