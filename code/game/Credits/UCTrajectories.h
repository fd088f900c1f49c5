#pragma once
// How a credits block moves and fades. The script defines named prototypes ("Trajectory"
// sections); every block gets its own clone. Each frame the block hands the trajectory its
// size, updates it, asks it for the block's position and lets it change each element's
// colour (the fades). The update's flags tell the credits player when the next block may
// start and when this one is done.
#include "gfx/aCurve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aOptionsFile;

namespace UC {

class TrajectoryBase {
public:
  // Update flags.
  enum : int {
    kRunning = 1,
    kNextMayStart = 2,
    kDone = 4,
    kAlreadyDone = 8,
  };

  virtual ~TrajectoryBase() = default;
  virtual std::unique_ptr<TrajectoryBase> Clone() const = 0;
  // Reads the keys of the script section that is current in the file.
  virtual void Load(const aOptionsFile& section) = 0;
  // One key at a time, as a dotted command of the script gives it; unknown keys are ignored.
  virtual void SetParam(const std::string& key, const std::string& value) = 0;
  // The script the trajectory comes from, for the log lines of values it cannot use.
  void SetSource(const std::string& source) { m_Source = source; }
  virtual void Reset() = 0;
  virtual void GetPosition(float& x, float& y) const = 0;
  virtual int Update(float dt) = 0;
  // The element the following Modify calls are for.
  virtual void SetItemIndex(int /*index*/) {}
  virtual void SetBlockSize(float width, float height) {
    m_BlockWidth = width;
    m_BlockHeight = height;
  }
  virtual float ModifyAngle(float angle) const { return angle; }
  virtual std::uint32_t ModifyColour(std::uint32_t argb) const { return argb; }
  virtual void ModifySize(float& /*width*/, float& /*height*/) const {}

protected:
  std::string m_Source;
  float m_BlockWidth = 0.f;
  float m_BlockHeight = 0.f;
};

// The colour with its alpha byte scaled by a factor 0..1 (truncated); the colour bits kept.
std::uint32_t ScaleAlpha(std::uint32_t argb, float factor);

// Stands still: fades in, shows, fades out, then waits before it reports the end.
class TrPos : public TrajectoryBase {
public:
  enum Phase : std::int32_t { kFadeUp = 0, kFadeDown = 1, kShow = 2, kAfter = 3 };

  std::unique_ptr<TrajectoryBase> Clone() const override { return std::make_unique<TrPos>(*this); }
  void Load(const aOptionsFile& section) override;
  // Position ("%f %f"), FadeUpTime, FadeDnTime, PeriodShow, PeriodAfterDn.
  void SetParam(const std::string& key, const std::string& value) override;
  void Reset() override;
  void GetPosition(float& x, float& y) const override {
    x = m_X;
    y = m_Y;
  }
  int Update(float dt) override;
  std::uint32_t ModifyColour(std::uint32_t argb) const override { return ScaleAlpha(argb, m_Alpha); }

  float GetAlpha() const { return m_Alpha; }
  std::int32_t GetPhase() const { return m_Phase; }

protected:
  // The four times from the section (a missing key is logged and reads as 0).
  void LoadTimes(const aOptionsFile& section);

  float m_X = 0.f, m_Y = 0.f;
  float m_FadeUpTime = 0.f;
  float m_FadeDnTime = 0.f;
  float m_PeriodShow = 0.f;
  float m_PeriodAfterDn = 0.f;
  std::uint8_t m_Done = 0;
  std::int32_t m_Phase = kFadeUp;
  float m_Timer = 0.f;
  float m_Alpha = 0.f;
};

// As TrPos, at a random place inside a rectangle chosen at each reset, the block's centre
// at least half a block inside it.
class TrRandomPos : public TrPos {
public:
  std::unique_ptr<TrajectoryBase> Clone() const override { return std::make_unique<TrRandomPos>(*this); }
  void Load(const aOptionsFile& section) override;
  // Rect ("%i %i %i %i": left, top, right, bottom) besides the TrPos keys.
  void SetParam(const std::string& key, const std::string& value) override;
  void Reset() override;

private:
  std::int32_t m_Left = 0, m_Top = 0, m_Right = 0, m_Bottom = 0;
};

// Element i runs its own TrPos cycle, starting i x Pause seconds after the first.
class TrCascadePos : public TrajectoryBase {
public:
  TrCascadePos() : m_Items(1) {}
  std::unique_ptr<TrajectoryBase> Clone() const override { return std::make_unique<TrCascadePos>(*this); }
  void Load(const aOptionsFile& section) override;
  // Every key goes to every item first; then Position, ItemsCount (the items resized with
  // copies of the first, at least one) and Pause are the cascade's own.
  void SetParam(const std::string& key, const std::string& value) override;
  void Reset() override;
  void GetPosition(float& x, float& y) const override {
    x = m_X;
    y = m_Y;
  }
  int Update(float dt) override;
  void SetItemIndex(int index) override { m_ItemIndex = index; }
  std::uint32_t ModifyColour(std::uint32_t argb) const override;

  std::size_t GetItemCount() const { return m_Items.size(); }

private:
  // The items under way: trunc(elapsed / Pause), at most the last item's index.
  int StartedItems() const;

  float m_X = 0.f, m_Y = 0.f;
  std::int32_t m_ItemsCount = 1;
  float m_Pause = 0.f;
  std::int32_t m_ItemIndex = 0;
  float m_Elapsed = 0.f;
  std::vector<TrPos> m_Items;
};

// Walks a curve at a speed; the next block may start once this one has moved away from
// the curve's first node by its own height plus an interval (or by a multiple of it).
class TrCurve : public TrajectoryBase {
public:
  std::unique_ptr<TrajectoryBase> Clone() const override { return std::make_unique<TrCurve>(*this); }
  void Load(const aOptionsFile& section) override;
  // Curve (a trajectory file) or Vector ("%i %i %i %i": a straight line), Speed, Interval,
  // IntervalAsPix.
  void SetParam(const std::string& key, const std::string& value) override;
  void Reset() override;
  void GetPosition(float& x, float& y) const override { m_Curve.getPosition(x, y); }
  int Update(float dt) override;

  const aCurve& GetCurve() const { return m_Curve; }

protected:
  aCurve m_Curve;
  float m_Speed = 0.f; // pixels per second
  float m_Interval = 1.f;
  std::uint8_t m_IntervalAsPix = 0;
  std::uint8_t m_Triggered = 0;
  std::uint8_t m_Finished = 0;
};

// A curve walk that fades out near the bottom of the screen and near its top.
class TrGhostCurve : public TrCurve {
public:
  // The screen rows of the fades: transparent below kBottomY, opaque above kFadeTopY, and
  // fading out again over the kTopFade pixels around the top edge.
  static constexpr float kBottomY = 730.f;
  static constexpr float kFadeTopY = 568.f;
  static constexpr float kTopY = 50.f;
  static constexpr float kTopFade = 100.f;

  std::unique_ptr<TrajectoryBase> Clone() const override { return std::make_unique<TrGhostCurve>(*this); }
  int Update(float dt) override;
  std::uint32_t ModifyColour(std::uint32_t argb) const override { return ScaleAlpha(argb, m_Alpha); }

  // The alpha factor at a screen row, 0..1.
  static float AlphaAt(float y);
  float GetAlpha() const { return m_Alpha; }

private:
  float m_Alpha = 1.f;
};

} // namespace UC
