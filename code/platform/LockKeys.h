#pragma once
// The toggle state of the keyboard's lock keys, as the desktop keeps it.
namespace platform {

struct LockKeys {
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
};

// The lock keys as of the last keyboard event the system delivered.
LockKeys lockKeys();

// Tests pin the lock keys (null returns to the system's state). The caller keeps ownership.
void setLockKeysForTest(const LockKeys* keys);

} // namespace platform
