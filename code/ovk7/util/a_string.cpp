/*
 * Formats, parses, splits, compares and converts strings, both byte strings and UTF-16 ones. The
 * code page functions a_toWide and a_toNarrow choose among table lookups for Windows-1251 and 1252
 * and the UTF-8 routines. There are two UTF-8 decoders: one replaces bad bytes and goes on, the
 * other stops at the first bad sequence and returns what it has. Wide formatting splits a format
 * into single conversions and hands the numeric ones to snprintf. Case changes touch only A to Z,
 * so they do not depend on the process locale. The only shared data are the constant tables.
 */
#include "util/a_string.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Windows-1251, bytes 0x80..0xFF; 0x98 (undefined there) is U+FFFD.
constexpr char16_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Windows-1252, bytes 0x80..0x9F (the rest equals Latin-1); undefined bytes are U+FFFD.
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Outside 0x80..0x9F the byte value is the code unit itself; inside, 0x80 gives U+20AC from the
// first table entry.
char16_t cp1252ToWide(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t{byte};
}

char wideToCp1252(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
    return static_cast<char>(unit);
  // The test against U+FFFD keeps the undefined slots from matching. Without it U+FFFD would
  // become byte 0x81, the first such slot, instead of a question mark.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == unit && unit != 0xFFFD)
      return static_cast<char>(0x80 + i);
  return '?';
}

// Standard UTF-8 decoding (Windows' MultiByteToWideChar): invalid bytes become U+FFFD.
std::u16string decodeUtf8Standard(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned c = p[i];
    // The lead byte's high bits tell how many continuation bytes follow. -1 marks a byte that
    // cannot start a sequence, such as a stray continuation byte.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F for one continuation byte, 0x0F for two and
    // 0x07 for three.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = cp << 6 | (p[i + k] & 0x3F);
    }
    // The smallest code point each length may carry, indexed by the continuation count. A longer
    // form than needed is refused: C0 80 decodes to 0, below 0x80.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += u'\uFFFD';
      // Only one byte is skipped after a bad sequence, so decoding can pick up at the very next
      // byte. A text ending in E2 82 therefore gives two U+FFFD, one for each byte.
      ++i;
      continue;
    }
    // Code points above 0xFFFF become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
    // bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += extra + 1;
  }
  return out;
}

// Appends one printf conversion of a UTF-16 format; returns false on an unknown one.
bool formatOneW(std::u16string& out, const std::u16string& spec, va_list& args) {
  // The argument list comes by reference, so each va_arg here moves the caller's position on to
  // the next conversion's argument. The spec is the whole conversion, from the percent sign to its
  // letter, with stars already replaced by numbers.
  const char16_t conv = spec.back();
  std::string narrowSpec = "%";
  for (size_t i = 1; i < spec.size(); ++i)
    narrowSpec += static_cast<char>(spec[i]);
  const bool longMod = narrowSpec.find('l') != std::string::npos;
  const bool shortMod = narrowSpec.find('h') != std::string::npos;
  if (conv == u's' || conv == u'S') {
    // Width and precision are honoured by formatting a placeholder of the right length.
    std::u16string text;
    // %S and %hs take a narrow UTF-8 string, while %s without h takes a UTF-16 one. The argument
    // has to match, since va_arg cannot check its type.
    if (conv == u'S' || shortMod) {
      const char* s = va_arg(args, const char*);
      text = s ? a_utf8ToWide(s) : u"(null)";
    } else {
      const char16_t* s = va_arg(args, const char16_t*);
      text = s ? std::u16string(s) : u"(null)";
    }
    std::string flags;
    size_t pos = 1;
    // The flags are skipped first so that atoi starts at the width. In "%-8.3s" the flag is the
    // minus, the width 8 and the precision 3.
    while (pos < narrowSpec.size() && std::strchr("-+ #0", narrowSpec[pos]))
      flags += narrowSpec[pos++];
    int width = std::atoi(narrowSpec.c_str() + pos);
    if (auto dot = narrowSpec.find('.'); dot != std::string::npos) {
      // Precision counts UTF-16 units and is applied before the padding. "abcdef" with "%-8.3s"
      // becomes "abc" followed by five spaces. A dot without digits reads as 0 and leaves no text.
      size_t precision = static_cast<size_t>(std::atoi(narrowSpec.c_str() + dot + 1));
      if (text.size() > precision)
        text.resize(precision);
    }
    std::u16string pad(width > static_cast<int>(text.size()) ? width - text.size() : 0, u' ');
    out += flags.find('-') != std::string::npos ? text + pad : pad + text;
    return true;
  }
  if (conv == u'c' || conv == u'C') {
    out += static_cast<char16_t>(va_arg(args, int));
    return true;
  }
  char buffer[512];
  int written = -1;
  switch (conv) {
  case u'd': case u'i': case u'o': case u'u': case u'x': case u'X':
    // The size has to be tested from the longest down, because "ll" also contains the single l
    // that longMod looks for.
    if (narrowSpec.find("ll") != std::string::npos || narrowSpec.find("I64") != std::string::npos)
      written = std::snprintf(buffer, sizeof buffer, narrowSpec.c_str(), va_arg(args, long long));
    else if (longMod)
      written = std::snprintf(buffer, sizeof buffer, narrowSpec.c_str(), va_arg(args, long));
    else
      written = std::snprintf(buffer, sizeof buffer, narrowSpec.c_str(), va_arg(args, int));
    break;
  case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
    written = std::snprintf(buffer, sizeof buffer, narrowSpec.c_str(), va_arg(args, double));
    break;
  case u'p':
    written = std::snprintf(buffer, sizeof buffer, "%p", va_arg(args, void*));
    break;
  default: return false;
  }
  if (written < 0)
    return false;
  // Copies up to the terminator, so a number padded beyond the buffer contributes at most its
  // first 511 characters.
  for (const char* c = buffer; *c; ++c)
    out += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return true;
}

} // namespace

std::string a_format(const char* format, ...) {
  if (!format)
    return {};
  va_list args;
  va_start(args, format);
  // Measuring the length uses up an argument list, so the first pass runs on a copy and the second
  // on the original.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string result;
  if (length > 0) {
    // One extra character makes room for the terminator that vsnprintf writes; the second resize
    // drops it again. A formatting error or an empty result skips this block and gives an empty
    // string.
    result.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(result.data(), result.size(), format, args);
    result.resize(static_cast<size_t>(length));
  }
  va_end(args);
  return result;
}

std::u16string a_formatW(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string out = a_vformatW(format, args);
  va_end(args);
  return out;
}

// Leaves argsIn to its owner, who still has to call va_end on it. A null format, an unknown
// conversion or a format that ends inside a conversion gives an empty string, dropping even the
// text already built.
std::u16string a_vformatW(const char16_t* format, va_list argsIn) {
  if (!format)
    return {};
  va_list args;
  // The local copy is needed for formatOneW's reference: where va_list is an array type, the
  // parameter has decayed to a pointer and could not bind to it.
  va_copy(args, argsIn);
  std::u16string out;
  for (const char16_t* p = format; *p; ++p) {
    if (*p != u'%') {
      out += *p;
      continue;
    }
    if (p[1] == u'%') {
      out += u'%';
      ++p;
      continue;
    }
    std::u16string spec = u"%";
    const char16_t* q = p + 1;
    while (*q && std::u16string_view(u"-+ #0123456789.*lhLqjztI").find(*q) != std::u16string_view::npos) {
      // Star arguments come before the value they format, so they are fetched while the spec is
      // being collected. "%*d" with 5 and 42 becomes "%5d" and then takes the 42.
      if (*q == u'*') {
        // A star takes its number from the arguments.
        for (char c : std::to_string(va_arg(args, int)))
          spec += static_cast<char16_t>(c);
      } else {
        spec += *q;
      }
      ++q;
    }
    if (!*q) {
      va_end(args);
      return {};
    }
    spec += *q;
    if (!formatOneW(out, spec, args)) {
      va_end(args);
      return {};
    }
    // q stands on the conversion letter, and the loop's own increment steps past it.
    p = q;
  }
  va_end(args);
  return out;
}

std::string a_intToStr(std::int32_t value) {
  // Twelve characters are just enough for "-2147483648", eleven characters, and the terminator.
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return buffer;
}

std::string a_uintToStr(std::uint32_t value) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "%u", value);
  return buffer;
}

// Reads leading digits and ignores the rest: "12abc" gives 12, and a text without a number gives
// 0. Nothing tells the caller which case it was, unlike a_isIntIn.
std::uint32_t a_strToUInt(const std::string& text) {
  return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

float string_toFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// Reads one number and moves the cursor behind it, so repeated calls walk through a list. On
// failure both the cursor and the value stay as they were. Base 0 lets the prefix decide: "0x10"
// is 16, "010" is 8 and "10" is 10.
bool a_scanInt(const char*& cursor, long& value) {
  char* end = nullptr;
  const long read = std::strtol(cursor, &end, 0);
  if (end == cursor)
    return false;
  value = read;
  cursor = end;
  return true;
}

// Works as a_scanInt does, but always in base 16: "10" gives 16, and a 0x prefix is optional.
bool a_scanHex(const char*& cursor, unsigned long& value) {
  char* end = nullptr;
  const unsigned long read = std::strtoul(cursor, &end, 16);
  if (end == cursor)
    return false;
  value = read;
  cursor = end;
  return true;
}

bool a_scanFloat(const char*& cursor, float& value) {
  char* end = nullptr;
  const float read = std::strtof(cursor, &end);
  if (end == cursor)
    return false;
  value = read;
  cursor = end;
  return true;
}

std::pair<std::int32_t, std::int32_t> a_parsePoint(const std::string& text) {
  long x = 0, y = 0;
  // Conversion stops at the first field that does not parse, and the fields from there on keep
  // their 0, so "10" gives (10, 0). %li also takes prefixed numbers: "0x10 20" gives (16, 20).
  std::sscanf(text.c_str(), "%li %li", &x, &y);
  return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

aRect a_parseRect(const std::string& text) {
  short x = 0, y = 0;
  unsigned short w = 0, h = 0;
  // The variables' types have to match the h sizes in the format. x and y accept hexadecimal and
  // octal prefixes through %hi, while width and height are read as decimal only.
  std::sscanf(text.c_str(), "%hi %hi %hu %hu", &x, &y, &w, &h);
  return aRect(x, y, w, h);
}

std::pair<float, float> a_parseFloatPair(const std::string& text) {
  float a = 0.f, b = 0.f;
  // The two numbers are separated by white space only; "1.5" alone gives 1.5 and 0.
  std::sscanf(text.c_str(), "%f %f", &a, &b);
  return {a, b};
}

namespace {
// A run of delimiters counts as one, so no empty pieces are produced: ",a,,b," split at commas
// gives "a" and "b". Pieces are appended, and whatever the output already held stays in front of
// them.
template <typename String>
void splitRuns(const String& text, std::vector<String>& out, const String& delimiters) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = text.find_first_not_of(delimiters, pos);
    if (start == String::npos)
      return;
    size_t end = text.find_first_of(delimiters, start);
    if (end == String::npos)
      end = text.size();
    out.push_back(text.substr(start, end - start));
    pos = end;
  }
}

// towlower of the C locale: only A-Z change, whatever locale the process has set.
char16_t lowerUnit(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }
} // namespace

void a_split(const std::string& text, std::vector<std::string>& out, const std::string& delimiters) {
  splitRuns(text, out, delimiters);
}

void a_splitW(const std::u16string& text, std::vector<std::u16string>& out, const std::u16string& delimiters) {
  splitRuns(text, out, delimiters);
}

std::string a_join(const std::vector<std::string>& items, const std::string& separator) {
  std::string result;
  for (size_t i = 0; i < items.size(); ++i) {
    // The separator goes before each item but the first, so none trails and a single item comes
    // back unchanged.
    if (i)
      result += separator;
    result += items[i];
  }
  return result;
}

// Makes a text with embedded NULs printable through C string functions, which would stop at the
// first one. Each NUL becomes two characters, a backslash and a 0.
std::string a_showNuls(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (c == '\0')
      shown += "\\0";
    else
      shown += c;
  }
  return shown;
}

// Bytes from 0x80 up are left alone, so UTF-8 sequences survive, but letters outside ASCII keep
// their case.
std::string a_toLower(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::string a_toUpper(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::u16string a_toLowerW(const std::u16string& text) {
  std::u16string result = text;
  for (char16_t& c : result)
    c = lowerUnit(c);
  return result;
}

bool a_iequalsW(const std::u16string& a, const std::u16string& b) {
  // Lowering a unit never changes the length, so texts of different sizes cannot be equal.
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerUnit(a[i]) != lowerUnit(b[i]))
      return false;
  return true;
}

// Orders strings by their ASCII-lowered bytes, with a prefix before the longer string. "Abc" and
// "aBC" are neither less than the other, so an ordered container using this treats them as the
// same key.
bool aLessNoCase::operator()(const std::string& a, const std::string& b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Unsigned bytes make those from 0x80 up sort after ASCII, whether or not char is signed.
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z')
      ca = static_cast<unsigned char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z')
      cb = static_cast<unsigned char>(cb - 'A' + 'a');
    if (ca != cb)
      return ca < cb;
  }
  return a.size() < b.size();
}

// The ANSI page is treated as Windows-1251 whatever the system's setting. An unknown code page
// gives an empty string, which looks the same as the result for empty input.
std::u16string a_toWide(const std::string& text, unsigned codePage, unsigned flags) {
  switch (codePage) {
  case kCodePageAnsi:
  case kCodePage1251: return a_cp1251ToWide(text);
  case kCodePage1252: {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
      out += cp1252ToWide(static_cast<unsigned char>(c));
    return out;
  }
  case kCodePageUtf8: return decodeUtf8Standard(text);
  default: return {};
  }
}

// Characters the 1251 or 1252 page lacks become question marks, so that direction can lose text;
// the UTF-8 page replaces only unpaired surrogates.
std::string a_toNarrow(const std::u16string& text, unsigned codePage, unsigned flags) {
  switch (codePage) {
  case kCodePageAnsi:
  case kCodePage1251: return a_wideToCp1251(text);
  case kCodePage1252: {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
      out += wideToCp1252(c);
    return out;
  }
  case kCodePageUtf8: return a_wideToUtf8(text);
  default: return {};
  }
}

// Decodes one to three byte sequences into single UTF-16 units and returns what it has so far at
// the first broken or cut-off one. Null bytes give an empty string whatever the length.
std::u16string a_decodeUtf8(const char* bytes, std::size_t length) {
  std::u16string out;
  if (!bytes)
    return out;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < length) {
    const unsigned lead = p[i];
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    // Bit 0x20 of the lead byte separates the three-byte form from the two-byte one.
    const size_t continuations = (lead & 0x20) ? 2 : 1;
    if (i + continuations >= length)
      return out; // the data end inside the sequence
    std::uint32_t unit = lead & 0x3F;
    for (size_t k = 1; k <= continuations; ++k) {
      const unsigned c = p[i + k];
      if (c < 0x80 || c > 0xBF)
        return out;
      unit = unit << 6 | (c & 0x3F);
    }
    // For a three-byte lead the 0x3F mask leaves bit 0x20 in, and cutting to 16 bits removes it
    // here. E2 82 AC builds up 0x22, 0x882 and 0x220AC, which is cut to 0x20AC.
    out += static_cast<char16_t>(unit & 0xFFFF);
    i += continuations + 1;
  }
  return out;
}

std::u16string a_utf8ToWide(const std::string& text) { return a_decodeUtf8(text.data(), text.size()); }

std::string a_wideToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    // A high surrogate joins the low one after it: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600. The extra increment skips the low half. A surrogate without its partner is written
    // as U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Both conversions take the whole text, however long (no 16-bit length cut).
std::u16string a_cp1251ToWide(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The table starts at byte 0x80, so byte 0xC0 reads entry 64, U+0410.
    out += byte < 0x80 ? char16_t{byte} : kCp1251[byte - 0x80];
  }
  return out;
}

std::string a_wideToCp1251(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t unit : text) {
    if (unit < 0x80) {
      out += static_cast<char>(unit);
      continue;
    }
    // The question mark stays when the search finds nothing. U+FFFD matches the entry for 0x98, so
    // that byte survives a trip through a_cp1251ToWide and back.
    char mapped = '?';
    for (int i = 0; i < 128; ++i) {
      if (kCp1251[i] == unit) {
        mapped = static_cast<char>(0x80 + i);
        break;
      }
    }
    out += mapped;
  }
  return out;
}
