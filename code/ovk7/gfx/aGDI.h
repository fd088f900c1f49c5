#pragma once
// Untextured primitives in game pixels with one colour: lines, rectangles, quadrilaterals,
// ellipses and elliptic rings. They go through the frame's sprite batch as plain-colour
// triangles, so they keep their place among the images drawn around them, and blend by the
// graphics server's current blend mode. Lines are one pixel wide and, like the device lines
// they stand for, cover the pixel they start on and not the one they end on. Each user keeps
// its own instance or shares one. Main thread only.
#include "kernel/a_types.h"

#include <cstdint>

// One corner as the primitives store it: position (z 0, rhw 1), colour ARGB, unused u, v.
struct aGDIVertex {
  float x = 0.f, y = 0.f, z = 0.f, rhw = 1.f;
  std::uint32_t diffuse = 0xFFFFFFFF;
  float u = 0.f, v = 0.f;
};
static_assert(sizeof(aGDIVertex) == 28, "a primitive vertex is 28 bytes");

class aGDI {
public:
  static constexpr int kVertexCount = 400;
  static constexpr std::uint16_t kSegments = 50;

  enum class Primitive { None, LineList, LineStrip, TriangleStrip, TriangleFan };

  // Logs when there is no application object or no graphics server; drawing then does
  // nothing until a graphics server exists.
  aGDI();

  // The current colour (ARGB) every following primitive is drawn in.
  void setColor(std::uint32_t argb) { m_color = argb; }
  std::uint32_t getColor() const { return m_color; }

  // The end of the last line drawn; callers that draw connected lines read and set it.
  float getCurrentX() const { return m_currentX; }
  float getCurrentY() const { return m_currentY; }
  void setCurrentPoint(float x, float y) {
    m_currentX = x;
    m_currentY = y;
  }

  void drawLine(float x1, float y1, float x2, float y2);
  // Filled: covers (x, y) to (x + w, y + h). Outline: a closed line strip through the corner
  // pixels (x, y) and (x + w - 1, y + h - 1), inside the same w x h area.
  void drawRect(float x, float y, float w, float h, bool filled);
  void drawRect(const aRect& rect, bool filled);
  // Corners in order around the quadrilateral.
  void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, bool filled);
  void drawEllipse(float cx, float cy, float rx, float ry, bool filled);
  // The band between two ellipses, each given by its centre and radii.
  void drawRing(float cx1, float cy1, float rx1, float ry1, float cx2, float cy2, float rx2, float ry2);

  // What the last call drew: its primitive, how many, and its vertices.
  Primitive getLastPrimitive() const { return m_lastPrimitive; }
  int getLastPrimitiveCount() const { return m_lastCount; }
  const aGDIVertex* getVertices() const { return m_vertices; }

private:
  void setPoint(int index, float x, float y) {
    m_vertices[index].x = x;
    m_vertices[index].y = y;
  }
  void setEllipsePoint(int index, float cx, float cy, float rx, float ry, float angle);
  // Writes the current colour into the first vertices and sends them.
  void drawPrimitive(Primitive type, int count);
  void sendLines(int vertexCount, bool strip);
  void sendTriangles(int vertexCount, bool fan);

  aGDIVertex m_vertices[kVertexCount];
  std::uint32_t m_color = 0xFFFFFFFF;
  std::uint16_t m_segments = kSegments;
  float m_currentX = 0.f, m_currentY = 0.f;
  Primitive m_lastPrimitive = Primitive::None;
  int m_lastCount = 0;
};
