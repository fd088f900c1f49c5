#pragma once
// The small test room with the items cells menus work on: the selectors ROW at (100, 50)
// and MARK at (100, 100), each 20 x 10, and the layout item _CELLMENU_1 at (300, 300); the
// mouse from a manual input source.
#include "KitRoomFixture.h"
#include "kernel/aInputServer.h"

#include <memory>

namespace test {

class CellsRoomFixture : public KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    input = std::make_unique<aInputServer>(&source);
    addSolidPicture("tick", 20, 10, 0xFF00FF00);
    addSolidPicture("pin", 4, 4, 0xFFFF0000);
    buildItems("[row]\nClass=image\nImage=tick\nX=100\nY=50\n[mark]\nClass=image\nImage=tick\nX=100\nY=100\n"
               "[pin]\nClass=image\nImage=pin\nX=300\nY=300\n",
               "[ROW]\nObject=row\n[MARK]\nObject=mark\n[_CELLMENU_1]\nObject=pin\n");
  }
  void TearDown() override {
    input.reset();
    KitRoomFixture::TearDown();
  }
  // A frame with the left button up, then one that presses it at (x, y).
  void press(int x, int y) {
    input->setMousePos(x, y);
    source.setButton(0, false);
    input->update();
    source.setButton(0, true);
    input->update();
  }
  static aVector2 at(float x, float y) { return aVector2{x, y}; }

  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  int cellCounter = 0;
};

} // namespace test
