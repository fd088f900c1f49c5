#pragma once
// What the archives field asks of the room that owns it: the text of the archive cell the
// rover faces now (empty when it faces none).
#include <string>

class IArchivesAreaRoom {
public:
  virtual std::u16string GetCellText() = 0;

protected:
  ~IArchivesAreaRoom() = default;
};
