#pragma once
// The engine's one log file, its assertions and the exception they throw.
#include <cstdint>
#include <string>

class aTimer;

// Writes one time-stamped line "HH:MM:SS.mmm<TAB>text" and flushes it. Does nothing
// while the log is closed. A null format logs "a_log. NULL log string". Returns the
// number of characters of the message, 0 when nothing was written.
int a_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs a ready-made text as it stands, never as a format.
int a_logText(const char* text);
inline int a_logText(const std::string& text) { return a_logText(text.c_str()); }

// The number of lines this thread has asked the log for (written, folded or dropped while
// the log is closed), for code that wants to know whether a step complained.
std::uint64_t a_logLineCount();

// Opens the log at this path, appending; a file larger than 50,000 bytes is emptied
// first. False when it cannot be opened (the log then stays closed).
bool a_openLog(const std::string& path);
// Closes the log; later lines are dropped.
void a_closeLog();
bool a_isLogOpen();
// Writes text straight to the log stream, without a time stamp.
void a_logRaw(const char* text);

// The process-wide timer the log's time stamps are measured with.
aTimer& a_logClock();

// "(%s, line %u)" with the part of the path after its last backslash (the whole path
// when it has none). Returns a static buffer that the next call overwrites.
const char* a_srcLocation(const char* file, unsigned line);

// The compiler's pretty function text cut to "Class::method" (template arguments
// of the enclosing class filled in: "aSingleton<CGameIni>::getSingleton").
std::string a_functionName(const char* prettyFunction);

// Thrown by hard assertions; nothing catches it by type, so it ends in the crash handler.
class aException {
public:
  aException(const char* condition, const char* function, const char* location);
  const char* text() const { return m_text; }

private:
  char m_text[4096];
};

// Soft assertion: logs "function: condition (file, line)" and goes on.
void a_softAssertFailed(const char* condition, const char* prettyFunction, const char* file, unsigned line);
// Hard assertion: the same line, then throws aException.
[[noreturn]] void a_hardAssertFailed(const char* condition, const char* prettyFunction, const char* file,
                                     unsigned line);

#define A_ASSERT(cond)                                                                                        \
  do {                                                                                                        \
    if (!(cond))                                                                                              \
      a_softAssertFailed(#cond, __PRETTY_FUNCTION__, __FILE__, __LINE__);                                     \
  } while (0)

#define A_HARD_ASSERT(cond)                                                                                   \
  do {                                                                                                        \
    if (!(cond))                                                                                              \
      a_hardAssertFailed(#cond, __PRETTY_FUNCTION__, __FILE__, __LINE__);                                     \
  } while (0)

// The same, at a location fixed by the log's contract rather than by where the test stands.
#define A_ASSERT_AT(cond, file, line)                                                                         \
  do {                                                                                                        \
    if (!(cond))                                                                                              \
      a_softAssertFailed(#cond, __PRETTY_FUNCTION__, file, line);                                             \
  } while (0)

#define A_HARD_ASSERT_AT(cond, file, line)                                                                    \
  do {                                                                                                        \
    if (!(cond))                                                                                              \
      a_hardAssertFailed(#cond, __PRETTY_FUNCTION__, file, line);                                             \
  } while (0)

// The start and stop banners and the system configuration block.
void a_logStartBanner(const std::string& product);
void a_logSystemConfiguration(const std::string& applicationPath);
void a_logStopBanner();
