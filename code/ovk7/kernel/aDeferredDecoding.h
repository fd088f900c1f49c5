#pragma once
// Decoding put off: the program's first screens come up without decoding the pictures and
// sounds they do not show or play. While deferring is on, image records and sound samples
// made from files read and check their file at once (so a missing or malformed file is
// reported where it always was) but leave the decoding here, oldest first. Each is decoded
// when it is first needed (drawn, locked, played, measured), or earlier by decodeNext: the
// menus call it in their idle frames and the next loading screen before its own files.
//
// The owners enter and leave their work themselves; leaving is allowed at any time, also
// from inside the decoding. Thread safe (sounds may be made off the main thread); the work
// runs on the thread that calls decodeNext.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class aDeferredDecoding {
public:
  enum class Kind { Picture, Sound };

  struct Work {
    const void* owner = nullptr; // the key its owner leaves with
    Kind kind = Kind::Picture;
    std::string file;            // the file it decodes, for the loading screen's weights
    std::function<void()> decode;
  };

  // From now on, put off (or no longer put off) the decoding of what is made; work already
  // waiting keeps waiting.
  static void setDeferring(bool deferring);
  static bool isDeferring();

  static void add(Work work);
  // Forgets the owner's work, when it has any waiting.
  static void remove(const void* owner);
  // Runs the work that has waited longest; false when none waits.
  static bool decodeNext();
  static bool empty();
  // What waits, oldest first (the work itself left out).
  static std::vector<std::pair<Kind, std::string>> waiting();
};
