#pragma once
// A wet-paint close-up "WetPaintH2743" on small pictures beside the Victorian street: two
// painted steps (opaque), the number and its rectangle, a wet object "WET_CAN" in the house
// and one "LAMP" in the street, and the street's rag "#N_RAG" (opaque, 40 x 24), which the
// house names as its WetItem.
#include "support/TgaWriter.h"
#include "VictorianStreetFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CWetPaint.h"

#include <string>
#include <vector>

namespace test {

class WetPaintFixture : public VictorianStreetFixture {
protected:
  static constexpr int kRagWidth = 40;
  static constexpr int kRagHeight = 24;

  void writeOpaque(const std::string& relative, int width, int height, std::uint32_t argb = 0xFF806040u) {
    dir.write(relative, test::makeTga(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb)));
  }

  CWetPaint& buildHouse(const std::string& puzzleData = "EraseSpeed=0.002\n", int stepWidth = 200,
                        int stepHeight = 40) {
    const std::vector<StreetItem> items = {{"LAMP", true}, {"WET_CAN", false}};
    PuzzleFiles street = StreetFiles(items, true);
    street.layouts += "#n_rag {X=300, Y=300, Image=RAG}\n";
    street.items += "[#N_RAG]\nObject=#n_rag\nIsQuestItem=Inventory\n";
    writePuzzle(kStreet, street);
    const std::string streetImages = std::string("GameData/_Locations/Puzzles/") + kStreet + "/Images/";
    writeOpaque(streetImages + "RAG.tga", kRagWidth, kRagHeight);
    dir.write(streetImages + "_images.list", "RAG.tga 8888 8888\n");

    PuzzleFiles house;
    house.className = "WetPaint";
    house.roomIni = "RoomSize=600 450\n[PuzzleData]\nWetItems=WET\nWetItem=" + wetItem + "\n"
                    "HomeNumberTransparency=0.05\n" + puzzleData + "[STEPS]\ncount=3\n";
    house.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n"
                    "step1 {X=100, Y=300, Image=STEP1}\nstep2 {X=100, Y=360, Image=STEP2}\n"
                    "@hnum {X=0, Y=0, Width=20, Height=10}\n" +
                    std::string(withNumberRect ? "@hnum_rect {X=0, Y=0, Width=30, Height=16}\n" : "") +
                    "@winpuzzle {X=0, Y=0, Width=5, Height=5}\n";
    house.items = "[WINPUZZLE]\nObject=winpuzzle\nVisible=0\n";
    house.texts = "CannotRemovePaint = \"Still wet\"\nHint = \"Wipe the steps\"\nFindAllISpyBefore = \"Look around first\"\n";
    AddItems(house, items, false);
    writePuzzle(kHouse, house);
    const std::string images = std::string("GameData/_Locations/Puzzles/") + kHouse + "/Images/";
    writeOpaque(images + "STEP1.tga", stepWidth, stepHeight);
    writeOpaque(images + "STEP2.tga", stepWidth, stepHeight);
    dir.write(images + "_images.list", "STEP1.tga 8888 8888\nSTEP2.tga 8888 8888\n");
    CWetPaint& room = play<CWetPaint>({kHouse, kStreet});
    fillNotepad(items);
    return room;
  }

  // What the house names as its rag, and whether it has the number's rectangle: set before
  // buildHouse.
  std::string wetItem = "QuenbysVictorian:#N_RAG";
  bool withNumberRect = true;

  CSpyItem* rag() { return rooms.GetItem(kStreet, "#N_RAG"); }
  CSpyItem* signal() { return rooms.GetItem(kStreet, "ALL_SPY_ITEMS_FOUND"); }
  // The alpha of a step's picture at a pixel of the picture.
  int alphaAt(CSpyItem* step, int x, int y) {
    return static_cast<int>(GetItemImage(step)->getPixel(x, y) >> 24);
  }
  // The rag on the cursor with its top-left corner at the point.
  void holdRagAt(CWetPaint& room, int x, int y) {
    if (room.GetPickedItem() != rag())
      room.SetPickedItem(rag(), nullptr, nullptr);
    input->setMousePos(x, y);
    frame(room, 0.f);
    const aVector2 at = rag()->GetPosition();
    input->setMousePos(x + (x - static_cast<int>(at.x)), y + (y - static_cast<int>(at.y)));
  }
};

} // namespace test
