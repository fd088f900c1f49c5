/*
 * Shows a movie by copying its current frame into a texture and drawing that texture like any
 * image. Drawing is also what moves the picture on: draw asks the backend for its frame number,
 * which makes it catch up with the clock, and a changed number leads to a render into m_bits and a
 * copy into the locked texture. Pauses are counted per player, and a shared set of live players
 * lets one call pause or resume them together.
 */
#include "gfx/aFlashPlayer.h"

#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "kernel/a_log.h"
#include "platform/RenderDevice.h"

#include <algorithm>
#include <set>

namespace {

// Every live player, for pauseAll.
std::set<aFlashPlayer*>& livePlayers() {
  // Built on first use, so it is ready for a player constructed during static initialisation too.
  static std::set<aFlashPlayer*> players;
  return players;
}

// A frame buffer larger than this is refused.
constexpr std::int64_t kMaxAreaPixels = std::int64_t{8192} * 8192;

// X1R5G5B5: five bits a channel, always opaque.
std::uint32_t to16Bit(std::uint32_t argb) { return 0xFF000000u | (argb & 0x00F8F8F8u); }

} // namespace

aFlashPlayer::aFlashPlayer() : m_movie(std::make_unique<aFlashVideoBackend>()) {
  if (!g_application)
    a_log("aFlashPlayer. Error, aApplication object not created!");
  if (!aGraphServer::getInstance())
    a_log("aFlashPlayer. Error, aGraphServer object not created!");
  livePlayers().insert(this);
}

aFlashPlayer::~aFlashPlayer() { livePlayers().erase(this); }

bool aFlashPlayer::loadMovie(const std::string& path, int width, int height) {
  m_lastDrawnFrame = -1;
  if (!m_movie->loadMovie(path)) {
    a_log("aFlashPlayer::loadMovie(%s). No video %s to play in its place", path.c_str(),
          aFlashVideoBackend::videoPathFor(path).c_str());
    return false;
  }
  // Reached after a successful load; a failed one leaves the size and buffers of the previous
  // movie in place.
  resize(width, height);
  return true;
}

void aFlashPlayer::resize(int width, int height) {
  m_width = width;
  m_height = height;
  m_lastDrawnFrame = -1; // the new buffers hold nothing yet
  m_bits.clear();
  // The product is taken in 64 bits so that large sizes cannot overflow int; exactly 8192 x 8192
  // still passes. On refusal m_bits stays empty, which makes refreshTexture return early.
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxAreaPixels) {
    a_log("Flashplayer:Failed create bitmap buffer %ix%i", width, height);
    m_texture.reset();
    return;
  }
  m_bits.assign(static_cast<std::size_t>(width) * height, 0);

  aGraphServer* server = aGraphServer::getInstance();
  m_trueColor = !server || server->is32BitColor();
  // Both sides must be strictly larger: a 1024 x 1024 texture is kept for an 800 x 600 area, while
  // one of exactly 800 x 600 is made anew.
  if (m_texture.hasTexture() && m_texture.getWidth() > width && m_texture.getHeight() > height)
    return;
  m_texture.reset();
  // The limits stay 0 without a device, so no texture is created then.
  int maxWidth = 0, maxHeight = 0;
  if (server && server->getDevice())
    server->getDevice()->maxTextureSize(maxWidth, maxHeight);
  if (width <= maxWidth && height <= maxHeight)
    m_texture.createBlank(width, height);
  if (!m_texture.hasTexture())
    a_log("Flashplayer:Failed create empty texture %ix%i", width, height);
}

void aFlashPlayer::refreshTexture() {
  const int frame = m_movie->getCurrentFrame();
  if (frame == m_lastDrawnFrame || m_bits.empty())
    return;
  m_lastDrawnFrame = frame;
  const aRect area(0, 0, m_width, m_height);
  aImage::LockInfo locked;
  if (!m_texture.hasTexture() || !m_texture.lock(locked, &area, false))
    return;
  // The backend leaves the bars around the scaled video untouched, so they must be cleared here or
  // old pixels would remain. They come out fully transparent in 32-bit mode and opaque black after
  // to16Bit.
  std::fill(m_bits.begin(), m_bits.end(), 0u);
  m_movie->render(m_bits.data(), m_width, m_width, m_height);
  for (int row = 0; row < m_height; ++row) {
    const std::uint32_t* source = m_bits.data() + static_cast<std::size_t>(row) * m_width;
    // The pitch counts pixels, not bytes, and can differ from m_width, hence the copy row by row.
    std::uint32_t* target = locked.pixels + static_cast<std::ptrdiff_t>(row) * locked.pitch;
    if (m_trueColor)
      std::copy(source, source + m_width, target);
    else
      std::transform(source, source + m_width, target, to16Bit);
  }
  m_texture.unlock();
}

void aFlashPlayer::draw(float x, float y, const aRect& source, std::uint32_t argb, const aVector2* scale, float angle,
                        const aVector2* centre) {
  refreshTexture();
  m_texture.draw(aVector2{x, y}, source, argb, scale, angle, centre, true);
}

void aFlashPlayer::play() {
  m_movie->play();
  // With the count at zero, a resume that arrives later for an earlier pause does nothing.
  m_pauseCount = 0;
}

void aFlashPlayer::setPause(bool pause) {
  if (pause) {
    // After two pauses the count is 2: the first resume lowers it to 1 and the movie stays
    // stopped, the second reaches 0 and plays it.
    if (++m_pauseCount == 1)
      m_movie->stopPlay();
  } else if (m_pauseCount > 0 && --m_pauseCount == 0) {
    m_movie->play();
  }
}

void aFlashPlayer::pauseAll(bool pause) {
  for (aFlashPlayer* player : livePlayers())
    player->setPause(pause);
}

bool aFlashPlayer::isPlaying() { return m_movie->isPlaying(); }

void aFlashPlayer::setLoop(bool loop) { m_movie->setLoop(loop); }

void aFlashPlayer::gotoAndPlay(int frame) {
  // A frame outside the movie is ignored by the backend, and play then goes on from the current
  // one.
  m_movie->gotoFrame(frame);
  m_movie->play();
}

int aFlashPlayer::getCurrentFrame() { return m_movie->getCurrentFrame(); }

int aFlashPlayer::getTotalFrames() const { return m_movie->getTotalFrames(); }
