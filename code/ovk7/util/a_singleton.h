#pragma once
// The static accessor of the engine's and the game's one-of-a-kind services.
#include "kernel/a_log.h"

// The last constructed object wins; there is no check against a second instance.
// Used before construction or after destruction, getSingleton logs and returns null.
template <typename T>
class aSingleton {
public:
  aSingleton() { ms_Singleton = static_cast<T*>(this); }
  virtual ~aSingleton() {
    A_ASSERT_AT(ms_Singleton, "util/a_singleton.h", 38);
    ms_Singleton = nullptr;
  }
  aSingleton(const aSingleton&) = delete;
  aSingleton& operator=(const aSingleton&) = delete;

  static T* getSingleton() {
    A_ASSERT_AT(ms_Singleton, "util/a_singleton.h", 40);
    return ms_Singleton;
  }

protected:
  static inline T* ms_Singleton = nullptr;
};
