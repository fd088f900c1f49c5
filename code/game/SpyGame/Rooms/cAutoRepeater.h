#pragma once
// Turns a held key into repeated presses: a press fires at once, then after the first delay
// (0.7 s) once every 0.05 s while the key stays down. Presses are told to it one by one, in
// the order they were typed, so a key typed twice within a frame fires twice. It also keeps a
// blink phase for a caret. Saved inside its owner's record.
#include <cstddef>
#include <cstdint>

class CItemRefLoader;
class CRoomBase;
class SaveReader;
class SaveWriter;

class cAutoRepeater {
public:
  static constexpr float kFirstDelay = 0.7f;
  static constexpr float kRepeatInterval = 0.05f;
  // Bytes of the record: blink phase, first-delay countdown, repeat countdown, tracked key.
  static constexpr std::size_t kSaveBytes = 16;

  cAutoRepeater() { Reset(); }
  virtual ~cAutoRepeater() = default;

  // The record: float blink phase, float first-delay countdown, float repeat countdown,
  // int32 tracked key (the first delay itself is not saved). The room is not used.
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // A record that is cut, holds a value that is not a number, or a key outside -1..255
  // fails the reader and changes nothing. The loader is not used.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);

  // No key tracked; phase and countdowns 0.
  void Reset();
  // Once per frame before the key queries: a tracked key that is no longer held stops
  // repeating, the blink phase runs on (from -first delay to +first delay, wrapping), the
  // countdowns run down.
  void Update(float dt);
  // True when the key was pressed since the previous frame, and on every repeat while it stays
  // down; the key fired becomes the tracked one. For owners that ask after single keys.
  bool IsKeyFired(int key);
  // A press of the key, one of the frame's typed keys: it fires, becomes the tracked key and
  // waits the first delay before it repeats.
  void Press(int key);
  // The tracked key when it repeats this frame: held down ever since its press, the first
  // delay and the repeat interval run out. -1 otherwise. A press shorter than the first delay
  // never repeats, however long the frames it spans.
  int TakeRepeat();

  // Owners show a caret while this is above 0; 0 whenever a key fires.
  float GetBlinkPhase() const { return m_blinkPhase; }
  int GetTrackedKey() const { return m_trackedKey; }
  float GetFirstDelayCountdown() const { return m_firstDelayCountdown; }
  float GetRepeatCountdown() const { return m_repeatCountdown; }
  // For owners whose records hold these fields in an order of their own.
  void SetState(float blinkPhase, float firstDelayCountdown, float repeatCountdown, int trackedKey);

private:
  float m_firstDelay = kFirstDelay;
  float m_blinkPhase = 0.f;
  float m_firstDelayCountdown = 0.f;
  float m_repeatCountdown = 0.f;
  std::int32_t m_trackedKey = -1;
};
