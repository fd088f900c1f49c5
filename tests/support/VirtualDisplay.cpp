/*
 * Runs Xvfb as a child process and learns its display number through a pipe, which also serves as
 * the signal that the server is ready. The name stays empty if any step fails, and
 * pressCloseButton then returns false at once. The destructor ends the child and reaps it.
 */
#include "support/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

VirtualDisplay::VirtualDisplay() {
  int ready[2];
  if (pipe(ready) != 0)
    return;
  // Xvfb writes its display's number to the pipe once it takes clients.
  const std::string readyFd = std::to_string(ready[1]);
  const char* argv[] = {"Xvfb", "-displayfd", readyFd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x240x24",
                        nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
    m_pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The child holds its own copy of the write end. With this one closed, the read below sees the
  // end of the pipe if the server exits, instead of waiting for ever.
  close(ready[1]);
  std::string number;
  char c = 0;
  // A server that could not start closes the pipe without a word.
  while (m_pid > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(ready[0]);
  if (!number.empty())
    m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (m_pid <= 0)
    return;
  // The wait after the signal reaps the child, so no zombie stays behind, even where the server
  // had already ended by itself.
  kill(m_pid, SIGTERM);
  waitpid(m_pid, nullptr, 0);
}

bool VirtualDisplay::pressCloseButton(const std::string& title) const {
  Display* manager = m_name.empty() ? nullptr : XOpenDisplay(m_name.c_str());
  if (!manager)
    return false;
  const Window root = DefaultRootWindow(manager);
  Window rootAgain = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window target = 0;
  if (XQueryTree(manager, root, &rootAgain, &parent, &children, &count)) {
    // Only direct children of the root are searched. That is enough because no window manager puts
    // a frame window around them. The first exact match of the title wins.
    for (unsigned i = 0; i < count && !target; ++i) {
      // The title as set, whatever its encoding says (an ASCII title reads the same in each).
      XTextProperty name{};
      if (XGetWMName(manager, children[i], &name) && name.value &&
          title == std::string(reinterpret_cast<const char*>(name.value), name.nitems))
        target = children[i];
      XFree(name.value);
    }
    XFree(children);
  }
  if (target) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = target;
    request.xclient.message_type = XInternAtom(manager, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(manager, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the event to the client that created the
    // window. XSync then makes sure the request has been processed before the connection closes.
    XSendEvent(manager, target, False, NoEventMask, &request);
    XSync(manager, False);
  }
  XCloseDisplay(manager);
  return target != 0;
}

} // namespace test
