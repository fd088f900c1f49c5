"""Input that comes faster than the frames: a new user's name typed as one burst (every key of
it pressed and released within one frame) and signed with a tap (the button pressed and
released within one frame, as a touchpad's tap or a click on a slow frame comes); Play by a
tap; case 1 loads, its intro and comic skipped by taps and the help page closed by one: play
goes on in the Office; the window closed. The profile file holds the whole name, as typed.
Every step that depends on the game waits on its log, but for the help page (nothing logs it),
which is given game time to come."""
from case_e2e import COMIC, COMIC_SKIP, INTRO, LOADING, Office
from gamerun import (HELP_CONTINUE, MENU_READY, NEW_PROFILE_OK, PLAY, PROFILES_LOAD_FAILED, expect_clean_run,
                     expect_in_order, expect_no_complaints, frames, program_copy, room_shown, run_game, until)
from roomkit import pause
from shell_e2e import read_profiles

# Both e's come in the same frame as the rest: a key pressed twice within one frame.
NAME = "Newcomer"
CREATED = 'Created new profile "%s"' % NAME


def tap(point):
    return "tap %d %d" % point


def play(program, home, failures):
    home.program = program_copy(program, home, {("Other", "SplashScrEnabled"): "0"})
    script = [
        "# The new-profile panel stands over the main menu, its name box focused, from the",
        "# menu's first frame on (nothing logs it).",
        until(home, MENU_READY),
        "wait 20",
        "type --burst " + NAME,
        tap(NEW_PROFILE_OK),
        until(home, CREATED),
        "wait 20",
        tap(PLAY),
        until(home, LOADING),
        until(home, INTRO),
        "wait 20",
        tap(Office(program).empty_spot()),
        until(home, COMIC),
        "wait 20",
        tap(COMIC_SKIP),
        *pause(2500),
        tap(HELP_CONTINUE),
        until(home, room_shown("Office")),
        "close",
        # The program ends within this time; the script ending first is a failure.
        frames(10000),
    ]
    code, stderr, lines = run_game(home.program, home, "burst", script)
    expect_clean_run(failures, "burst", code, stderr, lines)
    expect_in_order(failures, "burst", lines, [
        MENU_READY, CREATED, LOADING, INTRO, COMIC, room_shown("Office"), "ovk7 Engine stopped"])
    failures.check(not any(line.startswith("Created new profile") and line != CREATED for line in lines),
                   "burst: another profile was made: %r" % [l for l in lines if l.startswith("Created new profile")])
    expect_no_complaints(failures, "burst", lines, allowed=(PROFILES_LOAD_FAILED,))

    current, profiles = read_profiles(failures, home.profiles)
    failures.check(current is not None and current["name"] == NAME,
                   "burst: the current profile is %r" % (current and current["name"]))
    failures.check([p["name"] for p in profiles] == [NAME], "burst: profile list %r" % [p["name"] for p in profiles])
