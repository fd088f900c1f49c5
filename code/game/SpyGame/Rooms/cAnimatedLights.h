#pragma once
// Brightness of a row of small lamps on a running machine. One lamp at a time swells from
// the base level to full brightness and fades back while the others stay dim, then the next
// lamp follows; the wave lets a lamp start every period / lamps seconds, so that several
// pulses run along the row at once. Only brightness is computed here: the owner places and
// draws the lamp pictures from the records it appends, with alpha 255 x GetBrightness. A
// member of its room, saved inside the room's record by the Save of its own class.
#include <cstddef>
#include <cstdint>
#include <vector>

class SaveReader;
class SaveWriter;

class cAnimatedLights {
public:
  static constexpr float kDefaultBaseLevel = 0.2f;

  struct Lamp {
    float x = 0.f; // the owner's place for the lamp; not used here
    float y = 0.f;
    // Runs from the base level to 2 - base level during a pulse; the brightness is the time
    // up to 1 and 2 - time after it.
    float time = kDefaultBaseLevel;
  };

  cAnimatedLights() { cAnimatedLights::Reset(); }
  virtual ~cAnimatedLights() = default;

  // While running: the current lamp's pulse runs on; once it ends the next lamp (after the
  // last, the first) takes over. Every other lamp stays at the base level.
  virtual void Update(float dt);
  // Stopped, lamp 0 current, every lamp at the base level.
  virtual void Reset();

  // Reset, then running from a random lamp. Without lamps nothing happens.
  void Start();
  // 0 for a lamp that does not exist.
  float GetBrightness(std::size_t lamp) const;

  // int32 current lamp, the lamps (int32 count, then x, y and time of each), byte running,
  // float base level.
  void Save(SaveWriter& out) const;
  // Reads the same. A current lamp outside the lamps read, a time or level that is not a
  // number, or any damage fails the reader and changes nothing.
  void Load(SaveReader& in);

  // The owner appends its lamps before the first Start.
  std::vector<Lamp>& GetLamps() { return m_Lamps; }
  const std::vector<Lamp>& GetLamps() const { return m_Lamps; }
  std::uint32_t GetCurrentLamp() const { return m_Current; }
  bool IsRunning() const { return m_Running; }
  float GetBaseLevel() const { return m_BaseLevel; }
  void SetBaseLevel(float level) { m_BaseLevel = level; }

protected:
  // Running with lamps; a current lamp the owner has taken away since becomes lamp 0.
  bool ReadyToStep();
  // 2 - base level: the time at which a pulse ends.
  float PulseEnd() const { return 2.f - m_BaseLevel; }
  // This class's saved fields, read whole before any of them is taken.
  struct Fields {
    std::uint32_t current = 0;
    std::vector<Lamp> lamps;
    bool running = false;
    float baseLevel = kDefaultBaseLevel;
  };
  // False (the reader failed) unless the fields read are sound.
  static bool LoadFields(SaveReader& in, Fields& fields);
  void TakeFields(Fields&& fields);

  std::uint32_t m_Current = 0;
  std::vector<Lamp> m_Lamps;
  bool m_Running = false;
  float m_BaseLevel = kDefaultBaseLevel;
};

class cAnimatedLightsWave : public cAnimatedLights {
public:
  static constexpr float kDefaultWavePeriod = 2.f;

  cAnimatedLightsWave() = default;

  // While running: every lit lamp and the current one run their pulses on; the wave steps
  // to the next lamp once the current lamp's pulse has ended or it has run period / lamps
  // seconds.
  void Update(float dt) override;
  // As the plain lights, and the wave's start level back to the base level.
  void Reset() override;

  // The plain record, then float wave start level and float wave period.
  void Save(SaveWriter& out) const;
  void Load(SaveReader& in);

  float GetWavePeriod() const { return m_WavePeriod; }
  void SetWavePeriod(float seconds) { m_WavePeriod = seconds; }

private:
  float m_WaveStartLevel = kDefaultBaseLevel;
  float m_WavePeriod = kDefaultWavePeriod;
};
