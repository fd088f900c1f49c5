#pragma once
// What the archive walkers tell their maze room, which plays the door sounds of the displayed
// room. The maze room implements it; tests use fakes.
#include <string>

class CArchivePersonage;
struct ArchiveWalkStep;

class CArchivePersonageDelegate {
public:
  // An in-place step's animation starts (going out of a door among them).
  virtual void OnAnimStarted(const ArchiveWalkStep& step, CArchivePersonage* walker) = 0;
  // An in-place step's animation has run out (coming in through a door among them).
  virtual void OnAnimFinished(const std::string& animationName, CArchivePersonage* walker) = 0;
  // The walker moved from one archive room into another.
  virtual void OnRoomChanged(int oldRoom, int newRoom, CArchivePersonage* walker) = 0;

protected:
  ~CArchivePersonageDelegate() = default;
};
