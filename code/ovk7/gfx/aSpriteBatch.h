#pragma once
// The frame's sprite batch: textured quads and triangles queued with the render state they
// were drawn in and sent to the render device in as few calls as that state allows. The
// texture colour operations that the device cannot do in one pass are drawn in two.
#include "kernel/a_types.h"
#include "platform/RenderDevice.h"

#include <cstdint>
#include <vector>

// The render state queued triangles are drawn with.
struct aDrawState {
  int alphaPart = 0; // 0 normal alpha blending, 1 additive
  int colourOp = 0;  // 0x000 modulate, 0x100 add, 0x200 subtract, 0x300 reverse subtract, 0x400 colour only
  bool linear = true;
  bool operator==(const aDrawState&) const = default;
};

class aSpriteBatch {
public:
  explicit aSpriteBatch(platform::RenderDevice& device);
  aSpriteBatch(const aSpriteBatch&) = delete;
  aSpriteBatch& operator=(const aSpriteBatch&) = delete;

  // Between begin and end triangles are queued; outside, each draw is sent at once.
  void begin();
  void end();
  bool isBegun() const { return m_begun; }

  // The state for what is drawn next; what is queued keeps the state it was drawn in.
  void setState(const aDrawState& state);
  const aDrawState& state() const { return m_state; }

  // Draws a part of a texture (source in texture pixels): the part is scaled, rotated by
  // the angle (radians; positive turns counter-clockwise on screen, the way text at a positive
  // angle runs upwards) about the centre, which is measured from the
  // scaled part's top-left corner, and its scaled top-left corner is put at (x, y).
  void draw(platform::Texture* texture, const aRect& source, float scaleX, float scaleY, float centreX,
            float centreY, float angle, float x, float y, std::uint32_t argb);
  // Indexed triangles in game pixels; a null texture draws plain colours.
  void drawTriangles(platform::Texture* texture, const platform::Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount);
  // Sends what is queued.
  void flush();
  // Sends what is queued with the texture before it goes or its pixels change, so that
  // a frame shows what was drawn when it was drawn.
  void flushTexture(const platform::Texture* texture);

private:
  void queueTexture(platform::Texture* texture);
  void pass(platform::TextureView view, const std::vector<platform::Vertex>& vertices, platform::PixelBlend blend);
  void subtractPass(platform::TextureView view, const std::vector<platform::Vertex>& vertices);
  const std::vector<platform::Vertex>& whiteVertices();

  platform::RenderDevice& m_device;
  aDrawState m_state;
  platform::Texture* m_texture = nullptr;
  std::vector<platform::Vertex> m_vertices;
  std::vector<platform::Vertex> m_white;
  std::vector<int> m_indices;
  // Every quad queued maps texels one to one onto whole pixels, where filtering cannot change
  // a pixel: it is then left off, which renderers drawing on the CPU do far faster.
  bool m_pixelExact = true;
  bool m_begun = false;
  bool m_subtractWarned = false;
};
