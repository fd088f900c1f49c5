#include "gfx/aTheoraVideo.h"

#include "gfx/aGraphServer.h"
#include "platform/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

aTheoraVideo::aTheoraVideo() = default;

aTheoraVideo::~aTheoraVideo() = default;

bool aTheoraVideo::open(const std::string& name, bool loop) {
  if (!m_decoder.open(name))
    return false;
  m_width = m_decoder.getWidth();
  m_height = m_decoder.getHeight();
  m_texture.reset();
  if (aGraphServer* server = aGraphServer::getInstance(); server && server->getDevice())
    m_texture = server->getDevice()->createTexture(m_width, m_height);
  m_loop = loop;
  m_frameTime = static_cast<float>(m_decoder.getFrameSeconds());
  m_clock = m_frameTime;
  return true;
}

void aTheoraVideo::update(float dt) {
  if (!isOpen() || !std::isfinite(dt))
    return;
  m_clock += dt;
  if (m_clock < m_frameTime)
    return;
  m_clock = std::fmod(m_clock, m_frameTime);
  if (!m_decoder.nextPacket(m_loop))
    return;
  m_decoder.decodePacket();
  m_decoder.convertFrame();
  copyFrameToTexture();
}

void aTheoraVideo::copyFrameToTexture() {
  const std::vector<std::uint32_t>& frame = m_decoder.pixels();
  if (!m_texture || frame.empty())
    return;
  // A looping file may have changed size between passes: copy what both hold.
  const int frameWidth = m_decoder.getWidth();
  const int width = std::min(m_texture->width(), frameWidth);
  const int height = std::min(m_texture->height(), m_decoder.getHeight());
  for (int row = 0; row < height; ++row)
    std::memcpy(m_texture->pixels() + static_cast<std::size_t>(row) * m_texture->width(),
                frame.data() + static_cast<std::size_t>(row) * frameWidth, static_cast<std::size_t>(width) * 4);
  m_texture->upload();
}

void aTheoraVideo::draw(float x, float y, std::uint32_t argb, const aRect* source, const aPointF* scale, float angle,
                        const aPointF* centre) {
  const aRect whole(0, 0, m_width, m_height);
  a_drawTexture(m_texture.get(), x, y, source ? *source : whole, argb, scale, angle, centre);
}
