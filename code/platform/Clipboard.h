#pragma once
// The desktop's clipboard, holding UTF-8 text. Tests install a FakeClipboard.
#include <string>

namespace platform {

class Clipboard {
public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content with the text; false when the desktop refused it.
  virtual bool setText(const std::string& utf8) = 0;
  // The clipboard's text; empty when there is none or the clipboard cannot be reached.
  virtual std::string getText() = 0;
};

// The clipboard in force: the desktop's unless a test installed another.
Clipboard& clipboard();
// Installs a clipboard (null restores the desktop's). The caller keeps ownership.
void setClipboard(Clipboard* replacement);

// A clipboard in memory.
class FakeClipboard : public Clipboard {
public:
  bool setText(const std::string& utf8) override {
    text = utf8;
    return true;
  }
  std::string getText() override { return text; }

  std::string text;
};

// Installs a clipboard for the length of a scope.
class ScopedClipboard {
public:
  explicit ScopedClipboard(Clipboard& replacement) { setClipboard(&replacement); }
  ~ScopedClipboard() { setClipboard(nullptr); }
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;
};

} // namespace platform
