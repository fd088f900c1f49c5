// The claim is an abstract UNIX socket named after the product and the user id: binding it
// is atomic, it is never left behind on disk, and it vanishes when its process dies.
#include "platform/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// The address "\0ovk7.<name>.<uid>"; its length counts the leading NUL and no trailing one.
socklen_t socketAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string text = "ovk7." + name + "." + std::to_string(getuid());
  const size_t length = std::min(text.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, text.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

void askToRaise(const sockaddr_un& address, socklen_t length) {
  // Never waits: when the first instance is stuck and its queue full, the request is dropped
  // rather than hanging this start.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return;
  // The connection itself is the request; the first instance reads nothing.
  (void)connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
  close(fd);
}

} // namespace

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::claim(const std::string& name) {
  release();
  sockaddr_un address;
  const socklen_t length = socketAddress(name, address);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return true;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    const int error = errno;
    close(fd);
    if (error != EADDRINUSE)
      return true;
    askToRaise(address, length);
    return false;
  }
  listen(fd, 8);
  m_fd = fd;
  return true;
}

bool SingleInstance::takeRaiseRequest() {
  if (m_fd < 0)
    return false;
  bool requested = false;
  for (;;) {
    const int connection = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
      break;
    close(connection);
    requested = true;
  }
  return requested;
}

void SingleInstance::release() {
  if (m_fd >= 0)
    close(m_fd);
  m_fd = -1;
}

} // namespace platform
