#pragma once
// The static accessor of the engine's and the game's one-of-a-kind services.
#include "kernel/a_log.h"

// The last constructed object wins; there is no check against a second instance.
// Used before construction or after destruction, getSingleton logs and returns null.
template <typename T>
class aSingleton {
public:
  aSingleton() { ms_Singleton = this; }
  virtual ~aSingleton() {
    A_ASSERT_AT(ms_Singleton, "util/a_singleton.h", 38);
    ms_Singleton = nullptr;
  }
  aSingleton(const aSingleton&) = delete;
  aSingleton& operator=(const aSingleton&) = delete;

  static T* getSingleton() {
    A_ASSERT_AT(ms_Singleton, "util/a_singleton.h", 40);
    // The object was complete when it could be reached, so the downcast is sound here
    // (unlike in the base constructor).
    return static_cast<T*>(ms_Singleton);
  }

protected:
  static inline aSingleton* ms_Singleton = nullptr;
};
