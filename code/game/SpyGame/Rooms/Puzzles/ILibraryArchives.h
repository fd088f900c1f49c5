#pragma once
// What the archive maze room answers its walkers: which archive room is displayed and by
// which door the heroine came into hers. The maze room implements it; tests use fakes.
class ILibraryArchives {
public:
  // True when the maze has a map and the number is its displayed room.
  virtual bool IsCurrentRoom(int roomNumber) = 0;
  // The door number the heroine entered her current archive room by; 0 without a heroine.
  virtual int GetHeroineTarget() = 0;

protected:
  ~ILibraryArchives() = default;
};
