#!/usr/bin/python3
"""The scene framework of the data scripts (make_scene.py, scenes/), the placeholders of
install_texts.py, and the scenes the build drew: every manifest matches its files.

    scenes_test.py [unittest options]

The built scenes are found through OVK_SCENE_MANIFESTS (the manifests and scenes.txt, the
index of scene names and folders) and OVK_PROGRAM_DIR; without them those checks skip.
"""
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
import unittest.mock

import numpy as np
from PIL import Image, ImageFilter

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "scripts")
sys.path.insert(0, SCRIPTS)
sys.dont_write_bytecode = True

import art_kit  # noqa: E402
import install_texts  # noqa: E402
import make_scene  # noqa: E402
import scenes  # noqa: E402
from scenes import BLOCKS, BUTTON, ICON, PLAIN, STRIP, Picture, Scene, kit  # noqa: E402


def flat(value):
    """A draw function giving every pixel of a frame one grey level (frame index + value)."""
    def draw(w, h, index=0, count=1):
        out = np.ones((h, w, 4))
        out[:, :, :3] = (index + value) / 10.0
        return out
    return draw


def read(path):
    return np.asarray(Image.open(path).convert("RGBA"), float) / 255.0


class MakeSceneTest(unittest.TestCase):
    """Pictures are drawn into files of the right layout, and the manifest says where."""

    def build(self, scene):
        folder = tempfile.mkdtemp()
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", folder]))
        make_scene.build(scene, os.path.join(folder, "out"), os.path.join(folder, "scene.json"))
        with open(os.path.join(folder, "scene.json")) as handle:
            return os.path.join(folder, "out"), json.load(handle)

    def test_frames_are_laid_out_by_kind(self):
        scene = Scene("Fixture", 100, 80, [
            Picture("BACK", "BACK.jpg", 0, 0, 100, 80, PLAIN, flat(1)),
            Picture("SWING", "Anim/SWING.png", 10, 20, 6, 4, STRIP, flat(0), frames=3),
            Picture("TURN", "TURN.png", 30, 40, 5, 3, BLOCKS, flat(0), frames=5, columns=2),
            Picture("KEY_icon", "KEY_icon.png", 0, 0, 8, 8, ICON, flat(2)),
            Picture("OK", "OK.png", 50, 60, 7, 3, BUTTON, flat(0), frames=5, columns=3),
        ])
        folder, manifest = self.build(scene)
        # A strip is one row of frames; block frames fill rows of `columns`, the last row in part;
        # a button's glyphs stand in one column whatever it asks for.
        for name, size, probes in [("Anim/SWING.png", (18, 4), [((1, 1), 0), ((7, 1), 1), ((13, 3), 2)]),
                                   ("TURN.png", (10, 9), [((1, 1), 0), ((6, 1), 1), ((1, 4), 2), ((1, 7), 4)]),
                                   ("OK.png", (7, 15), [((1, 1), 0), ((6, 5), 1), ((1, 14), 4)])]:
            image = read(os.path.join(folder, name))
            self.assertEqual((image.shape[1], image.shape[0]), size, name)
            for (x, y), frame in probes:
                self.assertAlmostEqual(image[y, x, 0], frame / 10.0, delta=1 / 255.0, msg="%s frame %d" % (name, frame))
        self.assertEqual(read(os.path.join(folder, "TURN.png"))[7, 6, 3], 0.0)  # no sixth frame
        self.assertEqual(manifest["SWING"], {"file": "Anim/SWING.png", "x": 10, "y": 20, "w": 6, "h": 4, "kind": STRIP,
                                             "frames": 3, "columns": 3})
        self.assertEqual(manifest["TURN"]["columns"], 2)
        self.assertEqual(manifest["KEY_icon"], {"file": "KEY_icon.png", "x": 0, "y": 0, "w": 8, "h": 8, "kind": ICON})
        self.assertEqual(manifest["OK"]["columns"], 1)
        self.assertEqual(set(manifest), {"BACK", "SWING", "TURN", "KEY_icon", "OK"})

    def test_a_picture_drawn_at_the_wrong_size_fails_the_run(self):
        scene = Scene("Fixture", 10, 10, [Picture("CUP", "CUP.png", 0, 0, 6, 4, PLAIN, lambda w, h: np.zeros((w, h, 4)))])
        with self.assertRaises(SystemExit), unittest.mock.patch("sys.stderr", io.StringIO()) as err:
            self.build(scene)
        self.assertIn("CUP", err.getvalue())
        self.assertIn("6 x 4", err.getvalue())

    def test_a_title_running_past_its_plate_fails_the_run(self):
        """A title is measured in its font against its plate's ends, as the picture places it:
        on a canvas of the scene's, whatever the anchor. One that stands whole draws; one that
        runs past either end by a pixel fails the run, naming the picture and the title."""
        title, font, size, spacing = "CASE FILE", kit.SERIF_BOLD, 15, 2
        width = art_kit.text_width(title, font, size, spacing)
        for anchor, x, left in (("mm", 100, 100 - width / 2), ("lm", 40, 40), ("rm", 160, 160 - width)):
            for shift, fails in ((0, False), (1, True), (-1, True)):
                plate = (left + max(shift, 0), left + width + min(shift, 0))

                def draw(w, h, x=x, anchor=anchor, plate=plate):
                    c = kit.Canvas.around(20, 10, 180, 50, 4)  # drawn in scene coordinates
                    c.text((x, 30), title, font, size, "FF000000", anchor=anchor, spacing=spacing, plate=plate)
                    out = np.zeros((h, w, 4))
                    c.place(out)
                    return out
                scene = Scene("Fixture", 200, 60, [Picture("PLATE", "PLATE.png", 0, 0, 200, 60, PLAIN, draw)])
                with self.subTest(anchor=anchor, shift=shift), \
                        unittest.mock.patch("sys.stderr", io.StringIO()) as err:
                    if fails:
                        with self.assertRaises(SystemExit):
                            self.build(scene)
                        self.assertIn("PLATE", err.getvalue())
                        self.assertIn("'CASE FILE'", err.getvalue())
                    else:
                        folder, _ = self.build(scene)
                        self.assertGreater(read(os.path.join(folder, "PLATE.png"))[:, :, 3].max(), 0.5)

    def test_tables_that_cannot_be_drawn_are_refused(self):
        for make in [lambda: Picture("A", "A.png", 0, 0, 4, 4, "sprite", flat(0)),
                     lambda: Picture("A", "A.png", 0, 0, 0, 4, PLAIN, flat(0)),
                     lambda: Picture("A", "A.png", 0, 0, 4, 4, PLAIN, flat(0), frames=2),
                     # Image names are found without regard to case, and file names may be too.
                     lambda: Scene("S", 9, 9, [Picture("Cup", "a.png", 0, 0, 4, 4, PLAIN, flat(0)),
                                               Picture("CUP", "b.png", 0, 0, 4, 4, PLAIN, flat(0))]),
                     lambda: Scene("S", 9, 9, [Picture("A", "x.png", 0, 0, 4, 4, PLAIN, flat(0)),
                                               Picture("B", "X.PNG", 0, 0, 4, 4, PLAIN, flat(0))])]:
            with self.assertRaises(ValueError):
                make()

    def test_a_scene_draws_the_same_files_every_time_and_lists_them(self):
        # The smallest real scene, drawn twice: fixed seeds make the same bytes.
        name = min(scenes.names(), key=lambda n: sum(p.w * p.h * p.frames for p in scenes.load(n).pictures))
        first, manifest = self.build(scenes.load(name))
        second, _ = self.build(scenes.load(name))
        listed = subprocess.run([sys.executable, os.path.join(SCRIPTS, "make_scene.py"), "--scene", name, "--out", first,
                                 "--list"], capture_output=True, text=True, check=True,
                                env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1")).stdout.split()
        self.assertEqual(sorted(listed), sorted(os.path.join(first, entry["file"]) for entry in manifest.values()))
        # The listing of several scenes at once (a configure's) names each scene's files the same.
        other = max(scenes.names(), key=lambda n: len(scenes.load(n).pictures))
        lines = subprocess.run([sys.executable, os.path.join(SCRIPTS, "make_scene.py"), "--list-scenes",
                                "%s=%s" % (name, first), "%s=%s" % (other, "elsewhere")], capture_output=True,
                               text=True, check=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1")).stdout
        self.assertEqual(lines.splitlines(), ["%s\t%s" % (name, path) for path in listed] +
                         ["%s\t%s" % (other, os.path.join("elsewhere", p.file)) for p in scenes.load(other).pictures])
        for path in listed:
            with open(path, "rb") as a, open(path.replace(first, second), "rb") as b:
                self.assertEqual(a.read(), b.read(), path)


class InstallTextsTest(unittest.TestCase):
    """Texts ending in ".in" take the scenes' coordinates; unknown placeholders stop the build."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", self.folder]))
        os.makedirs(os.path.join(self.folder, "scenes"))
        with open(os.path.join(self.folder, "scenes", "Office.json"), "w") as handle:
            json.dump({"CUP": {"file": "CUP.png", "x": 166, "y": 574, "w": 61, "h": 50, "kind": PLAIN}}, handle)

    def run_install(self, relative, text):
        source = os.path.join(self.folder, "demo", relative)
        os.makedirs(os.path.dirname(source), exist_ok=True)
        with open(source, "w", encoding="utf-8") as handle:
            handle.write(text)
        return subprocess.run([sys.executable, os.path.join(SCRIPTS, "install_texts.py"), "--from",
                               os.path.join(self.folder, "demo"), "--to", os.path.join(self.folder, "program"),
                               "--manifests", os.path.join(self.folder, "scenes"), relative],
                              capture_output=True, text=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))

    def installed(self, relative):
        with open(os.path.join(self.folder, "program", relative), "rb") as handle:
            return handle.read()

    def test_placeholders_take_the_manifests_values(self):
        result = self.run_install("Rooms/Office/layouts.list.in",
                                  "CUP {X={{Office.CUP.x}}, Y={{Office.CUP.y}}}\n"
                                  "@SPOT {Width={{Office.CUP.w}}, Height={{Office.CUP.h}}, C={{Office.CUP.cx}} {{Office.CUP.cy}}}\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.installed("Rooms/Office/layouts.list"),
                         b"CUP {X=166, Y=574}\r\n@SPOT {Width=61, Height=50, C=196 599}\r\n")
        self.assertFalse(os.path.exists(os.path.join(self.folder, "program", "Rooms/Office/layouts.list.in")))

    def test_a_text_table_template_gets_its_byte_order_mark(self):
        result = self.run_install("Text/room.txt.in", "CUP_AT={{Office.CUP.x}}\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.installed("Text/room.txt"), b"\xef\xbb\xbfCUP_AT=166\r\n")

    def test_unknown_placeholders_fail_with_file_and_line(self):
        for placeholder, reason in [("{{Attic.CUP.x}}", "no scene Attic"), ("{{Office.PEN.x}}", "no picture PEN"),
                                    ("{{Office.CUP.z}}", "no field z"), ("{{Office.x}}", "{{Scene.Picture.field}}"),
                                    ("{{Off/ice.CUP.x}}", "no scene Off/ice")]:
            with self.subTest(placeholder):
                result = self.run_install("room.ini.in", "[Room]\nX=%s\n" % placeholder)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("room.ini.in, line 2: unknown placeholder " + placeholder, result.stderr)
                self.assertIn(reason, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.folder, "program", "room.ini")))


class DrawnPartTest(unittest.TestCase):
    """Layers are filtered and blended only where something is drawn on them: that must give,
    to the bit, what filtering and blending the whole layer gives, up to the picture's edges."""

    W, H = 90, 70
    # Shapes over a corner, against an edge, near one and in the middle; opaque and white, so
    # that a blur carries them as far as it can.
    PLACES = [(-4, -4, 5, 5), (82, 30, 90, 38), (40, 60, 48, 67), (8, 55, 12, 59), (30, 20, 38, 28)]

    def layer(self, shapes_class, box):
        s = shapes_class(self.W, self.H)
        s.ellipse(box, "FFFFFFFF")
        x0, y0, x1, y1 = box
        s.line([(x0, y1 + 2), (x1, y1 + 4)], "80E0A040", 0.7)
        return s

    def test_shapes_filter_as_the_whole_layer_would(self):
        whole = {art_kit.Shapes: lambda image: image.resize((self.W, self.H), Image.LANCZOS),
                 kit.Shapes: lambda image: image.reduce(art_kit.SUPER)}
        for shapes_class, scale in whole.items():
            for box in self.PLACES + [None]:
                for blur in (0, 0.6, 2, 6):
                    with self.subTest(shapes=shapes_class.__module__, box=box, blur=blur):
                        s = self.layer(shapes_class, box) if box else shapes_class(self.W, self.H)
                        expected = scale(s.image)
                        if blur:
                            expected = expected.filter(ImageFilter.GaussianBlur(blur))
                        np.testing.assert_array_equal(s.pixels(blur), np.asarray(expected, float) / 255.0)

    @staticmethod
    def blend_whole(dst, src, x, y, opacity):
        """over() as it blends every pixel of src, for sources lying inside dst."""
        h, w = src.shape[:2]
        region = dst[y:y + h, x:x + w]
        a = src[:, :, 3:4] * opacity
        out_a = a + region[:, :, 3:4] * (1 - a)
        rgb = (src[:, :, :3] * a + region[:, :, :3] * region[:, :, 3:4] * (1 - a)) / np.maximum(out_a, 1e-6)
        region[:, :, :3] = rgb
        region[:, :, 3:4] = out_a

    def test_over_blends_as_the_whole_layer_would(self):
        # Under the layer: opaque, half and faintly covered pixels, and transparent ones that
        # still carry a colour (over() takes it away).
        rng = np.random.default_rng(7)
        dst = rng.random((self.H, self.W, 4))
        dst[:, :, 3] = rng.choice([0.0, 1e-7, 0.35, 1.0], (self.H, self.W))
        src = self.layer(art_kit.Shapes, (30, 20, 36, 24)).pixels(2)
        for x, y, opacity in [(0, 0, 1.0), (0, 0, 0.4), (0, 0, 0.0), (-25, 40, 1.0), (50, -15, 0.7)]:
            with self.subTest(x=x, y=y, opacity=opacity):
                got, expected = dst.copy(), dst.copy()
                art_kit.over(got, src, x, y, opacity)
                # The whole layer, clipped to the picture as over() clips it.
                part = src[max(-y, 0):self.H - max(y, 0), max(-x, 0):self.W - max(x, 0)]
                self.blend_whole(expected, part, max(x, 0), max(y, 0), opacity)
                np.testing.assert_array_equal(got, expected)


@unittest.skipUnless(os.environ.get("OVK_SCENE_MANIFESTS") and os.environ.get("OVK_PROGRAM_DIR"), "no built scenes")
class SceneManifestsTest(unittest.TestCase):
    """Every scene the build drew: its manifest names the scene's pictures, and each file is
    there, decodes, is as large as its frames, and lies inside the scene."""

    def test_manifests_match_their_files(self):
        manifests, program = os.environ["OVK_SCENE_MANIFESTS"], os.environ["OVK_PROGRAM_DIR"]
        with open(os.path.join(manifests, "scenes.txt")) as handle:
            index = [line.split(None, 1) for line in handle.read().splitlines() if line.strip()]
        self.assertEqual([name for name, _ in index], scenes.names())
        for name, folder in index:
            scene = scenes.load(name)
            with open(os.path.join(manifests, name + ".json")) as handle:
                manifest = json.load(handle)
            self.assertEqual(set(manifest), {p.name for p in scene.pictures}, name)
            for picture, entry in manifest.items():
                with self.subTest(scene=name, picture=picture):
                    with Image.open(os.path.join(program, folder, entry["file"])) as image:
                        image.load()
                        columns = entry.get("columns", 1)
                        rows = -(-entry.get("frames", 1) // columns)
                        self.assertEqual(image.size, (entry["w"] * columns, entry["h"] * rows))
                    if entry["kind"] == ICON:  # the engine finds an icon by its item's name + "_icon"
                        self.assertTrue(picture.endswith("_icon"))
                    self.assertTrue(0 <= entry["x"] and entry["x"] + entry["w"] <= scene.width and
                                    0 <= entry["y"] and entry["y"] + entry["h"] <= scene.height, entry)


if __name__ == "__main__":
    unittest.main()
