"""The in-game windows' pictures, in the menu's wood-brass-paper look, and the cast's
portraits. The scene is the screen (1024 x 768); each frame has the place its window is
meant to take, the portraits and icons are not placed. Files lie in GameData/Images:

- frames: message_frame (the message window, the personage's icon at its left),
  hint_frame (a paper balloon), yesno_frame, notice_frame (a taller one, for the notices of a
  save), event_frame (an NPC at the left), ident_frame
  (an NPC at the left, a slot for the identified item at the right), pickitem_frame (a slot the size of
  an inventory icon above the text), card_frame,
  phone_frame (the portrait windows at both ends, a telephone between), conversation_frame,
  bigtext_back, ingame_menu;
- room_frame: the edge round a close-up smaller than the room view (15 x 15, its corners and
  sides five pixels each, nothing in the middle);
- PhoneRings/: for Maren and Brynn, the conversation portraits <name>_Left_1 and
  <name>_Right_1 (speaking), <name>_Left_0 and <name>_Right_0 (silent, greyed), the name plates
  <name>_name and <name>_name_gray;
- NpcDialogs/: Maren_npc, Brynn_npc, Vera_npc, Felix_npc, the faces the item dialogs show;
- Maren_icon, Brynn_icon: the round cameo of the message window.
"""
import numpy as np

import art_kit as k
from scenes import PLAIN, Picture, Scene
from scenes import kit
from scenes import props

W, H = 1024, 768
PORTRAIT = (150, 190)
PEOPLE = ("Maren", "Brynn")


def frame(w, h, border=22, paper=True):
    """A window: a dark wood border with brass corners, paper inside."""
    c = kit.Canvas(w, h)
    outer = c.mask(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=8))
    c.paint(outer, c.wood("241208", "4C2A14", 4001 + w % 97, "x", 0.05))
    if paper:
        c.paint(lambda s: s.rect((border, border, w - border, h - border), "FFFFFFFF", radius=3), k.paper(w, h, kit.PAPER, 4002, 0.06))
    c.shapes(lambda s: (s.rect((border - 2, border - 2, w - border + 2, h - border + 2), None, radius=4, outline="FF8A6A3A", width=2),
                        s.rect((border - 7, border - 7, w - border + 7, h - border + 7), None, radius=6, outline="FF1A0C06", width=2),
                        s.rect((1, 1, w - 1, h - 1), None, radius=8, outline="FF120804", width=2)))
    corner = [(2, 2), (34, 2), (34, 10), (10, 10), (10, 34), (2, 34)]
    c.paint(lambda s: [s.polygon([(x if fx else w - x, y if fy else h - y) for x, y in corner], "FFFFFFFF")
                       for fx in (True, False) for fy in (True, False)], c.brass(1.0))
    return c


def window_for(left=None, right=None, extra=None):
    """A frame with dark recesses where portraits or items are drawn (boxes in frame pixels)."""
    def draw(w, h):
        c = frame(w, h)
        for box in (left, right, extra):
            if box:
                c.shapes(lambda s, b=box: (s.rect((b[0] - 4, b[1] - 4, b[2] + 4, b[3] + 4), "FFB08A46", radius=4),
                                           s.rect(b, "FF1A120C", radius=2)))
                c.shapes(lambda s, b=box: s.rect((b[0], b[1], b[2], b[1] + 6), "80000000"), blur=2)
        return c.pixels()
    return draw


def balloon(w, h):
    """The hint: a paper balloon with its tail pointing down-left."""
    c = kit.Canvas(w, h)
    shape = c.mask(lambda s: (s.rect((4, 4, w - 8, h - 26), "FFFFFFFF", radius=18), s.polygon([(30, h - 30), (60, h - 30), (18, h - 4)], "FFFFFFFF")))
    c.shadow(shape, 4, 0.7, 3, 4)
    c.paint(shape, k.paper(w, h, "F2E6C8", 4003, 0.08))
    c.shapes(lambda s: (s.rect((8, 8, w - 12, h - 30), None, radius=15, outline="A08A6A3A", width=1.5),))
    return c.pixels()


def paper_back(w, h):
    c = kit.Canvas(w, h)
    sheet = c.mask(lambda s: s.rect((4, 4, w - 4, h - 4), "FFFFFFFF", radius=6))
    c.shadow(sheet, 4, 0.7, 3, 4)
    c.paint(sheet, k.paper(w, h, "F0E4C8", 4004, 0.08))
    c.shapes(lambda s: s.rect((12, 12, w - 12, h - 12), None, radius=4, outline="808A6A3A", width=1.5))
    return c.pixels()


MENU_TITLE = "THE LAMPLIGHT CASES"
# The in-game menu's title plate stands this far in from the frame's sides (clear of its brass
# corners); its engraved line lies 6 pixels inside it, and the title stays 4 clear of that.
MENU_PLATE_INSET = 40


def menu_board(w, h):
    """The in-game menu: a tall frame with a brass title plate; the buttons are the menu's."""
    c = frame(w, h)
    x0, x1 = MENU_PLATE_INSET, w - MENU_PLATE_INSET
    c.paint(lambda s: s.rect((x0, 36, x1, 84), "FFFFFFFF", radius=6), c.brass(1.0, 36, 84))
    c.shapes(lambda s: (s.rect((x0 + 6, 42, x1 - 6, 78), None, radius=4, outline="A04A2E0E", width=1.2),
                        s.text((w / 2, 60), MENU_TITLE, kit.SERIF_BOLD, 15, "FF3A2408", spacing=1.5,
                               plate=(x0 + 10, x1 - 10))))
    return c.pixels()


def phone(w, h):
    """A candlestick telephone ringing between the two portraits."""
    c = kit.Canvas(w, h)
    body = c.mask(lambda s: (s.ellipse((w * 0.2, h - 22, w * 0.8, h - 4), "FFFFFFFF"), s.rect((w * 0.44, h * 0.3, w * 0.56, h - 12), "FFFFFFFF"),
                             s.polygon([(w * 0.36, h * 0.16), (w * 0.64, h * 0.16), (w * 0.58, h * 0.32), (w * 0.42, h * 0.32)], "FFFFFFFF")))
    c.shadow(body, 3, 0.7, 3, 3)
    c.paint(body, c.cylinder("1E1E22", w * 0.2, w * 0.8, shine=0.45))
    c.paint(lambda s: (s.line([(w * 0.68, h * 0.3), (w * 0.76, h * 0.62)], "FFFFFFFF", 7), s.ellipse((w * 0.62, h * 0.2, w * 0.78, h * 0.34), "FFFFFFFF"),
                       s.ellipse((w * 0.7, h * 0.58, w * 0.86, h * 0.72), "FFFFFFFF")), c.cylinder("18181C", w * 0.62, w * 0.86, shine=0.4))
    c.shapes(lambda s: [s.line([(w * (0.5 + side * (0.2 + 0.08 * i)), h * (0.08 + 0.02 * i)),
                                (w * (0.5 + side * (0.26 + 0.08 * i)), h * (0.2 - 0.03 * i))], "C0F2D894", 2)
                        for side in (-1, 1) for i in range(3)])
    return c.pixels()


def conversation(who, side, speaking):
    """A portrait in its window: colour and lit while speaking, grey and dim while silent;
    the right-hand one faces the other way."""
    def draw(w, h):
        back = kit.radial_fill(w, h, w * 0.45, h * 0.35, w * 0.8, h * 0.8, [(0, "FF5A4A3A"), (1, "FF1A120C")])
        k.over(back, props.portrait(who, w, h))
        if side == "Right":
            back = back[:, ::-1].copy()
        if not speaking:
            grey = back[:, :, :3].mean(axis=2, keepdims=True)
            back[:, :, :3] = grey * 0.55
        return back
    return draw


def name_plate(who, grey):
    def draw(w, h):
        c = kit.Canvas(w, h)
        plate = c.mask(lambda s: s.rect((1, 1, w - 1, h - 1), "FFFFFFFF", radius=5))
        face = c.brass(0.95)
        if grey:
            face[:, :, :3] = face[:, :, :3].mean(axis=2, keepdims=True) * 0.7
        c.paint(plate, face)
        c.shapes(lambda s: s.text((w / 2, h / 2), who.upper(), kit.SERIF_BOLD, 16, "FF2A1A08" if not grey else "FF2A2A2A", spacing=3,
                                  plate=(6, w - 6)))
        return c.pixels()
    return draw


def npc(who):
    def draw(w, h):
        c = kit.Canvas(w, h)
        c.paint(lambda s: s.rect((0, 0, w, h), "FFFFFFFF", radius=4), c.brass(0.9))
        inner = kit.radial_fill(w - 12, h - 12, (w - 12) * 0.45, (h - 12) * 0.35, w, h, [(0, "FF6A5A48"), (1, "FF1A120C")])
        k.over(inner, props.portrait(who, w - 12, h - 12))
        c.over(inner, 6, 6)
        return c.pixels()
    return draw


def cameo(who):
    def draw(w, h):
        c = kit.Canvas(w, h)
        ring = c.mask(lambda s: s.ellipse((1, 1, w - 1, h - 1), "FFFFFFFF"))
        c.shadow(ring, 2, 0.8, 1, 2)
        c.paint(ring, c.brass(1.0))
        face = kit.radial_fill(w, h, w * 0.45, h * 0.35, w * 0.7, h * 0.7, [(0, "FF6A5A48"), (1, "FF2A1E14")])
        k.over(face, kit.resize(props.portrait(who, w * 2, h * 2)[int(h * 0.1):int(h * 1.7), int(w * 0.2):int(w * 1.8)], w, h))
        inner = c.mask(lambda s: s.ellipse((5, 5, w - 5, h - 5), "FFFFFFFF"))
        c.paint(inner, face)
        return c.pixels()
    return draw


def room_frame(w, h):
    """Dark wood outside, a brass line, a light brass rim against the close-up; the middle stays
    clear, since the close-up shows through it."""
    px = np.zeros((h, w, 4))
    bands = ("241208", "241208", "B08A46", "B08A46", "F2D894")
    for depth, colour in enumerate(bands):
        rgba = [int(colour[i:i + 2], 16) / 255.0 for i in (0, 2, 4)] + [1.0]
        px[depth, depth:w - depth] = px[h - 1 - depth, depth:w - depth] = rgba
        px[depth:h - depth, depth] = px[depth:h - depth, w - 1 - depth] = rgba
    return px


def placed(name, x, y, w, h, draw):
    return Picture(name, name + ".png", x, y, w, h, PLAIN, draw)


PHONE_LEFT, PHONE_RIGHT = (30, 40, 180, 230), (620, 40, 770, 230)
SCENE = Scene("Dialogs", W, H, [
    placed("message_frame", 232, 600, 560, 150, window_for(left=(30, 43, 94, 107))),
    placed("hint_frame", 362, 300, 300, 110, balloon),
    placed("yesno_frame", 282, 274, 460, 220, window_for()),
    placed("notice_frame", 282, 254, 460, 260, window_for()),
    placed("event_frame", 232, 234, 560, 300, window_for(left=(34, 55, 184, 245))),
    placed("ident_frame", 202, 224, 620, 320, window_for(left=(34, 65, 184, 255), right=(471, 100, 551, 180))),
    placed("pickitem_frame", 302, 234, 420, 300, window_for(extra=(170, 30, 250, 110))),
    placed("card_frame", 282, 64, 460, 600, window_for()),
    placed("phone_frame", 112, 234, 800, 300, window_for(left=PHONE_LEFT, right=PHONE_RIGHT)),
    placed("conversation_frame", 112, 234, 800, 300, window_for(left=PHONE_LEFT, right=PHONE_RIGHT)),
    placed("bigtext_back", 252, 560, 520, 190, paper_back),
    placed("ingame_menu", 332, 154, 360, 460, menu_board),
    placed("phone_ring", 452, 304, 120, 140, phone),
    placed("room_frame", 0, 0, 15, 15, room_frame),
] + [Picture("%s_%s_%d" % (who, side, speaking), "PhoneRings/%s_%s_%d.png" % (who, side, speaking), 0, 0, *PORTRAIT, PLAIN,
             conversation(who, side, speaking)) for who in PEOPLE for side in ("Left", "Right") for speaking in (1, 0)]
  + [Picture(who + "_name" + suffix, "PhoneRings/%s_name%s.png" % (who, suffix), 0, 0, 150, 30, PLAIN, name_plate(who, bool(suffix)))
     for who in PEOPLE for suffix in ("", "_gray")]
  + [Picture(who + "_npc", "NpcDialogs/%s_npc.png" % who, 0, 0, *PORTRAIT, PLAIN, npc(who)) for who in ("Maren", "Brynn", "Vera", "Felix")]
  + [Picture(who + "_icon", who + "_icon.png", 0, 0, 64, 64, PLAIN, cameo(who)) for who in PEOPLE])
