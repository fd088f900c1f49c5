"""What every end-to-end test of the game shares: a player's home in a temporary folder, one
run of the real Game executable driven by an input replay script (OVK_REPLAY), the checks of
its exit, its log and its lack of complaints, the keyed-record files it writes (profiles,
saves), and screenshots against the data's own pictures.
"""
import argparse
import math
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import time

import numpy as np
from PIL import Image

COMPANY = "Quillmere"
PRODUCT = "Tessaro"
GAME_SIZE = (1024, 768)
# One start of the game, however long its script: a hang is found, a slow machine is given time
# (a long walk takes about 100 s on an idle machine and twice that on a busy one).
RUN_TIMEOUT_S = 360

# The main menu stands once its GUI script is read; the player every test creates.
MENU_READY = "GUI script 'gui:index.agui' parsing finished"
PLAYER = "Ann Lee"
# A first start finds no profile file.
PROFILES_LOAD_FAILED = 'SaveLoadSystem: file "userappdata:%s/%s/%s_profiles.dat" load failed!' % (
    COMPANY, PRODUCT, PRODUCT)
# Centres of the main menu's and the new-profile panel's buttons, in game pixels (index.agui).
PLAY = (202, 348)
EXIT = (202, 552)
NEW_PROFILE_OK = (427, 482)


# The game panel's Menu button, the in-game menu's Exit, its confirmation's Yes and the
# personages' help page's Continue, in game pixels (GameDialogs.agui).
MENU = (130, 737)
MENU_EXIT = (512, 534)
EXIT_YES = (417, 442)
HELP_CONTINUE = (512, 552)


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition


class Home:
    """A player's per-user folders in a temporary folder."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="ovk7-e2e-")
        self.data = os.path.join(self.root, "data")
        self.app = os.path.join(self.data, COMPANY, PRODUCT)
        self.log = os.path.join(self.app, "ovk7.log")
        self.profiles = os.path.join(self.app, PRODUCT + "_profiles.dat")
        self.screenshots = os.path.join(self.app, "ScreenShots")

    def environment(self, script):
        env = dict(os.environ)
        env.update({
            "HOME": self.root,
            "XDG_DATA_HOME": self.data,
            "XDG_RUNTIME_DIR": self.root,
            "SDL_VIDEODRIVER": "offscreen",
            "SDL_AUDIODRIVER": "dummy",
            # The software renderer draws a game's small frames in one thread for less processor
            # time in all than its threads take together, and the same pixels.
            "LP_NUM_THREADS": "1",
            "OVK_REPLAY": script,
        })
        return env


# The frames a second the games of the tests are held to: 25, at which a frame counts the 0.04 s
# of game time a frame may count at most. Their scripts run the frames back to back (run_game),
# so that time passes on the game's clock at once rather than being slept: every timer of the
# game sees 25 frames a second, each walk takes the processor time its frames need and no
# more time on the clock, and on the headless driver only the frames a screenshot reads are
# drawn.
FRAME_RATE = 25


def program_copy(program, home, settings, name="program"):
    """The program folder again inside the home (in the folder of that name): the executables
    hard-linked (each finds its data beside itself), the data folders linked, and Game.ini with
    the given [section] key values replaced (and the frame rate held to FRAME_RATE unless they
    say otherwise), so a run can change the settings without touching the build."""
    settings = {("Graphics", "MaxFrameRate"): str(FRAME_RATE), **settings}
    folder = os.path.join(home.root, name)
    os.makedirs(folder)
    programs = ("Game", "Game.bin")  # the launcher and the game it becomes
    for name in programs:
        try:
            os.link(os.path.join(program, name), os.path.join(folder, name))
        except OSError:
            shutil.copy2(os.path.join(program, name), os.path.join(folder, name))
    for name in os.listdir(program):
        if name not in programs + ("Game.ini",):
            os.symlink(os.path.join(os.path.abspath(program), name), os.path.join(folder, name))
    section = None
    lines = []
    with open(os.path.join(program, "Game.ini")) as f:
        for line in f.read().splitlines():
            stripped = line.strip()
            if stripped.startswith("[") and stripped.endswith("]"):
                section = stripped[1:-1]
            else:
                key = stripped.partition("=")[0].strip()
                if (section, key) in settings:
                    line = "%s=%s" % (key, settings[(section, key)])
            lines.append(line)
    with open(os.path.join(folder, "Game.ini"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return folder


def program_copy_listing(program, home, settings, cases):
    """program_copy, whose investigations list names only the given cases: GameData is mirrored
    folder by folder with every file hard-linked (copied where it cannot be), and the list is a
    new file of its own, so the build's list stays as it is."""
    folder = program_copy(program, home, settings)
    data = os.path.join(folder, "GameData")
    os.unlink(data)
    source = os.path.join(os.path.abspath(program), "GameData")
    for parent, folders, files in os.walk(source):
        target = os.path.join(data, os.path.relpath(parent, source))
        os.makedirs(target, exist_ok=True)
        for name in files:
            try:
                os.link(os.path.join(parent, name), os.path.join(target, name))
            except OSError:
                shutil.copy2(os.path.join(parent, name), os.path.join(target, name))
    listing = os.path.join(data, "_Investigations", "_investigations.list")
    os.unlink(listing)
    with open(listing, "w") as f:
        f.write("\n".join(cases) + "\n")
    return folder


def log_size(home):
    try:
        return os.path.getsize(home.log)
    except OSError:
        return 0


def log_lines_since(home, offset):
    """The texts of the log's lines from offset on (the whole log when it was emptied)."""
    if not os.path.exists(home.log):
        return []
    with open(home.log, "rb") as f:
        data = f.read()
    if len(data) < offset:
        offset = 0
    texts = []
    for line in data[offset:].decode("cp1251").splitlines():
        _, _, text = line.partition("\t")
        texts.append(text)
    return texts


def own_instance_prefix():
    """Every start of the game claims the one copy of its user; a network namespace of its
    own keeps this run apart from other tests that start the game at the same time."""
    try:
        if subprocess.run(["unshare", "-rn", "true"], capture_output=True, timeout=10).returncode == 0:
            return ["unshare", "-rn"]
    except (OSError, subprocess.TimeoutExpired):
        pass
    return []


def run_game(program, home, name, script_lines, timeout=RUN_TIMEOUT_S, command_of=None, terminate_after=None,
             before_terminate=None, ends_after=None, gives_up_on=()):
    """Runs the game once with the script (its waits on LOG made waits on the home's log), its
    frames back to back; gives (exit code, standard error, new log lines). A long script may
    give the run more time than RUN_TIMEOUT_S. command_of, when given, makes the command that
    runs the game from its path (to run it in a namespace of the caller's own). With
    terminate_after, the game is sent SIGTERM (as a logout sends it) once a line of its log
    starts with that text, before_terminate (when given) called just before. With ends_after,
    (text, seconds): once a line of its log starts with that text the game must end within
    that many seconds, or it is ended and the run fails then, saying so. With gives_up_on, texts
    that mean the run has gone wrong (see give_up_on): once a line of its log starts with one,
    the game is ended and the run fails at once, rather than waiting for what will never come."""
    script = os.path.join(home.root, name + ".replay")
    lines = ["unpaced"] + [line.replace(LOG, home.log) for line in script_lines]
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    game = os.path.join(program, "Game")
    command = command_of(game) if command_of else own_instance_prefix() + [game]
    deadline = time.monotonic() + 60
    while True:
        offset = log_size(home)
        with subprocess.Popen(command, env=home.environment(script), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, errors="replace") as game_run:
            ending = "within %d s" % timeout
            given_up = []
            watcher = threading.Thread(target=give_up_on, args=(home, offset, tuple(gives_up_on), game_run, given_up))
            if gives_up_on:
                watcher.start()
            try:
                if terminate_after is not None:
                    wait_for_log(home, offset, terminate_after, game_run, time.monotonic() + timeout)
                    if before_terminate is not None:
                        before_terminate()
                    if game_run.poll() is None:
                        game_run.terminate()
                left = timeout
                if ends_after is not None:
                    wait_for_log(home, offset, ends_after[0], game_run, time.monotonic() + timeout)
                    left = ends_after[1]
                    ending = "within %d s of its log's %r" % (left, ends_after[0])
                _, stderr = game_run.communicate(timeout=left)
            except subprocess.TimeoutExpired:
                game_run.kill()
                _, stderr = game_run.communicate()
                raise SystemExit("%s: the game did not end %s\n%s\n--- log ---\n%s" % (
                    name, ending, (stderr or "")[-4000:], "\n".join(log_lines_since(home, 0)[-60:])))
            finally:
                if watcher.is_alive():
                    watcher.join()
            if given_up:
                raise SystemExit("%s: gave up at the log's %r\n--- log ---\n%s" % (
                    name, given_up[0], "\n".join(log_lines_since(home, 0)[-60:])))
        # Another copy of the game owns this user's one instance: it ends with 1 and no log.
        if game_run.returncode == 1 and log_size(home) == offset and time.monotonic() < deadline:
            time.sleep(1)
            continue
        return game_run.returncode, stderr, log_lines_since(home, offset)


class LogFollower:
    """The game's log read as it grows, a whole line at a time, from offset (its size when made,
    when none is given); a log begun anew (shorter than what was read) is read from its start."""

    def __init__(self, home, offset=None):
        self.path = home.log
        if offset is None:
            offset = os.path.getsize(self.path) if os.path.exists(self.path) else 0
        self.offset = offset
        self.partial = b""

    def new_lines(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path, "rb") as f:
            if os.fstat(f.fileno()).st_size < self.offset:
                self.offset, self.partial = 0, b""
            f.seek(self.offset)
            data = f.read()
        self.offset += len(data)
        data = self.partial + data
        *whole, self.partial = data.split(b"\n")
        return [line.decode("cp1251").rstrip("\r").partition("\t")[2] for line in whole]


def give_up_on(home, offset, texts, game_run, given_up):
    """While the game runs: once a log line after offset starts with one of the texts, the line
    is put in given_up and the game ended. A text may be a pair (text, unless): then only a line
    that comes before any line starting with unless counts."""
    log = LogFollower(home, offset)
    watched = [text if isinstance(text, tuple) else (text, None) for text in texts]
    while game_run.poll() is None:
        for line in log.new_lines():
            watched = [(text, unless) for text, unless in watched if unless is None or not line.startswith(unless)]
            if any(line.startswith(text) for text, _ in watched):
                given_up.append(line)
                game_run.kill()
                return
        time.sleep(0.1)


def wait_for_log(home, offset, text, game_run, deadline):
    """Until a log line after offset starts with text, the game ends or the deadline passes
    (then subprocess.TimeoutExpired)."""
    log = LogFollower(home, offset)
    while not any(line.startswith(text) for line in log.new_lines()):
        if game_run.poll() is not None:
            return
        if time.monotonic() > deadline:
            raise subprocess.TimeoutExpired(game_run.args, 0)
        time.sleep(0.05)


def expect_in_order(failures, name, lines, expected):
    """Each expected text starts some line, in this order."""
    at = 0
    for text in expected:
        found = next((i for i in range(at, len(lines)) if lines[i].startswith(text)), None)
        if not failures.check(found is not None, "%s: no log line %r after line %d" % (name, text, at)):
            return
        at = found + 1


def expect_clean_run(failures, name, code, stderr, lines):
    failures.check(code == 0, "%s: exit code %d" % (name, code))
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        failures.check(marker not in stderr, "%s: %s\n%s" % (name, marker, stderr[-4000:]))
    failures.check("Input replay: playing" in stderr, "%s: the replay script did not start\n%s" % (name, stderr))
    failures.check("played to the end" not in stderr, "%s: Exit did not end the program" % name)
    failures.check(lines[-1:] == ["ovk7 Engine stopped"] or lines[-2:-1] == ["ovk7 Engine stopped"],
                   "%s: no clean stop at the end of the log: %r" % (name, lines[-3:]))


# Words of the log's complaints, and the complaints a headless run on the demo data makes.
COMPLAINTS = ("error", "fail", "cannot", "not found", "missing", "unregistered", "warning", "invalid")
EXPECTED_COMPLAINTS = (
    # The offscreen display lists no full-screen modes.
    "aGraphServer. 16 bit fullscreen mode not found",
    "aGraphServer. 32 bit fullscreen mode not found",
)


def expect_no_complaints(failures, name, lines, allowed=()):
    """The data and the shell agree: no log line complains but the expected ones."""
    unexpected = [line for line in lines
                  if any(word in line.lower() for word in COMPLAINTS)
                  and line not in EXPECTED_COMPLAINTS and line not in allowed]
    failures.check(not unexpected, "%s: unexpected complaints in the log:\n  %s" % (name, "\n  ".join(unexpected)))


# ---------------------------------------------------------------------------------------------
# Keyed-record files (profiles, saves): version, record count, records (key, NUL, int32 length,
# payload), checksum; every byte XORed with (position mod 255) ^ 0xA7.

SCRAMBLE_KEY = 0xA7


# Both work on whole arrays: a save is megabytes, and a loop over its bytes took a walk a
# second of processor time for each file it read.
def unscramble(data):
    raw = np.frombuffer(data, dtype=np.uint8)
    return (raw ^ ((np.arange(raw.size) % 255).astype(np.uint8) ^ SCRAMBLE_KEY)).tobytes()


def checksum(data):
    """The sum, modulo 2^32, of the XOR of every byte from each position to the end."""
    suffix_xors = np.bitwise_xor.accumulate(np.frombuffer(data, dtype=np.uint8)[::-1])
    return int(suffix_xors.sum(dtype=np.uint64)) & 0xFFFFFFFF



def load_rgba(path):
    return np.asarray(Image.open(path).convert("RGBA"), dtype=np.float32)


def over(background, picture):
    alpha = picture[..., 3:4] / 255.0
    return picture[..., :3] * alpha + background * (1.0 - alpha)


def read_screenshot(failures, path):
    """A screenshot as float RGB pixels; None (a failure noted) when it is missing or of
    another size than the game's."""
    if not failures.check(os.path.exists(path), "no screenshot " + path):
        return None
    image = Image.open(path)
    if not failures.check(image.size == GAME_SIZE, "screenshot size %r" % (image.size,)):
        return None
    return np.asarray(image.convert("RGB"), dtype=np.float32)


def share_matching(shot, expected, tolerance=10):
    close = np.all(np.abs(shot - expected) <= tolerance, axis=-1)
    return float(close.mean())



def click(point):
    return "click %d %d" % point




def read_records(failures, path, version):
    """The records of a keyed-record file as a list of (key, payload), in file order; [] when
    the file is missing or not sound."""
    if not failures.check(os.path.exists(path), "no file " + path):
        return []
    data = unscramble(open(path, "rb").read())
    if not failures.check(len(data) >= 12, "%s: %d bytes" % (path, len(data))):
        return []
    found_version, count = struct.unpack_from("<ii", data, 0)
    failures.check(found_version == version, "%s: version %d" % (path, found_version))
    failures.check(checksum(data[:-4]) == struct.unpack_from("<I", data, len(data) - 4)[0],
                   "%s: checksum does not match" % path)
    records = []
    at = 8
    for _ in range(count):
        key_end = data.index(b"\0", at)
        (length,) = struct.unpack_from("<i", data, key_end + 1)
        payload = data[key_end + 5:key_end + 5 + length]
        records.append((data[at:key_end].decode("cp1251"), payload))
        at = key_end + 5 + length
    failures.check(at == len(data) - 4, "%s: %d bytes after the records" % (path, len(data) - 4 - at))
    return records


# The start of the log line of every event the investigation runs.
EVENT_RUN = "CInvestigation::ExecuteEvent(). "


def event_line(kind, name, owner):
    """The log line of an event the investigation runs."""
    return EVENT_RUN + "Event '%s' named '%s' of '%s'" % (kind, name, owner)


def room_shown(room=""):
    """The log line (its start without a room) of a room the player is shown, play going on
    in it: once per room entered, a close-up once it has appeared, a room gone back to once
    the one left has faded, and the room a continued game shows."""
    return "CInvestigation::FrameMove(). Room '%s%s" % (room, "' shown" if room else "")


def save_path(home, player=PLAYER):
    """The player's save, its name with the blank written as "+20+"."""
    return os.path.join(home.root, "Saved Games", COMPANY, PRODUCT,
                        "%s_%s.save" % (PRODUCT, player.replace(" ", "+20+")))


# ---------------------------------------------------------------------------------------------
# How a walk waits. A step that depends on the game's state waits for the log line that says
# the state has come (until, on_log), never for time on the clock, so a walk passes on a slow
# or busy machine as on a fast one: the game then runs slower, never differently. Where the
# game must be given game time (a fade to end, a timer to run out), a walk waits frames: every
# frame counts at least 1/FRAME_RATE s of game time (the frame limit holds it no shorter; a
# slow one counts up to 0.04 s), however long it takes on the clock.

# In a script line, the home's log: run_game puts its path in place.
LOG = "@LOG@"


def until(home, text):
    """Script line: frames run until the home's log holds a line with the text, past the line
    the previous such wait found (so a text the log repeats is waited for once per line)."""
    return 'until "%s" %s' % (home.log, text)


def on_log(text):
    """until on the log of the home the script runs in."""
    return 'until "%s" %s' % (LOG, text)


def frames(ms):
    """Script line: frames for at least ms milliseconds of game time."""
    return "wait %d" % max(1, math.ceil(ms * FRAME_RATE / 1000.0))


def held_for_signal():
    """Script line: the game runs on, for a minute of the clock, until the signal the run sends
    it ends it (frames alone, back to back, can play the script to its end before it lands)."""
    return "sleep 60000"


def dialog_shown(name):
    """The log line of a dialog window of the game appearing (GameDialogs.agui's names)."""
    return "Dialog '%s' shown" % name


def dialog_hidden(name):
    return "Dialog '%s' hidden" % name


def tip_closes(name):
    """The log line of a tip (tips.ini's names) that has stood long enough to close on a click."""
    return "Tip '%s' closes on a click" % name


def tip_hidden(name):
    return "Tip '%s' hidden" % name


def new_profile_then_play(home, ready_line, player=PLAYER, typing="type"):
    """Script lines: a new profile for the player on the first start, its name typed by the
    typing step (type, type --burst, type --every N), then Play, until the log shows
    ready_line."""
    return [
        until(home, MENU_READY),
        "wait 20",
        "%s %s" % (typing, player),
        "wait 2",
        click(NEW_PROFILE_OK),
        until(home, 'Created new profile "%s"' % player),
        "wait 10",
        click(PLAY),
        until(home, ready_line),
    ]


def leave_with_save():
    """Script lines: the in-game menu's Exit and its Yes (the game saved, the main menu); then
    Exit, and should the program not end, the window closed a while later."""
    return [
        click(MENU),
        on_log(dialog_shown("InGameMenu")),
        "wait 2",
        click(MENU_EXIT),
        on_log(dialog_shown("ConfirmSaveExit")),
        "wait 2",
        click(EXIT_YES),
        on_log(dialog_shown("MainMenu")),
        "wait 10",
        click(EXIT),
        frames(10000),
        "close",
    ]

def main_of(doc, play, scenarios=None):
    """The command line of an end-to-end test (PROGRAM_DIR [--keep]): play(program, home,
    failures) in a fresh home, which goes afterwards unless kept; the failures printed.
    With scenarios (name -> play function, the first the default) a test holds several; the
    command line names the one to run after the program folder. Gives the exit code."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("program", help="the program folder: Game, Game.ini, GameData, SplashScr")
    if scenarios:
        parser.add_argument("scenario", nargs="?", choices=list(scenarios), default=next(iter(scenarios)),
                            help="the scenario to run")
    parser.add_argument("--keep", action="store_true", help="keep the temporary home")
    args = parser.parse_args()
    if scenarios:
        play = scenarios[args.scenario]
    home = Home()
    failures = Failures()
    try:
        play(args.program, home, failures)
    finally:
        if args.keep:
            print("home kept in " + home.root)
        else:
            shutil.rmtree(home.root, ignore_errors=True)
    for message in failures.messages:
        print("FAILED: " + message)
    return 1 if failures.messages else 0
