"""Things that appear in more than one scene (an item in a room and again in the evidence
box, the cards room or a dialog), drawn unlit at any size: draw(w, h) -> pixels."""
import numpy as np

import art_kit as k
import make_video
from scenes import kit


def rainy_street(w, h, seed, streaks, t):
    """The street in the rain as a window shows it: the rain scene's still part, with one
    moment (t) of its streaks."""
    view = make_video.street(w, h)
    make_video.draw_rain(view, make_video.rain_streaks(w, h, streaks, seed), t, w, h)
    return view


def coin(w, h):
    """An old silver coin lying flat, its rim catching the light."""
    c = kit.Canvas(w, h)
    disc = c.mask(lambda s: s.ellipse((1, 1, w - 1, h - 2), "FFFFFFFF"))
    c.shadow(disc, 1.2, 0.8, 1, 1)
    c.paint(disc, kit.radial_fill(w, h, w * 0.4, h * 0.35, w * 0.6, h * 0.6, [(0, "FFF0F0EC"), (0.7, "FFA8A8A4"), (1, "FF5A5A58")]))
    # The raised rim and a five-pointed star struck in the middle.
    c.shapes(lambda s: s.ellipse((w * 0.12, h * 0.12, w * 0.88, h * 0.84), None, "A0686866", max(0.6, w / 30)))
    cx, cy = w * 0.5, h * 0.48
    star = [(cx + (0.26 if i % 2 == 0 else 0.11) * w * np.sin(i * np.pi / 5),
             cy - (0.26 if i % 2 == 0 else 0.11) * h * np.cos(i * np.pi / 5)) for i in range(10)]
    c.shapes(lambda s: s.polygon([(x + w * 0.02, y + h * 0.03) for x, y in star], "90505050"))
    c.shapes(lambda s: s.polygon(star, "FFE4E4E0"))
    return c.pixels()


# ------------------------------------------------------------------------- portraits
#
# Head and shoulders of the cast, lit from the upper left, in a box of any size. Each person
# is a few shapes in unit coordinates (0..1 of the box) and their colours.

CAST = {
    # hair, skin, clothes, and what marks each one out
    "Maren": dict(hair="3A2418", skin="E2B894", coat="8A7452", collar="6A5A40", lips="A0404A", hat="fedora",
                  hat_color="3A3630", band="1A1410", hair_shape="bob"),
    "Brynn": dict(hair="8A3A1A", skin="E8C0A0", coat="1E2440", collar="161A30", lips="A05050", hat="cap",
                  hat_color="161A30", band="0E1020", hair_shape="short"),
    "Vera": dict(hair="E8D8A8", skin="F0CCB0", coat="1A2A5A", collar=None, lips="B01A24", hat=None, hair_shape="waves",
                 brooch="2A5AD8"),
    "Felix": dict(hair="141010", skin="DCB090", coat="141416", collar="F2F0EA", lips="8A5048", hat=None,
                  hair_shape="slick", bow="0A0A0A", moustache="1A1210"),
}


def _unit(points, w, h):
    return [(x * w, y * h) for x, y in points]


def _ellipse(box, w, h):
    return box[0] * w, box[1] * h, box[2] * w, box[3] * h


def portrait(who, w, h):
    """`who` (a name of CAST) seen from the front, head and shoulders, on a clear ground."""
    p = CAST[who]
    c = kit.Canvas(w, h)
    u = lambda pts: _unit(pts, w, h)
    e = lambda box: _ellipse(box, w, h)
    # Hair behind the head (long styles), then shoulders and clothes.
    if p["hair_shape"] in ("bob", "waves"):
        back = c.mask(lambda s: s.ellipse(e((0.26, 0.12, 0.74, 0.7 if p["hair_shape"] == "bob" else 0.74)), "FFFFFFFF"))
        c.paint(back, c.radial(w * 0.42, h * 0.3, w * 0.4, h * 0.4, [(0, "FF" + p["hair"]), (1, kit.mix(p["hair"], "000000", 0.6))]))
    shoulders = c.mask(lambda s: s.polygon(u([(0.04, 1.0), (0.12, 0.8), (0.3, 0.72), (0.7, 0.72), (0.88, 0.8), (0.96, 1.0)]), "FFFFFFFF"))
    c.paint(shoulders, c.linear([(0, "FF" + p["coat"]), (1, kit.mix(p["coat"], "000000", 0.5))], 60))
    neck = c.mask(lambda s: s.rect(e((0.43, 0.56, 0.57, 0.76)), "FFFFFFFF"))
    c.paint(neck, c.cylinder(p["skin"], w * 0.43, w * 0.57, 0.35, dark=0.6, shine=0.1))
    if who == "Vera":
        # Bare shoulders above the gown, a pearl string, the sapphire brooch.
        c.paint(lambda s: s.polygon(u([(0.16, 0.8), (0.3, 0.72), (0.7, 0.72), (0.84, 0.8), (0.7, 0.86), (0.3, 0.86)]), "FFFFFFFF"),
                c.cylinder(p["skin"], w * 0.16, w * 0.84, 0.35, dark=0.7, shine=0.1))
        c.shapes(lambda s: [s.ellipse(e((0.5 + 0.12 * np.sin(a) - 0.012, 0.76 + 0.05 * np.cos(a) - 0.012,
                                         0.5 + 0.12 * np.sin(a) + 0.012, 0.76 + 0.05 * np.cos(a) + 0.012)), "FFF4F0E8")
                            for a in np.linspace(-1.3, 1.3, 15)])
        c.paint(lambda s: s.polygon(u([(0.56, 0.88), (0.61, 0.85), (0.66, 0.88), (0.61, 0.92)]), "FFFFFFFF"),
                c.radial(w * 0.6, h * 0.87, w * 0.05, h * 0.04, [(0, "FFB0D0FF"), (0.6, "FF" + p["brooch"]), (1, "FF0A1A5A")]))
    elif p["collar"]:
        # A shirt or coat collar in a V, with a tie or a bow tie.
        if not p.get("bow"):
            c.paint(lambda s: (s.polygon(u([(0.36, 0.72), (0.5, 0.9), (0.44, 0.96), (0.3, 0.78)]), "FFFFFFFF"),
                               s.polygon(u([(0.64, 0.72), (0.5, 0.9), (0.56, 0.96), (0.7, 0.78)]), "FFFFFFFF")),
                    c.linear([(0, "FF" + p["collar"]), (1, kit.mix(p["collar"], "000000", 0.3))], 90))
        if p.get("bow"):
            # Evening dress: the white shirt front between black lapels, a bow tie.
            c.shapes(lambda s: (s.polygon(u([(0.38, 0.72), (0.62, 0.72), (0.58, 1.0), (0.42, 1.0)]), "FF" + p["collar"]),
                                s.polygon(u([(0.3, 0.75), (0.38, 0.72), (0.47, 1.0), (0.3, 1.0)]), "FF0A0A0C"),
                                s.polygon(u([(0.7, 0.75), (0.62, 0.72), (0.53, 1.0), (0.7, 1.0)]), "FF0A0A0C"),
                                s.polygon(u([(0.43, 0.74), (0.5, 0.77), (0.57, 0.74), (0.57, 0.82), (0.5, 0.79), (0.43, 0.82)]), "FF" + p["bow"]),
                                s.ellipse(e((0.49, 0.86, 0.51, 0.88)), "FF2A2A2A"), s.ellipse(e((0.49, 0.93, 0.51, 0.95)), "FF2A2A2A")))
        elif who == "Brynn":
            c.paint(lambda s: [s.ellipse(e((0.49, y, 0.53, y + 0.03)), "FFFFFFFF") for y in (0.86, 0.93)], c.brass(1.1))
        else:
            c.shapes(lambda s: (s.polygon(u([(0.44, 0.74), (0.56, 0.74), (0.53, 0.8), (0.47, 0.8)]), "FFE8E0CC"),
                                s.polygon(u([(0.47, 0.8), (0.53, 0.8), (0.55, 1.0), (0.45, 1.0)]), "FF5A1A1A")))
    # The face: an oval lit from the upper left, the shadow side towards the right.
    face = c.mask(lambda s: s.ellipse(e((0.32, 0.2, 0.68, 0.64)), "FFFFFFFF"))
    c.paint(face, c.radial(w * 0.44, h * 0.36, w * 0.26, h * 0.3, [(0, "FF" + p["skin"]), (0.7, kit.mix(p["skin"], "6A3A2A", 0.25)),
                                                                   (1, kit.mix(p["skin"], "3A1A10", 0.5))]))
    c.shapes(lambda s: (s.ellipse(e((0.375, 0.385, 0.455, 0.42)), "FFF4EEE6"), s.ellipse(e((0.545, 0.385, 0.625, 0.42)), "FFF4EEE6")))
    c.shapes(lambda s: (s.ellipse(e((0.4, 0.385, 0.44, 0.42)), "FF2A1A12"), s.ellipse(e((0.57, 0.385, 0.61, 0.42)), "FF2A1A12"),
                        s.line(u([(0.37, 0.385), (0.415, 0.375), (0.46, 0.388)]), "FF2A1A12", max(1.0, w / 90)),
                        s.line(u([(0.54, 0.388), (0.585, 0.375), (0.63, 0.385)]), "FF2A1A12", max(1.0, w / 90)),
                        s.line(u([(0.36, 0.35), (0.41, 0.335), (0.46, 0.345)]), "FF" + kit.mix(p["hair"], "000000", 0.5)[2:], max(1.2, w / 60)),
                        s.line(u([(0.54, 0.345), (0.59, 0.335), (0.64, 0.35)]), "FF" + kit.mix(p["hair"], "000000", 0.5)[2:], max(1.2, w / 60))))
    c.shapes(lambda s: (s.line(u([(0.5, 0.42), (0.49, 0.49), (0.52, 0.5)]), kit.mix(p["skin"], "3A1A10", 0.45), max(1.0, w / 80)),
                        s.polygon(u([(0.44, 0.55), (0.5, 0.54), (0.56, 0.55), (0.5, 0.575)]), "FF" + p["lips"])), blur=0.3)
    if p.get("moustache"):
        c.shapes(lambda s: s.polygon(u([(0.43, 0.535), (0.5, 0.52), (0.57, 0.535), (0.5, 0.53)]), "FF" + p["moustache"]))
    side = k.blur(c.mask(lambda s: s.ellipse(e((0.5, 0.16, 0.8, 0.7)), "FFFFFFFF")), max(1.0, w / 30))
    c.darken(side * face[:, :, 3:4], 0.3)
    # Hair over the head, then the hat.
    hair = {
        "bob": [(0.3, 0.42), (0.3, 0.22), (0.4, 0.13), (0.6, 0.13), (0.7, 0.22), (0.7, 0.42), (0.64, 0.28), (0.45, 0.22), (0.36, 0.3)],
        "short": [(0.31, 0.36), (0.32, 0.2), (0.5, 0.14), (0.68, 0.2), (0.69, 0.36), (0.64, 0.26), (0.4, 0.24)],
        "waves": [(0.27, 0.5), (0.28, 0.2), (0.42, 0.11), (0.6, 0.12), (0.72, 0.22), (0.73, 0.5), (0.66, 0.3), (0.52, 0.22), (0.4, 0.26),
                  (0.34, 0.36)],
        "slick": [(0.32, 0.32), (0.33, 0.19), (0.48, 0.12), (0.66, 0.17), (0.68, 0.32), (0.64, 0.24), (0.44, 0.22)],
    }[p["hair_shape"]]
    top = c.mask(lambda s: s.polygon(u(hair), "FFFFFFFF"))
    c.paint(top, c.radial(w * 0.42, h * 0.16, w * 0.3, h * 0.25, [(0, kit.mix(p["hair"], "FFFFFF", 0.25)), (0.6, "FF" + p["hair"]),
                                                                 (1, kit.mix(p["hair"], "000000", 0.5))]))
    if p["hair_shape"] == "waves":
        c.shapes(lambda s: [s.line(u([(0.32 + 0.01 * i, 0.2 + 0.07 * i), (0.4, 0.16 + 0.07 * i), (0.5, 0.19 + 0.06 * i),
                                      (0.6, 0.15 + 0.06 * i), (0.68, 0.2 + 0.07 * i)]), kit.mix(p["hair"], "8A6A30", 0.4), max(1.0, w / 80))
                            for i in range(3)], blur=0.6, opacity=0.7)
    if p["hat"] == "fedora":
        c.paint(lambda s: s.ellipse(e((0.18, 0.19, 0.82, 0.28)), "FFFFFFFF"), c.linear([(0, "FF" + p["hat_color"]), (1, "FF141210")], 90))
        crown = c.mask(lambda s: s.polygon(u([(0.31, 0.23), (0.33, 0.06), (0.5, 0.03), (0.67, 0.06), (0.69, 0.23)]), "FFFFFFFF"))
        c.paint(crown, c.cylinder(p["hat_color"], w * 0.31, w * 0.69, 0.3, shine=0.25))
        c.shapes(lambda s: s.polygon(u([(0.31, 0.18), (0.69, 0.18), (0.69, 0.23), (0.31, 0.23)]), "FF" + p["band"]))
    elif p["hat"] == "cap":
        crown = c.mask(lambda s: s.ellipse(e((0.27, 0.06, 0.73, 0.24)), "FFFFFFFF"))
        c.paint(crown, c.cylinder(p["hat_color"], w * 0.27, w * 0.73, 0.3, shine=0.3))
        c.shapes(lambda s: (s.rect(e((0.31, 0.18, 0.69, 0.25)), "FF" + p["band"]),
                            s.polygon(u([(0.32, 0.245), (0.68, 0.245), (0.62, 0.29), (0.38, 0.29)]), "FF0A0A0E")))
        c.paint(lambda s: s.polygon(u([(0.5, 0.1), (0.54, 0.15), (0.5, 0.21), (0.46, 0.15)]), "FFFFFFFF"), c.brass(1.2))
    return c.pixels()


def photo(who, w, h, tone="sepia", frame=0.06):
    """A portrait as an old photograph: toned, with a white border and a soft vignette."""
    out = kit.Canvas(w, h)
    border = int(round(min(w, h) * frame))
    card = out.mask(lambda s: s.rect((0, 0, w, h), "FFFFFFFF"))
    out.paint(card, k.paper(w, h, "EEE6D2", 3101, 0.08))
    iw, ih = w - 2 * border, h - 2 * border
    backdrop = kit.radial_fill(iw, ih, iw * 0.45, ih * 0.35, iw * 0.8, ih * 0.8, [(0, "FF9A9088"), (1, "FF3A3430")])
    k.over(backdrop, portrait(who, iw, ih))
    grey = backdrop[:, :, :3].mean(axis=2, keepdims=True)
    toned = {"sepia": np.array([1.08, 0.92, 0.72]), "grey": np.array([1.0, 1.0, 1.0])}[tone]
    backdrop[:, :, :3] = np.clip(grey * toned, 0, 1)
    backdrop[:, :, :3] *= (0.6 + 0.4 * k.radial(iw, ih, iw / 2, ih / 2, iw * 0.75, ih * 0.75, 0.7))[:, :, None]
    out.over(backdrop, border, border)
    return out.pixels()


def letter(w, h):
    """Vera's letter: a cream envelope with an inked address and a red wax seal, the folded
    sheet half out of it."""
    c = kit.Canvas(w, h)
    sheet = c.mask(lambda s: s.polygon([(w * 0.1, h * 0.02), (w * 0.86, h * 0.08), (w * 0.82, h * 0.6), (w * 0.06, h * 0.54)], "FFFFFFFF"))
    c.shadow(sheet, 2, 0.5, 2, 2)
    c.paint(sheet, k.paper(w, h, "F4ECD8", 3102, 0.08))
    c.shapes(lambda s: [s.line([(w * 0.16, h * (0.1 + 0.06 * i)), (w * (0.74 - 0.05 * (i % 3)), h * (0.14 + 0.06 * i))], "B02A3A6A",
                               max(0.8, w / 150)) for i in range(6)])
    env = c.mask(lambda s: s.polygon([(w * 0.02, h * 0.34), (w * 0.96, h * 0.28), (w * 0.98, h * 0.94), (w * 0.04, h * 0.98)], "FFFFFFFF"))
    c.shadow(env, 2.5, 0.7, 2, 3)
    c.paint(env, k.paper(w, h, "E8D8B4", 3103, 0.12))
    c.shapes(lambda s: (s.line([(w * 0.02, h * 0.34), (w * 0.5, h * 0.66), (w * 0.96, h * 0.28)], "60806A4A", max(1.0, w / 120)),
                        s.line([(w * 0.3, h * 0.76), (w * 0.74, h * 0.73)], "D02A3A6A", max(1.0, w / 100)),
                        s.line([(w * 0.34, h * 0.84), (w * 0.68, h * 0.82)], "D02A3A6A", max(1.0, w / 110))))
    seal = c.mask(lambda s: s.ellipse((w * 0.43, h * 0.55, w * 0.57, h * 0.75), "FFFFFFFF"))
    c.paint(seal, c.radial(w * 0.48, h * 0.62, w * 0.08, h * 0.1, [(0, "FFD83A30"), (0.7, "FFA01818"), (1, "FF5A0A0A")]))
    c.shapes(lambda s: s.text((w * 0.5, h * 0.65), "V", kit.SERIF_BOLD, max(5, h * 0.1), "FF6A0C0C"))
    return c.pixels()


def cufflink(w, h):
    """A gold cufflink, its oval face engraved with the monogram "F.A."."""
    c = kit.Canvas(w, h)
    c.shapes(lambda s: (s.rect((w * 0.44, h * 0.62, w * 0.56, h * 0.92), "FF8A6A2A", radius=1),
                        s.ellipse((w * 0.3, h * 0.84, w * 0.7, h * 0.98), "FFB08A46")))
    face = c.mask(lambda s: s.ellipse((w * 0.06, h * 0.04, w * 0.94, h * 0.76), "FFFFFFFF"))
    c.shadow(face, max(1.0, w / 40), 0.8, 1, 2)
    c.paint(face, c.radial(w * 0.38, h * 0.26, w * 0.6, h * 0.5, [(0, "FFFFF0B0"), (0.5, "FFD8B058"), (1, "FF6A4A14")]))
    c.shapes(lambda s: s.ellipse((w * 0.14, h * 0.1, w * 0.86, h * 0.7), None, "A06A4A14", max(0.8, w / 50)))
    c.shapes(lambda s: s.text((w * 0.5, h * 0.41), "F.A.", kit.SERIF_BOLD, max(4, h * 0.3), "FF5A3A0A"))
    return c.pixels()


def pawn_ticket(w, h):
    """A pawnbroker's ticket from Gaslight Row: buff card, printed heading, a number, the
    stub's torn edge on the right."""
    c = kit.Canvas(w, h)
    edge = [(w - 4 - 3 * (i % 2), h * i / 12) for i in range(13)]
    card = c.mask(lambda s: s.polygon([(2, 2)] + edge + [(2, h - 2)], "FFFFFFFF"))
    c.shadow(card, max(1.0, w / 60), 0.7, 1, 2)
    c.paint(card, k.paper(w, h, "D8C8A0", 3301, 0.15))
    ink = "FF2A2018"
    c.shapes(lambda s: (s.rect((w * 0.05, h * 0.07, w * 0.9, h * 0.93), None, outline="A06A4A2A", width=max(0.8, w / 120)),
                        s.text((w * 0.47, h * 0.2), "GASLIGHT ROW", kit.SERIF_BOLD, max(4, h * 0.13), ink, spacing=max(0.3, w / 150)),
                        s.text((w * 0.47, h * 0.37), "PAWNBROKER", kit.SERIF, max(3, h * 0.1), ink, spacing=max(0.3, w / 200)),
                        s.line([(w * 0.12, h * 0.47), (w * 0.82, h * 0.47)], "806A4A2A", max(0.6, w / 200)),
                        s.text((w * 0.47, h * 0.64), "No. 4471", kit.SERIF_BOLD, max(4, h * 0.18), "FFA01818"),
                        s.text((w * 0.47, h * 0.83), "one brooch, sapphire", kit.SERIF_ITALIC, max(3, h * 0.09), "FF2A3A6A")))
    return c.pixels()


def turned(pixels, degrees, w, h):
    """A drawing turned about its centre and fitted to w x h."""
    return kit.fit(kit.rotate(pixels, degrees), w, h, pad=1)


def brass_key(w, h):
    """An old brass key lying on its side: the bow to the left, the bit to the right."""
    c = kit.Canvas(w, h)
    key = c.mask(lambda s: (s.ellipse((1, h * 0.12, h * 0.86, h * 0.88), "FFFFFFFF"),
                            s.rect((h * 0.7, h * 0.4, w - 4, h * 0.6), "FFFFFFFF"),
                            s.rect((w - h * 0.5, h * 0.5, w - 4, h * 0.92), "FFFFFFFF"),
                            s.rect((w - h * 0.9, h * 0.5, w - h * 0.66, h * 0.8), "FFFFFFFF")))
    c.shadow(key, max(1.0, h / 14), 0.8, 1, 2)
    c.paint(key, k.brass_gradient(h, w, 1.1))
    c.shapes(lambda s: s.ellipse((h * 0.24, h * 0.32, h * 0.62, h * 0.68), "FF000000"))
    hole = c.mask(lambda s: s.ellipse((h * 0.24, h * 0.32, h * 0.62, h * 0.68), "FFFFFFFF"))
    c.px[:, :, 3] *= 1 - hole[:, :, 3]
    c.glow(key, w * 0.5, h * 0.4, w * 0.4, h * 0.2, "FFFFF0C0", 0.35)
    return c.pixels()
