#include "game/Credits/UCTrajectories.h"

#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"
#include "util/a_checked.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace UC {

namespace {

const char* const kTimeKeys[] = {"FadeUpTime", "FadeDnTime", "PeriodShow", "PeriodAfterDn"};

// A number of the script; one that is not a finite float is logged and read as 0.
float toFloat(const std::string& value, const std::string& source, const std::string& key) {
  return a_dataFloat(value, 0.f, source, key);
}

// "x y"; a number that is missing reads as 0, one that is not a finite float too, logged.
void readPosition(const std::string& value, const std::string& source, float& x, float& y) {
  double first = 0.0, second = 0.0;
  std::sscanf(value.c_str(), "%lf %lf", &first, &second);
  x = a_finiteFloat(first, value, 0.f, source, "Position");
  y = a_finiteFloat(second, value, 0.f, source, "Position");
}

// Four integers separated by blanks; one that is missing reads as 0, one that is no integer
// too, logged.
void parseFourInts(const std::string& value, const std::string& source, const std::string& key,
                   std::int32_t (&out)[4]) {
  std::vector<std::string> words;
  a_split(value, words, " \t");
  for (std::size_t i = 0; i < std::size(out); ++i)
    out[i] = i < words.size() ? a_dataIntOf<std::int32_t>(words[i], 0, source, key) : 0;
}

// An offset in [0, span) from the project's generator; 0 when there is no room.
std::int64_t randomOffset(std::int64_t span) { return span > 0 ? a_rand() % span : 0; }

// Half of a block's extent in whole pixels; an extent that is not a number, or none a
// screen could show, counts as none.
std::int64_t halfExtent(float extent) {
  constexpr float kMostPixels = 1e9f;
  return extent >= -kMostPixels && extent <= kMostPixels ? static_cast<std::int64_t>(extent) / 2 : 0;
}

// Cascades of more items than this are refused: each item is a trajectory of its own.
constexpr std::int64_t kMaxCascadeItems = 1000;

} // namespace

std::uint32_t ScaleAlpha(std::uint32_t argb, float factor) {
  // NaN and values outside 0..1 (a curve far off the screen) must not wrap the byte.
  if (!(factor > 0.f))
    factor = 0.f;
  else if (factor > 1.f)
    factor = 1.f;
  const auto alpha = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * factor);
  return (alpha << 24) | (argb & 0x00FFFFFF);
}

// --- TrPos ---

void TrPos::LoadTimes(const aOptionsFile& section) {
  for (const char* key : kTimeKeys)
    SetParam(key, section.getValue(key));
}

void TrPos::Load(const aOptionsFile& section) {
  SetParam("Position", section.getValue("Position"));
  LoadTimes(section);
}

void TrPos::SetParam(const std::string& key, const std::string& value) {
  if (key == "Position") {
    readPosition(value, m_Source, m_X, m_Y);
  } else if (key == "FadeUpTime") {
    m_FadeUpTime = toFloat(value, m_Source, key);
  } else if (key == "FadeDnTime") {
    m_FadeDnTime = toFloat(value, m_Source, key);
  } else if (key == "PeriodShow") {
    m_PeriodShow = toFloat(value, m_Source, key);
  } else if (key == "PeriodAfterDn") {
    m_PeriodAfterDn = toFloat(value, m_Source, key);
  }
}

void TrPos::Reset() {
  m_Phase = kFadeUp;
  m_Timer = 0.f;
  m_Done = 0;
}

int TrPos::Update(float dt) {
  if (m_Done)
    return kAlreadyDone;
  switch (m_Phase) {
  case kFadeUp:
    m_Timer += dt;
    m_Alpha = m_FadeUpTime > 0.f ? m_Timer / m_FadeUpTime : 1.f;
    if (m_Alpha >= 1.f) {
      m_Alpha = 1.f;
      m_Phase = kShow;
      m_Timer = m_PeriodShow;
    }
    break;
  case kShow:
    m_Timer -= dt;
    if (m_Timer <= 0.f) {
      m_Phase = kFadeDown;
      m_Timer = m_FadeDnTime;
    }
    break;
  case kFadeDown:
    m_Timer -= dt;
    m_Alpha = m_FadeDnTime > 0.f ? m_Timer / m_FadeDnTime : 0.f;
    if (m_Alpha <= 0.f) {
      m_Alpha = 0.f;
      m_Phase = kAfter;
      m_Timer = m_PeriodAfterDn;
    }
    break;
  default:
    m_Timer -= dt;
    if (m_Timer <= 0.f) {
      m_Done = 1;
      return kNextMayStart | kDone;
    }
    break;
  }
  return kRunning;
}

// --- TrRandomPos ---

void TrRandomPos::Load(const aOptionsFile& section) {
  SetParam("Rect", section.getValue("Rect"));
  LoadTimes(section);
}

void TrRandomPos::SetParam(const std::string& key, const std::string& value) {
  if (key == "Rect") {
    std::int32_t rect[4];
    parseFourInts(value, m_Source, key, rect);
    m_Left = rect[0];
    m_Top = rect[1];
    m_Right = rect[2];
    m_Bottom = rect[3];
    return;
  }
  TrPos::SetParam(key, value);
}

void TrRandomPos::Reset() {
  TrPos::Reset();
  const std::int64_t halfWidth = halfExtent(m_BlockWidth);
  const std::int64_t halfHeight = halfExtent(m_BlockHeight);
  // A rectangle no larger than the block leaves no room: the block then sits at its left
  // (top) edge instead of dividing by a span of zero or less. Wide sums: the rectangle's
  // numbers come from the script as they are.
  m_X = static_cast<float>(halfWidth + m_Left + randomOffset(std::int64_t{m_Right} - 2 * halfWidth - m_Left));
  m_Y = static_cast<float>(halfHeight + m_Top + randomOffset(std::int64_t{m_Bottom} - 2 * halfHeight - m_Top));
}

// --- TrCascadePos ---

void TrCascadePos::Load(const aOptionsFile& section) {
  m_Items.assign(1, TrPos());
  m_Items[0].SetSource(m_Source);
  m_Items[0].Load(section);
  readPosition(section.getString("Position", ""), m_Source, m_X, m_Y);
  SetParam("ItemsCount", a_intToStr(section.getInt("ItemsCount", 1)));
  SetParam("Pause", section.getValue("Pause"));
}

void TrCascadePos::SetParam(const std::string& key, const std::string& value) {
  for (TrPos& item : m_Items)
    item.SetParam(key, value);
  if (key == "Position") {
    readPosition(value, m_Source, m_X, m_Y);
  } else if (key == "ItemsCount") {
    m_ItemsCount = static_cast<int>(
        a_clampedInt(a_dataIntOf<int>(value, m_ItemsCount, m_Source, key), 1, kMaxCascadeItems, m_Source, key));
    const TrPos first = m_Items.front();
    m_Items.resize(static_cast<std::size_t>(m_ItemsCount), first);
  } else if (key == "Pause") {
    m_Pause = toFloat(value, m_Source, key);
  }
}

void TrCascadePos::Reset() {
  m_Elapsed = 0.f;
  for (TrPos& item : m_Items)
    item.Reset();
}

int TrCascadePos::StartedItems() const {
  const int last = static_cast<int>(m_Items.size()) - 1;
  // Without a pause every item starts at once.
  if (!(m_Pause > 0.f))
    return last;
  const double started = std::floor(static_cast<double>(m_Elapsed) / m_Pause);
  return started >= last ? last : static_cast<int>(started);
}

int TrCascadePos::Update(float dt) {
  const int started = StartedItems();
  const int last = static_cast<int>(m_Items.size()) - 1;
  if (started < last)
    m_Elapsed += dt;
  int flags = kRunning;
  for (int i = 0; i <= started; ++i)
    flags = m_Items[static_cast<std::size_t>(i)].Update(dt);
  return started == last ? flags : kRunning;
}

std::uint32_t TrCascadePos::ModifyColour(std::uint32_t argb) const {
  if (m_Pause > 0.f && std::floor(static_cast<double>(m_Elapsed) / m_Pause) < m_ItemIndex)
    return 0;
  // Elements beyond the items share the last item's cycle.
  const std::size_t item = std::min(static_cast<std::size_t>(std::max(m_ItemIndex, 0)), m_Items.size() - 1);
  return m_Items[item].ModifyColour(argb);
}

// --- TrCurve ---

void TrCurve::Load(const aOptionsFile& section) {
  if (section.hasKey("Curve"))
    SetParam("Curve", section.getValue("Curve"));
  else
    SetParam("Vector", section.getValue("Vector"));
  SetParam("Speed", section.getValue("Speed"));
  if (section.hasKey("Interval"))
    SetParam("Interval", section.getValue("Interval"));
  if (section.hasKey("IntervalAsPix"))
    SetParam("IntervalAsPix", section.getValue("IntervalAsPix"));
}

void TrCurve::SetParam(const std::string& key, const std::string& value) {
  if (key == "Curve") {
    m_Curve.clear();
    if (!m_Curve.loadFromFile(value))
      a_log("UC::TrCurve: trajectory '%s' not found!", value.c_str());
  } else if (key == "Vector") {
    std::int32_t line[4];
    parseFourInts(value, m_Source, key, line);
    m_Curve.clear();
    m_Curve.setType(aTrajectory::TYPE_POLYLINE);
    m_Curve.addIntNode(line[0], line[1]);
    m_Curve.addIntNode(line[2], line[3]);
  } else if (key == "Speed") {
    m_Speed = toFloat(value, m_Source, key);
  } else if (key == "Interval") {
    m_Interval = toFloat(value, m_Source, key);
  } else if (key == "IntervalAsPix") {
    m_IntervalAsPix = std::atoi(value.c_str()) != 0;
  }
}

void TrCurve::Reset() {
  m_Triggered = 0;
  m_Finished = 0;
  m_Curve.reset();
}

int TrCurve::Update(float dt) {
  if (m_Finished)
    return kAlreadyDone;
  if (m_Curve.advance(m_Speed * dt) != aCurve::ADVANCE_MOVING) {
    m_Finished = 1;
    // A walk that ends before it moved far enough still lets the next block go, or the
    // rest of the credits would never start.
    const int flags = m_Triggered ? kDone : kDone | kNextMayStart;
    m_Triggered = 1;
    return flags;
  }
  if (m_Triggered)
    return kRunning;
  const float trigger = m_IntervalAsPix ? m_Interval + m_BlockHeight : m_Interval * m_BlockHeight;
  float x = 0.f, y = 0.f, firstX = 0.f, firstY = 0.f;
  m_Curve.getPosition(x, y);
  if (m_Curve.getNode(0, firstX, firstY) && std::fabs(y - firstY) >= trigger) {
    m_Triggered = 1;
    return kNextMayStart;
  }
  return kRunning;
}

// --- TrGhostCurve ---

float TrGhostCurve::AlphaAt(float y) {
  if (y > kBottomY)
    return 0.f;
  if (y >= kFadeTopY)
    return (kBottomY - y) / (kBottomY - kFadeTopY);
  if (y <= kTopY)
    return std::max(0.f, (y + kTopFade - kTopY) / kTopFade);
  return 1.f;
}

int TrGhostCurve::Update(float dt) {
  float x = 0.f, y = 0.f;
  m_Curve.getPosition(x, y);
  m_Alpha = AlphaAt(y);
  return TrCurve::Update(dt);
}

} // namespace UC
