#!/usr/bin/python3
"""Makes a short music loop (Ogg Vorbis or WAV) with soundgen from a chord progression.

    make_music.py --out FILE.ogg [--progression Am,F,C,G] [--tempo BPM] [--bars N]
                  [--mood calm|tense|noir] [--rate 44100] [--quality 0..1] [--seed N]
                  [--score FILE]

Each bar holds one chord, written like C, Am, F#m, Bb, Am7, G7, Fmaj7 or Bm7b5.
"calm" plays a soft pad, a bass note on the first beat and an arpeggio of eighth notes
whose pattern --seed picks; "tense" adds a low drone and plays sparser, darker notes.
"noir" is a slow swing: a walking bass, brushes, a soft comping piano and a muted horn
that answers every other bar. The score handed to soundgen is written to --score when
given (to see what was played), else to a temporary file. The same arguments always
give the same music.
"""
import argparse
import os
import random
import tempfile

import mediatools as mt

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


# Chord qualities by their suffix, as semitones above the root (longest suffix first).
QUALITIES = [("m7b5", [0, 3, 6, 10]), ("maj7", [0, 4, 7, 11]), ("m7", [0, 3, 7, 10]), ("7", [0, 4, 7, 10]),
             ("m", [0, 3, 7]), ("", [0, 4, 7])]


def chord_notes(name, octave):
    """The notes (MIDI numbers) of a chord written like C, Am, F#m, Bb, Am7, G7, Fmaj7."""
    for suffix, steps in QUALITIES:
        if name.endswith(suffix):
            root_name = name[:len(name) - len(suffix)]
            break
    flats = {"Db": "C#", "Eb": "D#", "Gb": "F#", "Ab": "G#", "Bb": "A#"}
    root_name = flats.get(root_name, root_name)
    if root_name not in NOTE_NAMES:
        mt.fail("unknown chord %r" % name)
    root = NOTE_NAMES.index(root_name) + 12 * (octave + 1)
    return [root + step for step in steps]


def note_name(midi):
    return "%s%d" % (NOTE_NAMES[midi % 12], midi // 12 - 1)


def noir_lines(args):
    """A slow swing over the progression; returns the score lines and the length."""
    rng = random.Random(args.seed)
    beat = 60.0 / args.tempo
    bar = beat * 4
    swing = beat * 2 / 3  # the second eighth of a swung beat
    chords = [c for c in args.progression.split(",") if c]
    if not chords:
        mt.fail("--progression needs at least one chord")
    lines = []
    for index in range(args.bars):
        start = index * bar
        notes = chord_notes(chords[index % len(chords)], 3)
        following = chord_notes(chords[(index + 1) % len(chords)], 2)[0]
        root = notes[0] - 12
        # Walking bass: root, two chord tones, then a step into the next root.
        walk = [root, rng.choice(notes[1:3]) - 12, rng.choice([notes[2] - 12, root + 12]),
                following + rng.choice([-1, 1])]
        for step, pitch in enumerate(walk):
            lines.append("at=%.4f dur=%.4f wave=triangle notes=%s vol=0.42 a=0.01 d=0.25 s=0.45 r=0.12 lp=700"
                         % (start + step * beat, beat * 0.9, note_name(pitch)))
        # Brushes: a soft swish on every beat, a lighter tap on the swung eighth.
        for step in range(4):
            lines.append("at=%.4f dur=0.05 wave=pink vol=%.2f a=0.02 d=0.12 s=0.2 r=0.15 lp=5500 seed=%d"
                         % (start + step * beat, 0.07 if step % 2 else 0.05, 100 + index * 4 + step))
            lines.append("at=%.4f dur=0.02 wave=noise vol=0.025 a=0.005 d=0.05 s=0.1 r=0.06 lp=7000 seed=%d"
                         % (start + step * beat + swing, 300 + index * 4 + step))
        # Piano comping on the "and" of one and on beat three, sevenths on top.
        voicing = ",".join(note_name(n + 12) for n in notes[1:])
        for at in (start + swing, start + 2 * beat):
            lines.append("at=%.4f dur=%.4f wave=sine notes=%s vol=0.10 a=0.008 d=0.5 s=0.25 r=0.4 pan=-0.25"
                         % (at, beat * 0.8, voicing))
        # The horn answers every other bar with a short phrase of chord tones and a blue note.
        if index % 2 == 1:
            tones = [n + 12 for n in notes] + [notes[0] + 15]
            count = rng.choice([3, 4, 5])
            at = start + rng.choice([0, swing, beat])
            for note in range(count):
                length = beat * (1.6 if note == count - 1 else 0.55)
                lines.append("at=%.4f dur=%.4f wave=saw notes=%s vol=0.11 a=0.06 d=0.2 s=0.7 r=0.25 lp=1300 "
                             "vib=5:0.12 pan=0.2" % (at, length, note_name(rng.choice(tones))))
                at += beat if note % 2 == 0 else swing
                if at > start + bar - beat * 0.5:
                    break
    return lines, args.bars * bar


def score_lines(args):
    if args.mood == "noir":
        return noir_lines(args)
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
    parser.add_argument("--mood", default="calm", choices=["calm", "tense", "noir"])
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--quality", type=float, default=0.4)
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
        mt.run("soundgen", "--out", args.out, "--rate", args.rate, "--channels", 2, "--quality", args.quality,
               "--duration", "%.4f" % seconds, "--normalize", 0.8, "--score", score)


if __name__ == "__main__":
    main()
