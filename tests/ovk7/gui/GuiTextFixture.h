#pragma once
// A bitmap font whose glyphs are all 10 pixels wide and 20 high, written as a font
// description without a texture: enough to measure text. Printable ASCII except "~", and
// the Cyrillic letters U+0410..U+044F.
#include "FakeWidgetHost.h"
#include "gfx/a_font.h"
#include "gui/EventArgs.h"
#include "gui/Widget.h"
#include "platform/Clipboard.h"
#include "support/TestSupport.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test {

inline std::string tenPixelFontIni() {
  std::string ini = "[General]\nFormat16=4444\nFormat32=8888\nCharSpacing=0\n[Charlist]\n";
  auto glyph = [&ini](unsigned code) { ini += a_format("%X=0 0 10 20 0 0\n", code); };
  for (unsigned code = 0x20; code < 0x7E; ++code)
    glyph(code);
  for (unsigned code = 0x410; code <= 0x44F; ++code)
    glyph(code);
  return ini;
}

class GuiTextTest : public ::testing::Test {
protected:
  GuiTextTest() : font(dir.write("ten.ini", tenPixelFontIni())), scoped(clipboard) {}

  // One key press as the GUI server routes it to the focused widget.
  static void press(GUI::Widget& widget, std::int32_t key, std::int32_t modifiers = 0, char character = 0) {
    GUI::KeybEventArgs args;
    args.widget = &widget;
    args.key = key;
    args.modifiers = modifiers;
    args.character = character;
    widget.OnKeyDown(args);
  }

  LogCapture log;
  TempDir dir;
  FakeWidgetHost host;
  aFont font;
  platform::FakeClipboard clipboard;
  platform::ScopedClipboard scoped;
};

} // namespace test
