#include "game/SpyGame/Rooms/Puzzles/CLieDetectorMachine.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitRandom.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/aOptionsFile.h"

namespace {

const std::string kMachineSection = "LieDetector";
// A strip lower than this many pixels cannot show a trace.
constexpr std::uint32_t kMinTrackPixels = 20;
// The least a saved track takes: x, y, sign, drift, sample timer, reacting byte, reaction time
// and sample count.
constexpr std::size_t kTrackMinBytes = 7 * 4 + 1;
constexpr std::uint32_t kReadingSeed = 0;

} // namespace

CLieDetectorMachine::CLieDetectorMachine(aOptionsFile& roomOptions, const aSound* polygraphSound) {
  ReadSettings(roomOptions);
  BuildTracks(polygraphSound);
}

void CLieDetectorMachine::ReadSettings(aOptionsFile& roomOptions) {
  if (!roomOptions.selectSection(kMachineSection)) {
    a_log("Ini file has not lie detector parameters.");
    return;
  }
  const SSettings defaults;
  // No tracks, or a chart of no size, would leave the player nothing to read: such a count or
  // size is refused for the default. A strip too low for a trace is the chart's own rule.
  constexpr DataRange::IntRange kTrackCount{1, DataRange::kScreenSize.maximum};
  m_settings.trackNumber = static_cast<std::uint32_t>(
      DataRange::ReadCount(roomOptions, "trackNumber", static_cast<int>(defaults.trackNumber), kTrackCount));
  using DataRange::Read;
  m_settings.trackSpeed = Read(roomOptions, "trackSpeed", defaults.trackSpeed, DataRange::kSeconds);
  // Readings are cut to 1 (a full strip) where they are drawn, so larger amplitudes only make
  // full readings likelier; the pen stands within the chart.
  constexpr DataRange::Range kAmplitude{0.f, 1000.f};
  constexpr DataRange::Range kFraction{0.f, 1.f};
  m_settings.truthAmplitude = Read(roomOptions, "truthAmplitude", defaults.truthAmplitude, kAmplitude);
  m_settings.lieAmplitude = Read(roomOptions, "lieAmplitude", defaults.lieAmplitude, kAmplitude);
  m_settings.amplitude = Read(roomOptions, "amplitude", defaults.amplitude, kAmplitude);
  m_settings.diagramStart = Read(roomOptions, "diagramStart", defaults.diagramStart, kFraction);
  // Each within its 16-bit field once read.
  m_settings.x =
      static_cast<std::int16_t>(DataRange::ReadInt(roomOptions, "x", defaults.x, DataRange::kScreenPosition));
  m_settings.y =
      static_cast<std::int16_t>(DataRange::ReadInt(roomOptions, "y", defaults.y, DataRange::kScreenPosition));
  m_settings.width =
      static_cast<std::uint16_t>(DataRange::ReadCount(roomOptions, "width", defaults.width, DataRange::kScreenSize));
  m_settings.height =
      static_cast<std::uint16_t>(DataRange::ReadCount(roomOptions, "height", defaults.height, DataRange::kScreenSize));
}

void CLieDetectorMachine::BuildTracks(const aSound* polygraphSound) {
  const std::uint32_t count = m_settings.trackNumber;
  if (count == 0)
    return;
  if (m_settings.height / count < kMinTrackPixels) {
    a_log("Track width of lie detector is very little.");
    return;
  }
  const auto trackHeight = static_cast<std::int32_t>(static_cast<float>(m_settings.height) / count + 0.5f);
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::int32_t top = m_settings.y + static_cast<std::int32_t>(k) * trackHeight;
    m_tracks.push_back(std::make_unique<CPolygraphTrack>(
        this, static_cast<float>(m_settings.x), static_cast<float>(top), static_cast<float>(trackHeight),
        static_cast<float>(m_settings.width), m_settings.trackSpeed, m_settings.diagramStart, polygraphSound));
  }
}

void CLieDetectorMachine::Update(float dt) {
  for (const auto& track : m_tracks)
    track->Update(dt);
}

void CLieDetectorMachine::Render(aGDI& gdi) const {
  for (const auto& track : m_tracks)
    track->Render(gdi);
}

void CLieDetectorMachine::SetLie() {
  m_answerState = kLie;
  StartReaction();
}

void CLieDetectorMachine::SetTruth() {
  m_answerState = kTruth;
  StartReaction();
}

void CLieDetectorMachine::StartReaction() {
  for (const auto& track : m_tracks)
    track->StartReaction();
}

float CLieDetectorMachine::GetValue(bool active, bool reacting) {
  float amplitude = m_settings.amplitude;
  if (active && reacting) {
    if (m_answerState == kLie)
      amplitude = m_settings.lieAmplitude;
    else if (m_answerState == kTruth)
      amplitude = m_settings.truthAmplitude;
    else
      return 0.f;
  }
  return static_cast<float>(RandomWithSeed(kReadingSeed)) / static_cast<float>(A_RAND_MAX) * amplitude;
}

void CLieDetectorMachine::Save(SaveWriter& out) const {
  out.writeInt32(m_answerState);
  out.writeInt32(static_cast<std::int32_t>(m_tracks.size()));
  for (const auto& track : m_tracks)
    track->Save(out);
}

void CLieDetectorMachine::Load(SaveReader& in) {
  const std::int32_t answerState = in.readInt32();
  if (answerState < kNoAnswer || answerState > kTruth)
    in.fail();
  const std::int32_t count = in.readCount(kTrackMinBytes);
  std::vector<CPolygraphTrack::SRecord> records;
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    CPolygraphTrack::SRecord record = CPolygraphTrack::ReadRecord(in);
    if (static_cast<std::size_t>(i) < m_tracks.size())
      records.push_back(std::move(record));
  }
  if (in.failed())
    return;
  m_answerState = answerState;
  for (std::size_t i = 0; i < records.size(); ++i)
    m_tracks[i]->Restore(records[i]);
}
