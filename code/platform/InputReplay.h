#pragma once
// Synthetic input for unattended runs: a script of pointer, button and key steps played into
// the event queue as if a player clicked and typed, so that a headless run can be driven from
// start to exit. Off unless asked for: the event pump starts the script that the environment
// variable OVK_REPLAY names, once per process. Nothing else in the program reads it.
//
// The script is read whole before it starts. One step per line; blank lines and lines that
// start with # are skipped; words are separated by blanks:
//   wait N            let N frames run (N >= 0)
//   sleep MS          let frames run for at least MS milliseconds
//   until FILE TEXT   let frames run until FILE holds TEXT (the rest of the line) past the
//                     place where the previous until on FILE matched, or past FILE's size when
//                     the script started; FILE may be double-quoted to hold blanks
//   move X Y          the pointer to client pixel (X, Y) of the game window
//   down B, up B      press or release button B: left, right or middle
//   click X Y         move; wait 1; down left; wait 1; up left; wait 1
//   tap X Y           move; wait 1; down left; up left; wait 1 (pressed and released within
//                     one frame, as a touchpad's tap or a click on a slow frame comes)
//   wheel N           N notches of the wheel (negative: towards the player), -100 to 100
//   keydown K, keyup K   press or release key K, named as SDL names keys ("Return",
//                     "Escape", "A", "Left Shift", "PrintScreen", ...)
//   key K             keydown K; wait 1; keyup K; wait 1
//   type TEXT         each character of TEXT as a key press, with Shift for capitals and the
//                     shifted punctuation of a US keyboard
//   type --burst TEXT the same presses and releases all within one frame, then wait 1 (as
//                     a fast typist's keys come on a slow frame)
//   type --every N TEXT  each key (with its Shift) pressed and released within one frame,
//                     then wait N (1 to 1000): --every 1 is a key every frame, 25 keys a second
//                     at 25 frames a second, none of them held across a frame
//   screenshot        key PrintScreen (the program saves its screenshot)
//   devroom NAME      the developer room command as user window messages: parameter 0, then
//                     each character of NAME with parameter 1, then parameter 2
//   close             the system's request to end the program (a quit event)
//   close --window    the window's own close event, as its title bar's close button sends it
//                     (queued as the window's event: what SDL does on a window system's close
//                     beside queuing it, a quit when the hint the event pump sets allows one,
//                     is not played)
//   unpaced           from here on frames run back to back: the time the frame rate limit
//                     holds a frame passes on the clock at once instead of being slept, so
//                     the game's timers see the same frames as before, sooner (sleep then
//                     counts that time too); until the script ends or says
//   paced             frames are held to the frame rate limit again
//   holdat FILE TEXT  held from the frame FILE holds TEXT (searched as until searches, on
//                     from the last match in FILE and from where FILE ended when the last
//                     click, key or wheel step was sent), until paced or unpaced; it does not wait:
//                     the steps after it go on (an until on another file, typically), so that
//                     the game runs until what a test awaits has happened, and then stands
//   held              the game's clock stands still (platform/Clock.h, setClockHeld): frames
//                     run at the frame rate limit on the wall clock and pass no game time,
//                     until paced or unpaced; for a wait on a test that reads the log, so
//                     that the game has done the same however long the test takes (sleep
//                     waits on the game's clock: it never ends while held)
// Scripts and the files that until watches are read only when they are plain files.
// A script that cannot be read, is larger than 1 MiB or has a malformed line is reported on
// standard error with its line number and ignored as a whole. The start of a script and its
// end (once its last step has been queued) are reported there too.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ReplayStep {
  enum class Kind { WaitFrames, WaitMs, WaitText, Move, Button, Wheel, Key, Close, UserMessage, Pacing, HoldOnText };
  Kind kind = Kind::WaitFrames;
  // How frames run from a pacing step on.
  enum class Pacing : std::int32_t { Paced, BackToBack, Held };
  // How a close comes: the system's quit, or the window's own close event.
  enum class CloseBy : std::int32_t { System, Window };
  // frames, milliseconds, x, button index, wheel notches, scancode, parameter, Pacing or CloseBy
  std::int32_t a = 0;
  std::int32_t b = 0; // y, or a user message's character
  bool down = false;  // for buttons and keys
  std::string file;   // until, holdat
  std::string text;   // until, holdat
};

class InputReplay {
public:
  // The steps of a script; on a malformed line, nullopt with "line N: <problem>" in error.
  static std::optional<InputReplay> parse(std::string_view script, std::string& error);

  // Called where the event queue has run dry and a frame is about to run: queues the events of
  // every step that is due, up to the next wait that has not yet passed. True when it queued
  // any event.
  bool advance();
  bool finished() const { return m_next >= m_steps.size(); }
  const std::vector<ReplayStep>& steps() const { return m_steps; }

private:
  bool queueDueSteps();
  bool waitIsOver(const ReplayStep& step);
  // A search of a file for a step's text: when the file is read again, and where from.
  struct TextSearch {
    std::uint64_t nextLookNs = 0;
    std::uint64_t scanFrom = 0;
  };
  // Whether the step's text has appeared past the file's cursor; a match moves the cursor past it.
  bool textHasAppeared(const ReplayStep& step, TextSearch& search);
  // Holds the clock once the text a holdat step watches for has appeared.
  void holdOnText();
  // A click, key or wheel step was sent: what a holdat awaits comes after it.
  void noteInputSent();

  std::vector<ReplayStep> m_steps;
  size_t m_next = 0;
  bool m_waiting = false;        // the step at m_next is a wait that has begun
  std::uint64_t m_framesRun = 0; // frames the pump has run since the script started
  std::uint64_t m_waitEndFrame = 0;
  std::uint64_t m_deadlineNs = 0;
  TextSearch m_untilSearch;
  // The holdat step that watches, or none (past the steps), and its search.
  size_t m_holdOn = SIZE_MAX;
  TextSearch m_holdSearch;
  // The size of each file a holdat watches when the last input was sent; its search starts
  // there, so that a line older than the input it awaits the outcome of never counts.
  std::map<std::string, std::uint64_t> m_sizesAtInput;
  std::map<std::string, std::uint64_t> m_textCursors; // until, holdat: where each file is searched from
  int m_pointerX = 0;
  int m_pointerY = 0;
};

// Plays the script file from the next dry queue on, in place of any script already playing.
// A file that cannot be read or a malformed script is reported on standard error and ignored
// (false).
bool startReplay(const std::string& path);
// Starts the script that OVK_REPLAY names, the first time it is called in the process.
void startReplayFromEnvironment();
void stopReplay();
// The playing script's advance (false when none plays); the event pump calls it.
bool advanceReplay();

} // namespace platform
