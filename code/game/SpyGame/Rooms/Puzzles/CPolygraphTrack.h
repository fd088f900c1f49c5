#pragma once
// One needle line of the polygraph chart: a strip of the chart in which the newest reading
// stands at the pen column and older readings run 2 pixels each to the left. Readings come
// from the sensor every sample period and are shaped through the project's generator, which
// the track reseeds on every sample. While the track takes part in a reaction it wanders
// more and plays its own copy of the chart's sound.
#include <cstdint>
#include <memory>
#include <vector>

class ISensor;
class aGDI;
class aSound;
class SaveReader;
class SaveWriter;

class CPolygraphTrack {
public:
  // Marks a slot of the sample buffer that holds no reading yet.
  static constexpr float kEmptySample = 2147483648.0f;
  // Pixels between two samples on the chart.
  static constexpr float kPixelsPerSample = 2.f;
  // Opaque black.
  static constexpr std::uint32_t kTraceColor = 0xFF000000;
  // The most samples a buffer holds, whatever the settings ask for.
  static constexpr std::int32_t kMaxSamples = 65536;

  // The buffer holds trunc(width x diagramStart x 0.5) empty samples (none for a setting
  // that is not a positive number, at most kMaxSamples). The sensor is borrowed and may be
  // null (no sampling); the sound, when given, is copied so that the track plays and stops
  // it on a channel of its own.
  CPolygraphTrack(ISensor* sensor, float x, float y, float trackHeight, float width, float samplePeriod,
                  float diagramStart, const aSound* sound);
  ~CPolygraphTrack();
  CPolygraphTrack(const CPolygraphTrack&) = delete;
  CPolygraphTrack& operator=(const CPolygraphTrack&) = delete;

  // Runs down the reaction time, takes a sample once the sample period has been reached (the
  // test comes before the time is added, so on the first frame past it) and keeps the sound
  // playing exactly while the reaction time runs.
  void Update(float dt);
  // About one track in two takes part; a taking part track gets 0 to 4 seconds of reaction.
  void StartReaction();
  // The needle offset for a sensor value (values above 1 count as 1): close to value x half
  // the strip height, alternately above and below the centre line, plus the drift.
  float ShapeSample(float value);
  // Drops the oldest sample and makes the given one the newest.
  void PushSample(float sample);
  // The trace as one black polyline from the pen column leftwards, each point's y kept inside
  // the strip; nothing while the newest slot is empty. The gdi's colour is restored.
  void Render(aGDI& gdi) const;
  // The y of a point kept inside the strip.
  float ClampY(float y) const;

  // The saved state of a track.
  struct SRecord {
    float x = 0.f;
    float y = 0.f;
    std::int32_t sign = 1;
    float drift = 0.f;
    float sampleTimer = 0.f;
    bool reacting = false;
    float reactionTimer = 0.f;
    std::vector<float> samples; // newest first
  };

  // x, y, sign, drift, sample timer, reacting, reaction time, sample count, samples.
  void Save(SaveWriter& out) const;
  // Reads one track record. A cut record, a count the rest cannot hold or a value that is not
  // a number (the empty-slot mark aside) fails the reader.
  static SRecord ReadRecord(SaveReader& in);
  // Takes every field; of the samples as many as the buffer holds, the slots past the saved
  // ones emptied. A negative sign counts as -1, any other as +1.
  void Restore(const SRecord& record);

  const std::vector<float>& GetSamples() const { return m_samples; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  float GetTrackHeight() const { return m_trackHeight; }
  float GetPenX() const;
  float GetDrift() const { return m_drift; }
  std::int32_t GetSign() const { return m_sign; }
  float GetSampleTimer() const { return m_sampleTimer; }
  bool IsReacting() const { return m_reacting; }
  float GetReactionTimer() const { return m_reactionTimer; }
  const aSound* GetSound() const { return m_sound.get(); }

private:
  ISensor* m_sensor;
  float m_trackHeight;
  float m_width;
  float m_diagramStart;
  float m_x;
  float m_y;
  std::vector<float> m_samples; // newest first
  float m_samplePeriod;
  std::int32_t m_sign = 1;
  float m_drift = 0.f;
  float m_sampleTimer = 0.f;
  bool m_reacting = false;
  float m_reactionTimer = 0.f;
  std::unique_ptr<aSound> m_sound;
};
