/*
 * Plays a video by keeping a clock against the stream's frame time: an update that reaches it
 * pulls one packet through the decoder and copies the converted picture into the texture, which
 * drawing then uses. Opening must succeed first, since it sets the frame time and the texture
 * size.
 */
#include "gfx/aTheoraVideo.h"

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
  m_texture.createBlank(m_width, m_height);
  m_loop = loop;
  m_frameTime = static_cast<float>(m_decoder.getFrameSeconds());
  // A full frame time on the clock lets even an update of 0 seconds decode the first frame.
  m_clock = m_frameTime;
  return true;
}

void aTheoraVideo::update(float dt) {
  // A NaN or infinite step would leave the clock NaN for good, and each later update would then
  // decode a frame.
  if (!isOpen() || !std::isfinite(dt))
    return;
  m_clock += dt;
  if (m_clock < m_frameTime)
    return;
  // With a frame time of 0.04, a clock of 0.13 decodes one frame and keeps 0.01.
  m_clock = std::fmod(m_clock, m_frameTime);
  // Only a frame the decoder made is shown: until the first one the texture stays blank.
  if (!m_decoder.nextPacket(m_loop) || !m_decoder.decodePacket())
    return;
  m_decoder.convertFrame();
  copyFrameToTexture();
}

void aTheoraVideo::copyFrameToTexture() {
  const std::vector<std::uint32_t>& frame = m_decoder.pixels();
  aImage::LockInfo locked;
  if (frame.empty() || !m_texture.lock(locked, nullptr, false))
    return;
  // A looping file may have changed size between passes: copy what both hold.
  const int frameWidth = m_decoder.getWidth();
  // Rows in the frame are packed at the decoder's current width, which may differ from m_width,
  // set only on opening.
  const int width = std::min<int>(locked.rect.width, frameWidth);
  const int height = std::min<int>(locked.rect.height, m_decoder.getHeight());
  for (int row = 0; row < height; ++row)
    std::memcpy(locked.pixels + static_cast<std::ptrdiff_t>(row) * locked.pitch,
                frame.data() + static_cast<std::size_t>(row) * frameWidth, static_cast<std::size_t>(width) * 4);
  m_texture.unlock();
}

void aTheoraVideo::draw(float x, float y, std::uint32_t argb, const aRect* source, const aVector2* scale, float angle,
                        const aVector2* centre) {
  if (source)
    m_texture.draw(aVector2{x, y}, *source, argb, scale, angle, centre, true);
  else
    m_texture.drawAtF(x, y, argb, scale, angle, centre);
}
