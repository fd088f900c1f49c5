"""CourierIndex2 (case 2): the courier index's second register, the same brass machine as
CourierIndex (courier_index.py) under its own plate. 845 x 768. Besides the machine's shared
pictures: HYPERLINK (the brass READ CARD plate a found card offers, under the result) and
ARTICLE (the delivery note itself, a typed page over the card window once the link is read).
"""
import art_kit as k
from scenes import Picture, PLAIN, Scene
from scenes import kit
from scenes.courier_index import H, LIGHT, W, machine, pictures, plate

LINK = (330, 525, 515, 565)
ARTICLE = (190, 70, 655, 530)


def article_page(w, h):
    """A delivery note typed on cream paper, blank where the game writes its text."""
    c = kit.Canvas(w, h)
    page = c.mask(lambda s: s.rect((4, 4, w - 4, h - 4), "FFFFFFFF", radius=3))
    c.shadow(page, 6, 0.7, 3, 4)
    c.paint(page, k.paper(w, h, "F0E4C8", 5551, 0.12))
    c.text((w / 2, 36), "DELIVERY NOTE", kit.SERIF_BOLD, 20, "FF3A2414", spacing=3, plate=(12, w - 12))
    c.shapes(lambda s: s.line([(30, 60), (w - 30, 60)], "FFA01818", 2))
    return c.pixels()


@kit.cached
def background():
    out = k.canvas(W, H, "FF000000")
    k.over(out, machine("REGISTER  II"), 0, 0)
    return LIGHT.apply(out)


SCENE = Scene("CourierIndex2", W, H, pictures(LIGHT, background, animated=False) + [
    kit.placed(LIGHT, "HYPERLINK", LINK, plate("READ CARD")),
    kit.placed(LIGHT, "ARTICLE", ARTICLE, article_page),
])
