#!/usr/bin/python3
"""Makes a short music loop (Ogg Vorbis or WAV) with soundgen from a chord progression.

    make_music.py --out FILE.ogg [--progression Am,F,C,G] [--tempo BPM] [--bars N]
                  [--mood calm|tense] [--rate 44100] [--seed N] [--score FILE]

Each bar holds one chord: a soft pad, a bass note on the first beat and an arpeggio
of eighth notes whose pattern --seed picks. "tense" plays a low drone and sparser,
darker notes. The score handed to soundgen is written to --score when given (to see
what was played), else to a temporary file. The same arguments always give the same music.
"""
import argparse
import os
import random
import tempfile

import mediatools as mt

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def chord_notes(name, octave):
    """Root, third and fifth of a chord written like C, Am, F#m, Bb."""
    minor = name.endswith("m")
    root_name = name[:-1] if minor else name
    flats = {"Db": "C#", "Eb": "D#", "Gb": "F#", "Ab": "G#", "Bb": "A#"}
    root_name = flats.get(root_name, root_name)
    if root_name not in NOTE_NAMES:
        mt.fail("unknown chord %r" % name)
    root = NOTE_NAMES.index(root_name) + 12 * (octave + 1)
    return [root, root + (3 if minor else 4), root + 7]


def note_name(midi):
    return "%s%d" % (NOTE_NAMES[midi % 12], midi // 12 - 1)


def score_lines(args):
    rng = random.Random(args.seed)
    beat = 60.0 / args.tempo
    bar = beat * 4
    chords = [c for c in args.progression.split(",") if c]
    if not chords:
        mt.fail("--progression needs at least one chord")
    tense = args.mood == "tense"
    pattern = [rng.choice([0, 1, 2, 1, 2, 0]) for _ in range(8)]
    lines = []
    for index in range(args.bars):
        start = index * bar
        notes = chord_notes(chords[index % len(chords)], 3 if tense else 4)
        pad = ",".join(note_name(n) for n in notes)
        lines.append("at=%.4f dur=%.4f wave=triangle notes=%s vol=0.22 a=0.4 d=0.3 s=0.8 r=0.6 lp=1800 pan=-0.2"
                     % (start, bar, pad))
        lines.append("at=%.4f dur=%.4f wave=sine notes=%s vol=0.35 a=0.01 d=0.4 s=0.5 r=0.3"
                     % (start, beat * 2, note_name(notes[0] - 12)))
        for step in range(8):
            if tense and step % 2:
                continue
            pitch = notes[pattern[step]] + (12 if step >= 4 and not tense else 0)
            lines.append("at=%.4f dur=%.4f wave=sine notes=%s vol=0.16 a=0.005 d=0.2 s=0.2 r=0.25 pan=0.3 vib=5:0.05"
                         % (start + step * beat / 2, beat / 2, note_name(pitch)))
    if tense:
        lines.append("at=0 dur=%.4f wave=saw notes=%s vol=0.08 a=1 d=0 s=1 r=1 lp=300"
                     % (args.bars * bar - 1, note_name(chord_notes(chords[0], 1)[0])))
    return lines, args.bars * bar


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--progression", default="Am,F,C,G")
    parser.add_argument("--tempo", type=float, default=84)
    parser.add_argument("--bars", type=int, default=8)
    parser.add_argument("--mood", default="calm", choices=["calm", "tense"])
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--score", default="")
    args = parser.parse_args()
    if args.tempo <= 0 or args.bars <= 0:
        mt.fail("--tempo and --bars must be above 0")
    lines, seconds = score_lines(args)
    with tempfile.TemporaryDirectory() as scratch:
        score = args.score or os.path.join(scratch, "music.score")
        mt.make_parent(score)
        with open(score, "w") as out:
            out.write("\n".join(lines) + "\n")
        # The file ends with the last bar, so a looping track keeps its beat.
        mt.run("soundgen", "--out", args.out, "--rate", args.rate, "--channels", 2,
               "--duration", "%.4f" % seconds, "--normalize", 0.8, "--score", score)


if __name__ == "__main__":
    main()
