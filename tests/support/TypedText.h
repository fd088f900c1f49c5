#pragma once
// A text typed on the manual keyboard as a player's fingers type it: each character's key on
// the US layout, with Shift held around the shifted ones, pressed and released; "\n" is Return,
// "\t" Tab and "\b" Backspace. Either the whole text within one frame (a fast typist on a slow
// frame), or one key a frame with no key held across a frame (25 keys a second at the walks'
// 25 frames a second).
#include "gui/Server.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace test {

enum class TypingPace { Burst, KeyAFrame };

inline const char* paceName(TypingPace pace) { return pace == TypingPace::Burst ? "in one frame" : "a key a frame"; }

struct TypedStroke {
  std::uint8_t key = 0;
  bool shift = false;
};

inline TypedStroke strokeOf(char character) {
  switch (character) {
  case '\n': return {platform::KEY_RETURN, false};
  case '\t': return {platform::KEY_TAB, false};
  case '\b': return {platform::KEY_BACK, false};
  default: break;
  }
  for (int key = 1; key < 256; ++key)
    for (const bool shift : {false, true})
      if (GUI::Server::KeyToChar(key, shift ? GUI::kModShift : 0) == character)
        return {static_cast<std::uint8_t>(key), shift};
  ADD_FAILURE() << "no key types '" << character << "'";
  return {};
}

// Presses and releases the text's keys on the source; frame() runs the frame that reads them,
// after each key or after the whole text.
template <class Frame>
void typeText(platform::ManualInputSource& source, const std::string& text, TypingPace pace, Frame&& frame) {
  for (const char character : text) {
    const TypedStroke stroke = strokeOf(character);
    if (stroke.shift)
      source.setKey(platform::KEY_LSHIFT, true);
    source.setKey(stroke.key, true);
    source.setKey(stroke.key, false);
    if (stroke.shift)
      source.setKey(platform::KEY_LSHIFT, false);
    if (pace == TypingPace::KeyAFrame)
      frame();
  }
  if (pace == TypingPace::Burst)
    frame();
}

} // namespace test
