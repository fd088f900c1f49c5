/*
 * Plays a text script of keyboard, mouse and window input into the event queue. The parser hands
 * each line to the reader its first word selects, and the readers append small steps to one flat
 * list; the first faulty line rejects the whole script. Playing walks that list, queuing steps
 * until it meets a wait that is not over. A call that queues nothing counts as a frame, so the
 * caller must run one frame after each such call for frame waits to hold. Only one replay plays at
 * a time, and stopping it also restores normal pacing and releases the clock.
 */
#include "platform/InputReplay.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/SdlInternal.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr std::uint64_t kMaxScriptBytes = 1u << 20;
constexpr size_t kMaxSteps = 100000;                  // a long typed text makes four steps a character
constexpr std::int64_t kMaxCount = 10000000;          // frames, milliseconds
constexpr std::int64_t kMaxCoordinate = 100000;       // client pixels, either side of 0
// The notches of one step: all steps of a script falling in one frame, each of 120 units,
// still add up within 32 bits.
constexpr std::int64_t kMaxNotches = 100;
constexpr std::uint64_t kTextLookPeriodNs = 20000000; // until reads its file at most every 20 ms
constexpr std::uint64_t kMaxTextRead = 4u << 20;      // and reads at most this much at a time
// The developer room command's parameters: empty it, add a character, run it.
constexpr std::int32_t kDevCommandClear = 0;
constexpr std::int32_t kDevCommandAppend = 1;
constexpr std::int32_t kDevCommandRun = 2;

using Kind = ReplayStep::Kind;

// A line cut into words; the rest of the line after any word is kept for texts.
class Words {
public:
  // The words handed out are views into the line, not copies, so they are valid only as long as
  // the script's own text. Whatever a step keeps has to be copied into it.
  explicit Words(std::string_view line) : m_rest(line) {}

  std::string_view next() {
    skipBlanks();
    size_t end = 0;
    while (end < m_rest.size() && m_rest[end] != ' ' && m_rest[end] != '\t')
      ++end;
    const std::string_view word = m_rest.substr(0, end);
    m_rest.remove_prefix(end);
    return word;
  }
  // A word, or a double-quoted text that may hold blanks; nullopt for an unclosed quote.
  std::optional<std::string_view> nextQuotable() {
    skipBlanks();
    if (m_rest.empty() || m_rest.front() != '"')
      return next();
    // There is no escape for a quote inside the quotes. An empty pair gives an empty word, not
    // nullopt, so the caller must test for both, as readTextStep does.
    const size_t close = m_rest.find('"', 1);
    if (close == std::string_view::npos)
      return std::nullopt;
    const std::string_view word = m_rest.substr(1, close - 1);
    m_rest.remove_prefix(close + 1);
    return word;
  }
  // The next word, left in place.
  std::string_view peek() {
    const std::string_view all = rest();
    return all.substr(0, all.find_first_of(" \t"));
  }
  std::string_view rest() {
    skipBlanks();
    return m_rest;
  }
  // Blanks before the text are dropped but blanks after it stay: a trailing space on a type line
  // is typed, and on an until line it is part of the text searched for.
  std::string_view takeRest() {
    const std::string_view all = rest();
    m_rest = {};
    return all;
  }

private:
  void skipBlanks() {
    while (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t'))
      m_rest.remove_prefix(1);
  }
  std::string_view m_rest;
};

// The whole word must be a number: "12x", an empty word and a value too large for 64 bits all give
// nullopt. Both limits must lie within 32 bits, because the result is narrowed without a further
// test.
std::optional<std::int32_t> parseNumber(std::string_view word, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (word.empty() || error != std::errc() || stop != end || value < low || value > high)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> parseButton(std::string_view word) {
  if (word == "left")
    return SDL_BUTTON_LEFT;
  if (word == "right")
    return SDL_BUTTON_RIGHT;
  if (word == "middle")
    return SDL_BUTTON_MIDDLE;
  return std::nullopt;
}

std::optional<std::int32_t> parseKey(std::string_view name) {
  if (name.empty())
    return std::nullopt;
  // SDL's key names may hold blanks, as "Left Shift" does, which is why readKey passes the rest of
  // the line and not one word. The copy gives SDL the terminated text it needs.
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(name).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN)
    return std::nullopt;
  return static_cast<std::int32_t>(scancode);
}

// The key and the Shift state that type a character on a US keyboard.
struct TypedKey {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  bool shift = false;
};

// Fixed, so that a script types the same whatever the system's keyboard layout.
TypedKey typedKey(char c) {
  // The two strings and the key table run in parallel: a character's place in either string is its
  // key's place in the table, so an entry must be added to all of them at the same place. Space
  // comes last because it has no shifted partner.
  static constexpr std::string_view kPlain = "`-=[]\\;',./ ";
  static constexpr std::string_view kShifted = "~_+{}|:\"<>?";
  static constexpr SDL_Scancode kPunctuation[] = {
      SDL_SCANCODE_GRAVE,        SDL_SCANCODE_MINUS,     SDL_SCANCODE_EQUALS,    SDL_SCANCODE_LEFTBRACKET,
      SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE,
      SDL_SCANCODE_COMMA,        SDL_SCANCODE_PERIOD,    SDL_SCANCODE_SLASH,     SDL_SCANCODE_SPACE};
  static constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
  if (c >= 'a' && c <= 'z')
    return {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), false};
  if (c >= 'A' && c <= 'Z')
    return {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A')), true};
  // The scancodes run 1 to 9, then 0.
  auto digitKey = [](int digit) { return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (digit + 9) % 10); };
  if (c >= '0' && c <= '9')
    return {digitKey(c - '0'), false};
  // The place in the string is the digit on the same key: '!' is at 1 and gives the 1 key, while
  // ')' is at 0 and gives (0 + 9) % 10 = 9, the tenth key in the row, which is 0.
  if (const size_t at = kShiftedDigits.find(c); at != std::string_view::npos)
    return {digitKey(static_cast<int>(at)), true};
  if (const size_t at = kPlain.find(c); at != std::string_view::npos)
    return {kPunctuation[at], false};
  if (const size_t at = kShifted.find(c); at != std::string_view::npos)
    return {kPunctuation[at], true};
  return {};
}

ReplayStep makeStep(Kind kind, std::int32_t a = 0, std::int32_t b = 0, bool down = false) {
  ReplayStep step;
  step.kind = kind;
  step.a = a;
  step.b = b;
  step.down = down;
  return step;
}

ReplayStep waitFrames(std::int32_t frames) { return makeStep(Kind::WaitFrames, frames); }
ReplayStep keyStep(std::int32_t scancode, bool down) { return makeStep(Kind::Key, scancode, 0, down); }
ReplayStep buttonStep(std::int32_t button, bool down) { return makeStep(Kind::Button, button, 0, down); }

// The wait after the press lets one frame see the key down. The wait after the release lets one
// see it up, so pressing the same key twice in a row gives two separate presses.
void addKeyPress(std::vector<ReplayStep>& steps, std::int32_t scancode) {
  steps.push_back(keyStep(scancode, true));
  steps.push_back(waitFrames(1));
  steps.push_back(keyStep(scancode, false));
  steps.push_back(waitFrames(1));
}

// Each reader takes its words from the line and adds its steps; a non-empty result is the
// line's fault.
using StepReader = std::string (*)(Words& words, std::vector<ReplayStep>& steps);

const std::string kCountProblem = "expected a count from 0 to " + std::to_string(kMaxCount);
const std::string kStepsProblem = "the script has more than " + std::to_string(kMaxSteps) + " steps";
const std::string kPointProblem =
    "expected two coordinates from " + std::to_string(-kMaxCoordinate) + " to " + std::to_string(kMaxCoordinate);

std::string readWait(Words& words, std::vector<ReplayStep>& steps, Kind kind) {
  const auto count = parseNumber(words.next(), 0, kMaxCount);
  if (!count)
    return kCountProblem;
  // A count of 0 is allowed and is over at the first look, so the steps after it are queued in the
  // same call.
  steps.push_back(makeStep(kind, *count));
  return {};
}

std::string readTextStep(Words& words, std::vector<ReplayStep>& steps, Kind kind) {
  const auto file = words.nextQuotable();
  if (!file || file->empty())
    return "expected a file name";
  const std::string_view text = words.takeRest();
  if (text.empty())
    return "expected a text to wait for";
  ReplayStep step = makeStep(kind);
  // The step gets its own copies, since startReplay's script buffer is gone by the time the step
  // is played.
  step.file = std::string(*file);
  step.text = std::string(text);
  steps.push_back(std::move(step));
  return {};
}

std::string readPoint(Words& words, ReplayStep& step) {
  const auto x = parseNumber(words.next(), -kMaxCoordinate, kMaxCoordinate);
  const auto y = parseNumber(words.next(), -kMaxCoordinate, kMaxCoordinate);
  if (!x || !y)
    return kPointProblem;
  step = makeStep(Kind::Move, *x, *y);
  return {};
}

std::string readMove(Words& words, std::vector<ReplayStep>& steps) {
  ReplayStep move;
  std::string problem = readPoint(words, move);
  if (problem.empty())
    steps.push_back(move);
  return problem;
}

std::string readClick(Words& words, std::vector<ReplayStep>& steps) {
  ReplayStep move;
  std::string problem = readPoint(words, move);
  // The pointer rests at the place for a frame before the button goes down, and the button is held
  // for a frame. The last wait gives the release a frame of its own before the script's next step.
  if (problem.empty())
    steps.insert(steps.end(), {move, waitFrames(1), buttonStep(SDL_BUTTON_LEFT, true), waitFrames(1),
                               buttonStep(SDL_BUTTON_LEFT, false), waitFrames(1)});
  return problem;
}

std::string readTap(Words& words, std::vector<ReplayStep>& steps) {
  ReplayStep move;
  std::string problem = readPoint(words, move);
  // Unlike a click, press and release are queued in the same call with no frame between them, so
  // this exercises a press shorter than a frame.
  if (problem.empty())
    steps.insert(steps.end(), {move, waitFrames(1), buttonStep(SDL_BUTTON_LEFT, true),
                               buttonStep(SDL_BUTTON_LEFT, false), waitFrames(1)});
  return problem;
}

std::string readButton(Words& words, std::vector<ReplayStep>& steps, bool down) {
  const auto button = parseButton(words.next());
  if (!button)
    return "expected left, right or middle";
  steps.push_back(buttonStep(*button, down));
  return {};
}

std::string readWheel(Words& words, std::vector<ReplayStep>& steps) {
  // At the limits, 100000 steps of 100 notches at 120 units make 1200000000, below the signed
  // 32-bit maximum of 2147483647.
  const auto notches = parseNumber(words.next(), -kMaxNotches, kMaxNotches);
  if (!notches)
    return "expected a number of notches from " + std::to_string(-kMaxNotches) + " to " + std::to_string(kMaxNotches);
  steps.push_back(makeStep(Kind::Wheel, *notches));
  return {};
}

// keydown, keyup (down: 1, 0) or a whole press (-1) of the key the rest of the line names.
std::string readKey(Words& words, std::vector<ReplayStep>& steps, int down) {
  const auto scancode = parseKey(words.takeRest());
  if (!scancode)
    return "unknown key name";
  if (down < 0)
    addKeyPress(steps, *scancode);
  else
    steps.push_back(keyStep(*scancode, down == 1));
  return {};
}

// How a text is typed: one key a frame apart, held a frame (plain); every key within one
// frame (--burst); or each key pressed and released within one frame, N frames apart
// (--every N).
struct TypingPace {
  bool burst = false;
  std::int32_t everyFrames = 0; // 0: plain
};

constexpr std::int64_t kMaxEveryFrames = 1000;

// Takes the pace's options off the front of the text; a non-empty result is the line's fault.
std::string readTypingPace(Words& words, TypingPace& pace) {
  // At most one option is taken, and what follows it is text even if it looks like an option:
  // "type --burst --every 2" types "--every 2" in a burst.
  const std::string_view option = words.peek();
  if (option == "--burst") {
    words.next();
    pace.burst = true;
  } else if (option == "--every") {
    words.next();
    const auto frames = parseNumber(words.next(), 1, kMaxEveryFrames);
    if (!frames)
      return "expected a count of frames from 1 to " + std::to_string(kMaxEveryFrames) + " after --every";
    pace.everyFrames = *frames;
  }
  return {};
}

std::string readType(Words& words, std::vector<ReplayStep>& steps) {
  TypingPace pace;
  if (std::string problem = readTypingPace(words, pace); !problem.empty())
    return problem;
  const std::string_view text = words.takeRest();
  if (text.empty())
    return "expected a text to type";
  // Up to six steps a character: a typed text alone may not outgrow the step limit.
  if (steps.size() + 6 * text.size() > kMaxSteps)
    return kStepsProblem;
  const bool withinFrame = pace.burst || pace.everyFrames > 0;
  for (const char c : text) {
    const TypedKey key = typedKey(c);
    if (key.scancode == SDL_SCANCODE_UNKNOWN)
      return std::string("no key types the character '") + c + "'";
    if (key.shift)
      steps.push_back(keyStep(SDL_SCANCODE_LSHIFT, true));
    // For "Ab" a burst gives Shift down, A down, A up, Shift up, B down, B up and one wait at the
    // end. With --every 3 the same keys are followed by a wait of 3 frames after each of the two
    // characters.
    if (withinFrame)
      steps.insert(steps.end(), {keyStep(key.scancode, true), keyStep(key.scancode, false)});
    else
      addKeyPress(steps, key.scancode);
    if (key.shift) {
      steps.push_back(keyStep(SDL_SCANCODE_LSHIFT, false));
      // In plain typing the release of Shift gets its own frame, so the next character's key does
      // not go down in the frame in which Shift comes up.
      if (!withinFrame)
        steps.push_back(waitFrames(1));
    }
    if (pace.everyFrames > 0)
      steps.push_back(waitFrames(pace.everyFrames));
  }
  // The keys of a burst have no wait among them, so this one keeps the script's next step out of
  // their frame.
  if (pace.burst)
    steps.push_back(waitFrames(1));
  return {};
}

std::string addPacing(std::vector<ReplayStep>& steps, ReplayStep::Pacing pacing) {
  ReplayStep step = makeStep(Kind::Pacing);
  step.a = static_cast<std::int32_t>(pacing);
  steps.push_back(step);
  return {};
}

// The developer room command: the messages that empty it, type the name and run it.
std::string readDevRoom(Words& words, std::vector<ReplayStep>& steps) {
  const std::string_view name = words.takeRest();
  if (name.empty())
    return "expected a room name";
  // One message for each byte of the name, plus the one that clears and the one that runs: "abc"
  // makes 5. Testing first avoids building a long list only to refuse it.
  if (steps.size() + name.size() + 2 > kMaxSteps)
    return kStepsProblem;
  steps.push_back(makeStep(Kind::UserMessage, kDevCommandClear));
  // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233, not a negative
  // number where char is signed.
  for (const char c : name)
    steps.push_back(makeStep(Kind::UserMessage, kDevCommandAppend, static_cast<unsigned char>(c)));
  steps.push_back(makeStep(Kind::UserMessage, kDevCommandRun));
  return {};
}

// close, or close --window: the window's own close event in place of the system's quit.
std::string readClose(Words& words, std::vector<ReplayStep>& steps) {
  ReplayStep::CloseBy by = ReplayStep::CloseBy::System;
  // Any other word is left on the line, where parseLine reports it as unexpected.
  if (words.peek() == "--window") {
    words.next();
    by = ReplayStep::CloseBy::Window;
  }
  steps.push_back(makeStep(Kind::Close, static_cast<std::int32_t>(by)));
  return {};
}

struct Command {
  std::string_view name;
  StepReader read;
};

// The lambdas capture nothing, so they convert to plain function pointers, and they supply the
// extra argument that tells apart steps sharing one reader. The first entry with a matching name
// is used, so names must be unique.
const Command kCommands[] = {
    {"wait", [](Words& w, std::vector<ReplayStep>& s) { return readWait(w, s, Kind::WaitFrames); }},
    {"sleep", [](Words& w, std::vector<ReplayStep>& s) { return readWait(w, s, Kind::WaitMs); }},
    {"until", [](Words& w, std::vector<ReplayStep>& s) { return readTextStep(w, s, Kind::WaitText); }},
    {"holdat", [](Words& w, std::vector<ReplayStep>& s) { return readTextStep(w, s, Kind::HoldOnText); }},
    {"move", readMove},
    {"click", readClick},
    {"tap", readTap},
    {"down", [](Words& w, std::vector<ReplayStep>& s) { return readButton(w, s, true); }},
    {"up", [](Words& w, std::vector<ReplayStep>& s) { return readButton(w, s, false); }},
    {"wheel", readWheel},
    {"keydown", [](Words& w, std::vector<ReplayStep>& s) { return readKey(w, s, 1); }},
    {"keyup", [](Words& w, std::vector<ReplayStep>& s) { return readKey(w, s, 0); }},
    {"key", [](Words& w, std::vector<ReplayStep>& s) { return readKey(w, s, -1); }},
    {"type", readType},
    {"screenshot",
     [](Words&, std::vector<ReplayStep>& s) {
       addKeyPress(s, SDL_SCANCODE_PRINTSCREEN);
       return std::string();
     }},
    {"devroom", readDevRoom},
    {"close", readClose},
    {"unpaced", [](Words&, std::vector<ReplayStep>& s) { return addPacing(s, ReplayStep::Pacing::BackToBack); }},
    {"paced", [](Words&, std::vector<ReplayStep>& s) { return addPacing(s, ReplayStep::Pacing::Paced); }},
    {"held", [](Words&, std::vector<ReplayStep>& s) { return addPacing(s, ReplayStep::Pacing::Held); }},
};

// Adds the steps of one line; a non-empty result is the line's fault.
std::string parseLine(std::string_view line, std::vector<ReplayStep>& steps) {
  // A reader may already have added steps when it reports a fault, as readType does at a character
  // it cannot type. Nothing is undone here, because parse then discards the whole replay.
  Words words(line);
  const std::string_view name = words.next();
  for (const Command& command : kCommands) {
    if (command.name != name)
      continue;
    std::string problem = command.read(words, steps);
    // Texts and key names take the rest of the line; anything left over is a mistake.
    if (problem.empty() && !words.rest().empty())
      problem = "unexpected '" + std::string(words.rest()) + "' after the step";
    return problem;
  }
  return "unknown step '" + std::string(name) + "'";
}

// Only plain files are read: opening a pipe without a writer, or a terminal, would wait
// for ever, and a folder reads as nothing.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A missing file counts as 0 bytes. One that is created after parsing is therefore searched from
// its beginning, and one that vanishes during a wait looks as if it had been emptied.
std::uint64_t fileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

void pushEvent(SDL_Event& event) {
  if (SDL_Window* window = sdl::gameWindow()) {
    // Every event kind used here keeps its window id at the same place.
    event.window.windowID = SDL_GetWindowID(window);
  }
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

struct Playing {
  std::unique_ptr<InputReplay> replay;
  std::string path;
};

// The one replay and its path, created at first use and shared by the functions that start,
// advance and stop it.
Playing& playing() {
  static Playing current;
  return current;
}

} // namespace

std::optional<InputReplay> InputReplay::parse(std::string_view script, std::string& error) {
  InputReplay replay;
  size_t lineNumber = 0;
  while (!script.empty()) {
    ++lineNumber;
    // The last line may lack a line break: find then gives npos, substr takes all that is left and
    // the script becomes empty, which ends the loop.
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
      continue;
    std::string problem = parseLine(line, replay.m_steps);
    // Checked after each line, so the list can pass the limit by no more than one line's steps
    // before the script is refused.
    if (problem.empty() && replay.m_steps.size() > kMaxSteps)
      problem = kStepsProblem;
    if (!problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return std::nullopt;
    }
  }
  // A file that an until watches is searched from its size at the start.
  for (const ReplayStep& step : replay.m_steps)
    if ((step.kind == Kind::WaitText || step.kind == Kind::HoldOnText) && !replay.m_textCursors.count(step.file))
      replay.m_textCursors[step.file] = fileSize(step.file);
  // Only files that a holdat names get a mark, so noteInputSent does not have to look at the
  // others.
  for (const ReplayStep& step : replay.m_steps)
    if (step.kind == Kind::HoldOnText)
      replay.m_sizesAtInput[step.file] = replay.m_textCursors[step.file];
  return replay;
}

bool InputReplay::textHasAppeared(const ReplayStep& step, TextSearch& search) {
  const std::uint64_t now = clock().nowNanoseconds();
  // A held clock stands still: the file is looked at every frame then, which the frame-rate
  // limit paces.
  if (now < search.nextLookNs && !clockHeld())
    return false;
  search.nextLookNs = now + kTextLookPeriodNs;
  // The cursor belongs to the file and is shared by every step that watches it: a match moves it
  // past the found text, so a later step naming the same text needs a new occurrence. The position
  // in search belongs to one wait and moves on even without a match.
  std::uint64_t& cursor = m_textCursors[step.file];
  std::uint64_t& scanFrom = search.scanFrom;
  const std::uint64_t size = fileSize(step.file);
  if (size < cursor) // the file was emptied or replaced: it starts over
    cursor = scanFrom = 0;
  scanFrom = std::max(scanFrom, cursor);
  if (size <= scanFrom)
    return false;
  std::ifstream file(step.file, std::ios::binary);
  if (!file)
    return false;
  // Each look reads on from the last one, a bounded part at a time.
  std::string part(static_cast<size_t>(std::min(size - scanFrom, kMaxTextRead)), '\0');
  // At most 4 MiB are read in one look, so a backlog of 10 MiB takes three looks and does not
  // stall a single frame. The part is then cut to the bytes really read, in case the file shrank
  // after its size was taken.
  file.seekg(static_cast<std::streamoff>(scanFrom));
  file.read(part.data(), static_cast<std::streamsize>(part.size()));
  part.resize(static_cast<size_t>(file.gcount()));
  if (const size_t at = part.find(step.text); at != std::string::npos) {
    // The cursor lands just behind the match: a text of 5 bytes found 10 bytes into a part read
    // from 200 sets it to 215.
    cursor = scanFrom + at + step.text.size();
    return true;
  }
  // The next look starts where a match could still begin.
  if (part.size() >= step.text.size())
    scanFrom += part.size() - (step.text.size() - 1);
  return false;
}

bool InputReplay::waitIsOver(const ReplayStep& step) {
  // The first look at a wait fixes its end, and later calls come back to the same step and only
  // compare. Both ends are set whatever the kind, and the switch below picks the one that counts.
  // Clearing the flag when the wait is over lets the next wait set its own.
  if (!m_waiting) {
    m_waiting = true;
    m_waitEndFrame = m_framesRun + static_cast<std::uint64_t>(step.a);
    m_deadlineNs = clock().nowNanoseconds() + static_cast<std::uint64_t>(step.a) * 1000000ull;
    // A fresh search drops the position the previous wait had reached, perhaps in another file, so
    // this one starts at its own file's cursor.
    m_untilSearch = {};
  }
  bool over = false;
  switch (step.kind) {
  case Kind::WaitFrames: over = m_framesRun >= m_waitEndFrame; break;
  case Kind::WaitMs: over = clock().nowNanoseconds() >= m_deadlineNs; break;
  default: over = textHasAppeared(step, m_untilSearch); break;
  }
  if (over)
    m_waiting = false;
  return over;
}

// Records how long each holdat file was when the latest input was queued, so that a later holdat
// can search what was written since then, even before its own step was reached.
void InputReplay::noteInputSent() {
  for (auto& [file, size] : m_sizesAtInput)
    size = fileSize(file);
}

void InputReplay::holdOnText() {
  // An index outside the list means no holdat is armed. Once the clock is held the search rests,
  // and it does not resume by itself, since a pacing step disarms the holdat as it sets the clock.
  if (m_holdOn < m_steps.size() && !clockHeld() && textHasAppeared(m_steps[m_holdOn], m_holdSearch))
    setClockHeld(true);
}

bool InputReplay::advance() {
  // The steps go first, so a holdat reached in this call has its first look at the file in this
  // call too.
  const bool queued = queueDueSteps();
  holdOnText();
  // The pump runs a frame after every dry queue that this call leaves dry.
  if (!queued)
    ++m_framesRun;
  return queued;
}

// Queues steps in order until a wait is not over or the list ends. For a wait of 1 reached after a
// key at frame count 5, the end is 6: this call returns true and the count stays at 5, the next
// queues nothing and raises it to 6, and the one after that finds the wait over and goes on.
bool InputReplay::queueDueSteps() {
  bool queued = false;
  while (m_next < m_steps.size()) {
    const ReplayStep& step = m_steps[m_next];
    SDL_Event event{};
    switch (step.kind) {
    case Kind::WaitFrames:
    case Kind::WaitMs:
    case Kind::WaitText:
      // The position stays on the wait, so the next call asks again. What was queued before it is
      // still reported, so that the caller handles those events before it runs a frame.
      if (!waitIsOver(step))
        return queued;
      break;
    case Kind::Move:
      event.type = SDL_MOUSEMOTION;
      event.motion.x = step.a;
      event.motion.y = step.b;
      // Relative motion is worked out from the last scripted position: after "move 100 50", "move
      // 130 40" gives 30 and -10. Button events reuse the remembered position, so it has to be
      // updated with every move.
      event.motion.xrel = step.a - m_pointerX;
      event.motion.yrel = step.b - m_pointerY;
      m_pointerX = step.a;
      m_pointerY = step.b;
      break;
    case Kind::Button:
      event.type = step.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.button = static_cast<Uint8>(step.a);
      event.button.state = step.down ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = m_pointerX;
      event.button.y = m_pointerY;
      break;
    case Kind::Wheel:
      event.type = SDL_MOUSEWHEEL;
      event.wheel.y = step.a;
      event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case Kind::Key:
      event.type = step.down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = step.down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = static_cast<SDL_Scancode>(step.a);
      // The script fixes the physical key, while the key symbol follows the keyboard layout SDL
      // has at this moment.
      event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
      break;
    case Kind::Close:
      if (step.a == static_cast<std::int32_t>(ReplayStep::CloseBy::Window)) {
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
      } else {
        event.type = SDL_QUIT;
      }
      break;
    case Kind::HoldOnText:
      // This step does not wait: it arms the search that advance carries out after each round, and
      // the script goes straight on. A second holdat replaces the first.
      m_holdOn = m_next;
      m_holdSearch = {};
      // If the last input went out at 500 bytes and the text was written at 520 before this step
      // was reached, starting at 500 still finds it, unless an until has already moved the file's
      // cursor past it.
      m_holdSearch.scanFrom = m_sizesAtInput[step.file];
      break;
    case Kind::Pacing:
      // Disarming comes with every pacing step; otherwise a holdat met earlier could stop the
      // clock again after "paced" or "unpaced" had released it. Both settings are written each
      // time, so "paced" clears the two.
      m_holdOn = SIZE_MAX;
      setFramesBackToBack(step.a == static_cast<std::int32_t>(ReplayStep::Pacing::BackToBack));
      setClockHeld(step.a == static_cast<std::int32_t>(ReplayStep::Pacing::Held));
      break;
    case Kind::UserMessage: {
      Event message;
      message.type = EventType::UserMessage;
      message.code = step.a;
      message.character = static_cast<char16_t>(step.b);
      // The message goes through postEvent, not SDL's queue, so the event's type stays 0 and the
      // push below is skipped. The call stands first in the expression because it would not be
      // made once queued is true.
      queued = postEvent(message) || queued;
      break;
    }
    }
    if (event.type != 0) {
      pushEvent(event);
      queued = true;
      // A pointer move leaves the marks alone, so text written since the last button, wheel, key
      // or close event still counts for a later holdat.
      if (event.type != SDL_MOUSEMOTION)
        noteInputSent();
    }
    ++m_next;
  }
  return queued;
}

bool startReplay(const std::string& path) {
  // The running replay ends even if the new script turns out to be unusable.
  stopReplay();
  std::string script;
  std::ifstream file;
  if (isRegularFile(path))
    file.open(path, std::ios::binary);
  if (file.is_open()) {
    // One byte more than the limit is asked for, so that a file of exactly 1048576 bytes is
    // accepted and a longer one shows itself without being read whole.
    script.resize(kMaxScriptBytes + 1);
    file.read(script.data(), static_cast<std::streamsize>(script.size()));
    script.resize(static_cast<size_t>(file.gcount()));
  }
  std::string error;
  // Reading a file shorter than the buffer sets both the fail and the end-of-file state, which is
  // the normal case; only a failure without end of file is an error.
  if (!file.is_open() || (!file && !file.eof()))
    error = "cannot be read";
  else if (script.size() > kMaxScriptBytes)
    error = "is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
  std::optional<InputReplay> replay;
  if (error.empty())
    replay = InputReplay::parse(script, error);
  if (!replay) {
    std::fprintf(stderr, "Input replay: %s: %s; the script is ignored\n", path.c_str(), error.c_str());
    return false;
  }
  std::fprintf(stderr, "Input replay: playing %s (%zu steps)\n", path.c_str(), replay->steps().size());
  playing().replay = std::make_unique<InputReplay>(std::move(*replay));
  playing().path = path;
  return true;
}

void startReplayFromEnvironment() {
  static bool started = false;
  if (started)
    return;
  // Set before the variable is read, so an unset variable or a refused script is not tried again
  // by later calls.
  started = true;
  if (const char* path = std::getenv("OVK_REPLAY"); path && *path)
    startReplay(path);
}

void stopReplay() {
  playing().replay.reset();
  // Done even when nothing was playing. A script that ends unpaced or held would otherwise leave
  // the program in that state.
  setFramesBackToBack(false);
  setClockHeld(false);
}

bool advanceReplay() {
  std::unique_ptr<InputReplay>& replay = playing().replay;
  if (!replay)
    return false;
  // The result is kept before stopReplay destroys the replay, so events queued by the last steps
  // are still reported to the caller.
  const bool queued = replay->advance();
  if (replay->finished()) {
    std::fprintf(stderr, "Input replay: %s played to the end\n", playing().path.c_str());
    stopReplay();
  }
  return queued;
}

} // namespace platform
