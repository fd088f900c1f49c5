/*
 * Turns one sensor's readings into a scrolling trace and plays a sound while a reaction lasts.
 * StartReaction draws whether this track responds and for how long; Update then runs the timers,
 * takes a reading when the sample period is up, shapes it and puts it at the front of the sample
 * buffer. Render draws that buffer from the pen leftwards, newest first. Saving goes through a
 * separate record, so a load can be read in full before Restore changes the track.
 */
#include "game/SpyGame/Rooms/Puzzles/CPolygraphTrack.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitRandom.h"
#include "game/SpyGame/Rooms/Puzzles/ISensor.h"
#include "gfx/aGDI.h"
#include "kernel/aSound.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>

namespace {

// Seeds of the reaction draws.
constexpr std::uint32_t kTakePartSeed = 50000;
constexpr std::uint32_t kReactionTimeSeed = 30000;
constexpr std::uint32_t kDriftSeed = 0;
constexpr float kMaxReactionSeconds = 4.f;
// At rest the drift moves this far back towards zero each sample.
constexpr float kDriftReturn = 0.1f;
// The shaping seed is the value in ten-thousandths.
constexpr float kShapeSeedScale = 10000.f;
constexpr float kRandMax = static_cast<float>(A_RAND_MAX);

constexpr std::size_t kSampleBytes = 4;
// The int32 range that a shaping seed is cut to before it wraps into the generator's state.
constexpr float kLowestSeed = -2147483648.f;
constexpr float kHighestSeed = 2147483520.f; // the largest float below 2^31

float draw01(std::uint32_t seed) { return static_cast<float>(RandomWithSeed(seed)) / kRandMax; }

// A width of 400 with the diagram start at 0.5 gives 100 samples. The negated test also turns NaN
// into 0, and the cap comes before the cast so that a huge float cannot overflow the integer.
std::int32_t sampleCountFor(float width, float diagramStart) {
  const float count = width * diagramStart * 0.5f;
  if (!(count > 0.f))
    return 0;
  return static_cast<std::int32_t>(std::min(count, static_cast<float>(CPolygraphTrack::kMaxSamples)));
}

} // namespace

CPolygraphTrack::CPolygraphTrack(ISensor* sensor, float x, float y, float trackHeight, float width, float samplePeriod,
                                 float diagramStart, const aSound* sound)
    : m_sensor(sensor), m_trackHeight(trackHeight), m_width(width), m_diagramStart(diagramStart), m_x(x), m_y(y),
      m_samples(static_cast<std::size_t>(sampleCountFor(width, diagramStart)), kEmptySample),
      m_samplePeriod(samplePeriod) {
  if (sound)
    m_sound = std::make_unique<aSound>(*sound);
}

// The sound's own destructor stops its channel.
CPolygraphTrack::~CPolygraphTrack() = default;

void CPolygraphTrack::StartReaction() {
  // A draw of 0.5 or more takes part: 0.7 becomes 1.2 and truncates to 1, while 0.3 becomes 0.8
  // and truncates to 0. A track that stays out keeps its timer as it was.
  m_reacting = std::trunc(draw01(kTakePartSeed) + 0.5f) > 0.f;
  if (m_reacting)
    m_reactionTimer = draw01(kReactionTimeSeed) * kMaxReactionSeconds;
}

void CPolygraphTrack::Update(float dt) {
  // Runs before the sampling, so a sample taken in the frame where the timer reaches zero already
  // counts as at rest.
  if (m_reactionTimer > 0.f)
    m_reactionTimer = std::max(0.f, m_reactionTimer - dt);
  if (m_sampleTimer >= m_samplePeriod) {
    if (m_sensor)
      PushSample(ShapeSample(m_sensor->GetValue(m_reactionTimer > 0.f, m_reacting)));
    // The overshoot is dropped, so a long frame yields one sample and not several.
    m_sampleTimer = 0.f;
  } else {
    m_sampleTimer += dt;
  }
  if (!m_sound)
    return;
  if (m_reactionTimer > 0.f) {
    if (!m_sound->IsPlaying())
      m_sound->Play(false, false);
  } else if (m_sound->IsPlaying()) {
    m_sound->Stop();
  }
}

float CPolygraphTrack::ShapeSample(float value) {
  if (m_reactionTimer > 0.f) {
    const float b = draw01(kDriftSeed);
    const float c = draw01(kDriftSeed);
    m_drift += b >= 0.5f ? c : -c;
  } else {
    // From exactly zero this steps up and the next sample steps back, so at rest the drift hovers
    // by zero.
    m_drift += m_drift > 0.f ? -kDriftReturn : kDriftReturn;
  }
  // A reading that is not a number seeds as 0, a hugely negative one at the int32 limit.
  const float v = std::isfinite(value) ? std::min(value, 1.f) : 0.f;
  // A reading of 0.5 seeds 5000. Equal readings therefore give the same swing size, and only the
  // sign and the drift tell them apart.
  const float seed = std::clamp(std::trunc(v * kShapeSeedScale), kLowestSeed, kHighestSeed);
  a_srand(static_cast<std::uint32_t>(static_cast<std::int32_t>(seed)));
  const float r = static_cast<float>(a_rand());
  const std::int32_t sign = m_sign;
  // The sign flips with every sample, which makes the trace zigzag about its centre; on a track
  // 100 high, a draw of half the maximum swings 25 up, then 25 down.
  m_sign = -m_sign;
  return r / kRandMax * m_trackHeight * 0.5f * static_cast<float>(sign) + m_drift;
}

void CPolygraphTrack::PushSample(float sample) {
  if (m_samples.empty())
    return;
  // Needs the guard above, because end() - 1 is invalid on an empty buffer. The oldest sample
  // falls off the back.
  std::move_backward(m_samples.begin(), m_samples.end() - 1, m_samples.end());
  m_samples.front() = sample;
}

float CPolygraphTrack::GetPenX() const { return m_x + m_width * m_diagramStart; }

// Samples are stored unclamped and limited only when drawn. The track height must not be negative,
// since std::clamp needs its bounds in order.
float CPolygraphTrack::ClampY(float y) const { return std::clamp(y, m_y, m_y + m_trackHeight); }

void CPolygraphTrack::Render(aGDI& gdi) const {
  const std::uint32_t savedColor = gdi.getColor();
  gdi.setColor(kTraceColor);
  if (!m_samples.empty() && m_samples.front() != kEmptySample) {
    const float penX = GetPenX();
    const float centreY = m_y + m_trackHeight * 0.5f;
    gdi.setCurrentPoint(penX, ClampY(m_samples.front() + centreY));
    // The first empty slot ends the trace, as filled samples lie together at the front.
    for (std::size_t i = 1; i < m_samples.size() && m_samples[i] != kEmptySample; ++i)
      gdi.drawLine(gdi.getCurrentX(), gdi.getCurrentY(), penX - kPixelsPerSample * static_cast<float>(i),
                   ClampY(m_samples[i] + centreY));
  }
  gdi.setColor(savedColor);
}

// The field order must match ReadRecord. Unfilled slots are written too, so kEmptySample has to be
// finite or the load would be refused.
void CPolygraphTrack::Save(SaveWriter& out) const {
  out.writeFloat(m_x);
  out.writeFloat(m_y);
  out.writeInt32(m_sign);
  out.writeFloat(m_drift);
  out.writeFloat(m_sampleTimer);
  out.writeBool(m_reacting);
  out.writeFloat(m_reactionTimer);
  out.writeInt32(static_cast<std::int32_t>(m_samples.size()));
  for (const float sample : m_samples)
    out.writeFloat(sample);
}

CPolygraphTrack::SRecord CPolygraphTrack::ReadRecord(SaveReader& in) {
  SRecord record;
  record.x = in.readFloat();
  record.y = in.readFloat();
  record.sign = in.readInt32();
  record.drift = in.readFloat();
  record.sampleTimer = in.readFloat();
  record.reacting = in.readBool();
  record.reactionTimer = in.readFloat();
  const std::int32_t count = in.readCount(kSampleBytes);
  record.samples.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count && !in.failed(); ++i)
    record.samples.push_back(in.readFloat());
  const float fields[] = {record.x, record.y, record.drift, record.sampleTimer, record.reactionTimer};
  const bool finite = std::all_of(std::begin(fields), std::end(fields), [](float f) { return std::isfinite(f); }) &&
                      std::all_of(record.samples.begin(), record.samples.end(), [](float f) { return std::isfinite(f); });
  if (!finite)
    in.fail();
  return record;
}

void CPolygraphTrack::Restore(const SRecord& record) {
  m_x = record.x;
  m_y = record.y;
  // Anything but -1 or 1 would scale the swing, and a zero would flatten it for good.
  m_sign = record.sign < 0 ? -1 : 1;
  m_drift = record.drift;
  m_sampleTimer = record.sampleTimer;
  m_reacting = record.reacting;
  m_reactionTimer = record.reactionTimer;
  // The buffer keeps its constructed size: of 120 saved samples a track of 100 takes the newest
  // 100, and a shorter record leaves the rest empty.
  const std::size_t taken = std::min(record.samples.size(), m_samples.size());
  std::copy_n(record.samples.begin(), taken, m_samples.begin());
  std::fill(m_samples.begin() + static_cast<std::ptrdiff_t>(taken), m_samples.end(), kEmptySample);
}
