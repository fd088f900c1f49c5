#pragma once
// The program's command line split into at most 64 arguments. Argument 0 is the
// placeholder "invalid" (the text holds no program name). No argument changes behaviour.
#include <array>
#include <string>

class aCmdLine {
public:
  static constexpr int kMaxArgs = 64;

  // Splits the application's command line; without an application object logs
  // "aCmdLine. Error, aApplication object not created!" and keeps an empty one.
  aCmdLine();
  // Splits the given text.
  explicit aCmdLine(const std::string& commandLine);
  aCmdLine(const aCmdLine&) = delete;
  aCmdLine& operator=(const aCmdLine&) = delete;

  int getArgCount() const { return m_count; }
  // The argument, or null for an index outside 0..count-1.
  const char* getArg(int index) const;

  // The command-line text for argv[1..argc-1]: arguments joined with blanks, each one that
  // holds a blank or a tab enclosed in double quotes.
  static std::string joinArguments(int argc, const char* const* argv);

private:
  void split();

  std::string m_text; // the copy; arguments point into it, their terminators written in
  std::array<const char*, kMaxArgs> m_args{};
  int m_count = 0;
};
