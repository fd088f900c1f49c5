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

// A font file, and the face inside it for a file that holds several.
struct FontFile {
  std::string path;
  int index = 0;
};

// The kind of a face by its name: monospace for names with Courier, Mono or Console,
// serif for Times, Georgia or a name starting with Serif, sans-serif for any other.
const char* genericFamilyOf(const std::string& face);
// The font file for a face (faces are named as Windows names them: "Arial", "Courier
// New"): fontconfig's best scalable match for the face, then for the generic family of its
// kind, so that a face fontconfig knows by no name still gets a font of its kind; when
// fontconfig gives no readable file, the DejaVu file of that kind.
FontFile fontFileForFace(const std::string& face, bool bold);
// Lets fontconfig read its configuration and font cache on a thread of its own now, so that
// the first fontFileForFace does not wait for them. Any thread; once is enough.
void prepareFontLookup();
// The DejaVu file (fonts-dejavu-core) of the face's kind.
std::string dejaVuFileFor(const std::string& face, bool bold);

class TrueTypeFont {
public:
  // Opens the font of the face (fontFileForFace) with its character height in pixels;
  // null when no font file opens.
  static std::unique_ptr<TrueTypeFont> open(const std::string& face, int pixelHeight, bool bold);
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // Renders UTF-8 text on one line; false (and empty pixels) for empty text or a failure.
  bool render(const std::string& utf8, TextPixels& out) const;
  int lineHeight() const;
  // The family name the font file gives.
  std::string familyName() const;

private:
  struct Impl;
  explicit TrueTypeFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

} // namespace platform
