#pragma once
// An X server of a test's own that shows nothing (Xvfb), on the first free display, ended with
// the object; and the window manager's part, which a test plays itself as none runs there.
#include <string>

#include <sys/types.h>

namespace test {

class VirtualDisplay {
public:
  // Waits until the server takes clients; none runs where Xvfb is not installed.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when no server runs.
  const std::string& name() const { return m_name; }
  // The press of the close button on the title bar of the top-level window of that title: the
  // delete request a window manager sends the window, from a connection of its own. False when
  // no such window is there.
  bool pressCloseButton(const std::string& title) const;

private:
  pid_t m_pid = -1;
  std::string m_name;
};

} // namespace test
