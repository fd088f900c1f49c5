// fontbake: bakes a TrueType font into a bitmap font: a glyph sheet (PNG) and the
// font description ini that the engine's font loader reads.
//
//   fontbake --font FILE.ttf --size PX --chars SET --out NAME.ini [--texture NAME.png]
//            [--color AARRGGBB] [--outline PX --outline-color AARRGGBB] [--spacing F]
//            [--underline DY [--underline-thickness F] [--underline-color AARRGGBB]]
//            [--sheet-width PX] [--format16 CODE] [--format32 CODE] [--no-kerning]
//
// SET is a comma-separated list of hexadecimal codes and ranges, e.g. "20-7E,401,410-44F".
// Glyphs are white unless --color says otherwise, so the text colour tints them. Every
// glyph cell is one line high (ascent to descent) and cut to its inked columns; the
// leading and trailing offsets put it back at the font's pen position and advance.
#include "ToolCommon.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

const char* const kTool = "fontbake";

struct Glyph {
  Uint32 code = 0;
  media::Picture cell; // the inked columns, one line high
  int lead = 0, trail = 0;
  int x = 0, y = 0;
};

bool parseCharSet(const std::string& text, std::vector<Uint32>& codes) {
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    unsigned first = 0, last = 0;
    char tail = 0;
    int fields = std::sscanf(item.c_str(), "%x-%x%c", &first, &last, &tail);
    if (fields == 1 && item.find('-') == std::string::npos)
      last = first;
    else if (fields != 2)
      return false;
    if (first > last || last > 0xFFFF)
      return false;
    for (unsigned code = first; code <= last; ++code)
      codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return !codes.empty();
}

SDL_Color toSdl(std::uint32_t argb) {
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                   static_cast<Uint8>(argb >> 24)};
}

std::string hex(Uint32 code) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface rgbaSurface(SDL_Surface* rendered) {
  if (!rendered)
    return Surface(nullptr, SDL_FreeSurface);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  return Surface(converted, SDL_FreeSurface);
}

struct Fonts {
  TTF_Font* fill = nullptr;
  TTF_Font* outline = nullptr; // the same face grown by the outline width
  int outlinePx = 0;
  std::uint32_t color = 0xFFFFFFFF, outlineColor = 0xFF000000;
  // Must run before TTF_Quit.
  void close() {
    if (outline)
      TTF_CloseFont(outline);
    if (fill)
      TTF_CloseFont(fill);
    outline = fill = nullptr;
  }
};

// Renders one glyph into a cell one line high and cuts it to its inked columns.
bool bakeGlyph(const Fonts& fonts, Uint32 code, int lineHeight, Glyph& glyph, std::string& error) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(fonts.fill, code, &minX, &maxX, &minY, &maxY, &advance) != 0) {
    error = "no metrics for U+" + hex(code);
    return false;
  }
  glyph.code = code;
  if (maxX <= minX) {
    // Blank glyphs (spaces) have nothing to render: an empty cell that only advances.
    glyph.cell.width = 0;
    glyph.cell.height = lineHeight;
    glyph.trail = advance;
    return true;
  }
  Surface fill = rgbaSurface(TTF_RenderGlyph32_Blended(fonts.fill, code, toSdl(fonts.color)));
  if (!fill) {
    // Format characters such as the soft hyphen have metrics but render to nothing.
    error = std::string("cannot render U+") + hex(code) + ": " + TTF_GetError();
    return false;
  }
  // The renderer puts the pen origin at column -min(0, minX) of the glyph surface.
  int originX = -std::min(0, minX);
  Surface cell(nullptr, SDL_FreeSurface);
  if (fonts.outline) {
    cell = rgbaSurface(TTF_RenderGlyph32_Blended(fonts.outline, code, toSdl(fonts.outlineColor)));
    if (!cell) {
      error = std::string("cannot render a glyph outline: ") + TTF_GetError();
      return false;
    }
    SDL_Rect at{fonts.outlinePx, fonts.outlinePx, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill.get(), nullptr, cell.get(), &at);
    originX += fonts.outlinePx;
  } else {
    cell = std::move(fill);
  }

  int firstInk = -1, lastInk = -1;
  for (int x = 0; x < cell->w; ++x)
    for (int y = 0; y < cell->h; ++y)
      if (static_cast<const Uint8*>(cell->pixels)[y * cell->pitch + x * 4 + 3] != 0) {
        if (firstInk < 0)
          firstInk = x;
        lastInk = x;
        break;
      }
  glyph.cell.width = firstInk < 0 ? 0 : lastInk - firstInk + 1;
  glyph.cell.height = lineHeight;
  glyph.cell.rgba.assign(static_cast<size_t>(glyph.cell.width) * lineHeight * 4, 0);
  for (int y = 0; y < std::min(lineHeight, cell->h); ++y)
    for (int x = 0; x < glyph.cell.width; ++x) {
      const Uint8* from = static_cast<const Uint8*>(cell->pixels) + y * cell->pitch + (firstInk + x) * 4;
      std::copy(from, from + 4, glyph.cell.at(x, y));
    }
  glyph.lead = firstInk < 0 ? 0 : firstInk - originX;
  glyph.trail = advance - glyph.lead - glyph.cell.width;
  return true;
}

int nextPowerOfTwo(int value) {
  int result = 1;
  while (result < value)
    result *= 2;
  return result;
}

// Shelf packing in code order; every cell is one line high. One pixel of clear
// space around each cell keeps filtered drawing from bleeding between glyphs.
media::Picture packSheet(std::vector<Glyph>& glyphs, int sheetWidth, int lineHeight) {
  int x = 1, y = 1;
  for (Glyph& glyph : glyphs) {
    if (x + glyph.cell.width + 1 > sheetWidth) {
      x = 1;
      y += lineHeight + 1;
    }
    glyph.x = x;
    glyph.y = y;
    x += glyph.cell.width + 1;
  }
  media::Picture sheet;
  sheet.width = sheetWidth;
  sheet.height = nextPowerOfTwo(y + lineHeight + 1);
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  for (const Glyph& glyph : glyphs)
    for (int row = 0; glyph.cell.width > 0 && row < glyph.cell.height; ++row)
      std::copy(glyph.cell.at(0, row), glyph.cell.at(0, row) + glyph.cell.width * 4, sheet.at(glyph.x, glyph.y + row));
  return sheet;
}

struct Description {
  std::string fontFile, texture;
  int sizePx = 0;
  long format16 = 4444, format32 = 8888;
  double spacing = 0;
  bool underline = false;
  double underlineDy = 0, underlineThickness = 1;
  std::uint32_t underlineColor = 0xFFFFFFFF;
};

bool writeDescription(const std::string& path, const Description& d, const std::vector<Glyph>& glyphs,
                      const Fonts& fonts, bool kerning) {
  std::ofstream out(path, std::ios::binary);
  out << "; Bitmap font baked by fontbake from " << std::filesystem::path(d.fontFile).filename().string()
      << " at " << d.sizePx << " px.\n";
  out << "[General]\nFormat16=" << d.format16 << "\nFormat32=" << d.format32 << "\nTexture=" << d.texture
      << "\nCharSpacing=" << d.spacing << "\n";
  if (d.underline) {
    char color[16];
    std::snprintf(color, sizeof color, "%08X", d.underlineColor);
    out << "UnderlineDY=" << d.underlineDy << "\nUnderlineThickness=" << d.underlineThickness
        << "\nUnderlineColor=" << color << "\n";
  }
  out << "\n[Charlist]\n";
  char line[128];
  for (const Glyph& g : glyphs) {
    std::snprintf(line, sizeof line, "%X=%d %d %d %d %d %d\n", g.code, g.x, g.y, g.cell.width, g.cell.height,
                  g.lead, g.trail);
    out << line;
  }
  if (kerning) {
    int count = 0;
    for (const Glyph& second : glyphs)
      for (const Glyph& first : glyphs) {
        int amount = TTF_GetFontKerningSizeGlyphs32(fonts.fill, first.code, second.code);
        if (amount == 0)
          continue;
        if (count++ == 0)
          out << "\n[KerningPairs]\n";
        std::snprintf(line, sizeof line, "K%d=%04X %04X %d\n", count, first.code, second.code, amount);
        out << line;
      }
  }
  out.close();
  return static_cast<bool>(out);
}

// Opens the faces, bakes every glyph the face has and writes the sheet and the description.
bool bake(Fonts& fonts, const Description& d, const std::vector<Uint32>& codes, int sheetWidth,
          const std::string& out, bool kerning, std::string& error) {
  fonts.fill = TTF_OpenFont(d.fontFile.c_str(), d.sizePx);
  if (fonts.fill && fonts.outlinePx > 0) {
    fonts.outline = TTF_OpenFont(d.fontFile.c_str(), d.sizePx);
    if (fonts.outline)
      TTF_SetFontOutline(fonts.outline, fonts.outlinePx);
  }
  if (!fonts.fill || (fonts.outlinePx > 0 && !fonts.outline)) {
    error = "cannot open " + d.fontFile + ": " + TTF_GetError();
    return false;
  }
  const int lineHeight = TTF_FontHeight(fonts.fill) + 2 * fonts.outlinePx;
  std::vector<Glyph> glyphs;
  for (Uint32 code : codes) {
    Glyph glyph;
    if (!TTF_GlyphIsProvided32(fonts.fill, code))
      std::fprintf(stderr, "%s: %s has no glyph for U+%s, left out\n", kTool, d.fontFile.c_str(), hex(code).c_str());
    else if (!bakeGlyph(fonts, code, lineHeight, glyph, error))
      std::fprintf(stderr, "%s: %s, left out\n", kTool, error.c_str());
    else
      glyphs.push_back(std::move(glyph));
  }
  int widest = 0;
  for (const Glyph& glyph : glyphs)
    widest = std::max(widest, glyph.cell.width + 2);
  if (sheetWidth > 0 && widest > sheetWidth) {
    error = "--sheet-width " + std::to_string(sheetWidth) + " is narrower than a glyph";
    return false;
  }
  // Without a given width, the narrowest power of two that makes the sheet no taller than wide.
  int width = sheetWidth > 0 ? sheetWidth : nextPowerOfTwo(std::max(widest, 64));
  media::Picture sheet = packSheet(glyphs, width, lineHeight);
  while (sheetWidth == 0 && sheet.height > sheet.width && width < 4096)
    sheet = packSheet(glyphs, width *= 2, lineHeight);
  if (!media::savePng((std::filesystem::path(out).parent_path() / d.texture).string(), sheet, error))
    return false;
  if (!writeDescription(out, d, glyphs, fonts, kerning)) {
    error = "cannot write " + out;
    return false;
  }
  return true;
}

int run(int argc, char** argv) {
  media::Options options(argc, argv,
                         {"font", "size", "chars", "out", "texture", "color", "outline", "outline-color", "spacing",
                          "underline", "underline-thickness", "underline-color", "sheet-width", "format16",
                          "format32"},
                         {"no-kerning"});
  Description d;
  d.fontFile = options.get("font");
  d.sizePx = static_cast<int>(options.integer("size", 0));
  const std::string out = options.get("out");
  d.spacing = options.number("spacing", 0);
  d.underline = options.has("underline");
  d.underlineDy = options.number("underline", 0);
  d.underlineThickness = options.number("underline-thickness", 1);
  d.format16 = options.integer("format16", 4444);
  d.format32 = options.integer("format32", 8888);
  const int sheetWidth = static_cast<int>(options.integer("sheet-width", 0));
  Fonts fonts;
  fonts.outlinePx = static_cast<int>(options.integer("outline", 0));
  if (!options.ok())
    return media::failure(kTool, options.error());
  if (d.fontFile.empty() || out.empty() || d.sizePx <= 0)
    return media::failure(kTool, "--font, --size and --out are needed");
  if (fonts.outlinePx < 0 || fonts.outlinePx > 16 || (sheetWidth != 0 && sheetWidth < 16) || sheetWidth > 8192)
    return media::failure(kTool, "--outline must lie in 0..16 and --sheet-width in 16..8192");
  if (options.has("underline") && d.underlineDy == 0)
    return media::failure(kTool, "--underline needs a distance other than 0 (0 means no underline)");
  if (!media::parseColor(options.get("color", "FFFFFFFF"), fonts.color) ||
      !media::parseColor(options.get("outline-color", "FF000000"), fonts.outlineColor) ||
      !media::parseColor(options.get("underline-color", "FFFFFFFF"), d.underlineColor))
    return media::failure(kTool, "colours are RRGGBB or AARRGGBB in hexadecimal");
  std::vector<Uint32> codes;
  if (!parseCharSet(options.get("chars"), codes))
    return media::failure(kTool, "--chars needs hexadecimal codes and ranges up to FFFF, like 20-7E,410-44F");
  d.texture = options.get("texture", std::filesystem::path(out).stem().string() + ".png");

  if (TTF_Init() != 0)
    return media::failure(kTool, std::string("cannot start SDL_ttf: ") + TTF_GetError());
  std::string error;
  bool made = bake(fonts, d, codes, sheetWidth, out, !options.has("no-kerning"), error);
  fonts.close();
  TTF_Quit();
  return made ? 0 : media::failure(kTool, error);
}

} // namespace

int main(int argc, char** argv) { return run(argc, argv); }
