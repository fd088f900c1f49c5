#pragma once
// Sprites and frame animations. A sprite is a list of frames (each a rectangle of an image
// shown for a number of ticks) with a current frame; the frame list is shared between
// copies, which keep only their own place in it, so one loaded animation can play in many
// objects at once. An animation steps its sprite by time: one tick per frame time,
// forwards or backwards, looping, bouncing or stopping at the end. Main thread only.
#include "gfx/a_image.h"
#include "kernel/aRoot.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <memory>
#include <vector>

struct aSpriteFrame {
  std::int16_t duration = 0; // in ticks
  aRect source;
  std::int16_t hidden = 0;       // a hidden frame is not drawn
  std::unique_ptr<aImage> image; // the frame's own handle; null without an image

  aSpriteFrame() = default;
  aSpriteFrame(const aSpriteFrame& other);
  aSpriteFrame& operator=(const aSpriteFrame& other);
  aSpriteFrame(aSpriteFrame&&) noexcept = default;
  aSpriteFrame& operator=(aSpriteFrame&&) noexcept = default;
};

class aSprite : public aRoot {
public:
  aSprite();
  // A copy shares the frames and takes the other's place in them.
  aSprite(const aSprite& other);
  aSprite& operator=(const aSprite& other);
  ~aSprite() override;

  // Takes the other's frame list (shared from then on), current frame and ticks.
  void shareFrames(const aSprite& other);
  // The only user empties the list; a sharing sprite leaves it for a new empty one.
  void clearFrames();
  // Appends a visible frame to the list (shared or not) and rewinds to frame 0.
  void addFrame(int duration, const aImage* image, const aRect& source);
  // Clears the frames, then cuts `count` frames of duration 1 from the image, row by row:
  // the area's x, y and width (null: 0, 0 and the image width) give the first frame's
  // corner and the number of columns. No frames for a null image or when not one whole
  // frame fits a row.
  void setFramesGrid(const aImage* image, const aRect* area, int frameWidth, int frameHeight, int count);

  int getFrame() const { return m_frame; }
  int getFrameTicks() const { return m_ticks; }
  bool isFirstFrame() const { return m_frame == 0; }
  bool isLastFrame() const;
  int getFrameCount() const { return static_cast<int>(m_frames->size()); }
  int getFrameDuration() const;
  int getFrameWidth() const;
  int getFrameHeight() const;
  const aSpriteFrame* getCurrentFrame() const;
  // True when both use one frame list.
  bool sharesFramesWith(const aSprite& other) const { return m_frames == other.m_frames; }

  void firstFrame();
  void lastFrame();
  // Ignored without frames or past the last frame; ticks 0 takes the frame's duration.
  void setFrame(int index, int ticks);
  // One tick forwards (backwards); true when the frame changed.
  bool nextFrame();
  bool prevFrame();

  void draw(const aVector2& position, std::uint32_t argb, const aVector2* scale, float angle,
            const aVector2* centre) const;
  void drawAt(std::int16_t x, std::int16_t y, std::uint32_t argb = 0xFFFFFFFF, const aVector2* scale = nullptr,
              float angle = 0.f, const aVector2* centre = nullptr) const;
  // The current frame's pixel at (x, y) of its rectangle; 0 without frames or image.
  std::uint32_t getPixel(int x, int y) const;

public:
  // Frames are numbered in 16 bits: no sprite holds more.
  static constexpr int kMaxFrames = 0xFFFF;

private:
  bool step(int direction);

  std::shared_ptr<std::vector<aSpriteFrame>> m_frames;
  std::uint16_t m_frame = 0;
  std::int16_t m_ticks = 0;
};

class aAnim : public aSprite {
public:
  // Mode flags.
  enum : std::int32_t { LOOP = 1, BACKWARDS = 2, PINGPONG = 4 };
  // The fastest animation: a rate read from data above it would make every update step
  // through millions of frames.
  static constexpr float kMaxFramesPerSecond = 1000.f;

  // A frame rate read from data as a frame time: a rate not above 0 (or not a number)
  // holds the animation on its frame (an infinite frame time), a rate above
  // kMaxFramesPerSecond (or infinite) is capped to it. check tells the caller what to log.
  enum class RateCheck { Ok, Held, Capped };
  static float frameTimeOfRate(float framesPerSecond, RateCheck& check);

  aAnim() = default;
  aAnim(const aAnim& other);
  aAnim& operator=(const aAnim& other);
  ~aAnim() override = default;

  // Frame time, accumulator, modes and the stopped flag, then the other's frame and ticks.
  void copyState(const aAnim& other);
  // Seconds per tick; a value not above 0 is kept but stops the stepping.
  void setFrameTime(float seconds);
  float getFrameTime() const { return m_frameTime; }
  void setMode(std::int32_t mode) { m_initialMode = mode; }
  std::int32_t getMode() const { return m_initialMode; }
  std::int32_t getCurrentMode() const { return m_mode; }
  bool isStopped() const { return m_stopped; }
  float getAccumulator() const { return m_accumulator; }
  // Starts (or restarts) stepping from the current frame in the initial mode.
  void play();
  void stop() { m_stopped = true; }
  // Works off the elapsed time tick by tick.
  void update(float seconds);

private:
  // One tick in the current direction; false when the animation ran out.
  bool tick();

  bool m_stopped = true;
  float m_frameTime = 0.05f;
  float m_accumulator = 0.f;
  std::int32_t m_initialMode = LOOP;
  std::int32_t m_mode = LOOP;
};
