#include "gui/FontPainter.h"

namespace GUI {

namespace {
FontPainter* g_painter = nullptr;
}

FontPainter* FontPainter::Get() { return g_painter; }
void FontPainter::Install(FontPainter* painter) { g_painter = painter; }

} // namespace GUI
