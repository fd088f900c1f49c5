#pragma once
// The crash handler (a text dump, three log lines and a message box) and the fixed
// user messages for fatal errors.
#include <cstdint>
#include <string>

namespace platform {
struct CrashInfo;
struct LocalTime;
} // namespace platform

// Installs the handler; dumps go into dumpFolder (with its trailing "/").
void a_installCrashHandler(const std::string& dumpFolder);
void a_setCrashDumpFolder(const std::string& dumpFolder);

// What the application does during a crash: release the input devices, then show the
// message. Either may be null (the message then goes to platform::showMessageBox).
struct aCrashHooks {
  void (*releaseInput)() = nullptr;
  void (*showError)(const std::string& text) = nullptr;
};
void a_setCrashHooks(const aCrashHooks& hooks);

// "crash_%.4u.%.2u.%.2u.dmp" for that day.
std::string a_crashDumpName(const platform::LocalTime& when);

// Runs the handler's steps for this crash and returns the message shown.
std::string a_handleCrash(const platform::CrashInfo& info);

// The user message for a fatal error code.
const char* a_fatalErrorText(std::uint32_t code);
