#pragma once
// The fidgets of one interview subject: short animations, each a list of steps that show one
// item of the room for some seconds and hide it again. One of them runs, chosen at random,
// while the subject answers a question that makes it fidget; its length lengthens the wait
// for the answer. Built from the subject's section of room.ini ("fidgetAnim1", "fidgetAnim2",
// ... each "item, seconds, item, seconds, ..."); the room builds a new set with every subject.
#include <cstdint>
#include <string>
#include <vector>

class aOptionsFile;
class CRoomBase;
class CSpyItem;
class CRoomsManager;
class SaveReader;
class SaveWriter;

class CFidgetAnims {
public:
  struct SStep {
    std::string item;
    float seconds = 0.f;
  };
  using Animation = std::vector<SStep>;

  // Reads the section at once; the room and the manager are borrowed (the manager may be
  // null: the steps then show nothing).
  CFidgetAnims(CRoomBase& room, CRoomsManager* rooms, const aOptionsFile& roomIni, const std::string& section);

  // Reads "fidgetAnim%d" from 1 up to the first missing number; an empty list or one of odd
  // length is skipped.
  void ReadSection(const aOptionsFile& roomIni, const std::string& section);
  // Picks an animation (the only one, else one at random from the project's generator) and
  // returns its length in seconds; 0 and nothing running without animations.
  float Start();
  // The summed seconds of the running animation, 0 without one.
  float GetDuration() const;
  // Shows the running step's item until its seconds are up, then hides it and goes on to
  // the next step; after the last step nothing runs.
  void Update(float dt);

  // current (int32), step (int32), step timer (float32).
  void Save(SaveWriter& out) const;
  // A cut record, or a current animation or step this set does not have, fails the reader
  // and changes nothing.
  void Load(SaveReader& in);

  const std::vector<Animation>& GetAnimations() const { return m_Animations; }
  std::int32_t GetCurrent() const { return m_Current; }
  std::int32_t GetStep() const { return m_Step; }
  float GetStepTimer() const { return m_StepTimer; }

private:
  // The room's item of that name, or null when the manager does not know it there.
  CSpyItem* StepItem(const SStep& step) const;

  std::vector<Animation> m_Animations;
  CRoomBase& m_Room;
  CRoomsManager* m_Rooms;
  std::int32_t m_Current = -1;
  std::int32_t m_Step = 0;
  float m_StepTimer = 0.f;
};
