/*
 * Crashes forked child processes on purpose and checks from the parent what the crash handler left
 * behind: a dated dump, log lines and a message box. The child fixes the date, diverts the box and
 * installs the handler before it crashes, and its results come back only through files in a
 * temporary folder and its wait status. The remaining tests call the handler's function and the
 * error text table directly in the test process.
 */
#include "kernel/a_crash.h"

#include "kernel/a_types.h"
#include "platform/Clock.h"
#include "platform/CrashHandler.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The dump name is built from this date with padded month and day: 2010, 3, 5 gives
// crash_2010.03.05.dmp.
const platform::LocalTime kMarch5th2010{2010, 3, 5, 12, 0, 0};

// Runs the crash in a child process with the handler installed; returns its wait status.
template <typename Crash>
int crashInChild(const test::TempDir& dir, Crash crash) {
  pid_t pid = fork();
  if (pid == 0) {
    platform::setLocalTimeOverride(&kMarch5th2010);
    // A variable set by the hook would change only in the child's copy of memory, so the box is
    // recorded in a file the parent can read.
    platform::setMessageBoxHook([&dir](const std::string& title, const std::string& text, platform::MessageBoxKind) {
      dir.write("box.txt", title + "|" + text);
    });
    a_openLog(dir.str() + "ovk7.log");
    a_installCrashHandler(dir.str());
    // Outside the test framework's own exception catching, as at the top of a program.
    [&]() noexcept { crash(); }();
    // Reached only if the crash returns; a normal exit makes WIFSIGNALED false in the parent, and
    // _exit skips the exit handlers and static destructors inherited from the test program.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

void expectCrashReport(const test::TempDir& dir) {
  const std::string dump = dir.str() + "crash_2010.03.05.dmp";
  ASSERT_TRUE(std::filesystem::exists(dump));
  EXPECT_NE(test::readFile(dump).find("Backtrace:"), std::string::npos);
  const std::string message = "Critical error! File \"crash_2010.03.05.dmp\" has been saved to\n" + dir.str();
  const std::string log = test::readFile(dir.str() + "ovk7.log");
  const std::string separator = "== !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! ==";
  EXPECT_NE(log.find(separator + "\n"), std::string::npos);
  EXPECT_NE(log.find("\t" + message + "\n"), std::string::npos);
  EXPECT_EQ(test::readFile(dir.str() + "box.txt"), "Error!|" + message);
}

TEST(CrashTest, SignalWritesDatedDumpLogLinesAndBox) {
  test::TempDir dir;
  // A dump of the same day already there is replaced.
  dir.write("crash_2010.03.05.dmp", "old dump");
  const int status = crashInChild(dir, [] { raise(SIGSEGV); });
  ASSERT_TRUE(WIFSIGNALED(status)) << std::hex << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  expectCrashReport(dir);
  EXPECT_EQ(test::readFile(dir.str() + "crash_2010.03.05.dmp").find("old dump"), std::string::npos);
}

TEST(CrashTest, EscapedHardAssertionEndsInTheHandler) {
  test::TempDir dir;
  const int status = crashInChild(dir, [] {
    aColor color;
    // 2 exceeds the limit of 1, so the assertion throws; the exception cannot leave the noexcept
    // lambda in crashInChild, so std::terminate is called and the handler takes over from there.
    color.SetNormalRed(2.f);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  expectCrashReport(dir);
  const std::string dump = test::readFile(dir.str() + "crash_2010.03.05.dmp");
  EXPECT_NE(dump.find("red <= 1.f"), std::string::npos);
}

TEST(CrashTest, NoDumpWhenTheFolderIsUnwritable) {
  test::TempDir dir;
  // This test runs the handler in the test process itself, so the hook and folder are set again at
  // the end to keep them from later tests.
  platform::setMessageBoxHook([](const std::string&, const std::string&, platform::MessageBoxKind) {});
  a_setCrashDumpFolder(dir.str() + "no/such/folder/");
  EXPECT_EQ(a_handleCrash(platform::CrashInfo{SIGSEGV, nullptr, {}}), "Critical error!");
  platform::setMessageBoxHook({});
  a_setCrashDumpFolder("");
}

TEST(FatalErrorTest, TextTable) {
  EXPECT_STREQ(a_fatalErrorText(0x80070002u), "Could not load required media.");
  EXPECT_STREQ(a_fatalErrorText(0x8A76000Bu), "Could not load required media.");
  EXPECT_STREQ(a_fatalErrorText(0x8A760002u), "Game error. Please reinstall.");
  EXPECT_EQ(std::string(a_fatalErrorText(0x88760827u)).rfind("A serious problem occurred", 0), 0u);
  EXPECT_STREQ(a_fatalErrorText(0x8A760001u), a_fatalErrorText(0x8A760003u));
  // A display or a window that cannot be had here is no matter of DirectX.
  const std::string graphics = a_fatalErrorText(0x8A760001u);
  EXPECT_EQ(graphics.rfind("Could not open the game's window.\n", 0), 0u) << graphics;
  EXPECT_EQ(graphics.find("Direct"), std::string::npos) << graphics;
  EXPECT_STREQ(a_fatalErrorText(0x12345678u), "Unknown error. Please reinstall or contact user support.");
}

} // namespace
