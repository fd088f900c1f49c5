#pragma once
// TrueType text rendered on the CPU into 32-bit ARGB pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct TextPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb; // rows top-down, width pixels each, white with coverage as alpha
};

class TrueTypeFont {
public:
  // Opens the system font closest to the face (an unknown face takes the sans-serif
  // default) with its character height in pixels; null when no font file opens.
  static std::unique_ptr<TrueTypeFont> open(const std::string& face, int pixelHeight, bool bold);
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // Renders UTF-8 text on one line; false (and empty pixels) for empty text or a failure.
  bool render(const std::string& utf8, TextPixels& out) const;
  int lineHeight() const;

private:
  struct Impl;
  explicit TrueTypeFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

} // namespace platform
