#!/usr/bin/python3
"""Makes trajectory files: the curves that walkers follow (the engine's aTrajectory block).

    make_trajectory.py --out FILE --curve NODES [--type smooth|bezier|polyline] [--closed]
    make_trajectory.py --out-folder DIR --curve NODES [--curve NODES ...] [--type ...] [--closed]

NODES is a blank-separated list of nodes X,Y[,FLAGS] in pixels, FLAGS made of "c" (a Bezier
control node) and "f" (a fixed node, which moving the curve leaves in place unless asked).
With --out-folder the curves go to DIR/trajectory_0.data, DIR/trajectory_1.data, ... in the
order given, the names a room reads its curves by.

A block is little-endian: int32 2 (header words), int32 8 (settings bytes), int32 node bytes
(16 per node), int32 type (0 smooth, 1 Bezier, 2 polyline), int32 closed, then per node
float x, float y, int32 kind (0 anchor, 3 control), byte fixed and three zero bytes.
"""
import argparse
import os
import struct

import mediatools as mt

TYPES = {"smooth": 0, "bezier": 1, "polyline": 2}
ANCHOR, CONTROL = 0, 3


def parse_curve(text):
    nodes = []
    for item in text.split():
        parts = item.split(",")
        try:
            x, y = float(parts[0]), float(parts[1])
        except (ValueError, IndexError):
            mt.fail("a node is X,Y[,FLAGS], not %r" % item)
        flags = parts[2] if len(parts) > 2 else ""
        if len(parts) > 3 or set(flags) - set("cf"):
            mt.fail("node flags are 'c' and 'f', not %r" % item)
        nodes.append((x, y, CONTROL if "c" in flags else ANCHOR, 1 if "f" in flags else 0))
    if not nodes:
        mt.fail("a curve needs at least one node")
    return nodes


def block(nodes, kind, closed):
    data = struct.pack("<iiiii", 2, 8, 16 * len(nodes), kind, 1 if closed else 0)
    for x, y, node_kind, fixed in nodes:
        data += struct.pack("<ffiB3x", x, y, node_kind, fixed)
    return data


def write(path, data):
    mt.make_parent(path)
    with open(path, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    target = parser.add_mutually_exclusive_group(required=True)
    target.add_argument("--out")
    target.add_argument("--out-folder")
    parser.add_argument("--curve", action="append", required=True, type=parse_curve)
    parser.add_argument("--type", choices=sorted(TYPES), default="polyline")
    parser.add_argument("--closed", action="store_true")
    args = parser.parse_args()
    if args.out and len(args.curve) != 1:
        mt.fail("--out takes one curve; use --out-folder for several")
    kind = TYPES[args.type]
    if args.out:
        write(args.out, block(args.curve[0], kind, args.closed))
        return
    for index, nodes in enumerate(args.curve):
        write(os.path.join(args.out_folder, "trajectory_%u.data" % index), block(nodes, kind, args.closed))


if __name__ == "__main__":
    main()
