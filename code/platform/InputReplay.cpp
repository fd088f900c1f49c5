#include "platform/InputReplay.h"

#include "platform/Clock.h"
#include "platform/SdlInternal.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr std::uint64_t kMaxScriptBytes = 1u << 20;
constexpr std::int64_t kMaxCount = 10000000;    // frames, milliseconds, wheel notches
constexpr std::int64_t kMaxCoordinate = 100000; // client pixels, either side of 0
constexpr std::uint64_t kTextLookPeriodNs = 20000000; // until reads its file at most every 20 ms
constexpr std::uint64_t kMaxTextRead = 16u << 20;     // and never more than this of it

using Kind = ReplayStep::Kind;

// A line cut into words; the rest of the line after any word is kept for texts.
class Words {
public:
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
    const size_t close = m_rest.find('"', 1);
    if (close == std::string_view::npos)
      return std::nullopt;
    const std::string_view word = m_rest.substr(1, close - 1);
    m_rest.remove_prefix(close + 1);
    return word;
  }
  std::string_view rest() {
    skipBlanks();
    return m_rest;
  }

private:
  void skipBlanks() {
    while (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t'))
      m_rest.remove_prefix(1);
  }
  std::string_view m_rest;
};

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
  static constexpr std::string_view kPlain = "`-=[]\\;',./ ";
  static constexpr std::string_view kShifted = "~_+{}|:\"<>?";
  static constexpr SDL_Scancode kPunctuation[] = {
      SDL_SCANCODE_GRAVE,     SDL_SCANCODE_MINUS,  SDL_SCANCODE_EQUALS,     SDL_SCANCODE_LEFTBRACKET,
      SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE,
      SDL_SCANCODE_COMMA,     SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH,      SDL_SCANCODE_SPACE};
  static constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
  if (c >= 'a' && c <= 'z')
    return {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), false};
  if (c >= 'A' && c <= 'Z')
    return {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A')), true};
  // The scancodes run 1 to 9, then 0.
  auto digitKey = [](int digit) { return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (digit + 9) % 10); };
  if (c >= '0' && c <= '9')
    return {digitKey(c - '0'), false};
  if (const size_t at = kShiftedDigits.find(c); at != std::string_view::npos)
    return {digitKey(static_cast<int>(at)), true};
  if (const size_t at = kPlain.find(c); at != std::string_view::npos)
    return {kPunctuation[at], false};
  if (const size_t at = kShifted.find(c); at != std::string_view::npos)
    return {kPunctuation[at], true};
  return {};
}

ReplayStep waitFrames(std::int32_t frames) {
  ReplayStep step;
  step.kind = Kind::WaitFrames;
  step.a = frames;
  return step;
}

ReplayStep keyStep(std::int32_t scancode, bool down) {
  ReplayStep step;
  step.kind = Kind::Key;
  step.a = scancode;
  step.down = down;
  return step;
}

ReplayStep buttonStep(std::int32_t button, bool down) {
  ReplayStep step;
  step.kind = Kind::Button;
  step.a = button;
  step.down = down;
  return step;
}

void addKeyPress(std::vector<ReplayStep>& steps, std::int32_t scancode) {
  steps.push_back(keyStep(scancode, true));
  steps.push_back(waitFrames(1));
  steps.push_back(keyStep(scancode, false));
  steps.push_back(waitFrames(1));
}

// Adds the steps of one line; an empty result is the line's fault.
std::string parseLine(std::string_view line, std::vector<ReplayStep>& steps) {
  Words words(line);
  const std::string_view command = words.next();
  ReplayStep step;
  auto number = [&](std::int64_t low, std::int64_t high) { return parseNumber(words.next(), low, high); };

  if (command == "wait" || command == "sleep") {
    const auto count = number(0, kMaxCount);
    if (!count)
      return "expected a count from 0 to " + std::to_string(kMaxCount);
    step.kind = command == "wait" ? Kind::WaitFrames : Kind::WaitMs;
    step.a = *count;
  } else if (command == "until") {
    const auto file = words.nextQuotable();
    if (!file || file->empty())
      return "expected a file name";
    const std::string_view text = words.rest();
    if (text.empty())
      return "expected a text to wait for";
    step.kind = Kind::WaitText;
    step.file = std::string(*file);
    step.text = std::string(text);
  } else if (command == "move" || command == "click") {
    const auto x = number(-kMaxCoordinate, kMaxCoordinate);
    const auto y = number(-kMaxCoordinate, kMaxCoordinate);
    if (!x || !y)
      return "expected two coordinates from " + std::to_string(-kMaxCoordinate) + " to " +
             std::to_string(kMaxCoordinate);
    step.kind = Kind::Move;
    step.a = *x;
    step.b = *y;
    if (command == "click") {
      steps.push_back(step);
      steps.push_back(waitFrames(1));
      steps.push_back(buttonStep(SDL_BUTTON_LEFT, true));
      steps.push_back(waitFrames(1));
      steps.push_back(buttonStep(SDL_BUTTON_LEFT, false));
      step = waitFrames(1);
    }
  } else if (command == "down" || command == "up") {
    const auto button = parseButton(words.next());
    if (!button)
      return "expected left, right or middle";
    step = buttonStep(*button, command == "down");
  } else if (command == "wheel") {
    const auto notches = number(-kMaxCount, kMaxCount);
    if (!notches)
      return "expected a number of notches";
    step.kind = Kind::Wheel;
    step.a = *notches;
  } else if (command == "keydown" || command == "keyup" || command == "key") {
    const auto scancode = parseKey(words.rest());
    if (!scancode)
      return "unknown key name";
    if (command == "key") {
      addKeyPress(steps, *scancode);
      return {};
    }
    step = keyStep(*scancode, command == "keydown");
  } else if (command == "type") {
    const std::string_view text = words.rest();
    if (text.empty())
      return "expected a text to type";
    std::vector<ReplayStep> typed;
    for (const char c : text) {
      const TypedKey key = typedKey(c);
      if (key.scancode == SDL_SCANCODE_UNKNOWN)
        return std::string("no key types the character '") + c + "'";
      if (key.shift)
        typed.push_back(keyStep(SDL_SCANCODE_LSHIFT, true));
      addKeyPress(typed, key.scancode);
      if (key.shift) {
        typed.push_back(keyStep(SDL_SCANCODE_LSHIFT, false));
        typed.push_back(waitFrames(1));
      }
    }
    steps.insert(steps.end(), typed.begin(), typed.end());
    return {};
  } else if (command == "screenshot") {
    addKeyPress(steps, SDL_SCANCODE_PRINTSCREEN);
    return {};
  } else if (command == "close") {
    step.kind = Kind::Close;
  } else {
    return "unknown step '" + std::string(command) + "'";
  }
  if (command != "until" && command != "keydown" && command != "keyup" && !words.rest().empty())
    return "unexpected '" + std::string(words.rest()) + "' after the step";
  steps.push_back(step);
  return {};
}

std::uint64_t fileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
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
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
      continue;
    const std::string problem = parseLine(line, replay.m_steps);
    if (!problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return std::nullopt;
    }
  }
  // A file that an until watches is searched from its size at the start.
  for (const ReplayStep& step : replay.m_steps)
    if (step.kind == Kind::WaitText && !replay.m_textCursors.count(step.file))
      replay.m_textCursors[step.file] = fileSize(step.file);
  return replay;
}

bool InputReplay::textHasAppeared(const ReplayStep& step) {
  const std::uint64_t now = clock().nowNanoseconds();
  if (now < m_nextLookNs)
    return false;
  m_nextLookNs = now + kTextLookPeriodNs;
  std::uint64_t& cursor = m_textCursors[step.file];
  const std::uint64_t size = fileSize(step.file);
  if (size < cursor) // the file was emptied or replaced: it starts over
    cursor = 0;
  std::ifstream file(step.file, std::ios::binary);
  if (!file)
    return false;
  // A long file is searched in its last part only; a match cannot lie before the cursor anyway.
  const std::uint64_t from = std::max(cursor, size > kMaxTextRead ? size - kMaxTextRead : 0);
  file.seekg(static_cast<std::streamoff>(from));
  std::string tail(static_cast<size_t>(size - from), '\0');
  file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  tail.resize(static_cast<size_t>(file.gcount()));
  const size_t at = tail.find(step.text);
  if (at == std::string::npos)
    return false;
  cursor = from + at + step.text.size();
  return true;
}

bool InputReplay::waitIsOver(const ReplayStep& step) {
  if (!m_waiting) {
    m_waiting = true;
    m_waitEndFrame = m_framesRun + static_cast<std::uint64_t>(step.a);
    m_deadlineNs = clock().nowNanoseconds() + static_cast<std::uint64_t>(step.a) * 1000000ull;
    m_nextLookNs = 0;
  }
  bool over = false;
  switch (step.kind) {
  case Kind::WaitFrames: over = m_framesRun >= m_waitEndFrame; break;
  case Kind::WaitMs: over = clock().nowNanoseconds() >= m_deadlineNs; break;
  default: over = textHasAppeared(step); break;
  }
  if (over)
    m_waiting = false;
  return over;
}

bool InputReplay::advance() {
  const bool queued = queueDueSteps();
  // The pump runs a frame after every dry queue that this call leaves dry.
  if (!queued)
    ++m_framesRun;
  return queued;
}

bool InputReplay::queueDueSteps() {
  bool queued = false;
  while (m_next < m_steps.size()) {
    const ReplayStep& step = m_steps[m_next];
    SDL_Event event{};
    switch (step.kind) {
    case Kind::WaitFrames:
    case Kind::WaitMs:
    case Kind::WaitText:
      if (!waitIsOver(step))
        return queued;
      break;
    case Kind::Move:
      event.type = SDL_MOUSEMOTION;
      event.motion.x = step.a;
      event.motion.y = step.b;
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
      event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
      break;
    case Kind::Close: event.type = SDL_QUIT; break;
    }
    if (event.type != 0) {
      pushEvent(event);
      queued = true;
    }
    ++m_next;
  }
  return queued;
}

bool startReplay(const std::string& path) {
  stopReplay();
  std::ifstream file(path, std::ios::binary);
  std::string script;
  if (file) {
    script.resize(kMaxScriptBytes + 1);
    file.read(script.data(), static_cast<std::streamsize>(script.size()));
    script.resize(static_cast<size_t>(file.gcount()));
  }
  std::string error;
  if (!file && !file.eof())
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
  started = true;
  if (const char* path = std::getenv("OVK_REPLAY"); path && *path)
    startReplay(path);
}

void stopReplay() { playing().replay.reset(); }

bool advanceReplay() {
  std::unique_ptr<InputReplay>& replay = playing().replay;
  if (!replay)
    return false;
  const bool queued = replay->advance();
  if (replay->finished()) {
    std::fprintf(stderr, "Input replay: %s played to the end\n", playing().path.c_str());
    replay.reset();
  }
  return queued;
}

} // namespace platform
