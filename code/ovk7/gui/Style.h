#pragma once
// A nine-part frame cut from one image and drawn around any rectangle, defined by a
// "style" block of a GUI script and looked up by name through the GUI server.
#include "gui/PropertySet.h"
#include "kernel/a_types.h"

#include <array>
#include <cstdint>

class aImage;

namespace GUI {

class Style : public PropertySet {
public:
  // How an edge or the interior covers its length.
  enum FillType : std::int32_t { kFillNone = 1, kFillStretch = 2, kFillTile = 3 };
  // The nine parts, in their fixed order.
  enum Part : std::size_t {
    kTopLeft,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kLeft,
    kTop,
    kRight,
    kBottom,
    kInterior,
    kPartCount
  };
  enum Edge : std::size_t { kEdgeLeft, kEdgeTop, kEdgeRight, kEdgeBottom, kEdgeCount };

  Style();

  // The style's EndFillProperties: takes the image (whether Image was set or not), the edge
  // and fill types, and cuts the parts by AutoSlice or reads them one by one.
  void MakeFromScript();
  void EndFillProperties() override { MakeFromScript(); }

  // The frame around the rectangle (screen pixels): interior, edges, then corners over
  // them. Nothing without an image or with a colour whose alpha byte is 0.
  void Draw(const aRect& rect, std::uint32_t argb) const;

  // The space the corners take side by side and one above the other.
  int GetMinWidth() const;
  int GetMinHeight() const;

  const aImage* GetImage() const { return m_image; }
  const aRect& GetPart(Part part) const { return m_parts[part]; }
  std::int32_t GetFillType() const { return m_fillType; }
  std::int32_t GetEdgeType(Edge edge) const { return m_edgeTypes[edge]; }

private:
  struct Slots {
    Property image, autoSlice, edgeGlobal, fillType, topLeft, topRight, bottomLeft, bottomRight, left, top, right,
        bottom, interior, edgeLeft, edgeTop, edgeRight, edgeBottom;
  };

  void ReadTypes();
  void AutoSlice();
  void ReadParts();
  void DrawInterior(int x, int y, int w, int h, std::uint32_t argb) const;
  void DrawEdges(int x, int y, int w, int h, std::uint32_t argb) const;
  void DrawCorners(int x, int y, int w, int h, std::uint32_t argb) const;
  // A part drawn with its top-left corner at (x, y), scaled; a part of no size is skipped.
  void DrawScaled(Part part, float x, float y, float scaleX, float scaleY, std::uint32_t argb) const;

  Slots m_slots;
  aImage* m_image = nullptr;
  std::array<aRect, kPartCount> m_parts{};
  std::int32_t m_fillType = kFillNone;
  std::array<std::int32_t, kEdgeCount> m_edgeTypes{kFillNone, kFillNone, kFillNone, kFillNone};
};

} // namespace GUI
