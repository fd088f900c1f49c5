"""The captions of a won case, in the title's brass letters (English: they live in the
language's Images folder): "Investigation_complete" after a case, "The_end" after the last.
Drawn at the screen's centre by the end effect, so they are placed there.
"""
import make_art
from scenes import PLAIN, Picture, Scene

W, H = 1024, 768


def caption(text, size):
    def draw(w, h):
        return make_art.title_logo(w, h, size, text)
    return draw


SCENE = Scene("Captions", W, H, [
    Picture("Investigation_complete", "Investigation_complete.png", 152, 314, 720, 140, PLAIN, caption("INVESTIGATION COMPLETE", 40)),
    Picture("The_end", "The_end.png", 272, 304, 480, 160, PLAIN, caption("THE END", 64)),
])
