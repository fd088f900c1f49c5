#pragma once
// A run of a set duration with a number of ticks spread over it, calling its owner back on
// each tick and once at the end. Saved inside its owner's record; the callbacks are not
// saved (the owner sets them again after construction).
#include "gui/EventSet.h"

#include <cstddef>
#include <cstdint>

class CItemRefLoader;
class CRoomBase;
class SaveReader;
class SaveWriter;

class cSimpleTimer {
public:
  // Bytes of the record: active, ticks fired, tick count, duration, elapsed.
  static constexpr std::size_t kSaveBytes = 13;

  cSimpleTimer() = default;
  virtual ~cSimpleTimer() = default;

  // The record, packed: byte active, uint16 ticks fired, uint16 tick count, float duration,
  // float elapsed. The room is not used.
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // A record that is cut or holds a time that is not a number fails the reader and changes
  // nothing. The loader is not used.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);

  // Stores both; a running timer goes on with them.
  void Set(float durationSeconds, std::uint16_t tickCount);
  // Runs from 0 with no tick fired.
  void Start();
  // Stops where it is, without the finish callback.
  void Stop() { m_active = false; }
  void SetOnFinish(GUI::SubscriberPtr callback) { m_onFinish = std::move(callback); }
  void SetOnTick(GUI::SubscriberPtr callback) { m_onTick = std::move(callback); }
  // While running: once the elapsed time has passed the duration the timer stops and the
  // finish callback runs, and nothing else that call. Otherwise the time runs on and at
  // most one tick fires, when the elapsed time passes duration x ticks fired / tick count
  // (so the first tick fires on the first update).
  void Update(float dt);

  bool IsActive() const { return m_active; }
  std::uint16_t GetTicksFired() const { return m_ticksFired; }
  float GetElapsed() const { return m_elapsed; }
  float GetDuration() const { return m_duration; }

private:
  static void call(const GUI::SubscriberPtr& callback);

  bool m_active = false;
  std::uint16_t m_ticksFired = 0;
  std::uint16_t m_tickCount = 0;
  float m_duration = 0.f;
  float m_elapsed = 0.f;
  GUI::SubscriberPtr m_onFinish;
  GUI::SubscriberPtr m_onTick;
};
