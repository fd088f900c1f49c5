#!/usr/bin/python3
"""Writes particle definitions (.psys): a set of effects into one folder.

    make_particles.py --out FOLDER [--set menu|office|common|cellar] [--list FILE]

menu (the default): menu1 .. menu10. The shell fires "menu" + n at fixed points of the
screen; the office picture is drawn around them: the pendant lamp (1, 2, 9), the title
(5, 10), the window (4), dust in the lamp light to both sides (6, 7), the coffee cup (8)
and the ashtray (3).
office: the effects of case 1's office, which its room objects of the same names fire:
dust in the pendant lamp's light and smoke over the ashtray.
cellar: the records cellar's steam, "#h_par_right" and "#h_par_left", which its vents copy.
--list writes the set's particle list too (the names, one a line), for a set whose file
names a build rule cannot name.
common: the effects of the common list: MagicStars, the sparkle over an item the player
should notice (each item sizes the emitter to itself and sets the rate from its area), and
InvestigationComplete, the gold leaf that bursts from the screen's centre when a case is won
and drifts down behind the caption.
Angles are radians with y downwards (-1.5708 points up); colours are ARGB.
"""
import argparse
import os

import mediatools as mt

UP = (-1.85, -1.29)
ALL_ROUND = (0.0, 6.2831855)

# One dictionary per effect; keys are the file's keys, values its numbers.
EFFECTS = {
    # The bulb of the pendant lamp breathes a warm halo.
    "menu1": dict(texture="glow", max_particles=16, fps=30, emitter_type=0, emitter_size=(0, 3),
                  emit_per_sec=6, blend_mode=1, spread=ALL_ROUND, particle_life=(1.6, 2.4),
                  velocity=(0, 2), size=(1.5, 2.1, 0.5), color=("38FFC46A", "00FFB04A", 0.3, 0.4)),
    # Dust turning in the light right under the shade.
    "menu2": dict(texture="dust", max_particles=40, fps=30, emitter_type=1, emitter_size=(70, 45),
                  emit_per_sec=4, blend_mode=1, spread=ALL_ROUND, particle_life=(5, 8), velocity=(1, 5),
                  gravity=(1, 4), wind=(-3, 3), size=(0.3, 0.45, 0.6), color=("A0FFE6B0", "00FFE0A0", 0.2, 0.5)),
    # Smoke curling up from the cigarette in the ashtray.
    "menu3": dict(texture="smoke", max_particles=40, fps=30, emitter_type=1, emitter_size=(2, 1),
                  emit_per_sec=5, blend_mode=0, spread=UP, particle_life=(4, 6), velocity=(12, 18),
                  tangential_acc=(-4, 4), wind=(-3, 2), spin=(0, 1.5, 1), size=(0.15, 1.1, 0.2),
                  color=("50D8D4DC", "00A8A4B4", 0.2, 0.3)),
    # Condensation gathering on the glass and running down the pane.
    "menu4": dict(texture="drop", max_particles=24, fps=30, emitter_type=2, emitter_size=(118, 118),
                  emit_per_sec=2, blend_mode=0, spread=(1.45, 1.69), particle_life=(3, 5), velocity=(1, 4),
                  gravity=(8, 22), size=(0.45, 0.6, 0.4), color=("80C8D8E8", "00B0C4D8", 0.3, 0.5)),
    # Brass glints wandering over the title letters.
    "menu5": dict(texture="spark", max_particles=12, fps=30, emitter_type=1, emitter_size=(230, 22),
                  emit_per_sec=3, blend_mode=1, spread=ALL_ROUND, particle_life=(0.8, 1.4), velocity=(0, 1),
                  spin=(0, 1.2, 1), size=(0.2, 0.7, 0.5), color=("F0FFF2C8", "00FFE8B0", 0.2, 0.3)),
    # Dust in the lamp light on the right.
    "menu6": dict(texture="dust", max_particles=30, fps=30, emitter_type=1, emitter_size=(110, 90),
                  emit_per_sec=2, blend_mode=1, spread=ALL_ROUND, particle_life=(6, 9), velocity=(1, 4),
                  gravity=(0.5, 3), wind=(-2, 2), size=(0.25, 0.4, 0.6), color=("80FFE0A8", "00FFD898", 0.2, 0.5)),
    # Dust drifting past the case board on the left.
    "menu7": dict(texture="dust", max_particles=30, fps=30, emitter_type=1, emitter_size=(130, 150),
                  emit_per_sec=2, blend_mode=1, spread=ALL_ROUND, particle_life=(6, 9), velocity=(1, 4),
                  gravity=(0.5, 3), wind=(-2, 2), size=(0.25, 0.4, 0.6), color=("80FFE0A8", "00FFD898", 0.2, 0.5)),
    # Steam over the coffee cup on the desk.
    "menu8": dict(texture="smoke", max_particles=30, fps=30, emitter_type=1, emitter_size=(9, 2),
                  emit_per_sec=5, blend_mode=0, spread=UP, particle_life=(2.2, 3.2), velocity=(9, 15),
                  wind=(-3, 3), spin=(0, 1, 1), size=(0.2, 0.75, 0.2), color=("40FFFFFF", "00E8E8F0", 0.2, 0.3)),
    # A wider, slower cone of dust under the lamp.
    "menu9": dict(texture="dust", max_particles=50, fps=30, emitter_type=1, emitter_size=(150, 80),
                  emit_per_sec=5, blend_mode=1, spread=ALL_ROUND, particle_life=(6, 10), velocity=(1, 4),
                  gravity=(1, 3), wind=(-2, 2), size=(0.2, 0.35, 0.6), color=("90FFE8B8", "00FFE0A0", 0.2, 0.5)),
    # A slow warm shimmer along the title.
    "menu10": dict(texture="glow", max_particles=8, fps=30, emitter_type=1, emitter_size=(220, 10),
                   emit_per_sec=1, blend_mode=1, spread=(-0.2, 0.2), particle_life=(4, 6), velocity=(10, 20),
                   size=(1.2, 1.6, 0.4), color=("28FFD890", "00FFD080", 0.2, 0.4)),
}

# The office: the room's objects fire these at their own positions (objects.ini).
OFFICE_EFFECTS = {
    # Dust turning slowly in the cone under the pendant lamp.
    "dust": dict(texture="dust", max_particles=60, fps=30, emitter_type=1, emitter_size=(80, 120),
                 emit_per_sec=6, blend_mode=1, spread=ALL_ROUND, particle_life=(6, 9), velocity=(1, 4),
                 gravity=(0.5, 2.5), wind=(-2, 2), size=(0.22, 0.38, 0.6), color=("90FFE8B8", "00FFE0A0", 0.2, 0.5)),
    # A thin thread of smoke from the cigarette in the ashtray.
    "smoke": dict(texture="smoke", max_particles=40, fps=30, emitter_type=1, emitter_size=(3, 1),
                  emit_per_sec=5, blend_mode=0, spread=UP, particle_life=(3.5, 5), velocity=(10, 16),
                  tangential_acc=(-4, 4), wind=(-3, 2), spin=(0, 1.5, 1), size=(0.12, 0.9, 0.2),
                  color=("50D8D4DC", "00A8A4B4", 0.2, 0.3)),
}

# The common list: effects any room's items use.
COMMON_EFFECTS = {
    # Brass sparks twinkling over an item; the item sets emitter_size and emit_per_sec.
    "MagicStars": dict(texture="spark", max_particles=60, fps=30, emitter_type=1, emitter_size=(20, 20),
                       emit_per_sec=12, blend_mode=1, spread=ALL_ROUND, particle_life=(0.6, 1.2),
                       velocity=(2, 8), spin=(0, 2, 1), size=(0.25, 0.6, 0.5),
                       color=("FFFFF4C0", "00FFE090", 0.2, 0.4)),
    # A won case: brass-gold leaf thrown out from the centre for two seconds, turning as it
    # falls and dimming to the night's dark; the effect fires it and runs it 0.4 s at once.
    "InvestigationComplete": dict(texture="gold_leaf", max_particles=320, fps=30, emitter_type=1,
                                  emitter_life=2, emitter_size=(60, 24), emit_per_sec=110, blend_mode=0,
                                  spread=ALL_ROUND, particle_life=(2.5, 4), velocity=(110, 330),
                                  gravity=(50, 110), wind=(-12, 12), spin=(1, 5, 1), size=(0.7, 1.2, 0.4),
                                  color=("FFF2D894", "00B08A46", 0.2, 0.4)),
}

# The records cellar: the steam a floor grate blows for a moment, to the right or the left;
# the burst ends when its emitter stops, so the emitter lives 1.6 s.
CELLAR_EFFECTS = {
    "#h_par_right": dict(texture="smoke", max_particles=90, fps=30, emitter_type=1, emitter_life=1.6,
                         emitter_size=(4, 6), emit_per_sec=50, blend_mode=0, spread=(-0.35, 0.35),
                         particle_life=(0.8, 1.3), velocity=(40, 70), wind=(-4, 4), spin=(0, 1.5, 1),
                         size=(0.3, 1.2, 0.3), color=("C0E8E8EC", "00B8BCC8", 0.2, 0.3)),
    "#h_par_left": dict(texture="smoke", max_particles=90, fps=30, emitter_type=1, emitter_life=1.6,
                        emitter_size=(4, 6), emit_per_sec=50, blend_mode=0, spread=(2.79, 3.49),
                        particle_life=(0.8, 1.3), velocity=(40, 70), wind=(-4, 4), spin=(0, 1.5, 1),
                        size=(0.3, 1.2, 0.3), color=("C0E8E8EC", "00B8BCC8", 0.2, 0.3)),
}

# Each set with the words its files are labelled with.
SETS = {"menu": (EFFECTS, "main menu"), "office": (OFFICE_EFFECTS, "office"),
        "common": (COMMON_EFFECTS, "common"), "cellar": (CELLAR_EFFECTS, "records cellar")}

# The order keys are written in, and how each value is printed.
FORMATS = [
    ("max_particles", "%d"), ("fps", "%d"), ("emitter_type", "%d"), ("emitter_life", "%g"),
    ("emitter_size", "%g %g"), ("emitter_angle", "%g"), ("emit_per_sec", "%d"), ("blend_mode", "%d"),
    ("spread", "%g %g"), ("spread_relative", "%d"), ("spin_by_dir", "%d"), ("particle_life", "%g %g"),
    ("gravity", "%g %g"), ("wind", "%g %g"), ("radial_acc", "%g %g"), ("tangential_acc", "%g %g"),
    ("velocity", "%g %g"), ("spin", "%g %g %g"), ("size", "%g %g %g"), ("color", "%s %s %g %g"),
    ("texture", "%s"),
]


def definition(name, effect, label):
    effect = {"emitter_life": -1, **effect}
    lines = ["# %s: %s effect, written by make_particles.py" % (name, label)]
    for key, form in FORMATS:
        if key in effect:
            value = effect[key]
            lines.append("%s %s" % (key, form % (value if isinstance(value, tuple) else (value,))))
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--set", default="menu", choices=sorted(SETS))
    parser.add_argument("--list")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    effects, label = SETS[args.set]
    for name, effect in effects.items():
        with open(os.path.join(args.out, name + ".psys"), "w", newline="\r\n") as handle:
            handle.write(definition(name, effect, label))
    if args.list:
        with open(args.list, "w", newline="\r\n") as handle:
            handle.write("".join(name + "\n" for name in effects))


if __name__ == "__main__":
    main()
