#pragma once
// A pipe-flow room on tiny pictures: each piece is a hider grid ('#' opaque, '.' clear)
// with a walls grid ('W' a wall, anything else clear) at a place in the room; valves are
// plain areas for their entries and handles; the start and end points are 1-pixel areas.
// The room stands at the screen's origin, so room pixels are screen pixels.
#include "PuzzleRoomFixture.h"
#include "support/TgaWriter.h"
#include "game/SpyGame/Rooms/Puzzles/CPipeFlow.h"
#include "util/a_string.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

class PipeFlowFixture : public PuzzleRoomFixture {
public:
  static constexpr const char* kRoom = "BoilerRoom";

  struct Piece {
    int x = 0;
    int y = 0;
    std::vector<std::string> hider;
    std::vector<std::string> walls; // empty: no wall anywhere
  };
  struct Area {
    std::string name; // the object's name as the layout gives it (items are its upper case)
    int x = 0, y = 0, width = 1, height = 1;
  };
  struct PipeRoom {
    std::vector<Piece> pieces;
    std::vector<Area> areas; // valve entries, handles, the start and end, buttons
    std::string settings;    // room.ini lines after [Room]
    std::string items;       // items.ini
  };

protected:

  void writeGrid(const std::string& relative, const std::vector<std::string>& rows, char opaque, int width) {
    std::vector<std::uint32_t> pixels;
    for (const std::string& row : rows)
      for (int column = 0; column < width; ++column)
        pixels.push_back(column < static_cast<int>(row.size()) && row[static_cast<std::size_t>(column)] == opaque
                             ? 0xFF405060u
                             : 0x00405060u);
    dir.write(relative, test::makeTga(width, static_cast<int>(rows.size()), pixels));
  }

  // Rooms the test has written already (others) are built beside it.
  CPipeFlow& buildPipes(const PipeRoom& room, const std::string& name = kRoom,
                        const std::vector<std::string>& others = {}) {
    PuzzleFiles files;
    files.className = "PipeFlow";
    files.roomIni = "RoomSize=200 120\n" + room.settings;
    files.layouts = "@background {X=0, Y=0, Width=200, Height=120}\n";
    files.items = room.items;
    files.texts = "DidntWork = \"It did not work\"\nHint = \"Turn the valves\"\n";
    const std::string images = "GameData/_Locations/Puzzles/" + name + "/Images/";
    std::string list;
    for (std::size_t index = 0; index < room.pieces.size(); ++index) {
      const Piece& piece = room.pieces[index];
      const int number = static_cast<int>(index) + 1;
      const int width = static_cast<int>(piece.hider.front().size());
      writeGrid(images + a_format("HIDER%d.tga", number), piece.hider, '#', width);
      std::vector<std::string> walls = piece.walls;
      if (walls.empty())
        walls.assign(piece.hider.size(), std::string());
      writeGrid(images + a_format("WALLS%d.tga", number), walls, 'W', width);
      list += a_format("HIDER%d.tga 8888 8888\nWALLS%d.tga 8888 8888\n", number, number);
      files.layouts += a_format("#n_slush_hider%d {X=%d, Y=%d, Image=HIDER%d}\n", number, piece.x, piece.y, number);
      files.layouts += a_format("#n_walls%d {X=%d, Y=%d, Image=WALLS%d}\n", number, piece.x, piece.y, number);
    }
    dir.write(images + "_images.list", list);
    for (const Area& area : room.areas)
      files.layouts += a_format("@%s {X=%d, Y=%d, Width=%d, Height=%d}\n", area.name.c_str(), area.x, area.y,
                                area.width, area.height);
    writePuzzle(name, files);
    std::vector<std::string> names = {name};
    names.insert(names.end(), others.begin(), others.end());
    return play<CPipeFlow>(names);
  }

  // The hider's alpha at a room pixel of piece k (1-based).
  int alphaAt(CPipeFlow& room, int number, int x, int y) {
    const auto& piece = *room.GetStorage()->GetPieces().at(static_cast<std::size_t>(number - 1));
    const aRect rect = piece.HiderRect();
    return static_cast<int>(piece.GetHiderImage()->getPixel(x - rect.x, y - rect.y) >> 24);
  }
  // The piece's reached pixels as a grid like the fixture's ('.' reached, '#' not).
  std::vector<std::string> fillOf(CPipeFlow& room, int number) {
    const auto& piece = *room.GetStorage()->GetPieces().at(static_cast<std::size_t>(number - 1));
    const aImage* image = piece.GetHiderImage();
    std::vector<std::string> rows;
    for (int y = 0; y < image->getHeight(); ++y) {
      rows.emplace_back();
      for (int x = 0; x < image->getWidth(); ++x)
        rows.back() += (image->getPixel(x, y) >> 24) == 0 ? '.' : '#';
    }
    return rows;
  }
  // Each entry's closed flag, in the valve's order.
  static std::vector<bool> closedFlags(const CPipeFlowLock& lock) {
    std::vector<bool> closed;
    for (const auto& entry : lock.GetEntries())
      closed.push_back(entry.closed);
    return closed;
  }
  static aVector2 at(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
};

} // namespace test
