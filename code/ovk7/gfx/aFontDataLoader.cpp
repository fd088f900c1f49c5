#include "gfx/aFontDataLoader.h"

#include "kernel/aDecodingPool.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_checked.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// Texture formats by the integer a font file gives for them.
struct FontFormat {
  int code;
  std::int32_t format;
};
constexpr FontFormat kFormats[] = {
    {565, A_FMT_R5G6B5},
    {1555, A_FMT_A1R5G5B5},
    {4444, A_FMT_A4R4G4B4},
    {8888, A_FMT_A8R8G8B8},
};

std::int32_t formatOf(const std::string& value) {
  std::int64_t code = 0; // "0565" and "565" alike
  if (!a_isIntIn(value, 0, INT32_MAX, code))
    return A_FMT_UNKNOWN;
  for (const FontFormat& known : kFormats)
    if (known.code == code)
      return known.format;
  return A_FMT_UNKNOWN;
}

const aOptionsFile::Section* findSection(const aOptionsFile& ini, const char* name) {
  for (const aOptionsFile::Section& section : ini.getSections())
    if (section.name == name)
      return &section;
  return nullptr;
}

// A character code written in hexadecimal ("%X"); false for anything else or a code beyond
// UTF-16 units (which could never be looked up).
bool readCode(const char* text, std::uint16_t& code) {
  unsigned long value = 0;
  if (!a_scanHex(text, value) || static_cast<unsigned>(value) >= 0x10000)
    return false;
  code = static_cast<std::uint16_t>(value);
  return true;
}

const char* const kGeneral = "General";

// Offsets, spacing and kerning in pixels: drawing adds them up into positions that are
// snapped to 16-bit pixels, so a value must be a number a position can hold.
constexpr float kMostPixels = 32767.f;

// The key is named (made) only for the log line of a value out of range.
template <class KeyName> float pixels(float value, float fallback, const std::string& fileName, KeyName key) {
  if (value >= -kMostPixels && value <= kMostPixels)
    return value;
  return a_checkedFloat(value, -kMostPixels, kMostPixels, fallback, fileName, key());
}

float pixels(float value, float fallback, const std::string& fileName, const char* key) {
  return pixels(value, fallback, fileName, [key] { return std::string(key); });
}

// x, y, width and height (16-bit integers), then the leading and trailing offsets, separated
// by blanks.
void readGlyph(const std::string& value, aFontGlyph& glyph, const std::string& fileName, const std::string& code) {
  // Fields the line lacks keep what the glyph had; so does an integer field that is no
  // 16-bit integer (logged), and an offset that is no number.
  const aFontGlyph before = glyph;
  std::vector<std::string> words;
  a_split(value, words, " \t");
  std::int16_t* const sides[] = {&glyph.x, &glyph.y, &glyph.width, &glyph.height};
  for (std::size_t index = 0; index < std::size(sides) && index < words.size(); ++index)
    *sides[index] = a_dataIntOf<std::int16_t>(words[index], *sides[index], fileName, "Charlist " + code);
  float* const offsets[] = {&glyph.leadingOffset, &glyph.trailingOffset};
  for (std::size_t index = 0; index < std::size(offsets) && std::size(sides) + index < words.size(); ++index) {
    const char* cursor = words[std::size(sides) + index].c_str();
    a_scanFloat(cursor, *offsets[index]);
  }
  // A negative size would read as a huge source rectangle.
  glyph.width = std::max<std::int16_t>(glyph.width, 0);
  glyph.height = std::max<std::int16_t>(glyph.height, 0);
  glyph.leadingOffset = pixels(glyph.leadingOffset, before.leadingOffset, fileName,
                               [&code] { return "Charlist " + code + " leading"; });
  glyph.trailingOffset = pixels(glyph.trailingOffset, before.trailingOffset, fileName,
                                [&code] { return "Charlist " + code + " trailing"; });
}

// A number of pixels of the [General] section; the default when the key is missing.
float generalPixels(const aOptionsFile& ini, const char* key, float fallback, const std::string& fileName) {
  if (!ini.hasSectionKey(kGeneral, key))
    return fallback;
  return pixels(static_cast<float>(std::atof(ini.getSectionValue(kGeneral, key).c_str())), fallback, fileName, key);
}

} // namespace

const aFontGlyph& aFontDataLoader::getCharRect(std::uint16_t code) const {
  static const aFontGlyph none;
  const aFontGlyph* glyph = getGlyph(code);
  return glyph ? *glyph : none;
}

const aFontGlyph* aFontDataLoader::findGlyph(std::uint16_t code) const {
  auto it = m_glyphs.find(code);
  return it == m_glyphs.end() ? nullptr : &it->second;
}

bool aFontDataLoader::drawsAGlyph() const {
  return std::any_of(m_glyphs.begin(), m_glyphs.end(),
                     [](const auto& entry) { return entry.second.width > 0 && entry.second.height > 0; });
}

void aFontDataLoader::IndexGlyphs() {
  // Codes further apart than this are looked up in the glyph map instead.
  constexpr std::size_t kMostIndexed = 4096;
  m_index.clear();
  if (m_glyphs.empty())
    return;
  m_firstCode = m_glyphs.begin()->first;
  const std::size_t span = static_cast<std::size_t>(m_glyphs.rbegin()->first - m_firstCode) + 1;
  if (span > kMostIndexed)
    return;
  m_index.assign(span, nullptr);
  for (const auto& [code, glyph] : m_glyphs)
    m_index[code - m_firstCode] = &glyph;
}

void aFontDataLoaderINI::Load(const std::string& fileName) {
  m_fontHeight = 0.f;
  m_underlineOffset = 0.f;
  m_underlineThickness = 1.f;
  m_underlineColor = 0xFFFFFFFF;
  const aOptionsFile ini(fileName);

  const std::int32_t format16 = formatOf(ini.getSectionValue(kGeneral, "Format16"));
  const std::int32_t format32 = formatOf(ini.getSectionValue(kGeneral, "Format32"));
  if (format16 == A_FMT_UNKNOWN || format32 == A_FMT_UNKNOWN)
    a_log("aFont. Unknown texture format: %s", fileName.c_str());
  const std::string texture = ini.getSectionValue(kGeneral, "Texture");
  // Text is drawn as soon as its font is made: the glyphs' picture, where its decoding is put
  // off, is decoded ahead of the pictures a load queued before it.
  const aDecodingPool::WantedSoon wanted;
  m_texture = boost::shared_ptr<aImage>(
      texture.empty() ? new aImage() : new aImage(file_getDirectory(fileName) + texture, format16, format32));

  // Read even when missing, for the ini reader's log line.
  m_charSpacing =
      pixels(static_cast<float>(std::atof(ini.getSectionValue(kGeneral, "CharSpacing").c_str())), 0.f, fileName,
             "CharSpacing");
  m_underlineOffset = generalPixels(ini, "UnderlineDY", 0.f, fileName);
  m_underlineThickness = generalPixels(ini, "UnderlineThickness", 1.f, fileName);
  if (ini.hasSectionKey(kGeneral, "UnderlineColor"))
    std::sscanf(ini.getSectionValue(kGeneral, "UnderlineColor").c_str(), "%x", &m_underlineColor);

  m_glyphs.clear();
  const aOptionsFile::Section* charlist = findSection(ini, "Charlist");
  if (charlist) {
    for (const aOptionsFile::KeyValue& line : charlist->keys) {
      std::uint16_t code = 0;
      if (!readCode(line.key.c_str(), code))
        continue;
      aFontGlyph& glyph = m_glyphs[code];
      readGlyph(line.value, glyph, fileName, line.key);
      m_fontHeight = std::max(m_fontHeight, static_cast<float>(glyph.height));
    }
  }

  if (const aOptionsFile::Section* pairs = findSection(ini, "KerningPairs")) {
    for (const aOptionsFile::KeyValue& line : pairs->keys) {
      // "%X %X %f": the two characters and the amount.
      const char* cursor = line.value.c_str();
      unsigned long first = 0, second = 0;
      float amount = 0.f;
      if (!a_scanHex(cursor, first) || !a_scanHex(cursor, second) || !a_scanFloat(cursor, amount) ||
          static_cast<unsigned>(first) >= 0x10000 || static_cast<unsigned>(second) >= 0x10000)
        continue;
      auto glyph = m_glyphs.find(static_cast<std::uint16_t>(second));
      if (glyph != m_glyphs.end())
        glyph->second.kerning[static_cast<std::uint16_t>(first)] =
            pixels(amount, 0.f, fileName, [&line] { return "KerningPairs " + line.key; });
    }
  }
  IndexGlyphs();
  // Every text in it would stay blank: a widget's caption, a whole menu, with nothing else to
  // say why.
  if (const char* why = !charlist          ? "it has no [Charlist]"
                        : m_glyphs.empty() ? "its [Charlist] gives no character"
                        : !drawsAGlyph()   ? "every glyph of its [Charlist] is 0 wide or 0 high"
                                           : nullptr)
    a_log("aFont. Font \"%s\" can draw nothing: %s", fileName.c_str(), why);
}
