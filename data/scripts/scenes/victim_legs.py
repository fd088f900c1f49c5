"""VictimLegs (case 2): Wenna Hale's legs close to, under the cold bulb. 600 x 450
(victim.py). BACKGROUND is the stockings on the zinc, a ladder running up one of them;
LEGS_MUD (cut from it) is the black mud caked on her heels: coal dust and lamp soot, the
mud of Halverd Alley.
"""
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import victim as v

W, H = v.W, v.H
LIGHT = v.lighting(5260, strength=0.7, ambient=0.25)
SPOTS = {"LEGS_MUD": (360, 180, 560, 330)}


@kit.cached
def background():
    out = v.zinc(5261)
    c = kit.Canvas(W, H)
    c.shapes(lambda s: (s.line([(0, 180), (560, 220)], "FF" + v.STOCKING, 80), s.line([(0, 320), (560, 300)], "FF" + v.STOCKING, 80)))
    c.shapes(lambda s: [s.line([(x, 196), (x + 6, 222)], "FF7A6A5E", 2) for x in range(120, 300, 14)])
    c.paint(lambda s: (s.ellipse((380, 190, 560, 250), "FFFFFFFF"), s.ellipse((380, 270, 560, 330), "FFFFFFFF")),
            kit.textured(W, H, "1A1612", 5262, 0.5, 4))
    c.place(out)
    return LIGHT.apply(out)


SCENE = Scene("VictimLegs", W, H, [
    Picture("BACKGROUND", "BACKGROUND.jpg", 0, 0, W, H, PLAIN, lambda w, h: background()),
    *kit.spots(SPOTS, background),
])
