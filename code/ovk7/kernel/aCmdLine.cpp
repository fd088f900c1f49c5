/*
 * Splits a command line in place: split writes terminators into m_text and stores pointers to the
 * pieces, so m_text must not change afterwards. joinArguments goes the other way, from argv to
 * such a text.
 */
#include "kernel/aCmdLine.h"

#include "kernel/aApplication.h"
#include "kernel/a_log.h"

#include <cstring>

namespace {
bool isArgBlank(char c) { return c == ' ' || c == '\t'; }
bool endsArgument(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
} // namespace

aCmdLine::aCmdLine() {
  if (!g_application)
    a_log("aCmdLine. Error, aApplication object not created!");
  else
    m_text = g_application->getCommandLine();
  split();
}

aCmdLine::aCmdLine(const std::string& commandLine) : m_text(commandLine) { split(); }

const char* aCmdLine::getArg(int index) const {
  return index >= 0 && index < m_count ? m_args[static_cast<size_t>(index)] : nullptr;
}

void aCmdLine::split() {
  m_args[0] = "invalid";
  m_count = 1;
  // Cut at an embedded NUL, as the original text would have ended there.
  m_text.resize(std::strlen(m_text.c_str()));
  char* walk = m_text.data();
  // Slot 0 counts towards kMaxArgs, so at most 63 arguments from the text are kept and the rest is
  // ignored.
  while (m_count < kMaxArgs && *walk) {
    while (isArgBlank(*walk))
      ++walk;
    if (!*walk)
      break;
    // A quote opens an argument only at its start: -x "a b" gives -x and a b, a count of 3 with
    // the placeholder.
    if (*walk == '"') {
      if (char* closing = std::strchr(walk + 1, '"')) {
        *closing = '\0';
        m_args[static_cast<size_t>(m_count++)] = walk + 1;
        walk = closing + 1;
        continue;
      }
      ++walk; // a quote without a closing one is skipped
    }
    m_args[static_cast<size_t>(m_count++)] = walk;
    while (*walk && !endsArgument(*walk))
      ++walk;
    if (!*walk)
      break;
    *walk++ = '\0';
  }
}

std::string aCmdLine::joinArguments(int argc, const char* const* argv) {
  std::string text;
  // Starts at 1 because argv[0] is by convention the program name, which the text leaves out.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i] ? argv[i] : "";
    if (!text.empty())
      text += ' ';
    if (argument.find_first_of(" \t") != std::string::npos)
      text += '"' + argument + '"';
    else
      text += argument;
  }
  return text;
}
