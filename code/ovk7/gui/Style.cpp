/*
 * Draws a rectangular frame from up to nine parts of one image: four corners at their own size,
 * four edges and an interior that are stretched, tiled or left out. The constructor binds the
 * script properties, and MakeFromScript turns their values into the image, the fill types and the
 * source rectangles that the drawing code reads. It has to run before Draw can show anything from
 * the script. Draw then paints interior, edges and corners in that order, so where parts overlap
 * the corners end up on top.
 */
#include "gui/Style.h"

#include "gfx/a_image.h"
#include "gui/ImageDrawing.h"
#include "gui/WidgetHost.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <utility>

namespace GUI {

namespace {

struct FillWord {
  const char* word;
  std::int32_t type;
};
constexpr FillWord kFillWords[] = {
    {"none", Style::kFillNone}, {"stretch", Style::kFillStretch}, {"tile", Style::kFillTile}};

// The type of a fill word; false for any other text.
bool fillTypeFromWord(const std::string& word, std::int32_t& type) {
  for (const FillWord& entry : kFillWords)
    if (a_iequals(word, entry.word)) {
      type = entry.type;
      return true;
    }
  return false;
}

// Where each part sits in the 3 x 3 grid of AutoSlice: column, row.
constexpr std::pair<int, int> kSliceCells[Style::kPartCount] = {
    {0, 0}, // TopLeft
    {2, 0}, // TopRight
    {0, 2}, // BottomLeft
    {2, 2}, // BottomRight
    {0, 1}, // Left
    {1, 0}, // Top
    {2, 1}, // Right
    {1, 2}, // Bottom
    {1, 1}, // Interior
};

// Zero in either direction means there is nothing to draw. The stretch code also relies on this
// test to keep its divisors from being zero.
bool hasSize(const aRect& rect) { return rect.width != 0 && rect.height != 0; }

} // namespace

Style::Style() {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"Image", &Slots::image},
      {"AutoSlice", &Slots::autoSlice},
      {"EdgeGlobal", &Slots::edgeGlobal},
      {"FillType", &Slots::fillType},
      {"TopLeft", &Slots::topLeft},
      {"TopRight", &Slots::topRight},
      {"BottomLeft", &Slots::bottomLeft},
      {"BottomRight", &Slots::bottomRight},
      {"Left", &Slots::left},
      {"Top", &Slots::top},
      {"Right", &Slots::right},
      {"Bottom", &Slots::bottom},
      {"Interior", &Slots::interior},
      {"EdgeLeft", &Slots::edgeLeft},
      {"EdgeTop", &Slots::edgeTop},
      {"EdgeRight", &Slots::edgeRight},
      {"EdgeBottom", &Slots::edgeBottom},
  };
  // Built once, by the first Style constructed, and shared by the later ones. It holds member
  // pointers rather than addresses, so each object supplies its own m_slots.
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

// Without a host the image is null and Draw does nothing, but types and rectangles are still
// worked out. ReadTypes must come before ReadParts, which uses the fill types to decide which
// rectangles to read.
void Style::MakeFromScript() {
  WidgetHost* host = WidgetHost::Get();
  m_image = host ? host->GetImage(m_slots.image.GetValue()) : nullptr;
  ReadTypes();
  if (m_slots.autoSlice.IsChanged())
    AutoSlice();
  else
    ReadParts();
}

void Style::ReadTypes() {
  // A changed EdgeGlobal takes precedence: the four single edge properties are then not looked at,
  // even when its word is invalid and the edge types stay as they were.
  if (m_slots.edgeGlobal.IsChanged()) {
    std::int32_t type = kFillNone;
    if (fillTypeFromWord(m_slots.edgeGlobal.GetValue(), type))
      m_edgeTypes.fill(type);
    else
      a_log("Style::MakeFromScript - invalid EdgeType = '%s'", m_slots.edgeGlobal.GetValue().c_str());
  } else {
    // The position in this array is also the index into m_edgeTypes, so the order must match the
    // Edge values.
    const Property* edges[kEdgeCount] = {&m_slots.edgeLeft, &m_slots.edgeTop, &m_slots.edgeRight, &m_slots.edgeBottom};
    for (std::size_t edge = 0; edge < kEdgeCount; ++edge)
      if (!fillTypeFromWord(edges[edge]->GetValue(), m_edgeTypes[edge]))
        a_log("Style::MakeFromScript - invalid %s = '%s'", "NAME", edges[edge]->GetValue().c_str());
  }
  if (!fillTypeFromWord(m_slots.fillType.GetValue(), m_fillType))
    a_log("Style::MakeFromScript - invalid FillType = '%s'", m_slots.fillType.GetValue().c_str());
}

// Cuts the area into nine equal cells and sets all the parts, whatever their fill types. An area
// of 50 x 32 gives cells of 16 x 10, so the right edge, at column 2 and row 1, starts 32 across
// and 10 down. An area under 3 pixels in one direction gives cells of size zero, which the drawing
// code skips.
void Style::AutoSlice() {
  aRect area;
  if (a_iequals(m_slots.autoSlice.GetValue(), "all")) {
    // The image's size is needed here; without an image the parts keep their earlier rectangles.
    if (!m_image)
      return;
    area = aRect(0, 0, m_image->getWidth(), m_image->getHeight());
  } else {
    area = m_slots.autoSlice.AsRect();
  }
  // Integer division: the pixels left over on the right and at the bottom are unused.
  const int cellWidth = area.width / 3;
  const int cellHeight = area.height / 3;
  for (std::size_t part = 0; part < kPartCount; ++part) {
    const auto [column, row] = kSliceCells[part];
    m_parts[part] = aRect(area.x + column * cellWidth, area.y + row * cellHeight, cellWidth, cellHeight);
  }
}

void Style::ReadParts() {
  // Indexed by Part, so the order must follow that enum.
  const Property* slots[kPartCount] = {&m_slots.topLeft,     &m_slots.topRight, &m_slots.bottomLeft,
                                       &m_slots.bottomRight, &m_slots.left,     &m_slots.top,
                                       &m_slots.right,       &m_slots.bottom,   &m_slots.interior};
  // The edge each edge part belongs to.
  constexpr std::pair<Part, Edge> kEdgeParts[] = {
      {kLeft, kEdgeLeft}, {kTop, kEdgeTop}, {kRight, kEdgeRight}, {kBottom, kEdgeBottom}};
  for (Part corner : {kTopLeft, kTopRight, kBottomLeft, kBottomRight})
    m_parts[corner] = slots[corner]->AsRect();
  // An edge of type none keeps the rectangle it had. DrawInterior subtracts edge sizes without
  // looking at the type, so that rectangle still counts there.
  for (const auto& [part, edge] : kEdgeParts)
    if (m_edgeTypes[edge] != kFillNone)
      m_parts[part] = slots[part]->AsRect();
  if (m_fillType != kFillNone)
    m_parts[kInterior] = slots[kInterior]->AsRect();
}

// The wider of the top and bottom corner pairs; edges and interior don't count. Corners of 8 and 8
// above 12 and 6 give max(16, 18) = 18.
int Style::GetMinWidth() const {
  return std::max(m_parts[kTopLeft].width + m_parts[kTopRight].width,
                  m_parts[kBottomLeft].width + m_parts[kBottomRight].width);
}

int Style::GetMinHeight() const {
  return std::max(m_parts[kTopLeft].height + m_parts[kBottomLeft].height,
                  m_parts[kTopRight].height + m_parts[kBottomRight].height);
}

void Style::Draw(const aRect& rect, std::uint32_t argb) const {
  // The top byte of the colour is its alpha, so a fully transparent colour draws nothing. The
  // image test also covers the helpers below, which use m_image without checking it.
  if (!m_image || (argb >> 24) == 0)
    return;
  DrawInterior(rect.x, rect.y, rect.width, rect.height, argb);
  DrawEdges(rect.x, rect.y, rect.width, rect.height, argb);
  DrawCorners(rect.x, rect.y, rect.width, rect.height, argb);
}

void Style::DrawScaled(Part part, float x, float y, float scaleX, float scaleY, std::uint32_t argb) const {
  const aRect& source = m_parts[part];
  if (!hasSize(source))
    return;
  const aVector2 scale{scaleX, scaleY};
  m_image->draw(aVector2{x, y}, source, argb, &scale, 0.f, nullptr, true);
}

void Style::DrawInterior(int x, int y, int w, int h, std::uint32_t argb) const {
  const aRect& interior = m_parts[kInterior];
  if (!hasSize(interior))
    return;
  // The interior is inset by the thickness of the edges, not by the corners. With w = 100, a left
  // edge of 8 and a right edge of 12, the width is 80, and an interior 16 wide is stretched by 5.
  const int left = m_parts[kLeft].width, top = m_parts[kTop].height;
  const int width = w - m_parts[kRight].width - left;
  const int height = h - m_parts[kBottom].height - top;
  if (m_fillType == kFillStretch)
    DrawScaled(kInterior, static_cast<float>(x + left), static_cast<float>(y + top),
               static_cast<float>(width) / interior.width, static_cast<float>(height) / interior.height, argb);
  else if (m_fillType == kFillTile)
    DrawImageTiled(m_image, interior, x + left, y + top, width, height, argb);
}

void Style::DrawEdges(int x, int y, int w, int h, std::uint32_t argb) const {
  const aRect* p = m_parts.data();
  // One edge: its part, its type, where it starts, its length along the edge and whether it
  // runs across (top and bottom) or down (left and right).
  struct EdgeDraw {
    Part part;
    Edge edge;
    int x, y, length;
    bool across;
  };
  // Each edge runs between the two corners on its side, and the bottom and right ones are set back
  // by their own thickness to end flush with the rectangle. With w = 100 and top corners 10 wide,
  // the top edge starts at x + 10 and is 80 long.
  const EdgeDraw edges[] = {
      {kTop, kEdgeTop, x + p[kTopLeft].width, y, w - p[kTopRight].width - p[kTopLeft].width, true},
      {kBottom, kEdgeBottom, x + p[kBottomLeft].width, y + h - p[kBottom].height,
       w - p[kBottomRight].width - p[kBottomLeft].width, true},
      {kLeft, kEdgeLeft, x, y + p[kTopLeft].height, h - p[kBottomLeft].height - p[kTopLeft].height, false},
      {kRight, kEdgeRight, x + w - p[kRight].width, y + p[kTopRight].height,
       h - p[kBottomRight].height - p[kTopRight].height, false},
  };
  for (const EdgeDraw& e : edges) {
    const aRect& source = p[e.part];
    // The length drops to zero or below when the corners already fill that side, and the edge is
    // then left out.
    if (m_edgeTypes[e.edge] == kFillNone || e.length <= 0 || !hasSize(source))
      continue;
    if (m_edgeTypes[e.edge] == kFillStretch) {
      // Only the direction along the edge is scaled; the thickness stays that of the source.
      const float scale = static_cast<float>(e.length) / (e.across ? source.width : source.height);
      DrawScaled(e.part, static_cast<float>(e.x), static_cast<float>(e.y), e.across ? scale : 1.f,
                 e.across ? 1.f : scale, argb);
    } else if (e.across) {
      DrawImageTiled(m_image, source, e.x, e.y, e.length, source.height, argb);
    } else {
      DrawImageTiled(m_image, source, e.x, e.y, source.width, e.length, argb);
    }
  }
}

void Style::DrawCorners(int x, int y, int w, int h, std::uint32_t argb) const {
  const aRect* p = m_parts.data();
  // Corners are never scaled. Each is placed by its own size, so corners of different sizes still
  // meet the outer border, and in a rectangle below the minimum size they overlap.
  const std::pair<Part, std::pair<int, int>> corners[] = {
      {kTopLeft, {x, y}},
      {kTopRight, {x + w - p[kTopRight].width, y}},
      {kBottomLeft, {x, y + h - p[kBottomLeft].height}},
      {kBottomRight, {x + w - p[kBottomRight].width, y + h - p[kBottomRight].height}},
  };
  for (const auto& [part, at] : corners)
    DrawScaled(part, static_cast<float>(at.first), static_cast<float>(at.second), 1.f, 1.f, argb);
}

} // namespace GUI
