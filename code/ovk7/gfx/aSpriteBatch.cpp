#include "gfx/aSpriteBatch.h"

#include "kernel/a_log.h"

#include <cmath>

using platform::PixelBlend;
using platform::TextureView;
using platform::Vertex;

namespace {
enum ColourOp { kModulate = 0x000, kAdd = 0x100, kSubtract = 0x200, kReverseSubtract = 0x300, kColourOnly = 0x400 };

bool isWhole(float value) { return value == std::floor(value); }
} // namespace

aSpriteBatch::aSpriteBatch(platform::RenderDevice& device) : m_device(device) {}

void aSpriteBatch::begin() {
  m_vertices.clear();
  m_indices.clear();
  m_pixelExact = true;
  m_texture = nullptr;
  m_begun = true;
}

void aSpriteBatch::end() {
  flush();
  m_begun = false;
}

void aSpriteBatch::setState(const aDrawState& state) {
  if (state == m_state)
    return;
  flush();
  m_state = state;
}

void aSpriteBatch::queueTexture(platform::Texture* texture) {
  if (texture != m_texture)
    flush();
  m_texture = texture;
}

void aSpriteBatch::draw(platform::Texture* texture, const aRect& source, float scaleX, float scaleY, float centreX,
                        float centreY, float angle, float x, float y, std::uint32_t argb) {
  if (!texture || source.width == 0 || source.height == 0 || texture->width() <= 0 || texture->height() <= 0)
    return;
  queueTexture(texture);
  const float cosA = std::cos(angle), sinA = std::sin(angle);
  const float invW = 1.f / static_cast<float>(texture->width()), invH = 1.f / static_cast<float>(texture->height());
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int first = static_cast<int>(m_vertices.size());
  for (const auto& corner : corners) {
    Vertex v;
    const float partX = corner[0] * source.width, partY = corner[1] * source.height;
    const float dx = partX * scaleX - centreX, dy = partY * scaleY - centreY;
    // y runs downwards, so turning counter-clockwise on screen takes x towards -y.
    v.x = dx * cosA + dy * sinA + centreX + x;
    v.y = -dx * sinA + dy * cosA + centreY + y;
    v.a = static_cast<std::uint8_t>(argb >> 24);
    v.r = static_cast<std::uint8_t>(argb >> 16);
    v.g = static_cast<std::uint8_t>(argb >> 8);
    v.b = static_cast<std::uint8_t>(argb);
    v.u = (static_cast<float>(source.x) + partX) * invW;
    v.v = (static_cast<float>(source.y) + partY) * invH;
    m_vertices.push_back(v);
  }
  for (int index : {0, 1, 2, 0, 2, 3})
    m_indices.push_back(first + index);
  // Unturned and unscaled, its corner on a pixel corner: every pixel centre falls on a texel centre.
  m_pixelExact = m_pixelExact && angle == 0.f && scaleX == 1.f && scaleY == 1.f && isWhole(x) && isWhole(y);
  if (!m_begun)
    flush();
}

void aSpriteBatch::drawTriangles(platform::Texture* texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
  if (!vertices || vertexCount <= 0)
    return;
  queueTexture(texture);
  m_pixelExact = false;
  const int first = static_cast<int>(m_vertices.size());
  m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
  if (indices) {
    for (int i = 0; i < indexCount; ++i)
      if (indices[i] >= 0 && indices[i] < vertexCount)
        m_indices.push_back(first + indices[i]);
  } else {
    for (int i = 0; i + 2 < vertexCount; i += 3)
      for (int k = 0; k < 3; ++k)
        m_indices.push_back(first + i + k);
  }
  if (!m_begun)
    flush();
}

void aSpriteBatch::flushTexture(const platform::Texture* texture) {
  if (!texture || texture != m_texture)
    return;
  flush();
  m_texture = nullptr;
}

const std::vector<Vertex>& aSpriteBatch::whiteVertices() {
  m_white = m_vertices;
  for (Vertex& v : m_white)
    v.r = v.g = v.b = 255;
  return m_white;
}

void aSpriteBatch::pass(TextureView view, const std::vector<Vertex>& vertices, PixelBlend blend) {
  m_device.drawTriangles(m_texture, view, vertices.data(), static_cast<int>(vertices.size()), m_indices.data(),
                         static_cast<int>(m_indices.size()), blend, m_state.linear && !m_pixelExact);
}

void aSpriteBatch::subtractPass(TextureView view, const std::vector<Vertex>& vertices) {
  if (m_device.subtractSupported()) {
    pass(view, vertices, PixelBlend::Subtract);
    return;
  }
  if (!m_subtractWarned) {
    a_log("aGraphServer. Renderer '%s' cannot subtract colours, drawing the nearest result",
          m_device.rendererName().c_str());
    m_subtractWarned = true;
  }
}

// With texture colour T, vertex colour D and a = texture alpha x vertex alpha, the device
// gives T x D in one pass. The other operations draw the texture (T) and its alpha mask
// filled with D, one blended over the target and one added to or taken from it:
// (T + D) a, (T - D) a and (D - T) a. Clamping happens after the sum rather than before,
// which differs only where T + D exceeds 1 (or T - D falls below 0) under partial alpha.
void aSpriteBatch::flush() {
  if (m_vertices.empty() || m_indices.empty()) {
    m_vertices.clear();
    m_indices.clear();
    m_pixelExact = true;
    return;
  }
  const PixelBlend blend = m_state.alphaPart == 1 ? PixelBlend::Additive : PixelBlend::Alpha;
  const int op = m_texture ? m_state.colourOp : kModulate;
  switch (op) {
  case kAdd:
    pass(TextureView::Colour, whiteVertices(), blend);
    pass(TextureView::AlphaMask, m_vertices, PixelBlend::Additive);
    break;
  case kSubtract:
    pass(TextureView::Colour, whiteVertices(), blend);
    subtractPass(TextureView::AlphaMask, m_vertices);
    break;
  case kReverseSubtract:
    pass(TextureView::AlphaMask, m_vertices, blend);
    subtractPass(TextureView::Colour, whiteVertices());
    break;
  case kColourOnly:
    pass(TextureView::AlphaMask, m_vertices, blend);
    break;
  default:
    pass(TextureView::Colour, m_vertices, blend);
    break;
  }
  m_vertices.clear();
  m_indices.clear();
  m_pixelExact = true;
}
