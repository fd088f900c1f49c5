#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz): one folder per target.

    make_fuzz_corpus.py --out FOLDER --demo DEMO_FOLDER

Each folder holds small files of the kind its loader reads: the hand-written texts of the
demo data set, pictures and a video made by our generators, files built here byte by byte,
and the reproducers of faults found in damaged and hostile files (include bombs, deep
nesting, forged sizes, values that are not numbers, a video whose first frame is broken).
The replay test runs every target over its folder, so a fault once found stays found.

A text input may carry other files: a line "@@file NAME" starts the next file of the input
(see tests/fuzz/FuzzSupport.h). The fuzz environment names the data assigns (gamedata:,
fonts:, gui:, language: ...) and fuzz: after one scratch folder, where those files lie.
"""
import argparse
import io
import os
import re
import struct
import tempfile
import zipfile
import zlib

import make_image
import make_particles
import mediatools as mt


class Corpus:
    def __init__(self, root):
        self.root = root

    def add(self, target, name, content):
        folder = os.path.join(self.root, target)
        os.makedirs(folder, exist_ok=True)
        if isinstance(content, str):
            content = content.encode("utf-8")
        with open(os.path.join(folder, name), "wb") as handle:
            handle.write(content)


def with_files(main, **others):
    """A text input with further files after "@@file NAME" lines."""
    parts = [main if isinstance(main, bytes) else main.encode("utf-8")]
    for name, content in others.items():
        name = name.replace("__", ".")
        body = content if isinstance(content, bytes) else content.encode("utf-8")
        parts.append(b"\n@@file " + name.encode("utf-8") + b"\n" + body)
    return b"".join(parts)


def demo_files(demo, extension):
    found = []
    for folder, _, names in os.walk(demo):
        for name in sorted(names):
            if name.endswith(extension):
                found.append(os.path.join(folder, name))
    return sorted(found)


def read(path):
    with open(path, "rb") as handle:
        return handle.read()


# Spellings of one file: the include bomb names the file it is in under each of them.
SELF_SPELLINGS = ["fuzz:%s", "fuzz:./%s", "fuzz:././%s", "fuzz:.//%s", "FUZZ:%s", "fuzz:%s",
                  "gamedata:%s", "gui:./%s", "fonts:././%s"]


def include_bomb(name, directive, body):
    lines = [body]
    for spelling in SELF_SPELLINGS:
        lines.append('%s "%s"' % (directive, spelling % name))
    return "\n".join(lines) + "\n"


def diamond(directive, extension, levels=6, fan=10):
    """File k includes file k+1 `fan` times: fan ** levels reads without a cap."""
    files = {}
    for level in range(levels):
        lines = ["[S%d]" % level if extension == "ini" else "; level %d" % level]
        lines += ['%s "fuzz:f%d.%s"' % (directive, level + 1, extension)] * fan
        files["f%d__%s" % (level, extension)] = "\n".join(lines) + "\n"
    files["f%d__%s" % (levels, extension)] = "[Last]\nk=v\n" if extension == "ini" else "w\n{\n}\n"
    main = files.pop("f0__%s" % extension)
    return with_files(main, **files)


def fan_out(directive, extension, leaf, fans=(30, 28)):
    """A small file that reaches one leaf through a tree of includes: the top file includes
    the first level fans[0] times, each file of a level includes the next fans[k] times, and
    the last level is the leaf, read some 850 times (fewer reads than any cap on their number)."""
    names = ["in.%s" % extension] + ["t%d.%s" % (level, extension) for level in range(1, len(fans))] + \
        ["leaf.%s" % extension]
    files = {}
    for level, fan in enumerate(fans):
        head = "[S%d]" % level if extension == "ini" else "; level %d" % level
        files[names[level]] = "\n".join([head] + ['%s "fuzz:%s"' % (directive, names[level + 1])] * fan) + "\n"
    files[names[-1]] = leaf
    main = files.pop(names[0])
    return with_files(main, **{name.replace(".", "__"): text for name, text in files.items()})


def ini_seeds(corpus, demo):
    for path in demo_files(demo, ".ini"):
        corpus.add("OptionsFile", "demo_" + os.path.basename(path), read(path))
    corpus.add("OptionsFile", "grammar.ini",
               "\xef\xbb\xbf[Graphics]\nScrWidth=800\nScrWidth = 1024\n  Depth 32 ; comment\n"
               "[ A ]\n[Unclosed\n[]\nlist=a, b,,c\nrect=1 2 3 4\npair=0.5 -2\n#includes \"x\"\n")
    corpus.add("OptionsFile", "orphans.ini", "Orphan=1\nAnother=2\n" * 50 + "[S]\nKept=3\n")
    corpus.add("OptionsFile", "numbers.ini",
               "[N]\nf=nan\ng=inf\nh=-1e39\ni=99999999999999\nr=nan 1e39 -70000 2\np=nan inf\nu=4294967296\n")
    # Integers that are none, or none in the reader's range: each refused, its default used.
    corpus.add("OptionsFile", "integers.ini",
               "\xef\xbb\xbf[N]\ni=nan\nj=inf\nk=1e39\nl=-1e39\nm=2147483648\nn=12abc\no=\ns=32768\nu=-1\nc=256\n"
               "r=10 nan 30 70000 more\nlist=1, 12abc, 1e39,, -2147483649\nx=0x10\ny=+-3\n")
    corpus.add("OptionsFile", "long_line.ini", "[S]\nk=" + "x" * 3000 + "\n" + ("y" * 2000 + "\n") * 20)
    # About 600 bytes that include themselves under nine spellings at every level.
    corpus.add("OptionsFile", "include_bomb.ini",
               include_bomb("in.ini", "#include", "[Graphics]\nScrWidth=1024\nScrHeight=768\nOrphanAfterInclude=1"))
    corpus.add("OptionsFile", "include_diamond.ini", diamond("#include", "ini"))
    # A 60 KB leaf of 3,700 keys read 840 times: 3 million keys in one load, gigabytes.
    corpus.add("OptionsFile", "include_fan_out.ini",
               fan_out("#include", "ini", "".join("Tip%04d=Lamp on\n" % n for n in range(3700))))
    corpus.add("OptionsFile", "include_pair.ini",
               with_files('[A]\n#include "fuzz:b.ini"\nx=1\n', b__ini='[B]\n#include "fuzz:./in.ini"\ny=2\n'))


def ini_key_count_seeds(corpus):
    """The most distinct keys one section of the campaigns' largest input (65,536 bytes) holds:
    every two-letter key and then three-letter ones of 90 characters that may start a key and
    stand in one (no blank, "=", ";", "[" or "#"), 18,408 in all. Asked for by name, each a
    walk of the section's keys, they took twenty seconds."""
    alphabet = [chr(c) for c in range(33, 127) if chr(c) not in "=;[#"]
    head = "[S]\n"
    two = [a + b for a in alphabet for b in alphabet]
    three = (a + b + c for a in alphabet for b in alphabet for c in alphabet)
    lines = [key + "\n" for key in two]
    room = 65536 - len(head) - sum(len(line) for line in lines)
    for key in three:
        if room < len(key) + 1:
            break
        lines.append(key + "\n")
        room -= len(key) + 1
    corpus.add("OptionsFile", "distinct_keys.ini", head + "".join(lines))


def text_table_seeds(corpus, demo):
    bom = "\ufeff"
    for path in demo_files(demo, ".txt"):
        if os.sep + "Text" + os.sep in path:
            corpus.add("LocaleServer", "demo_" + os.path.basename(path), bom + read(path).decode("utf-8"))
    corpus.add("LocaleServer", "lines.txt",
               bom + 'app_name "The Lamplight Cases"\na\t"one\\ntwo \\"quoted\\""\nbare\n  ; comment\n'
               'open "never closed\nx = file, "story.txt"\n')
    corpus.add("LocaleServer", "no_bom.txt", 'a "no mark"\n' + "broken line\n" * 40)
    corpus.add("LocaleServer", "file_texts.txt",
               with_files(bom + 'a file, "story.txt"\nb file, "fuzz:missing.txt"\n',
                          story__txt=bom + "Once\r\nupon\r\n"))


FONT = """[General]
Format16=4444
Format32=8888
Texture=glyphs.png
CharSpacing=1
UnderlineDY=%s
UnderlineThickness=2
UnderlineColor=FF00FF00
[Charlist]
41=0 0 4 10 %s 1
42=4 0 6 10 1 0
5F=10 0 5 10
20=15 0 0 10 0 3
416=15 0 8 12 0.5 0.5
[KerningPairs]
1=41 42 %s
"""


def small_png(width=20, height=12, kind="blocks"):
    args = make_image_args(kind, width, height)
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "picture.png")
        mt.save_picture(make_image.render(args), path)
        return read(path)


def make_image_args(kind, width, height, colors="D02818,2060C0,802878C0,00000000"):
    parser = argparse.ArgumentParser()
    make_image.add_picture_arguments(parser)
    return parser.parse_args(["--kind", kind, "--size", "%dx%d" % (width, height), "--colors", colors,
                              "--cell", "4", "--seed", "3"])


def font_seeds(corpus):
    glyphs = small_png()
    corpus.add("Font", "font.ini", with_files(FONT % ("8", "0", "-1"), glyphs__png=glyphs))
    # A glyph leading that is not a number reached a 16-bit conversion when snapping.
    corpus.add("Font", "nan_leading.ini", with_files(FONT % ("8", "nan", "nan"), glyphs__png=glyphs))
    corpus.add("Font", "huge_values.ini", FONT % ("1e39", "-1e30", "inf"))
    corpus.add("Font", "no_texture.ini", "[General]\nCharSpacing=nan\n[Charlist]\n41=0 0 -4 -10\nZZ=1 1 1 1\n")


def particle_seeds(corpus):
    for name, effect in sorted(make_particles.EFFECTS.items())[:4]:
        corpus.add("ParticleSystem", name + ".psys", make_particles.definition(name, effect, "menu"))
    corpus.add("ParticleSystem", "hostile.psys",
               "max_particles 100000\nfps -30\nemit_per_sec 2000000000\nemitter_life 0\nemitter_type 1\n"
               "emitter_size nan 1e39\nsize nan inf 1\nparticle_life -1 nan\nvelocity 1e38 1e38\n"
               "spread nan nan\ncolor FFFFFFFF 00000000 nan nan\nspin inf -inf nan\n")
    corpus.add("ParticleSystem", "burst.psys",
               with_files("max_particles 5000\nfps 1000\nemitter_life 0\nemit_per_sec 1500\ntexture dot\n"
                          "spin_by_dir 1\nspread_relative 1\n",
                          _images__list="dot.png 8888 8888\n", dot__png=small_png(4, 4)))


ADV_ANIM = """[_General_]
Width=%d
Height=%d
Speed=%s
NLoops=%s
PingPong=1
PixelIndent=1
AutoStart=1
ShowStoped=1
[_Play_]
walk=(Fps=%s)(NLoops=%s)(PingPong=1)
stand=(Fps=8)(NLoops=0)(Reverse=1)
[walk]
Texture=sheet
AutoFrames=%s
Frame=(Rect=0 0 4 4)(Disp=70000 -3)
[stand]
Texture=sheet
Frame=(Rect=2 2 4 4)
"""


def adv_anim_seeds(corpus):
    pictures = dict(_images__list="sheet.png 8888 8888\n", sheet__png=small_png(16, 8))
    corpus.add("AdvAnim", "walk.ini", with_files(ADV_ANIM % (4, 4, "1", "3", "10", "2", "6"), **pictures))
    corpus.add("AdvAnim", "hostile.ini",
               with_files(ADV_ANIM % (1, 1, "nan", "-2000000000", "-5", "2000000000", "1000000000"), **pictures))
    corpus.add("AdvAnim", "no_blocks.ini", "[_General_]\nWidth=0\nHeight=-3\n[_Play_]\nmissing=(Fps=0)\n")


def trajectory_block(nodes, kind=2, closed=0, header=2, settings=8, node_bytes=None):
    body = b"".join(struct.pack("<ffiB3x", x, y, k, fixed) for x, y, k, fixed in nodes)
    size = len(body) if node_bytes is None else node_bytes
    return struct.pack("<iiiii", header, settings, size, kind, closed) + body


def trajectory_seeds(corpus):
    square = [(0, 0, 0, 0), (100, 0, 0, 1), (100, 100, 0, 0), (0, 100, 0, 0)]
    for kind in (0, 1, 2):
        corpus.add("Trajectory", "kind%d.data" % kind, trajectory_block(square, kind=kind, closed=kind == 0))
    corpus.add("Trajectory", "nan_node.data", trajectory_block([(0, 0, 0, 0), (float("nan"), 5, 0, 0)]))
    corpus.add("Trajectory", "huge.data", trajectory_block([(0, 0, 0, 0), (3e38, -3e38, 7, 0), (1e-39, 0, 0, 0)]))
    corpus.add("Trajectory", "forged_size.data", trajectory_block(square, node_bytes=0x7FFFFFF0))
    corpus.add("Trajectory", "extra_header.data", trajectory_block(square, header=5, settings=40) + b"\0" * 40)
    corpus.add("Trajectory", "one_node.data", trajectory_block([(5, 5, 0, 0)]))


CREDITS = """[Fonts]
names=fuzz:font.ini
[Variables]
NAME_COLOR=FFF2E6CC
[Trajectory]
Name=rise
Class=%s
Vector=512 820 512 -160
Speed=%s
Interval=%s
IntervalAsPix=1
[Trajectory]
Name=cascade
Class=CascadePosition
Position=512 384
ItemsCount=%s
Pause=%s
FadeUpTime=%s
PeriodShow=0.5
FadeDnTime=0.5
PeriodAfterDn=0.1
[Trajectory]
Name=random
Class=RandomPosition
Rect=%s
FadeUpTime=0.2
[Style]
Name=names
Font=names
FontSize=%s
Color=NAME_COLOR
[Main]
Style=names
Trajectory=rise
Label=top
Text=a
Text=b
BlockVert=1
Trajectory=cascade
Text=a
Image=dot
Text=b
BlockEnd=1
Trajectory=random
Text=a
StartFromLabel=top
Style=names
Style=missing
Interval=%s
"""


def credits_seeds(corpus, demo):
    extra = dict(font__ini=FONT % ("0", "0", "0"), _images__list="dot.png 8888 8888\n", dot__png=small_png(4, 4))
    for path in demo_files(demo, "credits.ini"):
        corpus.add("Credits", "demo_credits.ini", read(path))
    corpus.add("Credits", "credits.ini",
               with_files(CREDITS % ("GhostCurve", "46", "70", "3", "0.2", "0.3", "0 0 1024 768", "1", "1.5"), **extra))
    corpus.add("Credits", "hostile.ini",
               with_files(CREDITS % ("Curve", "nan", "inf", "2000000000", "nan", "-1", "2000000000 -2000000000 5 5",
                                     "1e30", "nan"), **extra))


def image_list_seeds(corpus, demo):
    for index, path in enumerate(demo_files(demo, "_images.list")[:3]):
        corpus.add("ImageList", "demo_%d.list" % index, read(path))
    corpus.add("ImageList", "pictures.list",
               with_files("a.png 8888 8888\nb.png 4444 0565\nsub/c.png 8888 8888\n", a__png=small_png(),
                          b__png=small_png(6, 6, "checker")))
    corpus.add("ImageList", "bom.list", with_files("\ufeffa.png 8888 8888\n", a__png=small_png()))
    corpus.add("ImageList", "broken_lines.list",
               "noextension\n.png\nx.png\nx.png 9999 8888\nx.png 8888\n" + "y" * 1500 + ".png 8888 8888\n")


def picture_seeds(corpus):
    with tempfile.TemporaryDirectory() as scratch:
        for extension in ("png", "jpg", "bmp", "tga"):
            path = os.path.join(scratch, "p." + extension)
            mt.save_picture(make_image.render(make_image_args("blocks", 12, 8)), path)
            data = read(path)
            # The target names an input ".tga" when its last byte is odd, ".png" otherwise.
            if extension == "tga" and data[-1] % 2 == 0:
                data += b"\x01"
            corpus.add("Picture", "blocks." + extension, data)
        source = os.path.join(scratch, "source.png")
        mt.save_picture(make_image.render(make_image_args("blocks", 12, 8)), source)
        jng, twin = os.path.join(scratch, "p.jng"), os.path.join(scratch, "twin.png")
        mt.run("jngwrite", "--in", source, "--out", jng, "--twin", twin, "--quality", 80, "--alpha", "always")
        corpus.add("Picture", "blocks.jng", read(jng))
    # Formats the data never uses, declaring huge pictures: refused by their signature.
    corpus.add("Picture", "svg_named_png",
               '<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"><rect width="9"/></svg>\n')
    corpus.add("Picture", "pnm_named_png", b"P6\n20000 20000\n255\n" + b"\0" * 64)
    corpus.add("Picture", "gif_named_png", b"GIF89a" + struct.pack("<HH", 20000, 20000) + b"\x80\0\0" + b"\0" * 40)
    png = small_png()
    corpus.add("Picture", "png_huge_header", png[:16] + struct.pack(">II", 20000, 20000) + png[24:])
    corpus.add("Picture", "tga_huge_header", b"\0\0\x02" + b"\0" * 9 + struct.pack("<HH", 30000, 30000) + b"\x20\0\x01")
    corpus.add("Picture", "truncated_png", png[: len(png) // 2])
    # 55 bytes (an odd last byte: read as ".tga") stating 3072 x 2048 pixels: decoded, they
    # were millions of pixels converted in every format.
    corpus.add("Picture", "tga_short_data",
               b"\0\0\x02\xdf\0\0\0\0\x3a\0\0\0\0\x0c\0\x08\x18\0" + b"\xff" * 36 + b"\x01")


def bitmap1(width, height, rows=None, pixel_offset=62, stated=None):
    row_bytes = (width + 31) // 32 * 4
    pixels = rows if rows is not None else bytes((x * 37) & 0xFF for x in range(row_bytes * height))
    sw, sh = stated if stated else (width, height)
    info = struct.pack("<IiiHHIIiiII", 40, sw, sh, 1, 1, 0, len(pixels), 2835, 2835, 2, 0)
    palette = b"\0\0\0\0\xff\xff\xff\0"
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(palette) + len(pixels), 0, 0, pixel_offset)
    return header + info + palette + pixels


def region_seeds(corpus):
    corpus.add("Region", "mask8.bmp", bitmap1(8, 8))
    corpus.add("Region", "mask33x5.bmp", bitmap1(33, 5))
    corpus.add("Region", "forged_size.bmp", bitmap1(8, 8, stated=(0x7FFFFFFF, 0x7FFFFFFF)))
    corpus.add("Region", "negative_size.bmp", bitmap1(8, 8, stated=(-8, -8)))
    corpus.add("Region", "offset_outside.bmp", bitmap1(8, 8, pixel_offset=0x7FFFFFF0))


def record(key, payload):
    return key.encode("utf-8") + b"\0" + struct.pack("<i", len(payload)) + payload


def save_string(text):
    return text.encode("cp1251") + b"\0"


def profile(name, volume=1.0):
    return save_string(name) + struct.pack("<fffihb", volume, volume, volume, 0, 0x100, 0)


def save_seeds(corpus):
    # The target reads each input as it stands and as the records of a well-formed file:
    # these are record lists (count, then records).
    game = record("<SpyMain>", save_string("Case01"))
    corpus.add("Save", "game_records", struct.pack("<I", 1) + game)
    profiles = record("<profiles>", profile("Ann") + struct.pack("<i", 2) + profile("Ann") + profile("Bob", 0.5))
    corpus.add("Save", "profile_records", struct.pack("<I", 1) + profiles)
    corpus.add("Save", "forged_count", struct.pack("<I", 0x7FFFFFFF) + game)
    corpus.add("Save", "forged_profiles",
               struct.pack("<I", 1) + record("<profiles>", profile("Ann") + struct.pack("<i", 0x7FFFFFFF)))
    corpus.add("Save", "nan_volume",
               struct.pack("<I", 1) + record("<profiles>", profile("Nan", float("nan")) + struct.pack("<i", 0)))
    corpus.add("Save", "forged_length", struct.pack("<I", 1) + b"<SpyMain>\0" + struct.pack("<i", -5) + b"x")


def zip_bytes(entries, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as archive:
        for name, data in entries:
            archive.writestr(name, data)
    return buffer.getvalue()


def forge_sizes(archive, size):
    """Every member's uncompressed size in the central directory and local headers set to `size`."""
    data = bytearray(archive)
    for signature, offset in ((b"PK\x01\x02", 24), (b"PK\x03\x04", 22)):
        at = data.find(signature)
        while at >= 0:
            data[at + offset:at + offset + 4] = struct.pack("<I", size)
            at = data.find(signature, at + 4)
    return bytes(data)


def zip_seeds(corpus):
    entries = [("a.txt", b"alpha\n" * 20), ("dir/b.ini", b"[S]\nk=v\n"), ("dir/", b""), ("empty", b"")]
    corpus.add("ZipArchive", "deflated.zip", zip_bytes(entries))
    corpus.add("ZipArchive", "stored.zip", zip_bytes(entries, zipfile.ZIP_STORED))
    # A member whose header claims 1 GiB: nothing may be set aside for it before its data.
    corpus.add("ZipArchive", "forged_1gib.zip", forge_sizes(zip_bytes(entries), 1 << 30))
    corpus.add("ZipArchive", "forged_1gib_stored.zip", forge_sizes(zip_bytes(entries, zipfile.ZIP_STORED), 1 << 30))
    # Inflating to more than the stated size.
    corpus.add("ZipArchive", "understated.zip", forge_sizes(zip_bytes([("a.txt", b"x" * 5000)]), 10))
    corpus.add("ZipArchive", "truncated.zip", zip_bytes(entries)[:-30])


def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def ogg_pages(data):
    pages, at = [], 0
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        segments = data[at + 26]
        length = 27 + segments + sum(data[at + 27:at + 27 + segments])
        pages.append(bytearray(data[at:at + length]))
        at += length
    return pages


def break_first_frame(video):
    """The first data packet made one the decoder refuses (its header-packet bit set)."""
    pages = ogg_pages(video)
    for page in pages[2:]:
        if page[5] & 0x02:  # a beginning-of-stream page of another stream
            continue
        segments = page[26]
        page[27 + segments] |= 0x80
        page[22:26] = b"\0\0\0\0"
        page[22:26] = struct.pack("<I", ogg_crc(bytes(page)))
        break
    return b"".join(bytes(page) for page in pages)


def theora_seeds(corpus):
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "menu.ogv")
        mt.run("videogen", "--out", path, "--size", "18x14", "--frames", 4, "--fps", 10, "--pattern", "index")
        video = read(path)
    corpus.add("TheoraVideo", "index.ogv", video)
    # A short menu video whose first data packet fails to decode.
    corpus.add("TheoraVideo", "broken_first_frame.ogv", break_first_frame(video))
    corpus.add("TheoraVideo", "headers_only.ogv", b"".join(bytes(p) for p in ogg_pages(video)[:2]))
    corpus.add("TheoraVideo", "cut.ogv", video[: len(video) * 2 // 3])


def gui_seeds(corpus, demo):
    font = dict(font__ini=FONT % ("8", "0", "0"), glyphs__png=small_png())
    for path in demo_files(demo, ".agui"):
        corpus.add("GuiScript", "demo_" + os.path.basename(path), with_files(read(path), **font))
    widgets = """fontlist
{
  body fuzz:font.ini
}
regionlist
{
  round fuzz:mask.bmp
}
style frame
{
  Image missing
  AutoSlice 0 0 30 30
  EdgeGlobal stretch
  FillType tile
}
template big
{
  AreaRect 0 0 60 40
}
Window main <big>
{
  Alpha %s
  FadeInTime %s
  Font body
  FontSize %s
  Text Hello
  StaticText label
  {
    AreaRect 2 2 50 10
    Text "A_B C"
    LineSpacing %s
    HorizontalAlign center
  }
  Button ok
  {
    AreaRect 4 20 20 10
    Region round
    Text OK
  }
  Editbox name
  {
    AreaRect 4 30 40 10
    Text Ann
  }
}
"""
    corpus.add("GuiScript", "widgets.agui",
               with_files(widgets % ("0.5", "0.2", "1", "1"), mask__bmp=bitmap1(8, 8), **font))
    # An alpha and sizes that are not numbers reached integer conversions.
    corpus.add("GuiScript", "nan_values.agui",
               with_files(widgets % ("nan", "nan", "nan", "nan"), mask__bmp=bitmap1(8, 8), **font))
    corpus.add("GuiScript", "huge_values.agui",
               with_files(widgets % ("1e39", "-1e39", "1e30", "-1e30"), mask__bmp=bitmap1(8, 8), **font))
    # 5,000 nested blocks: each widget walked its parents for its place and alpha.
    depth = 5000
    corpus.add("GuiScript", "deep_nesting.agui", "Widget\n{\nAreaRect 1 1 10 10\n" * depth + "}\n" * depth)
    corpus.add("GuiScript", "include_bomb.agui",
               include_bomb("in.agui", "#include", "Widget\n{\nAlpha nan\nBogus 1\n}"))
    corpus.add("GuiScript", "include_diamond.agui", diamond("#include", "agui"))
    # A 60 KB leaf of 3,700 lines read 840 times: 3 million lines in one load, half a minute.
    leaf = "".join("StaticText\n{\n" + "Text Look here\n" * 33 + "}\n" for _ in range(100))
    corpus.add("GuiScript", "include_fan_out.agui", fan_out("#include", "agui", leaf))
    # 500 includes of a file of 60 static texts, 15 KB: each text looked for its scroll bars
    # through the whole tree, 30,000 walks of up to 30,000 widgets.
    texts = "".join("StaticText t%d\n{\nAreaRect 0 0 10 10\n}\n" % i for i in range(60))
    corpus.add("GuiScript", "many_static_texts.agui",
               with_files('#include "fuzz:texts.agui"\n' * 500, texts__agui=texts))
    # 40,000 widgets side by side: the window's end took its children one at a time from the
    # front of its lists, six seconds of shifting.
    corpus.add("GuiScript", "many_siblings.agui",
               "Window Root\n{\n" + "".join("Widget w%d\n{\n}\n" % i for i in range(40000)) + "}\n")


# ---- the game's own loaders ----

def demo_case_files(demo, name):
    """The first file of that name for each room of the demo's cases: room -> path."""
    found = {}
    cases = os.path.join(demo, "GameData", "_Investigations")
    for case in sorted(os.listdir(cases)):
        if not os.path.isdir(os.path.join(cases, case)):
            continue
        for room in sorted(os.listdir(os.path.join(cases, case))):
            path = os.path.join(cases, case, room, name)
            if os.path.isfile(path):
                found.setdefault(room, path)
    return found


def placed_layouts(path):
    """A layouts.list template of the demo with its placeholders filled by numbers."""
    text = read(path).decode("utf-8")
    counter = iter(range(10, 100000, 37))
    return re.sub(r"\{\{[^}]*\}\}", lambda match: str(next(counter) % 800), text)


def room_seeds(corpus, demo):
    # Every room of the demo as its case builds it: room.ini and the case's room_ext.ini.
    extensions = demo_case_files(demo, "room_ext.ini")
    for path in demo_files(os.path.join(demo, "GameData", "_Locations"), "room.ini"):
        room = os.path.basename(os.path.dirname(path))
        others = {"room_ext__ini": read(extensions[room])} if room in extensions else {}
        corpus.add("Room", "demo_%s.ini" % room, with_files(read(path), **others))
    # Sizes, alphas, speeds and times that are not numbers, or none a screen can use.
    corpus.add("Room", "room_size_nan.ini", "[Room]\nClass=RoomBase\nRoomSize=nan -5\n")
    corpus.add("Room", "room_size_huge.ini", "[Room]\nClass=RoomBase\nRoomSize=1e39 3e38\nEveryFullReset=1\n")
    corpus.add("Room", "cellar_alpha_nan.ini",
               "[Room]\nClass=BasementMaze\nRoomSize=845 768\n[Alpha]\ndark=inf\nlight=nan\n[Units]\n"
               "EnableMouseClickMove=1\nPersStartPos=1e39 -1e39\nPersZoom=nan\nPersSpeed=-inf\nlightR=1e38\n"
               "MouseZoom=inf\nMouseSpeed=nan\nMouseRenderDelta=nan nan\n[Path]\nCellSize=nan\nMapSize=-4 nan\n")
    corpus.add("Room", "cipher_field.ini",
               "[Room]\nClass=DecodingRiddle\nRoomSize=845 768\n[PuzzleData]\nTextFieldRect=200, nan, 1e39, -5\n")
    corpus.add("Room", "archives_speeds.ini",
               "[Room]\nClass=LawArchives\nRoomSize=845 768\n[ArchivesArea]\nPlatformSpeed=nan\n"
               "OtherPlatformSpeed=1e38\nOtherPlatformsNumber=3\nMinStopTime=-inf\nMaxStopTime=3e38\nRows=2\nCols=2\n"
               "DisplayRect=0 0 400 400\nPlatformSpeedSolving=inf\nPlatformLeftPoint=nan 1e39\n")
    corpus.add("Room", "archives_huge_speed.ini",
               "[Room]\nClass=LawArchives\nRoomSize=845 768\n[ArchivesArea]\nPlatformSpeed=3e38\n"
               "OtherPlatformSpeed=3e38\nOtherPlatformsNumber=2\nMinStopTime=0\nMaxStopTime=0\nRows=3\nCols=3\n"
               "DisplayRect=0 0 400 400\n")
    # Speeds, times and counts a room cannot work with, each refused for a playable one.
    corpus.add("Room", "archives_refused.ini",
               "[Room]\nClass=LawArchives\nRoomSize=845 768\n[ArchivesArea]\nPlatformSpeed=0\n"
               "OtherPlatformSpeed=-1\nOtherPlatformsNumber=-1\nMinStopTime=nan\nMaxStopTime=1\nRows=2\nCols=2\n"
               "DisplayRect=0 0 400 400\n")
    corpus.add("Room", "safe_no_cells.ini", "[Room]\nClass=Safe\nRoomSize=600 450\n[PuzzleData]\nCharacterCellCount=0\n")
    corpus.add("Room", "safe_huge_cells.ini",
               "[Room]\nClass=Safe\nRoomSize=600 450\n[PuzzleData]\nCharacterCellCount=2147483647\n")
    corpus.add("Room", "word_machine_counts.ini",
               "[Room]\nClass=CupOfJoe\nRoomSize=845 768\n[GroupNames]\nNames=A, B, C, D, E, F, G\nchars=ALPHABET\n"
               "OpenAtStartChars=2147483647\nwordsx=20\nwordsdx=300\nwordsy=20 60 100 160 220\n[Test1]\nA=T1\n"
               "[Test2]\nA=T2\n[Options]\nnSmblsToVinACoin=0\nSimpleTimer.time=0.1\nSimpleTimer.count=2\n")
    corpus.add("Room", "pipe_flow_speeds.ini",
               "[Room]\nClass=PipeFlow\nRoomSize=200 120\n[PuzzleData]\nFlowSpeed=1e12\nFlowSpeedSolving=-5\n")
    # The lie detector's chart of no tracks and a negative width, and a question line at the
    # edge of the 16-bit screen.
    corpus.add("Room", "lie_detector_chart.ini",
               with_files("[Room]\nClass=LieDetector\nRoomSize=845 768\n[LieDetector]\ntrackNumber=0\nwidth=-320\n"
                          "x=70000\n[subject1]\nitem=SUBJECT1\nprefix=door\nanswersKey=1\nfidgetAsks=0\n",
                          layouts__list="@menu {X=20, Y=400, Width=360, Height=150}\n"
                                        "@selector1 {X=25, Y=428, Width=350, Height=24}\n"
                                        "@subject1 {X=100, Y=100, Width=200, Height=250}\n",
                          objects__ini="[ask1]\nClass=strline\nX=32767\nY=430\nWidth=340\nHeight=20\n",
                          items__ini="[#N_ASKS_DIALOG]\nObject=menu\n[#N_ASK1]\nObject=ask1\n"
                                     "[#N_ASK_SELECTOR1]\nObject=selector1\n[SUBJECT1]\nObject=subject1\n",
                          room__txt="\ufeffdoor_ask1 = \"Where were you?\"\ndoor_answer1 = \"At home\"\n"))
    # Places past the 16-bit screen once the room stands in the room view: an Office object at
    # X=40000 (held to 32767 as it is read, then moved by the room's offset), and the records
    # cellar's heroine set on a start cell far right of her map (2100, and 2^31 held to 32767).
    rooms = os.path.join(demo, "GameData", "_Locations")
    corpus.add("Room", "office_object_far_right.ini",
               with_files(read(os.path.join(rooms, "Rooms", "Office", "room.ini")),
                          layouts__list="@far_desk {X=40000, Y=300, Width=60, Height=40}\n"))
    cellar = read(os.path.join(rooms, "Puzzles", "RecordsCellar", "room.ini")).decode("utf-8")
    walker = "".join("@maren_%d {X=0, Y=0, Width=16, Height=32}\n" % n for n in range(16))
    walker += "@light {X=0, Y=0, Width=64, Height=64}\n@region {X=0, Y=0, Width=64, Height=64}\n"
    for label, start in (("far", "2100 44"), ("huge", "2147483648 44")):
        corpus.add("Room", "cellar_start_%s.ini" % label,
                   with_files(re.sub(r"(?m)^PersStartPos=.*$", "PersStartPos=" + start, cellar), layouts__list=walker))
    # A room.ini that makes no room: empty, or naming a path for its class.
    corpus.add("Room", "empty_room.ini", "")
    corpus.add("Room", "class_path.ini", "[Room]\nClass=../../../etc/passwd\nRoomSize=845 768\n")
    corpus.add("Room", "ext_entries.ini",
               with_files("[Room]\nClass=RoomBase\nRoomSize=845 768\nSoundOnEntry=missing\n",
                          room_ext__ini="[Room]\nShuffleGroups=nope, ,\nAutoPickItems=:x, y:, Maren:ghost, :\n"
                                        "[Hints]\nOneClickItems=Nobody:x, y\nExcludeItems=:,@:\n"
                                        "[FlyManager]\nAnimations=A, B\nGlobalAnimationSpeed=nan\n"
                                        "CursorSize=1e39 -1e39\nMinGlobalSpeed=inf\nTimeForSlowDown=-1\n"
                                        "TimerSlow=nan\n"))


ITEMS = """[BACKGROUND]
Object=background
[LAMP]
Object=lamp
Group=lights
ISpyGroup=%s
CursorHotSpot=%s
UserData=kept
[CUP]
Object=cup, cup2
DiffLevel=%s
[NOTE]
Object=note
ObjectOnMouseHover=note_hover
"""
ITEM_LAYOUTS = ("@background {X=0, Y=0, Width=845, Height=768}\n@lamp {X=%s, Y=20, Width=40, Height=40}\n"
                "@cup {X=100, Y=100, Width=20, Height=20}\n@cup2 {X=140, Y=100, Width=20, Height=20}\n"
                "@note {X=300, Y=300, Width=30, Height=30}\n@note_hover {X=300, Y=300, Width=30, Height=30}\n")


def items_seeds(corpus, demo):
    layouts = ITEM_LAYOUTS % "10"
    corpus.add("Items", "items.ini", with_files(ITEMS % ("cups", "1 2", "1"), layouts__list=layouts,
                                                items_ext__ini="[NOTE]\nIsQuestItem=Inventory\n"))
    for room, path in sorted(demo_case_files(demo, "items_ext.ini").items())[:6]:
        corpus.add("Items", "demo_ext_%s.ini" % room,
                   with_files(ITEMS % ("cups", "0 0", "2"), layouts__list=layouts, items_ext__ini=read(path)))
    corpus.add("Items", "hostile.ini", with_files(ITEMS % ("cups", "nan inf", "-9"), layouts__list=ITEM_LAYOUTS % "nan",
                                                  items_ext__ini="[LAMP]\nZoom=nan\nIsQuestItem=Cursor\n"))
    # A file cut in the middle of a line, and one of many sections of one name.
    corpus.add("Items", "cut.ini", with_files((ITEMS % ("cups", "1 2", "1"))[:70], layouts__list=layouts))
    # Classes no item has (the items are not made) and doors leading out of the rooms' folders.
    corpus.add("Items", "unknown_class.ini",
               with_files(ITEMS % ("cups", "1 2", "1"), layouts__list=layouts,
                          items_ext__ini="[LAMP]\nClass=Containr\n[CUP]\nClass=Jar\n[GATE]\nClass=Door\n"
                                         "UseRoom=../Puzzles/LawArchives\n[HATCH]\nClass=ZoomRoom\nUseRoom=/etc\n"))
    # One layout line copied thousands of times, and as many naming no picture: each repeat is
    # logged once with its line and count.
    corpus.add("Items", "repeated_layout.ini",
               with_files("[LAMP]\nObject=lamp\nDiffLevel=1e39\n",
                          layouts__list="\ufeff" + "@cup {X=1, Y=1, Width=4, Height=4}\nghost {X=2, Y=2}\n" * 2000))
    corpus.add("Items", "repeated.ini",
               with_files("[LAMP]\nObject=lamp\n" * 400, layouts__list=layouts,
                          items_ext__ini="[LAMP]\nIsQuestItem=Inventory\n" * 50))


def layouts_seeds(corpus, demo):
    texts = os.path.join(demo, "GameData", "Language")
    for path in demo_files(texts, "layouts.list.in")[:8]:
        room = os.path.basename(os.path.dirname(path))
        objects = os.path.join(os.path.dirname(path), "objects.ini")
        others = {"objects__ini": read(objects)} if os.path.isfile(objects) else {}
        corpus.add("Layouts", "demo_%s.list" % room, with_files(placed_layouts(path), **others))
    corpus.add("Layouts", "grammar.list",
               "@panel {X=10, Y = 20 ,Width=5,Height=6}\nlamp  {X=1,Y=2}\n{X=1}\nno braces\n@ {X=1}\n"
               "@open {X=1\nclose} {\n\xef\xbb\xbf@bom {X=3}\n")
    corpus.add("Layouts", "hostile.list",
               with_files("@spot {X=nan, Y=inf, Width=-5, Height=99999999999, ZoomX=nan, Alpha=inf}\n"
                          "@caption {X=1, Y=1, Width=10, Height=10}\n",
                          objects__ini="[caption]\nClass=strline\nFont=none\nFontSize=nan\n"
                                       "[text]\nClass=text\nWidth=1e39\nHeight=-1\nFontSize=inf\nLineSpacing=nan\n"
                                       "PrevObject=spot\n"))
    # A layout file that describes no object: empty, or cut before its first closing brace.
    corpus.add("Layouts", "empty.list", with_files("", objects__ini="[lamp]\nClass=object\nX=1\nY=1\n"))
    corpus.add("Layouts", "cut.list", "@lamp {X=1, Y=2, Wid")
    corpus.add("Layouts", "integers.list",
               with_files("\ufeff@cabinet {X=1e39, Y=nan, Width=inf, Height=12abc}\n@desk {X=40000, Y=-1e39, "
                          "Width=2147483648, Height=-40000}\n",
                          objects__ini="[desk]\nX=nan\nAlphaClick=1e39\nBlendMode=inf\n"))
    # Many lines of one name: every line sets its keys in every object of the name so far.
    corpus.add("Layouts", "repeated.list",
               with_files("@lamp {X=1, Y=2, Width=4, Height=4}\n" * 2000,
                          objects__ini="[lamp]\nAlpha=0.5\n[shade]\nPrevObject=lamp\nClass=object\n"))


# Names a save cannot write whole: the record keeps a name up to its first NUL byte, so that
# "a\0b" would come back as "a", the state of another object or of none.
UNSAVABLE_LAYOUTS = b"a\0b {X=10, Y=20, Width=30, Height=4}\nc\0d {X=5, Y=6, Width=7, Height=8}\n"


def unsavable_name_seeds(corpus):
    # The reproducer the Items campaign found: two objects named "a\0b" and "c\0d".
    corpus.add("Layouts", "nul_names.list", UNSAVABLE_LAYOUTS)
    corpus.add("Items", "nul_names.ini", with_files(b"", layouts__list=UNSAVABLE_LAYOUTS))
    # The same slip in the item files: a section, an I-spy group and a multi-object section.
    corpus.add("Items", "nul_sections.ini",
               with_files(b"[a\0b]\nObject=lamp\n[CUP]\nObject=cup\nISpyGroup=g\0h\n[s\0t]\nObject=x, y\n[]\n",
                          layouts__list="@lamp {X=1, Y=1, Width=4, Height=4}\n@cup {X=9, Y=1, Width=4, Height=4}\n"
                                        "@x {X=1, Y=9, Width=4, Height=4}\n@y {X=9, Y=9, Width=4, Height=4}\n",
                          items_ext__ini=b"[e\0f]\nIsQuestItem=Inventory\n"))
    # Objects of one name from both files, and of names that differ only in case.
    corpus.add("Layouts", "names_taken.list",
               with_files("@lamp {X=1, Y=2, Width=4, Height=4}\n@LAMP {X=5, Y=6, Width=4, Height=4}\n"
                          "@shade {X=7, Y=8, Width=4, Height=4}\n",
                          objects__ini="[shade]\nClass=object\nPrevObject=lamp\nX=3\n[]\nClass=object\n"))


# Values of a behaviour file that a save would cut at their NUL byte: its texts, task and item
# names, each of which the personage's record keeps. The file reader refuses a line holding a
# NUL byte, so the record reads back to the same state.
def nul_value_seeds(corpus):
    corpus.add("Personage", "nul_values.ai",
               b"[INVESTIGATION]\nInvTask=case\0task\nMustPickItems=LAMP\0X, CUP\n"
               b"[ROOM]\nRoomTask=room\0task\nFirstEnter=hello\0there\nEnterToRoom=e\0r\nMustClickItems=DESK\n"
               b"[LAMP]\nAbout=a\0b\nClickUse=c\0d\nBadUse=b\0u\nSuccessApply=s\0a\nUseTo=CUP\0X\n"
               b"[CUP\0X]\nAbout=cup\n[DESK]\nAbout=desk\0top\n")


def events_seeds(corpus, demo):
    for path in demo_files(os.path.join(demo, "GameData", "_Investigations"), "_events.ini")[:12]:
        folder = os.path.basename(os.path.dirname(path))
        corpus.add("Events", "demo_%s.ini" % folder, read(path))
    # Events that wait for themselves or for each other never fire: logged with the file.
    corpus.add("Events", "wait_cycles.ini",
               "[EventBase]\nEventName=A\nAfterEvents=B\n[EventBase]\nEventName=B\nAfterEvents=C, A\n"
               "[EventBase]\nEventName=C\nAfterEvents=A\n[AddScore]\nEventName=Self\nAfterEvents=Self\nAddScore=5\n"
               "[JumpToRoom]\nEventName=D\nAfterEvents=A\nJumpRoomName=../Nowhere\n")
    # A file without events, and names and rooms no event or room bears.
    corpus.add("Events", "empty.ini", "")
    corpus.add("Events", "unknown_names.ini",
               "[EventBase]\nEventName=A\nAfterEvents=NoSuchEvent\n[AddScore]\nBeforeEvents=Gone\n"
               "WinItemsList=Office:GHOST,!Nowhere:BOX\nAddScore=5\n[JumpToRoom]\nJumpRoomName=/etc\n"
               "Location=../Puzzles/LawArchives\n[ShowMessage]\nAfterEvents=A\nTextId=x\nVisibilityItems=Office:GHOST\n")
    corpus.add("Events", "hostile.ini",
               "[Nope]\nx=1\n[AddScore]\nAddScore=99999999999\nEventName=dup\n[AddScore]\nEventName=dup\n"
               "WinItemsList=!@:,@x:y:z,!\nVisibilityItems=!,:,a:b\nBeforeEvents=dup\nNotInCloseUp=nan\n"
               "[EventForComics]\nComicsName=../../etc\nComicsMusic=:\n" + "[EventBase]\nAfterEvents=E\n" * 200)


def personage_seeds(corpus, demo):
    for path in demo_files(os.path.join(demo, "GameData", "_Investigations"), ".ai")[:12]:
        corpus.add("Personage", "demo_%s_%s" % (os.path.basename(os.path.dirname(path)), os.path.basename(path)),
                   read(path))
    # A behaviour file cut short, in a value and in a key, and keys in sections that do not read them.
    office = os.path.join(demo, "GameData", "_Investigations", "Nightingale", "Office", "Maren.ai")
    if os.path.isfile(office):
        text = read(office)
        value = text.index(b"RoomTask=")
        corpus.add("Personage", "cut_in_value.ai", text[:text.index(b"\n", value) - 1])
        key = text.index(b"MustPickItems")
        corpus.add("Personage", "cut_in_key.ai", text[:key + 8])
    corpus.add("Personage", "misplaced_keys.ai",
               "[INVESTIGATION]\nRoomTask=x\n[ROOM]\nAbout=y\nFirstEnter=no_such_text\n[LAMP]\nAbuot=z\nInvTask=w\n")
    corpus.add("Personage", "hostile.ai",
               "[INVESTIGATION]\nInvTask=a, b\nMustPickItems=*x[99999999], [2], k[0]\n[ROOM]\nRoomTask=t\n"
               "ISpyItemsCount=4294967295\nISpyDiffLevel=-7\nMustPickItems=GHOST, *safe[3]\n"
               "[LAMP]\nUseTo=ONESELF\nChangeItemInfoAtUse=@ALL:$LAMP:About:x, @:#:$:, :\n"
               "ChangeItemInfoAtPick=#Fuzz:$LAMP:UseTo:Fuzz:CUP\nChangeStateAtUse=@x:y:z, :\n")


def tips_seeds(corpus, demo):
    for path in demo_files(os.path.join(demo, "GameData"), "tips.ini"):
        corpus.add("Tips", "demo_tips.ini", read(path))
    corpus.add("Tips", "hostile.ini",
               "[General]\nFadeTime=nan\nCloseAnywhereTime=1e39\n[a]\nQuarter=99\nTimesPerLevel=-1\n"
               "LevelsCount=2147483647\nX=99999999999\nY=-inf\nWidth=-5\n[b]\nWidth=1e30\n[General]\nFadeTime=-1\n")
    corpus.add("Tips", "integers.ini",
               "\ufeff[General]\nFadeTime=1\n[a]\nX=1e39\nY=nan\nWidth=12abc\nQuarter=inf\nTimesPerLevel=\n"
               "[b]\nX=2147483648\nY=-1e39\nLevelsCount=0x10\n")


def room_record_seeds(corpus, demo):
    classes = {"RoomBase"}
    for path in demo_files(os.path.join(demo, "GameData", "_Locations"), "room.ini"):
        for line in read(path).decode("utf-8").splitlines():
            if line.startswith("Class="):
                classes.add(line[len("Class="):].strip())
    # A base room whose saved place, zoom or hot spot is finite but past the data's ranges.
    flags, refs = b"\0" * 6, b"\0\0"
    for label, floats, hot_spot in (("huge_place", (1e30, 0, 1, 1, 1), None),
                                    ("huge_zoom", (0, 0, 1, 1e30, 1), None),
                                    ("huge_hot_spot", (0, 0, 1, 1, 1), (-1e30, 5))):
        geometry = struct.pack("<i5f4h2B", 3, *floats, 0, 0, 845, 768, 0, 0)
        spot = b"\0" if hot_spot is None else b"\1" + struct.pack("<2f", *hot_spot)
        corpus.add("RoomRecord", "RoomBase_" + label,
                   b"RoomBase\n" + flags + geometry + refs * 2 + spot + refs + struct.pack("<4i", 0, 0, 0, 0))
    for name in sorted(classes):
        # The class alone: the room's own fresh record goes through; then bytes of no record.
        corpus.add("RoomRecord", name, name + "\n")
        corpus.add("RoomRecord", name + "_zeros", (name + "\n").encode("utf-8") + b"\0" * 96)
        corpus.add("RoomRecord", name + "_ones", (name + "\n").encode("utf-8") + b"\xff" * 96)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--demo", required=True)
    args = parser.parse_args()
    corpus = Corpus(args.out)
    ini_seeds(corpus, args.demo)
    ini_key_count_seeds(corpus)
    text_table_seeds(corpus, args.demo)
    gui_seeds(corpus, args.demo)
    font_seeds(corpus)
    particle_seeds(corpus)
    adv_anim_seeds(corpus)
    trajectory_seeds(corpus)
    credits_seeds(corpus, args.demo)
    image_list_seeds(corpus, args.demo)
    picture_seeds(corpus)
    region_seeds(corpus)
    save_seeds(corpus)
    zip_seeds(corpus)
    theora_seeds(corpus)
    room_seeds(corpus, args.demo)
    items_seeds(corpus, args.demo)
    layouts_seeds(corpus, args.demo)
    unsavable_name_seeds(corpus)
    nul_value_seeds(corpus)
    events_seeds(corpus, args.demo)
    personage_seeds(corpus, args.demo)
    tips_seeds(corpus, args.demo)
    room_record_seeds(corpus, args.demo)
    with open(os.path.join(args.out, "corpus.stamp"), "w") as stamp:
        stamp.write("made by make_fuzz_corpus.py\n")


if __name__ == "__main__":
    main()
