"""What the wet-paint close-ups of the Victorian street share (not a scene itself): a house's
front steps at night, 600 x 450, shown framed over the street.

BACKGROUND is the foot of the front door, three stone steps with the area railings either
side. STEP1 .. STEP3 are the fresh paint over each step (opaque: the game wipes its alpha
away); HNUM is the house number in brass on the stone (the game places it on a step, under
the paint); the house's wet object (its name holds "WET") lies on the steps, an I-spy object of
the street's notepad.
"""
import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes.kit import Light

W, H = 600, 450
STEPS = [(40, 200, 520, 60), (30, 270, 540, 60), (20, 340, 560, 60)]  # x, y, w, h of each tread
NUMBER = (110, 34)


def lighting(seed):
    return kit.Lighting(W, H, [
        Light(300, 120, 320, 260, kit.LAMP, 0.8),     # the fanlight over the door
        Light(560, 300, 240, 240, kit.LAMP, 0.45),    # the street lamp beyond the railings
    ], ambient=0.34, vignette=0.45, seed=seed)


def stone(out, seed):
    k.over(out, kit.textured(W, 200, "1A1410", seed, 0.2, 16), 0, 0)
    door = kit.Canvas(W, 200)
    door.paint(lambda s: s.rect((170, 0, 430, 196), "FFFFFFFF"), door.wood("1A0E08", "3A2214", seed + 1, "y"))
    door.shapes(lambda s: [s.rect((x, 20, x + 100, 180), None, outline="FF100804", width=4) for x in (190, 310)])
    door.place(out)
    for index, (x, y, w, h) in enumerate(STEPS):
        tread = kit.textured(w, h, "6A665C", seed + 2 + index, 0.18, 10)
        k.over(out, tread, x, y)
        edge = kit.Canvas(W, H)
        edge.shapes(lambda s, x=x, y=y, w=w: (s.rect((x, y, x + w, y + 6), "FF8A867A"), s.rect((x, y + 54, x + w, y + 60), "FF2A2620")))
        edge.place(out)
    rails = kit.Canvas(W, H)
    rails.shapes(lambda s: [s.line([(x, 150), (x, H)], "FF0C0C0E", 5) for x in (6, 594)])
    rails.place(out)


def paint_layer(colour, seed):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF"), kit.textured(w, h, colour, seed, 0.1, 6))
        c.shapes(lambda s: [s.line([(x, 2), (x + 30, h - 2)], "30FFFFFF", 2) for x in range(0, w, 23)])
        out = c.pixels()
        out[:, :, 3] = 1.0
        return out
    return draw


def brass_number(text):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=4), c.brass(0.9, 0, h))
        c.text((w / 2, h / 2), text, kit.SERIF_BOLD, 24, "FF2A1A08", spacing=4, plate=(4, w - 4))
        return c.pixels()
    return draw


def scene(name, number, paint, seed, wet_name, wet_box, wet_draw):
    light = lighting(seed)

    @kit.cached
    def background():
        out = k.canvas(W, H, "FF000000")
        stone(out, seed)
        return light.apply(out)

    pictures = [Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background())]
    for index, (x, y, w, h) in enumerate(STEPS, start=1):
        pictures.append(Picture("STEP%d" % index, "STEP%d.png" % index, x, y, w, h, PLAIN,
                                kit.lit(light, x, y, 0.4)(paint_layer(paint, seed + 10 + index))))
    pictures.append(Picture("HNUM", "HNUM.png", 0, 0, NUMBER[0], NUMBER[1], PLAIN,
                            kit.lit(light, 300, 300, 0.7)(brass_number(number))))
    x0, y0, x1, y1 = wet_box
    pictures.append(Picture(wet_name, wet_name + ".png", x0, y0, x1 - x0, y1 - y0, PLAIN,
                            kit.lit(light, x0, y0, 0.5)(wet_draw)))
    return Scene(name, W, H, pictures)
