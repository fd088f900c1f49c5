/*
 * Turns lines, rectangles, quadrilaterals, ellipses and rings into plain-colour triangles for the
 * graphics server's sprite batch. Each shape writes its corners into the shared m_vertices;
 * drawPrimitive then stamps the current colour on them, remembers what was drawn and hands them to
 * sendLines or sendTriangles. Those two copy the corners into device vertices with an index list.
 * Without a sprite batch the shape is still recorded, but nothing is sent.
 */
#include "gfx/aGDI.h"

#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "kernel/a_log.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f;
// A call draws at most this many vertices (a ring), so the triangle buffers below suffice.
constexpr int kMostVertices = 2 * aGDI::kSegments + 2;
// The outline of an ellipse is the longest strip, 50 lines through 51 points; a rectangle or
// quadrilateral needs 4.
constexpr int kMostLines = aGDI::kSegments;

platform::Vertex toDevice(const aGDIVertex& corner, float x, float y) {
  platform::Vertex v;
  v.x = x;
  v.y = y;
  v.a = static_cast<std::uint8_t>(corner.diffuse >> 24);
  v.r = static_cast<std::uint8_t>(corner.diffuse >> 16);
  v.g = static_cast<std::uint8_t>(corner.diffuse >> 8);
  v.b = static_cast<std::uint8_t>(corner.diffuse);
  return v;
}

// Null when there is no graphics server or it has no sprite batch; the callers then send nothing.
aSpriteBatch* liveSprite() {
  aGraphServer* server = aGraphServer::getInstance();
  return server ? server->getSprite() : nullptr;
}

} // namespace

aGDI::aGDI() {
  // The server is looked up at every draw: a shared instance can outlive the graphics server
  // it first saw.
  if (!g_application)
    a_log("aGDI. Error, aApplication object not created!");
  else if (!aGraphServer::getInstance())
    a_log("aGDI. Error, aGraphServer object not created!");
}

void aGDI::drawLine(float x1, float y1, float x2, float y2) {
  setPoint(0, x1, y1);
  setPoint(1, x2, y2);
  drawPrimitive(Primitive::LineList, 1);
  m_currentX = x2;
  m_currentY = y2;
}

void aGDI::drawRect(float x, float y, float w, float h, bool filled) {
  if (filled) {
    setPoint(0, x, y);
    setPoint(1, x + w, y);
    setPoint(2, x, y + h);
    setPoint(3, x + w, y + h);
    drawPrimitive(Primitive::TriangleStrip, 2);
    return;
  }
  // Each line leaves out its last pixel, which the next one starts on. With x 10 and w 5, right is
  // 14: the top line covers pixels 10 to 13 and the right one begins at 14.
  const float right = x + w - 1.f, bottom = y + h - 1.f;
  setPoint(0, x, y);
  setPoint(1, right, y);
  setPoint(2, right, bottom);
  setPoint(3, x, bottom);
  setPoint(4, x, y);
  drawPrimitive(Primitive::LineStrip, 4);
}

void aGDI::drawRect(const aRect& rect, bool filled) {
  drawRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
           static_cast<float>(rect.height), filled);
}

void aGDI::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, bool filled) {
  if (filled) {
    // A strip's two triangles share its middle two points, so the last two corners are swapped: 1,
    // 2, 4, 3 gives 1-2-4 and 2-4-3.
    setPoint(0, x1, y1);
    setPoint(1, x2, y2);
    setPoint(2, x4, y4);
    setPoint(3, x3, y3);
    drawPrimitive(Primitive::TriangleStrip, 2);
    return;
  }
  setPoint(0, x1, y1);
  setPoint(1, x2, y2);
  setPoint(2, x3, y3);
  setPoint(3, x4, y4);
  setPoint(4, x1, y1);
  drawPrimitive(Primitive::LineStrip, 4);
}

void aGDI::setEllipsePoint(int index, float cx, float cy, float rx, float ry, float angle) {
  setPoint(index, cx + std::cos(angle) * rx, cy + std::sin(angle) * ry);
}

void aGDI::drawEllipse(float cx, float cy, float rx, float ry, bool filled) {
  const int n = m_segments;
  if (filled) {
    setPoint(0, cx, cy);
    // The centre takes one vertex, which leaves 49 rim points for 50 segments; vertex 50 repeats
    // vertex 1 to close the fan of 49 triangles.
    const float step = kTwoPi / static_cast<float>(n - 1);
    for (int i = 0; i < n - 1; ++i)
      setEllipsePoint(i + 1, cx, cy, rx, ry, static_cast<float>(i) * step);
    m_vertices[n] = m_vertices[1];
    drawPrimitive(Primitive::TriangleFan, n - 1);
    return;
  }
  const float step = kTwoPi / static_cast<float>(n);
  for (int i = 0; i < n; ++i)
    setEllipsePoint(i, cx, cy, rx, ry, static_cast<float>(i) * step);
  m_vertices[n] = m_vertices[0];
  drawPrimitive(Primitive::LineStrip, n);
}

void aGDI::drawRing(float cx1, float cy1, float rx1, float ry1, float cx2, float cy2, float rx2, float ry2) {
  const int n = m_segments;
  const float step = kTwoPi / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float angle = static_cast<float>(i) * step;
    // Points of the two ellipses alternate, so the strip zigzags across the band. The first pair
    // is repeated at the end to close it: 102 vertices for 50 segments.
    setEllipsePoint(2 * i, cx2, cy2, rx2, ry2, angle);
    setEllipsePoint(2 * i + 1, cx1, cy1, rx1, ry1, angle);
  }
  m_vertices[2 * n] = m_vertices[0];
  m_vertices[2 * n + 1] = m_vertices[1];
  drawPrimitive(Primitive::TriangleStrip, 2 * n);
}

void aGDI::drawPrimitive(Primitive type, int count) {
  const bool lines = type == Primitive::LineList || type == Primitive::LineStrip;
  // A line list uses two vertices per line, a line strip one more than its lines, a triangle strip
  // or fan two more than its triangles.
  const int vertexCount = type == Primitive::LineList ? 2 * count : lines ? count + 1 : count + 2;
  for (int i = 0; i < vertexCount; ++i)
    m_vertices[i].diffuse = m_color;
  m_lastPrimitive = type;
  m_lastCount = count;
  if (lines)
    sendLines(vertexCount, type == Primitive::LineStrip);
  else
    sendTriangles(vertexCount, type == Primitive::TriangleFan);
}

// Each line becomes a one-pixel-wide quad. Device lines put pixel centres on whole
// coordinates and leave out their last pixel; the triangles here have their pixel centres
// at the halves, so the quad is moved by half a pixel both ways and back by half a pixel
// along the line.
void aGDI::sendLines(int vertexCount, bool strip) {
  aSpriteBatch* sprite = liveSprite();
  if (!sprite)
    return;
  platform::Vertex quads[4 * kMostLines];
  int indices[6 * kMostLines];
  int quadCount = 0;
  const int step = strip ? 1 : 2;
  for (int i = 0; i + 1 < vertexCount && quadCount < kMostLines; i += step) {
    const aGDIVertex &from = m_vertices[i], &to = m_vertices[i + 1];
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.f)) // a line of no length lights no pixel
      continue;
    const float ux = dx / length, uy = dy / length;
    // The normal is half a pixel long, so the quad is one pixel across. From (10, 5) to (14, 5)
    // the ends become (10, 5.5) and (14, 5.5) and the corners span y 5 to 6: pixels 10 to 13 of
    // row 5.
    const float nx = -uy * 0.5f, ny = ux * 0.5f;
    const float ax = from.x + 0.5f - ux * 0.5f, ay = from.y + 0.5f - uy * 0.5f;
    const float bx = to.x + 0.5f - ux * 0.5f, by = to.y + 0.5f - uy * 0.5f;
    platform::Vertex* corner = quads + 4 * quadCount;
    corner[0] = toDevice(from, ax - nx, ay - ny);
    corner[1] = toDevice(to, bx - nx, by - ny);
    corner[2] = toDevice(to, bx + nx, by + ny);
    corner[3] = toDevice(from, ax + nx, ay + ny);
    // Indices count through all quads of the call, so the second quad uses corners 4 to 7.
    const int base = 4 * quadCount;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k)
      indices[6 * quadCount + k] = base + order[k];
    ++quadCount;
  }
  if (quadCount > 0)
    sprite->drawTriangles(nullptr, quads, 4 * quadCount, indices, 6 * quadCount);
}

void aGDI::sendTriangles(int vertexCount, bool fan) {
  aSpriteBatch* sprite = liveSprite();
  if (!sprite || vertexCount < 3 || vertexCount > kMostVertices)
    return;
  platform::Vertex corners[kMostVertices];
  int indices[3 * kMostVertices];
  for (int i = 0; i < vertexCount; ++i)
    corners[i] = toDevice(m_vertices[i], m_vertices[i].x, m_vertices[i].y);
  int indexCount = 0;
  for (int i = 0; i + 2 < vertexCount; ++i) {
    // A fan's triangles all start at vertex 0; a strip's take three neighbours each, 0-1-2 and
    // then 1-2-3.
    const int triangle[3] = {fan ? 0 : i, i + 1, i + 2};
    for (int k : triangle)
      indices[indexCount++] = k;
  }
  sprite->drawTriangles(nullptr, corners, vertexCount, indices, indexCount);
}
