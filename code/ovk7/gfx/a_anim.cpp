/*
 * Keeps a place (frame index and remaining ticks) in a frame list that several sprites may share,
 * and moves it by ticks or by elapsed time. update turns seconds into ticks, tick decides what
 * happens at either end of the list, and step counts a frame's ticks down and wraps to its
 * neighbour. A frame added through one sprite shows in all that share the list. A newly made
 * animation is stopped, so play has to come before update has an effect.
 */
#include "gfx/a_anim.h"

#include "kernel/a_log.h"

#include <limits>

// Frame ------------------------------------------------------------------------------

aSpriteFrame::aSpriteFrame(const aSpriteFrame& other)
    : duration(other.duration), source(other.source), hidden(other.hidden),
      image(other.image ? std::make_unique<aImage>(*other.image) : nullptr) {}

aSpriteFrame& aSpriteFrame::operator=(const aSpriteFrame& other) {
  if (this != &other) {
    duration = other.duration;
    source = other.source;
    hidden = other.hidden;
    image = other.image ? std::make_unique<aImage>(*other.image) : nullptr;
  }
  return *this;
}

// Sprite -----------------------------------------------------------------------------

aSprite::aSprite() : m_frames(std::make_shared<std::vector<aSpriteFrame>>()) {}

aSprite::aSprite(const aSprite& other)
    : aRoot(other), m_frames(other.m_frames), m_frame(other.m_frame), m_ticks(other.m_ticks) {}

aSprite& aSprite::operator=(const aSprite& other) {
  if (this != &other)
    shareFrames(other);
  return *this;
}

aSprite::~aSprite() = default;

void aSprite::shareFrames(const aSprite& other) {
  m_frames = other.m_frames;
  m_frame = other.m_frame;
  m_ticks = other.m_ticks;
}

// The frame index is not reset here, so until addFrame rewinds it may lie past the end;
// getCurrentFrame then returns null.
void aSprite::clearFrames() {
  if (m_frames.use_count() == 1)
    m_frames->clear();
  else
    m_frames = std::make_shared<std::vector<aSpriteFrame>>();
}

// Only this sprite is rewound; others sharing the list keep their place. Growing the list may move
// its frames in memory, so do not hold a pointer from getCurrentFrame across this call.
void aSprite::addFrame(int duration, const aImage* image, const aRect& source) {
  aSpriteFrame frame;
  frame.duration = static_cast<std::int16_t>(duration);
  frame.source = source;
  if (image)
    frame.image = std::make_unique<aImage>(*image);
  m_frames->push_back(std::move(frame));
  firstFrame();
}

void aSprite::setFramesGrid(const aImage* image, const aRect* area, int frameWidth, int frameHeight, int count) {
  clearFrames();
  if (!image)
    return;
  const aRect from = area ? *area : aRect(0, 0, image->getWidth(), 0);
  // Without a whole frame in a row (or with frames of no size) there is no grid to read.
  const int columns = frameWidth > 0 ? from.width / frameWidth : 0;
  if (columns <= 0 || frameHeight <= 0)
    return;
  // An area 100 pixels wide with 32 pixel frames has 3 columns, so frame 4 is cut from column 1 of
  // row 1.
  for (int i = 0; i < count; ++i)
    addFrame(1, image,
             aRect(from.x + frameWidth * (i % columns), from.y + frameHeight * (i / columns), frameWidth, frameHeight));
}

const aSpriteFrame* aSprite::getCurrentFrame() const {
  return m_frame < m_frames->size() ? &(*m_frames)[m_frame] : nullptr;
}

bool aSprite::isLastFrame() const { return !m_frames->empty() && m_frame + 1u == m_frames->size(); }

int aSprite::getFrameDuration() const {
  const aSpriteFrame* frame = getCurrentFrame();
  return frame ? frame->duration : 0;
}

int aSprite::getFrameWidth() const {
  const aSpriteFrame* frame = getCurrentFrame();
  return frame ? frame->source.width : 0;
}

int aSprite::getFrameHeight() const {
  const aSpriteFrame* frame = getCurrentFrame();
  return frame ? frame->source.height : 0;
}

void aSprite::firstFrame() {
  if (!m_frames->empty())
    setFrame(0, 0);
}

void aSprite::lastFrame() {
  if (!m_frames->empty())
    setFrame(getFrameCount() - 1, 0);
}

void aSprite::setFrame(int index, int ticks) {
  if (index < 0 || index >= getFrameCount())
    return;
  m_frame = static_cast<std::uint16_t>(index);
  m_ticks = static_cast<std::int16_t>(ticks != 0 ? ticks : (*m_frames)[m_frame].duration);
}

// A frame of duration 3 lasts three calls, the third moving on. A sprite with one frame also
// returns true then, having come back to the same frame with its ticks refilled.
bool aSprite::step(int direction) {
  if (m_frames->empty())
    return false;
  if (m_ticks > 0)
    --m_ticks;
  // A frame whose ticks are used up, or never had any, is left at once.
  if (m_ticks > 0)
    return false;
  const int count = getFrameCount();
  // Adding count keeps the sum from going negative: back from frame 0 of 4 is (0 - 1 + 4) % 4 = 3.
  m_frame = static_cast<std::uint16_t>((m_frame + direction + count) % count);
  m_ticks = (*m_frames)[m_frame].duration;
  return true;
}

bool aSprite::nextFrame() { return step(1); }
bool aSprite::prevFrame() { return step(-1); }

void aSprite::draw(const aVector2& position, std::uint32_t argb, const aVector2* scale, float angle,
                   const aVector2* centre) const {
  const aSpriteFrame* frame = getCurrentFrame();
  if (frame && !frame->hidden && frame->image)
    frame->image->draw(position, frame->source, argb, scale, angle, centre, true);
}

void aSprite::drawAt(std::int16_t x, std::int16_t y, std::uint32_t argb, const aVector2* scale, float angle,
                     const aVector2* centre) const {
  draw(aVector2{static_cast<float>(x), static_cast<float>(y)}, argb, scale, angle, centre);
}

// A hidden frame still gives its pixels here, although draw skips it.
std::uint32_t aSprite::getPixel(int x, int y) const {
  const aSpriteFrame* frame = getCurrentFrame();
  if (!frame || !frame->image)
    return 0;
  return frame->image->getPixel(frame->source.x + x, frame->source.y + y);
}

// Animation --------------------------------------------------------------------------

aAnim::aAnim(const aAnim& other) : aSprite(other) { copyState(other); }

aAnim& aAnim::operator=(const aAnim& other) {
  if (this != &other) {
    // The frames are shared first because copyState ends in setFrame, which ignores an index
    // outside this sprite's list.
    shareFrames(other);
    copyState(other);
  }
  return *this;
}

void aAnim::copyState(const aAnim& other) {
  m_frameTime = other.m_frameTime;
  m_accumulator = other.m_accumulator;
  m_initialMode = other.m_initialMode;
  m_mode = other.m_mode;
  m_stopped = other.m_stopped;
  setFrame(other.getFrame(), other.getFrameTicks());
}

float aAnim::frameTimeOfRate(float framesPerSecond, RateCheck& check) {
  // The negated test also catches NaN. With an infinite frame time, update never finds a whole
  // tick to work off.
  if (!(framesPerSecond > 0.f)) {
    check = RateCheck::Held;
    return std::numeric_limits<float>::infinity();
  }
  if (framesPerSecond > kMaxFramesPerSecond) {
    check = RateCheck::Capped;
    return 1.f / kMaxFramesPerSecond;
  }
  check = RateCheck::Ok;
  return 1.f / framesPerSecond;
}

void aAnim::setFrameTime(float seconds) {
  if (!(seconds > 0))
    a_softAssertFailed("t>0", "aAnim::setFrameTime", __FILE__, __LINE__);
  m_frameTime = seconds;
}

void aAnim::play() {
  // The frame is not rewound. The mode is taken afresh because tick alters m_mode at a turn; a
  // value given to setMode takes effect here.
  m_accumulator = 0.f;
  m_mode = m_initialMode;
  m_stopped = false;
}

bool aAnim::tick() {
  const bool backwards = (m_mode & BACKWARDS) != 0;
  // The tick that would leave the end frame in this direction.
  const bool atEnd = (backwards ? isFirstFrame() : isLastFrame()) && getFrameTicks() <= 1;
  if (!atEnd) {
    backwards ? prevFrame() : nextFrame();
    return true;
  }
  // The turn uses up a tick without moving, so three frames of one tick run 0 1 2 2 1 0. Without
  // LOOP the PINGPONG flag is dropped at the first turn, and the animation stops at the next end.
  if (m_mode & PINGPONG) {
    m_mode ^= BACKWARDS;
    if (!(m_mode & LOOP))
      m_mode &= ~PINGPONG;
  } else if (m_mode & LOOP) {
    backwards ? prevFrame() : nextFrame();
  } else {
    m_stopped = true;
    return false;
  }
  return true;
}

void aAnim::update(float seconds) {
  // Without a positive frame time no tick ever completes.
  if (m_stopped || !(m_frameTime > 0))
    return;
  m_accumulator += seconds;
  // One call may run several ticks: 0.12 seconds at 0.05 per tick gives two and leaves about 0.02
  // for the next call.
  while (m_frameTime <= m_accumulator) {
    const float before = m_accumulator;
    m_accumulator -= m_frameTime;
    // A frame time too small to change the sum would never work it off.
    if (!(m_accumulator < before)) {
      // An infinite sum ends up here as well, since subtracting does not make it smaller.
      m_accumulator = 0.f;
      return;
    }
    if (!tick())
      return;
  }
}
