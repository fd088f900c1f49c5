/*
 * Plays a video by turning elapsed clock time into whole frames and decoding up to the one that is
 * due. There is no timer: advance runs when the frame number or play state is asked for or
 * changed, and seekFrame then brings the decoder to the wanted frame. Rendering does not advance;
 * it converts and scales whatever frame the decoder holds. A total of 0 frames means nothing is
 * loaded.
 */
#include "gfx/aFlashVideoBackend.h"

#include "kernel/a_file.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

std::string aFlashVideoBackend::videoPathFor(const std::string& moviePath) {
  const std::string extension = file_getExtension(moviePath);
  // The extra 1 removes the dot: "intro.swf" gives "intro" and then "intro.ogv". A path without an
  // extension just gets ".ogv" appended.
  const std::string stem = extension.empty() ? moviePath : moviePath.substr(0, moviePath.size() - extension.size() - 1);
  return stem + ".ogv";
}

bool aFlashVideoBackend::loadMovie(const std::string& moviePath) {
  // Cleared first, so that each early return below leaves the movie unloaded.
  m_totalFrames = 0;
  m_frame = m_convertedFrame = -1;
  m_playing = false;
  m_videoPath = videoPathFor(moviePath);
  if (!m_decoder.open(m_videoPath))
    return false;
  int frames = 0;
  // Counts frames by stepping through the packets without decoding them. This uses up the stream,
  // so the video is opened again afterwards.
  while (m_decoder.nextPacket(false))
    ++frames;
  if (frames == 0 || !m_decoder.open(m_videoPath))
    return false;
  m_totalFrames = frames;
  if (!seekFrame(0)) {
    m_totalFrames = 0;
    return false;
  }
  m_loop = true;
  m_playing = true;
  m_lastTickNs = platform::clock().nowNanoseconds();
  m_pendingSeconds = 0.0;
  return true;
}

// Decodes forward to the frame, from the start when it lies behind. False when the video
// ended early (it then holds the last frame it had).
bool aFlashVideoBackend::seekFrame(int frame) {
  if (frame < m_frame || !m_decoder.isOpen()) {
    if (!m_decoder.open(m_videoPath))
      return false;
    m_frame = -1;
  }
  while (m_frame < frame) {
    if (!m_decoder.nextPacket(false))
      return false;
    // Frames passed over are decoded as well, because Theora frames can build on earlier ones.
    m_decoder.decodePacket();
    ++m_frame;
  }
  return true;
}

void aFlashVideoBackend::advance() {
  const std::uint64_t now = platform::clock().nowNanoseconds();
  const double elapsed = static_cast<double>(now - m_lastTickNs) * 1e-9;
  // Updated even while stopped, so time spent in a pause is not counted once play resumes.
  m_lastTickNs = now;
  if (!m_playing || !isLoaded())
    return;
  m_pendingSeconds += elapsed;
  const double frameSeconds = m_decoder.getFrameSeconds();
  // At 0.04 s a frame, 0.1 s pending gives 2 steps and leaves 0.02 s for the next call, so no time
  // is lost to rounding.
  const double steps = std::floor(m_pendingSeconds / frameSeconds);
  if (steps < 1.0)
    return;
  m_pendingSeconds -= steps * frameSeconds;
  const double total = m_totalFrames;
  int frame = 0;
  // Compared as doubles, so a very long gap cannot overflow the int conversion.
  if (m_frame + steps < total) {
    frame = m_frame + static_cast<int>(steps);
  } else if (m_loop) {
    // With 100 frames, frame 95 and 207 steps: 207 wraps to 7, 95 + 7 is 102, and that wraps to
    // frame 2.
    frame = static_cast<int>(std::fmod(m_frame + std::fmod(steps, total), total));
  } else {
    frame = m_totalFrames - 1;
    m_playing = false;
    m_pendingSeconds = 0.0;
  }
  seekFrame(frame);
}

int aFlashVideoBackend::getCurrentFrame() {
  if (!isLoaded())
    return -1;
  advance();
  return m_frame;
}

void aFlashVideoBackend::gotoFrame(int frame) {
  if (!isLoaded() || frame < 0 || frame >= m_totalFrames)
    return;
  advance();
  // Dropping the leftover time gives the target frame its full duration.
  m_pendingSeconds = 0.0;
  seekFrame(frame);
}

void aFlashVideoBackend::play() {
  if (!isLoaded())
    return;
  // Must come before the flag changes: it moves the tick to now while the movie still counts as
  // stopped.
  advance();
  m_playing = true;
}

void aFlashVideoBackend::stopPlay() {
  if (!isLoaded())
    return;
  // Time played up to this moment is credited before the movie stops.
  advance();
  m_playing = false;
  m_pendingSeconds = 0.0;
}

bool aFlashVideoBackend::isPlaying() {
  advance();
  return m_playing && isLoaded();
}

void aFlashVideoBackend::render(std::uint32_t* pixels, int pitch, int width, int height) {
  if (!isLoaded() || !pixels || width <= 0 || height <= 0)
    return;
  // Conversion waits until a frame is really shown, so frames skipped while catching up do not pay
  // for it.
  if (m_convertedFrame != m_frame) {
    m_decoder.convertFrame();
    m_convertedFrame = m_frame;
  }
  const std::vector<std::uint32_t>& frame = m_decoder.pixels();
  const int videoWidth = m_decoder.getWidth(), videoHeight = m_decoder.getHeight();
  if (frame.empty() || videoWidth <= 0 || videoHeight <= 0)
    return;
  // The smaller ratio makes both sides fit. A 640 x 480 video in an 800 x 400 area gets 0.833, is
  // shown as 533 x 400 and starts at column 133.
  const double scale = std::min(static_cast<double>(width) / videoWidth, static_cast<double>(height) / videoHeight);
  const int shownWidth = std::clamp(static_cast<int>(videoWidth * scale + 0.5), 1, width);
  const int shownHeight = std::clamp(static_cast<int>(videoHeight * scale + 0.5), 1, height);
  const int left = (width - shownWidth) / 2, top = (height - shownHeight) / 2;
  for (int row = 0; row < shownHeight; ++row) {
    // Picks the nearest lower source row; the min keeps rounding from reaching past the last one.
    const int sourceRow = std::min(videoHeight - 1, static_cast<int>(row / scale));
    const std::uint32_t* source = frame.data() + static_cast<std::size_t>(sourceRow) * videoWidth;
    std::uint32_t* out = pixels + static_cast<std::size_t>(top + row) * pitch + left;
    for (int column = 0; column < shownWidth; ++column)
      out[column] = source[std::min(videoWidth - 1, static_cast<int>(column / scale))];
  }
}
