"""Case 2's park in a fresh home: the Row's THE PARK board, the park's six scraps, the bench
lays the letter out; the panel's Solve and Yes lay every piece in its place at once:
ASSEMBLE_COMPLETE's event, the letter whole once, and its message closed. (The oak's hollow
never offers Solve: its search is the scenario Park.)"""
from gamerun import click, leave_with_save, until
from Park import LAID_OUT, LETTER_DONE, SCRAPS_FOUND, WHOLE, into_park
from roomkit import MESSAGE, gaslight_start, pause, played, solve_confirmed


def play(program, home, failures):
    script = gaslight_start(program, home) + into_park(program, home) + solve_confirmed()
    script += [until(home, LETTER_DONE)] + pause(1000) + [click(MESSAGE)] + pause(1000) + leave_with_save()
    lines = played(home, failures, "solve", script, [SCRAPS_FOUND, LAID_OUT, WHOLE, LETTER_DONE])
    failures.check(lines.count(WHOLE) == 1, "solve: the letter made whole %d times" % lines.count(WHOLE))
