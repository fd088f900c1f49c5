#!/usr/bin/python3
"""Makes a path-map file from a walk-mask picture.

    make_pathmap.py --mask PICTURE --out NAME.map [--cell N] [--bits 1..4] [--blocked V]
    make_pathmap.py --grid TEXT --out NAME.map [--bits 1..4] [--blocked V]

Each cell of the map covers N x N pixels of the picture (N = 1 by default; a picture whose
size is not a multiple of N drops the partial cells at its right and bottom). A pixel is a
wall when it is dark (luminance below 16, or below 128 with 1 bit per cell) or see-through
(alpha below 128); a cell with a wall pixel is blocked. With 2 to 4 bits per cell the other
cells cost their darkest pixel's darkness, scaled to 0 .. blocked value - 1 (white costs 0).

--grid gives the cells as text instead: rows separated by "/", one character per cell, "#"
blocked, "." free (cost 0) and the digits 0-9 a cost.

The file is one run-length block (the engine's aRleCodec format) holding uint16 width,
uint16 height, byte bits per cell, byte blocked value (2^bits - 1 unless --blocked says
otherwise), then every cell's value in that many bits, row by row, most significant bit
first, as one bit stream. With 1 bit per cell a blocked cell is stored as 1 and a free one
as 0; the map reader turns 1 into the blocked value.
"""
import argparse
import struct

import numpy as np
from PIL import Image

import mediatools as mt

MAX_ITEM = 64


def pack_bits(values, bits):
    """The aRleCodec bit stream: values of `bits` bits, most significant bit first."""
    out, pending, pending_bits = bytearray(), 0, 0
    for value in values:
        pending = pending << bits | (value & ((1 << bits) - 1))
        pending_bits += bits
        while pending_bits >= 8:
            pending_bits -= 8
            out.append((pending >> pending_bits) & 0xFF)
            pending &= (1 << pending_bits) - 1
    if pending_bits:
        out.append((pending << (8 - pending_bits)) & 0xFF)
    return bytes(out) if values else b"\0"


def literal_length(data, at, length):
    """How far a literal that starts at `at` with `length` bytes grows (aRleCodec's rule)."""
    equal_tail = 0
    while at + length < len(data) and length < MAX_ITEM:
        held_before = length
        length += 1
        if data[at + length - 1] != data[at + length - 2]:
            equal_tail = 0
        elif held_before > 2:
            equal_tail += 1
        if equal_tail == 3:
            return length - 3
    return length


def packed_block(chunk):
    """The 64 bytes as a packed item, or None when their spread needs 8 bits."""
    base = min(chunk) & 0xF0
    spread = 0
    for byte in chunk:
        spread |= byte - base
    width = max(1, spread.bit_length())
    if width > 7:
        return None
    width = max(width, 4)
    return bytes([0xC0 | (width - 4) << 4 | base >> 4]) + pack_bits([b - base for b in chunk], width)


def rle_encode(data):
    """One aRleCodec block of the bytes, item for item as the engine's encoder makes it."""
    items, at = bytearray(), 0
    while at < len(data):
        byte = data[at]
        run = 1
        while run < MAX_ITEM and at + run < len(data) and data[at + run] == byte:
            run += 1
        if run >= 2 and byte == 0:
            items.append(run - 1)
        elif run >= 3:
            items += bytes([0x40 | (run - 1), byte])
        else:
            run = literal_length(data, at, run)
            packed = packed_block(data[at:at + run]) if run == MAX_ITEM else None
            items += packed if packed else bytes([0x80 | (run - 1)]) + data[at:at + run]
        at += run
    return struct.pack("<ii", 8 + len(items), len(data)) + bytes(items)


def cells_from_picture(path, cell, bits, blocked):
    image = np.asarray(Image.open(path).convert("RGBA"), dtype=float)
    luminance = image[..., 0] * 0.299 + image[..., 1] * 0.587 + image[..., 2] * 0.114
    wall = (luminance < (128 if bits == 1 else 16)) | (image[..., 3] < 128)
    darkness = np.where(wall, 0.0, (255.0 - luminance) / 255.0)
    rows, columns = image.shape[0] // cell, image.shape[1] // cell
    if rows == 0 or columns == 0:
        mt.fail("%s is smaller than one cell of %d pixels" % (path, cell))
    cells = []
    for row in range(rows):
        for column in range(columns):
            box = (slice(row * cell, (row + 1) * cell), slice(column * cell, (column + 1) * cell))
            if wall[box].any():
                cells.append(blocked)
            elif bits == 1:
                cells.append(0)
            else:
                cells.append(int(round(darkness[box].max() * (blocked - 1))))
    return columns, rows, cells


def cells_from_grid(text, blocked):
    rows = text.split("/")
    if any(len(row) != len(rows[0]) for row in rows) or not rows[0]:
        mt.fail("grid rows must be of one length, not %r" % text)
    cells = []
    for row in rows:
        for mark in row:
            if mark == "#":
                cells.append(blocked)
            elif mark == ".":
                cells.append(0)
            elif mark.isdigit() and int(mark) < blocked:
                cells.append(int(mark))
            else:
                mt.fail("a grid cell is '#', '.' or a cost below %d, not %r" % (blocked, mark))
    return len(rows[0]), len(rows), cells


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--mask")
    source.add_argument("--grid")
    parser.add_argument("--out", required=True)
    parser.add_argument("--cell", type=int, default=1)
    parser.add_argument("--bits", type=int, default=1)
    parser.add_argument("--blocked", type=int)
    args = parser.parse_args()
    if not 1 <= args.bits <= 4:
        mt.fail("--bits is 1 to 4 (the searcher keeps a cell's cost in 4 bits)")
    if args.cell < 1:
        mt.fail("--cell is 1 or more")
    blocked = args.blocked if args.blocked is not None else (1 << args.bits) - 1
    if not 1 <= blocked <= (15 if args.bits == 1 else (1 << args.bits) - 1):
        mt.fail("--blocked is 1 to 15 with 1 bit per cell, else 1 to 2^bits - 1")

    if args.mask:
        width, height, cells = cells_from_picture(args.mask, args.cell, args.bits, blocked)
    else:
        width, height, cells = cells_from_grid(args.grid, blocked)
    if not 3 <= width <= 4096 or not 3 <= height <= 4096:
        mt.fail("a map is 3 to 4096 cells a side, not %dx%d" % (width, height))
    stored = [1 if value == blocked else 0 for value in cells] if args.bits == 1 else cells
    content = struct.pack("<HHBB", width, height, args.bits, blocked) + pack_bits(stored, args.bits)
    mt.make_parent(args.out)
    with open(args.out, "wb") as out:
        out.write(rle_encode(content))


if __name__ == "__main__":
    main()
