/*
 * Keeps one shared text log and turns failed assertions into log lines and exceptions. Formatted
 * and ready-made messages meet in one line writer, which stamps them from a single clock and
 * flushes at once, while raw text goes straight to the stream. The stream and the message buffer
 * are shared by the threads under one re-entrant lock, so an assertion can hold it and still log.
 * Lines sent before the log is opened or after it is closed are dropped, so the banners need an
 * open log.
 */
#include "kernel/a_log.h"

#include "kernel/aLogRepeats.h"
#include "kernel/aTimer.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

constexpr long kLogMaxBytes = 50000;
constexpr size_t kMessageBytes = 2000;
constexpr size_t kLocationBytes = 300;
const char kDashLine[] = "-----------------------------------------------------------------";

// One lock around formatting, writing and flushing a line. Re-entrant, so that the crash
// handler can still log when the crash happened inside a_log on the same thread.
std::recursive_mutex g_logMutex;
FILE* g_logFile = nullptr;
char g_message[kMessageBytes];
// Kept apart from g_message so that a_srcLocation's result can be an argument of a_log, which
// overwrites g_message while formatting.
char g_location[kLocationBytes];
thread_local std::uint64_t t_lineCount = 0;

// Writes one line; the caller holds the lock and the log is open. A line that a load on
// this thread already logged is only counted (aLogRepeats).
int writeLine(const char* text) {
  if (!aLogRepeats::admit(text))
    return 0;
  // One reading of the clock gives both the seconds and the milliseconds.
  const std::uint64_t totalMs = a_logClock().getTimeMs();
  // For 3,725,042 ms this gives 3725 s, printed as 01:02:05.042. Hours are not wrapped at 24, so a
  // longer run goes on counting upward.
  const std::uint64_t totalSeconds = totalMs / 1000;
  const int hours = static_cast<int>(totalSeconds / 3600);
  const int minutes = static_cast<int>(totalSeconds % 3600 / 60);
  const int seconds = static_cast<int>(totalSeconds % 60);
  const int millis = static_cast<int>(totalMs % 1000);
  if (std::fprintf(g_logFile, "%.2i:%.2i:%.2i.%.3i\t%s\n", hours, minutes, seconds, millis, text) < 0)
    return 0;
  // Flushing each line hands it to the system, so a crash of the process right afterwards does not
  // lose it.
  std::fflush(g_logFile);
  return static_cast<int>(std::strlen(text));
}

} // namespace

// The clock is built on the first call, so code that runs during static initialisation can use it
// whichever source file is initialised first.
aTimer& a_logClock() {
  static aTimer clock(false);
  return clock;
}

// Starts the log clock with the static objects, before the entry point runs.
static const bool g_logClockStarted = (a_logClock(), true);

std::uint64_t a_logLineCount() { return t_lineCount; }

int a_log(const char* format, ...) {
  ++t_lineCount;
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  if (!g_logFile)
    return 0;
  if (!format)
    return writeLine("a_log. NULL log string");
  va_list args;
  va_start(args, format);
  // A message of 2000 bytes or more is cut to 1999 and still terminated. The returned length is
  // that of the uncut text, so only its sign is used here.
  int length = std::vsnprintf(g_message, kMessageBytes, format, args);
  va_end(args);
  if (length < 0)
    return 0;
  return writeLine(g_message);
}

int a_logText(const char* text) {
  ++t_lineCount;
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  if (!g_logFile)
    return 0;
  if (!text)
    return writeLine("a_log. NULL log string");
  std::snprintf(g_message, kMessageBytes, "%s", text);
  return writeLine(g_message);
}

// Adds no line break, is not counted in t_lineCount and skips the repeat check.
void a_logRaw(const char* text) {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  if (!g_logFile || !text)
    return;
  std::fputs(text, g_logFile);
  std::fflush(g_logFile);
}

// An already open log is closed first, so a failed open leaves no log rather than the previous
// one.
bool a_openLog(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  if (g_logFile) {
    std::fclose(g_logFile);
    g_logFile = nullptr;
  }
  FILE* file = std::fopen(path.c_str(), "a+");
  if (!file)
    return false;
  // The position at the end is the file's size. Exactly 50,000 bytes is still appended to; one
  // byte more reopens the file with "w+", which empties it.
  std::fseek(file, 0, SEEK_END);
  if (std::ftell(file) > kLogMaxBytes) {
    std::fclose(file);
    file = std::fopen(path.c_str(), "w+");
    if (!file)
      return false;
  }
  g_logFile = file;
  return true;
}

void a_closeLog() {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  if (g_logFile)
    std::fclose(g_logFile);
  g_logFile = nullptr;
}

bool a_isLogOpen() {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  return g_logFile != nullptr;
}

// Takes no lock itself: the assertion functions hold g_logMutex from this call until they have
// used the text.
const char* a_srcLocation(const char* file, unsigned line) {
  const char* name = file ? file : "";
  if (const char* backslash = std::strrchr(name, '\\'))
    name = backslash + 1;
  std::snprintf(g_location, kLocationBytes, "(%s, line %u)", name, line);
  return g_location;
}

// Works by cutting the text down in order: template note, parameters, return type. "static T&
// aSingleton<T>::getSingleton() [with T = CGameIni]" becomes "static T&
// aSingleton<T>::getSingleton()", then "static T& aSingleton<T>::getSingleton", then
// "aSingleton<T>::getSingleton", and last T is filled in.
std::string a_functionName(const char* prettyFunction) {
  if (!prettyFunction)
    return {};
  std::string text = prettyFunction;
  // "... [with T = CGameIni]": remember the template arguments, then drop the note.
  std::string templateName, templateValue;
  if (auto with = text.find(" [with "); with != std::string::npos) {
    std::string note = text.substr(with + 7);
    if (!note.empty() && note.back() == ']')
      note.pop_back();
    // A ";" means several template arguments; the names then stay as written, and only the note is
    // dropped.
    if (auto eq = note.find(" = "); eq != std::string::npos && note.find(';') == std::string::npos) {
      templateName = note.substr(0, eq);
      templateValue = note.substr(eq + 3);
    }
    text.erase(with);
  }
  // Drop the parameter list: the parenthesis that matches the last ")".
  if (auto close = text.rfind(')'); close != std::string::npos) {
    // Walking back with a depth count steps over nested parentheses, as in "f(int (*)(char))", and
    // stops at the one after "f". Erasing to the end also drops a trailing " const".
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
      if (text[i] == ')')
        ++depth;
      else if (text[i] == '(' && --depth == 0) {
        text.erase(i);
        break;
      }
    }
  }
  // Drop the return type: everything up to the last blank outside brackets.
  int depth = 0;
  // Going backwards, a closing bracket raises the depth, so the blank inside "std::map<int, int>"
  // is not taken for the end of the return type.
  for (size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c == '>' || c == ')')
      ++depth;
    else if (c == '<' || c == '(')
      --depth;
    else if (c == ' ' && depth == 0) {
      text.erase(0, i + 1);
      break;
    }
  }
  if (!templateName.empty()) {
    const std::string pattern = "<" + templateName + ">";
    if (auto at = text.find(pattern); at != std::string::npos)
      text.replace(at, pattern.size(), "<" + templateValue + ">");
  }
  return text;
}

// A condition starting with "App" is taken as a finished report and gets no headings. Any other,
// such as "x > 0", is put between "Application generated exception!" and "Catch stack:", with
// function and location last. Null arguments count as empty text.
aException::aException(const char* condition, const char* function, const char* location) {
  const char* cond = condition ? condition : "";
  const bool alreadyReport = std::strncmp(cond, "App", 3) == 0;
  std::snprintf(m_text, sizeof m_text, "%s%s\n%s%s %s", alreadyReport ? "" : "Application generated exception!\n",
                cond, alreadyReport ? "" : "\nCatch stack:\n", function ? function : "", location ? location : "");
}

// The lock spans both calls, so no other thread's assertion can overwrite g_location before a_log
// has formatted it.
void a_softAssertFailed(const char* condition, const char* prettyFunction, const char* file, unsigned line) {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  const std::string function = a_functionName(prettyFunction);
  a_log("%s: %s %s", function.c_str(), condition, a_srcLocation(file, line));
}

void a_hardAssertFailed(const char* condition, const char* prettyFunction, const char* file, unsigned line) {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  const std::string function = a_functionName(prettyFunction);
  const char* location = a_srcLocation(file, line);
  a_log("%s: %s %s", function.c_str(), condition, location);
  // The exception copies the texts into its own array, so it stays valid after unwinding destroys
  // `function` and releases the lock. It is thrown even when the log is closed.
  throw aException(condition, function.c_str(), location);
}

void a_logStartBanner(const std::string& product) {
  a_logRaw("\n\n\n\n\n");
  a_log("ovk7 Engine %s started", "v1.7");
  a_logText(kDashLine);
  a_log("Application: %s", product.c_str());
  const platform::LocalTime now = platform::localTime();
  a_log("Launched on: %.2u.%.2u.%.4u, %.2u:%.2u:%.2u", now.day, now.month, now.year, now.hour, now.minute,
        now.second);
  a_logText("");
}

void a_logSystemConfiguration(const std::string& applicationPath) {
  a_logText("----------------- System configuration --------------------------");
  a_log("    Operating System: %s", platform::operatingSystemName().c_str());
  a_log("       Computer Name: %s", platform::computerName().c_str());
  a_logText(("           User Name: " + platform::userName()).c_str());
  a_logText("");
  const platform::MemoryStatus memory = platform::memoryStatus();
  a_log("         Memory Load: %d%%", memory.loadPercent);
  // The casts match the arguments to %llu whatever integer type the fields have.
  a_log("Free Physical Memory: %llu of %llu KB", static_cast<unsigned long long>(memory.physicalFreeKb),
        static_cast<unsigned long long>(memory.physicalTotalKb));
  a_log(" Free Virtual Memory: %llu of %llu KB", static_cast<unsigned long long>(memory.virtualFreeKb),
        static_cast<unsigned long long>(memory.virtualTotalKb));
  a_log("       Pagefile Used: %llu of %llu KB", static_cast<unsigned long long>(memory.swapUsedKb),
        static_cast<unsigned long long>(memory.swapTotalKb));
  a_logText("");
  a_log("    Application Path: %s", applicationPath.c_str());
  for (const platform::DiskInfo& disk : platform::disks()) {
    // Only a "fixed" disk gets its file system, label and free space; others show just their kind.
    std::string description = disk.kind;
    if (disk.kind == "fixed")
      description = "fixed <" + disk.fileSystem + ">, " + disk.label + ", " + std::to_string(disk.freeMb) + " of " +
                    std::to_string(disk.totalMb) + " MB free";
    a_log("             Drive %s: %s", disk.mountPoint.c_str(), description.c_str());
  }
  a_logText(kDashLine);
}

// Has to run before a_closeLog, or its lines are dropped.
void a_logStopBanner() {
  a_logText(kDashLine);
  a_log("ovk7 Engine stopped");
  a_logText("");
}
