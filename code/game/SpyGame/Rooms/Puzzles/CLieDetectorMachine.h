#pragma once
// The polygraph of the lie-detector room: horizontal tracks, top to bottom, whose needle
// lines scroll right to left. At rest the needles tremble; after an answer about half the
// tracks react for up to four seconds, more after a lie than after a truth, each playing the
// chart's sound. The machine is the sensor of its own tracks. The room makes a new machine on
// every reset and drives it from its update and render on the main thread.
#include "game/SpyGame/Rooms/Puzzles/CPolygraphTrack.h"
#include "game/SpyGame/Rooms/Puzzles/ISensor.h"

#include <cstdint>
#include <memory>
#include <vector>

class aGDI;
class aOptionsFile;
class aSound;
class SaveReader;
class SaveWriter;

class CLieDetectorMachine final : public ISensor {
public:
  // The section "LieDetector" of the room's room.ini.
  struct SSettings {
    std::uint32_t trackNumber = 4;
    float trackSpeed = 0.05f;     // seconds between two samples of a track
    float truthAmplitude = 0.25f; // reading of a reacting track after a true answer
    float lieAmplitude = 1.f;     // reading of a reacting track after a lie
    float amplitude = 0.1f;       // reading at rest
    float diagramStart = 0.75f;   // fraction of the width where the newest sample stands
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t width = 500;
    std::uint16_t height = 400;
  };

  enum AnswerState : std::int32_t { kNoAnswer = 0, kLie = 1, kTruth = 2 };

  // Reads the settings (a missing key keeps its default; a missing section is logged; a track
  // count, width or height below 1 is logged and keeps its default; x and y are held to 16
  // bits) and builds the tracks, each with its own copy of the room's "polygraph" sound when
  // the room has one (sound may be null: the tracks are silent).
  CLieDetectorMachine(aOptionsFile& roomOptions, const aSound* polygraphSound);
  ~CLieDetectorMachine() = default;
  CLieDetectorMachine(const CLieDetectorMachine&) = delete;
  CLieDetectorMachine& operator=(const CLieDetectorMachine&) = delete;

  void Update(float dt);
  // The room passes the resource manager's aGDI.
  void Render(aGDI& gdi) const;
  void SetLie();
  void SetTruth();
  void StartReaction();

  // A reading of 0..1 times the amplitude: the rest amplitude unless the track is active and
  // reacting, then the lie or truth amplitude by the answer (0 before any answer).
  float GetValue(bool active, bool reacting) override;

  // answerState, the track count and each track's record.
  void Save(SaveWriter& out) const;
  // Reads the whole record before it changes anything: a cut record, an answer state outside
  // 0..2 or a bad track fails the reader and leaves the machine as it was. Saved tracks past
  // the built ones are read and dropped; built tracks past the saved ones keep their state.
  void Load(SaveReader& in);

  const SSettings& GetSettings() const { return m_settings; }
  std::int32_t GetAnswerState() const { return m_answerState; }
  const std::vector<std::unique_ptr<CPolygraphTrack>>& GetTracks() const { return m_tracks; }

private:
  void ReadSettings(aOptionsFile& roomOptions);
  void BuildTracks(const aSound* polygraphSound);

  SSettings m_settings;
  std::vector<std::unique_ptr<CPolygraphTrack>> m_tracks; // top to bottom
  std::int32_t m_answerState = kNoAnswer;
};
