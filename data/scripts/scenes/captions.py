"""The captions of a won case, in the title's brass letters (English: they live in the
language's Images folder): "Investigation_complete" after a case, "The_end" after the last.
Drawn at the screen's centre by the end effect, which grows them to 1.8 times their size: at
that size they still fit the 1024 x 768 screen with a margin (972 and 648 pixels wide).
"""
import make_art
from scenes import PLAIN, Picture, Scene

W, H = 1024, 768


def caption(text, size):
    def draw(w, h):
        return make_art.title_logo(w, h, size, text)
    return draw


SCENE = Scene("Captions", W, H, [
    Picture("Investigation_complete", "Investigation_complete.png", 242, 342, 540, 84, PLAIN, caption("INVESTIGATION COMPLETE", 30)),
    Picture("The_end", "The_end.png", 332, 334, 360, 100, PLAIN, caption("THE END", 44)),
])
