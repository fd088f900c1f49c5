#pragma once
// One running copy of the program per user: the first start claims a name, later starts
// find it taken and ask the first to bring its window forward.
#include <string>

namespace platform {

class SingleInstance {
public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Claims the name for this user. The check and the claim are one step, so of two starts
  // racing each other exactly one wins. True: this process is the first (or the system
  // offers no way to tell, and it goes on alone). False: another process holds the name and
  // has been asked to raise its window.
  bool claim(const std::string& name);
  // True when one or more later starts asked this process to raise its window since the
  // last call. Never waits.
  bool takeRaiseRequest();
  // Gives the name up; a later start then becomes the first.
  void release();
  bool isClaimed() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

} // namespace platform
