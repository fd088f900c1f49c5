"""The game panel: the 179-pixel strip of dark wood and brass left of the room, its buttons,
the inventory groove and the personages' photos, name plates and notepads. The scene is the
screen (1024 x 768), so the controls that float over the room (back, continue, solve) have
their places too. Buttons are glyph columns: normal, pushed, hover, disabled; "panel_clues"
has a fifth glyph, the glow the panel pulses over it when a new card is open.
"""
import numpy as np

import art_kit as k
import make_art
from scenes import BUTTON, PLAIN, Picture, Scene
from scenes import kit
from scenes import props

W, H = 1024, 768
PANEL_W = 179
GROOVE = (4, 566, 171, 50)  # the inventory area: (171 - 4) / 41 = 4 slots of 41 pixels


def panel(w, h):
    c = kit.Canvas(w, h)
    body = c.wood("1E0E06", "3E2010", 3001, "y", 0.05)
    body[:, :, :3] *= (0.8 + 0.3 * k.radial(w, h, w * 0.4, h * 0.35, w * 1.2, h * 0.8, 0.8))[:, :, None]
    c.over(body)
    # A carved border, the brass rail along the room's edge and rails between the areas.
    c.shapes(lambda s: (s.rect((3, 3, w - 9, h - 3), None, outline="FF120804", width=3),
                        s.rect((6, 6, w - 12, h - 6), None, outline="40B07A40", width=1)))
    c.paint(lambda s: s.rect((w - 7, 0, w, h), "FFFFFFFF"), c.linear([(0, "FF5A3C14"), (0.4, "FFF2D894"), (1, "FF3A2408")], 0))
    c.paint(lambda s: [s.rect((10, y, w - 14, y + 3), "FFFFFFFF") for y in (72, 262, 560, 648)], c.brass(0.8))
    # The brass plate at the top: the case number and the score are written on it.
    c.shadow(c.mask(lambda s: s.rect((14, 12, w - 18, 62), "FFFFFFFF", radius=6)), 3, 0.8, 2, 3)
    c.paint(lambda s: s.rect((14, 12, w - 18, 62), "FFFFFFFF", radius=6), c.brass(0.95, 12, 62))
    c.shapes(lambda s: (s.rect((19, 17, w - 23, 57), None, radius=4, outline="A04A2E0E", width=1.2),
                        s.line([(30, 37), (w - 34, 37)], "804A2E0E", 1),
                        s.ellipse((20, 34, 26, 40), "FF4A2E0E"), s.ellipse((w - 30, 34, w - 24, 40), "FF4A2E0E")))
    # Where the photo and the notepad rest: darker recesses.
    for box in ((22, 80, w - 26, 256), (6, 268, w - 10, 556)):
        c.shapes(lambda s, b=box: (s.rect(b, "60000000", radius=4), s.rect((b[0], b[1], b[2], b[1] + 3), "50000000")))
    return c.pixels()


def groove(w, h):
    """A channel cut into the wood, with four shallow seats for the items."""
    c = kit.Canvas(w, h)
    c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=8), c.linear([(0, "FF050302"), (0.3, "FF140A06"), (1, "FF2A160A")], 90))
    c.shapes(lambda s: (s.rect((0.5, 0.5, w - 0.5, h - 0.5), None, radius=8, outline="FFB08A46", width=1.5),
                        s.line([(8, h - 2), (w - 8, h - 2)], "60F2D894", 1)))
    first = 3 + ((w - 4) - 41 * ((w - 4) // 41)) // 2
    c.shapes(lambda s: [s.ellipse((first + 41 * i + 3, h * 0.62, first + 41 * i + 36, h * 0.9), "30000000") for i in range((w - 4) // 41)])
    return c.pixels()


def block_inventory(w, h):
    """A brass grille drawn over the groove while the inventory cannot be used."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: s.rect((0, 0, w, h), "A0080402", radius=8))
    c.paint(lambda s: [s.line([(x, h), (x + h, 0)], "FFFFFFFF", 2.2) for x in range(-h, w, 14)] +
            [s.rect((0, 0, w, h), None, radius=8, outline="FFFFFFFF", width=3)], c.brass(0.8), opacity=0.9)
    return c.pixels()


def block_widget(w, h):
    """The panel dimmed while a dialog or a tip holds the game."""
    out = np.zeros((h, w, 4))
    out[:, :, 3] = 0.55 + 0.15 * (1 - k.radial(w, h, w / 2, h / 2, w, h * 0.7, 0.8))
    return out


ICONS = {
    # Hints: an oil lamp with its flame; Map: a folded map with a pin; Clues: cards in a
    # box; Menu: three bars.
    "hints": lambda s, w, h: (s.ellipse((w * 0.28, h * 0.5, w * 0.6, h * 0.8), "FFFFFFFF"), s.rect((w * 0.36, h * 0.36, w * 0.52, h * 0.52), "FFFFFFFF"),
                              s.polygon([(w * 0.44, h * 0.12), (w * 0.5, h * 0.28), (w * 0.44, h * 0.34), (w * 0.38, h * 0.28)], "FFFFFFFF"),
                              s.rect((w * 0.24, h * 0.78, w * 0.64, h * 0.84), "FFFFFFFF")),
    "map": lambda s, w, h: (s.polygon([(w * 0.26, h * 0.3), (w * 0.4, h * 0.24), (w * 0.56, h * 0.3), (w * 0.72, h * 0.24), (w * 0.72, h * 0.72),
                                       (w * 0.56, h * 0.78), (w * 0.4, h * 0.72), (w * 0.26, h * 0.78)], "FFFFFFFF"),),
    "clues": lambda s, w, h: (s.rect((w * 0.3, h * 0.2, w * 0.62, h * 0.62), "FFFFFFFF", radius=2),
                              s.rect((w * 0.38, h * 0.28, w * 0.7, h * 0.7), "FFFFFFFF", radius=2),
                              s.rect((w * 0.26, h * 0.56, w * 0.74, h * 0.82), "FFFFFFFF", radius=3)),
    "menu": lambda s, w, h: [s.rect((w * 0.3, h * y, w * 0.7, h * (y + 0.09)), "FFFFFFFF", radius=2) for y in (0.26, 0.45, 0.64)],
}
DETAILS = {
    # Lines cut into the icon's face, in the leather's colour.
    "map": lambda s, w, h, ink: (s.line([(w * 0.4, h * 0.24), (w * 0.4, h * 0.72)], ink, 1), s.line([(w * 0.56, h * 0.3), (w * 0.56, h * 0.78)], ink, 1),
                                 s.ellipse((w * 0.58, h * 0.38, w * 0.66, h * 0.5), "FFA01818")),
    "clues": lambda s, w, h, ink: [s.line([(w * 0.42, h * y), (w * 0.64, h * y)], ink, 1) for y in (0.36, 0.44, 0.52)],
    "hints": lambda s, w, h, ink: s.polygon([(w * 0.44, h * 0.16), (w * 0.48, h * 0.28), (w * 0.44, h * 0.32), (w * 0.4, h * 0.28)], "FFFFE8A0"),
}
INK = {"normal": "FFE6D5AE", "pushed": "FFC8B48A", "hover": "FFFFEDB0", "disabled": "FF8A8070"}
STATES = ("normal", "pushed", "hover", "disabled")


def icon_button(kind, glow=False):
    """A square plaque of the menu's leather and brass with an icon inlaid in brass."""
    def draw(w, h, index, count):
        if index >= len(STATES):
            return pulse(w, h)
        state = STATES[index]
        c = kit.Canvas(w, h)
        c.over(make_art.plaque(w, h, state, 8))
        shape = c.mask(lambda s: ICONS[kind](s, w, h))
        c.shadow(shape, 1.2, 0.8, 1, 1)
        face = c.brass({"disabled": 0.5, "pushed": 0.8, "hover": 1.25}.get(state, 1.05))
        if state == "disabled":
            face[:, :, :3] = face[:, :, :3].mean(axis=2, keepdims=True) * np.array([1.0, 0.96, 0.88])
        c.paint(shape, face)
        if kind in DETAILS:
            c.shapes(lambda s: DETAILS[kind](s, w, h, "FF3A2410"))
        if kind == "hints":
            # The counter's window in the corner, where the number of hints left is written.
            c.shapes(lambda s: (s.ellipse((w - 28, 6, w - 8, 26), "FF1A0C06"), s.ellipse((w - 28, 6, w - 8, 26), None, INK[state], 1.5)))
        if state == "hover":
            c.glow(shape, w * 0.5, h * 0.4, w * 0.3, h * 0.3, "FFFFE0A0", 0.25)
        return c.pixels()
    return draw


def pulse(w, h):
    """The glow over the Clues button: warm light around the plaque's rim."""
    out = np.zeros((h, w, 4))
    out[:, :, :3] = kit.color("FFE8B050")[:3]
    rim = kit.mask(w, h, lambda s: s.rect((3, 3, w - 3, h - 3), None, radius=8, outline="FFFFFFFF", width=5))
    out[:, :, 3] = np.clip(k.blur(rim, 3)[:, :, 3] * 1.6 + 0.25 * k.radial(w, h, w / 2, h / 2, w * 0.6, h * 0.6, 1.2), 0, 1)
    return out


def wide_button(glyph):
    """A wide plaque for the controls over the room; the text is the GUI's, the glyph ours:
    an arrow back, an arrow on, or a key (solve)."""
    def draw(w, h, index, count):
        state = STATES[index]
        c = kit.Canvas(w, h)
        c.over(make_art.plaque(w, h, state, 9))
        ink = INK[state]
        x, y = 22, h / 2
        shapes = {
            "back": lambda s: s.polygon([(x - 8, y), (x + 4, y - 9), (x + 4, y - 4), (x + 12, y - 4), (x + 12, y + 4), (x + 4, y + 4), (x + 4, y + 9)], ink),
            "continue": lambda s: s.polygon([(x + 12, y), (x, y - 9), (x, y - 4), (x - 8, y - 4), (x - 8, y + 4), (x, y + 4), (x, y + 9)], ink),
            "solve": lambda s: (s.ellipse((x - 9, y - 7, x + 3, y + 7), None, ink, 2.5), s.line([(x + 3, y), (x + 14, y)], ink, 2.5),
                                s.line([(x + 10, y), (x + 10, y + 5)], ink, 2), s.line([(x + 14, y), (x + 14, y + 6)], ink, 2)),
        }
        c.shapes(shapes[glyph])
        return c.pixels()
    return draw


def notepad(who):
    """The notepad the task lists are written on: Maren's private notebook, Brynn's police
    notebook."""
    def draw(w, h):
        c = kit.Canvas(w, h)
        sheet = c.mask(lambda s: s.rect((4, 14, w - 4, h - 4), "FFFFFFFF", radius=3))
        c.shadow(sheet, 3, 0.8, 2, 3)
        c.paint(sheet, k.paper(w, h, "EEE2C4" if who == "Maren" else "E4E4DA", 3002 if who == "Maren" else 3003, 0.1))
        rule = "50506A8A" if who == "Brynn" else "408A6A4A"
        c.shapes(lambda s: [s.line([(10, y), (w - 10, y)], rule, 1) for y in range(52, h - 10, 18)])
        c.shapes(lambda s: s.line([(30, 40), (30, h - 8)], "60A01818", 1))
        if who == "Brynn":
            c.shapes(lambda s: (s.rect((4, 14, w - 4, 40), "FF1E2440", radius=3), s.text((w / 2, 27), "CONSTABULARY", kit.SERIF_BOLD, 11, "FFD8C890",
                                                                                          spacing=1.2, plate=(8, w - 8))))
        else:
            c.shapes(lambda s: s.text((w / 2, 29), "M.", kit.SERIF_ITALIC, 18, "FF3A2A5A"))
        # The spiral wire along the top.
        c.paint(lambda s: [s.ellipse((x, 4, x + 8, 22), None, "FFFFFFFF", 2) for x in range(12, w - 14, 12)],
                c.linear([(0, "FFE0E0E0"), (1, "FF606060")], 90))
        return c.pixels()
    return draw


def photo(who):
    def draw(w, h):
        out = kit.Canvas(w, h)
        picture = props.photo(who, w - 6, h - 6)
        out.shadow(kit.mask(w, h, lambda s: s.rect((3, 3, w - 3, h - 3), "FFFFFFFF")), 3, 0.8, 2, 3)
        out.over(picture, 3, 3)
        # Brass photo corners hold it in place.
        out.paint(lambda s: [s.polygon(p, "FFFFFFFF") for p in ([(0, 0), (18, 0), (0, 18)], [(w, 0), (w - 18, 0), (w, 18)],
                                                                  [(0, h), (18, h), (0, h - 18)], [(w, h), (w - 18, h), (w, h - 18)])],
                  out.brass(1.0))
        return out.pixels()
    return draw


def title(who):
    def draw(w, h):
        c = kit.Canvas(w, h)
        plate = c.mask(lambda s: s.rect((1, 1, w - 1, h - 1), "FFFFFFFF", radius=5))
        c.shadow(plate, 2, 0.8, 1, 2)
        c.paint(plate, c.brass(1.0))
        c.shapes(lambda s: s.text((w / 2 + 1, h / 2 + 1), who.upper(), kit.SERIF_BOLD, 14, "A0FFF2C8", spacing=2, plate=(5, w - 4)))
        c.shapes(lambda s: s.text((w / 2, h / 2), who.upper(), kit.SERIF_BOLD, 14, "FF3A2408", spacing=2, plate=(5, w - 5)))
        return c.pixels()
    return draw


def button(name, x, y, w, h, draw, frames=4):
    return Picture(name, name + ".png", x, y, w, h, BUTTON, draw, frames=frames)


def arrow(direction):
    def draw(w, h, index, count):
        state = STATES[index]
        c = kit.Canvas(w, h)
        c.over(make_art.plaque(w, h, state, 6))
        tip, back = (6, w - 8) if direction == "left" else (w - 6, 8)
        c.shapes(lambda s: s.polygon([(tip, h / 2), (back, h / 2 - 8), (back, h / 2 + 8)], INK[state]))
        return c.pixels()
    return draw


SCENE = Scene("GamePanel", W, H, [
    Picture("game_panel", "game_panel.png", 0, 0, PANEL_W, H, PLAIN, panel),
    Picture("inventory_groove", "inventory_groove.png", *GROOVE, PLAIN, groove),
    Picture("block_inventory", "block_inventory.png", *GROOVE, PLAIN, block_inventory),
    Picture("block_widget", "block_widget.png", 0, 0, PANEL_W, H, PLAIN, block_widget),
    button("panel_arrow_left", 8, 620, 28, 26, arrow("left")),
    button("panel_arrow_right", PANEL_W - 43, 620, 28, 26, arrow("right")),
    button("panel_hints", 6, 654, 80, 54, icon_button("hints")),
    button("panel_map", 90, 654, 80, 54, icon_button("map")),
    button("panel_clues", 6, 710, 80, 54, icon_button("clues"), frames=5),
    button("panel_menu", 90, 710, 80, 54, icon_button("menu")),
    button("panel_back", 196, 712, 150, 44, wide_button("back")),
    button("panel_continue", 527, 712, 150, 44, wide_button("continue")),
    button("panel_solve", 858, 712, 150, 44, wide_button("solve")),
    Picture("Maren_photo", "Maren_photo.png", 29, 84, 120, 150, PLAIN, photo("Maren")),
    Picture("Brynn_photo", "Brynn_photo.png", 29, 84, 120, 150, PLAIN, photo("Brynn")),
    Picture("Maren_title", "Maren_title.png", 34, 232, 110, 24, PLAIN, title("Maren")),
    Picture("Brynn_title", "Brynn_title.png", 34, 232, 110, 24, PLAIN, title("Brynn")),
    Picture("Maren_notepad", "Maren_notepad.png", 8, 268, 160, 286, PLAIN, notepad("Maren")),
    Picture("Brynn_notepad", "Brynn_notepad.png", 8, 268, 160, 286, PLAIN, notepad("Brynn")),
])
