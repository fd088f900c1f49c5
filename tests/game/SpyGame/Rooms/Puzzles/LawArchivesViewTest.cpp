// What the player sees of the archives field, on the hall of 3 x 2 cells with 20-pixel tiles
// (100 x 80 pixels; track entries 20 .. 80 across, 20 .. 60 down): the platforms drawn from
// the farthest to the nearest, the view that follows the rover, the floating cell labels and
// the dotted hint route with its arrow.
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"

#include "ArchivesHallFixture.h"
#include "game/SpyGame/Rooms/Puzzles/IArchivesAreaRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Box;

constexpr std::uint32_t kRover = 0xFF804000, kOther = 0xFF008040, kDot = 0xFF404040, kArrow = 0xFFC0C0C0;
const char* const kViews[] = {"LEFT", "FORWARD", "RIGHT", "BACK"};

// The text of the cell the rover faces: its row and column as digits.
class CellNamesRoom : public IArchivesAreaRoom {
public:
  std::u16string GetCellText() override {
    if (!area)
      return {};
    const auto [row, col] = area->GetRoverCell();
    if (row < 0 || col < 0)
      return {};
    return std::u16string{static_cast<char16_t>(u'0' + row), static_cast<char16_t>(u'0' + col)};
  }
  CArchivesArea* area = nullptr;
};

class LawArchivesViewTest : public test::ArchivesHallFixture {
protected:
  void SetUp() override {
    ArchivesHallFixture::SetUp();
    addSolidPicture("rover", 10, 10, kRover);
    addSolidPicture("other", 10, 10, kOther);
    addSolidPicture("dot", 4, 4, kDot);
    addSolidPicture("arrow", 6, 6, kArrow);
    addBlockFont("arialnarrow20", 4, 6);
  }
  void TearDown() override {
    area.reset();
    ArchivesHallFixture::TearDown();
  }
  // The hall with the platforms' items (10 x 10 boxes and pictures, anchored at their
  // centres) and the route's, and a field over it in a display of that rectangle.
  void start(const std::string& displayRect, int otherPlatforms = 0) {
    std::string objects, items;
    for (const auto& [prefix, picture] : {std::pair{"#N_PLATFORM_", "rover"}, std::pair{"#N_OTHERPLATFORM_", "other"}})
      for (const char* view : kViews) {
        const std::string name = std::string(prefix) + view, viewName = std::string(prefix) + "VIEW_" + view;
        objects += "[" + viewName + "]\nClass=image\nImage=" + picture + "\n";
        items += "[" + viewName + "]\nObject=" + viewName + "\n";
        objects += "[" + name + "]\nClass=image\nImage=" + picture + "\n";
        items += "[" + name + "]\nObject=" + name + "\nVisible=0\n";
      }
    objects += "[dot]\nClass=image\nImage=dot\n";
    items += "[#N_ROUTE_VISUALIZER]\nObject=dot\nVisible=0\n";
    for (const char* arrow : {"RIGHT", "LEFT", "DOWN", "UP"}) {
      objects += std::string("[arrow_") + arrow + "]\nClass=image\nImage=arrow\n";
      items += std::string("[#N_ROUTE_") + arrow + "_ARROW]\nObject=arrow_" + arrow + "\nVisible=0\n";
    }
    buildHall(std::string(), items, objects);
    aOptionsFile ini;
    std::string text = "[Room]\n[ArchivesArea]\nRows=2\nCols=3\nPlatformSpeed=100\nOtherPlatformSpeed=50\n"
                       "MinStopTime=100\nMaxStopTime=100\nDisplayRect=" + displayRect +
                       "\nOtherPlatformsNumber=" + std::to_string(otherPlatforms) + "\n";
    for (const char* prefix : {"Platform", "OtherPlatform"})
      for (const char* view : {"Left", "Forward", "Right", "Back"})
        text += std::string(prefix) + view + "Point=5 5\n";
    ini.loadText(text, "room.ini");
    area = std::make_unique<CArchivesArea>(&cells, ini, room, &room->GetItemManager());
    cells.area = area.get();
    area->Init();
  }
  CArchivesArea::SPlatform& rover() { return area->GetPlatforms().front(); }
  void frames(int count, std::int32_t steering, float dt = 0.05f) {
    for (int i = 0; i < count; ++i) {
      area->SetSteering(steering);
      area->Update(dt);
    }
  }

  CellNamesRoom cells;
  std::unique_ptr<CArchivesArea> area;
};

TEST_F(LawArchivesViewTest, PlatformsDrawFromTheFarthestAndEqualDistancesInListOrderBehindTheTops) {
  // The view offset is (0, 10); the platforms stand clear of the bookcase tops.
  start("10 10 100 100", 1);
  ASSERT_EQ(area->GetPlatforms().size(), 2u);
  CArchivesArea::SPlatform& other = area->GetPlatforms()[1];
  // Both on one point: the list's order, the rover first and the other over it.
  other.x = rover().x = 40.f;
  other.y = rover().y = 52.f;
  auto pixels = drawFrame([this] { area->Render(); });
  EXPECT_EQ(findColour(pixels, kOther), (Box{45, 67, 54, 76, 100}));
  EXPECT_TRUE(findColour(pixels, kRover).empty());

  // Nearer to the lower-left corner (0, 80) it is drawn later, whatever its place in the list.
  rover().x = 35.f;
  rover().y = 57.f;
  pixels = drawFrame([this] { area->Render(); });
  EXPECT_EQ(findColour(pixels, kRover), (Box{40, 72, 49, 81, 100}));
  EXPECT_EQ(findColour(pixels, kOther).count, 100 - 25);

  // Under the upper row's bookcase tops (field rows 20 to 25) only its edges show.
  rover().y = 22.f;
  pixels = drawFrame([this] { area->Render(); });
  EXPECT_EQ(findColour(pixels, kRover).count, 4 * 10);
}

TEST_F(LawArchivesViewTest, ADisplayWiderThanTheHallStartsCentredAndTheFirstFollowCapsTheOffsetAtZero) {
  start("10 10 200 200");
  // 200 - 100 and 200 - 80, halved.
  EXPECT_FLOAT_EQ(area->GetViewOffset().x, 50.f);
  EXPECT_FLOAT_EQ(area->GetViewOffset().y, 60.f);
  // The rover's anchor far right of its position puts it in the display's left quarter.
  for (aVector2& anchor : rover().anchors)
    anchor = aVector2{40.f, 5.f};
  frames(1, CArchivesArea::kSteerNone);
  EXPECT_FLOAT_EQ(area->GetTargetViewOffset().x, 0.f) << "50 + 200 / 3, capped";
  EXPECT_FLOAT_EQ(area->GetTargetViewOffset().y, 60.f);
  EXPECT_FLOAT_EQ(area->GetViewOffset().x, 35.f) << "a step at three times the rover's speed";
  frames(10, CArchivesArea::kSteerNone);
  EXPECT_FLOAT_EQ(area->GetViewOffset().x, 0.f);
  EXPECT_FLOAT_EQ(area->GetViewOffset().y, 60.f);
  EXPECT_FLOAT_EQ(area->GetCurrentScrollSpeed(), 0.f);
  EXPECT_FLOAT_EQ(area->GetBackground()->GetOffset().x, 0.f) << "the hall follows the view";
  // The hall now starts at the display's left edge.
  const auto pixels = drawFrame([this] { area->Render(); });
  EXPECT_EQ(findColour(pixels, test::kWall).left, 10);
}

TEST_F(LawArchivesViewTest, ANarrowDisplayScrollsWithTheRoverAndStopsAtTheHallsEdge) {
  start("10 10 60 200");
  EXPECT_FLOAT_EQ(area->GetViewOffset().x, 0.f);
  // Driving right: the display's right quarter begins at 10 + 60 - 15; the view goes left by
  // 20 at a time, and no further than 60 - 100.
  float lowest = 0.f;
  for (int i = 0; i < 40; ++i) {
    frames(1, CArchivesArea::kSteerRight);
    lowest = std::min(lowest, area->GetViewOffset().x);
  }
  EXPECT_FLOAT_EQ(rover().x, 80.f);
  frames(20, CArchivesArea::kSteerNone);
  EXPECT_FLOAT_EQ(area->GetViewOffset().x, -40.f);
  EXPECT_FLOAT_EQ(lowest, -40.f);
}

TEST_F(LawArchivesViewTest, ALabelIsNotRepeatedWhileTheRoverStandsAndIsAgainAfterItLeftAndTheLabelVanished) {
  start("10 10 200 200");
  // One step right: beside the lower row's first cell, on a row line.
  frames(1, CArchivesArea::kSteerRight);
  frames(2, CArchivesArea::kSteerNone);
  ASSERT_EQ(area->GetRoverCell(), std::make_pair(1, 0));
  ASSERT_EQ(area->GetCellLabels().size(), 1u);
  const CArchivesArea::SCellLabel first = area->GetCellLabels().front();
  EXPECT_EQ(first.text, u"10");
  EXPECT_FLOAT_EQ(first.x, 30.f);
  EXPECT_NEAR(first.y, 60.f - 70.f, 1.f) << "above the rover, risen a little";

  // Standing: it rises and, in its last two seconds, fades; then it goes and none follows.
  frames(30, CArchivesArea::kSteerNone);
  ASSERT_EQ(area->GetCellLabels().size(), 1u);
  EXPECT_LT(area->GetCellLabels().front().y, first.y - 20.f);
  EXPECT_LT(area->GetCellLabels().front().alpha, 1.f);
  frames(40, CArchivesArea::kSteerNone);
  EXPECT_TRUE(area->GetCellLabels().empty());

  // Away and back: the label shows again, and is drawn in the label font.
  frames(1, CArchivesArea::kSteerLeft);
  frames(6, CArchivesArea::kSteerNone);
  EXPECT_TRUE(area->GetCellLabels().empty());
  frames(1, CArchivesArea::kSteerRight);
  frames(6, CArchivesArea::kSteerNone);
  ASSERT_EQ(area->GetCellLabels().size(), 1u);
  EXPECT_EQ(area->GetCellLabels().front().text, u"10");
  const auto pixels = drawFrame([this] { area->Render(); });
  const Box label = findColour(pixels, 0xFFFFFFFF);
  EXPECT_EQ(label.right - label.left + 1, 8) << "two white glyphs of 4 pixels";
}

TEST_F(LawArchivesViewTest, ALabelBesideAColumnLineStandsRightOfTheRover) {
  start("10 10 200 200");
  frames(1, CArchivesArea::kSteerUp);
  frames(2, CArchivesArea::kSteerNone);
  ASSERT_EQ(area->GetRoverCell(), std::make_pair(1, 0));
  ASSERT_EQ(area->GetCellLabels().size(), 1u);
  EXPECT_FLOAT_EQ(area->GetCellLabels().front().x, 20.f + 80.f);
  EXPECT_NEAR(area->GetCellLabels().front().y, 50.f + 2.f, 1.f);
}

TEST_F(LawArchivesViewTest, TheArrowPointsAlongTheRoutesLastStepAndNoneForEqualPoints) {
  struct Case {
    aVector2 from, to;
    const char* arrow;
  };
  const Case cases[] = {
      {{10, 10}, {20, 10}, "#N_ROUTE_RIGHT_ARROW"}, {{10, 10}, {0, 10}, "#N_ROUTE_LEFT_ARROW"},
      {{10, 10}, {10, 20}, "#N_ROUTE_DOWN_ARROW"},  {{10, 10}, {10, 0}, "#N_ROUTE_UP_ARROW"},
      {{10, 10}, {20, 0}, "#N_ROUTE_RIGHT_ARROW"},  {{10, 10}, {10, 10}, nullptr},
  };
  for (const Case& c : cases) {
    const char* arrow = CArchivesArea::RouteArrowName(c.from, c.to);
    EXPECT_STREQ(arrow ? arrow : "none", c.arrow ? c.arrow : "none") << c.to.x << ", " << c.to.y;
  }
}

TEST_F(LawArchivesViewTest, TheHintRouteRunsAlongTheTracksToTheNearestCellInDotsWithAnArrow) {
  start("10 10 200 200");
  // The lower row's last cell: beside it at (60, 50), below it at (70, 60); the first is
  // nearer the rover at (20, 60). A cell off the grid is passed over.
  area->ShowRoute({{1, 2}, {5, 0}});
  const std::vector<aVector2>& route = area->GetHintRoute();
  // 40 pixels right, 10 up: a dot every 14 pixels from the start, none on the end.
  ASSERT_EQ(route.size(), 4u);
  EXPECT_FLOAT_EQ(route.front().x, 20.f);
  EXPECT_FLOAT_EQ(route.front().y, 60.f);
  for (std::size_t i = 0; i < route.size(); ++i) {
    const bool onTracks = std::fabs(route[i].y - 60.f) < 0.01f || std::fabs(route[i].x - 60.f) < 0.01f;
    EXPECT_TRUE(onTracks) << i << ": " << route[i].x << ", " << route[i].y;
  }
  EXPECT_NEAR(route[2].x, 48.f, 0.01f);
  EXPECT_NEAR(route[3].y, 58.f, 0.01f);

  // Every dot but the last, then the arrow of the last step on the last; the rover out of
  // the way.
  rover().x = 80.f;
  rover().y = 20.f;
  const auto pixels = drawFrame([this] { area->Render(); });
  EXPECT_EQ(findColour(pixels, kDot).count, 3 * 16);
  const aVector2 screen{10.f + area->GetViewOffset().x + route[3].x, 10.f + area->GetViewOffset().y + route[3].y};
  const int left = static_cast<int>(screen.x - 3.f), top = static_cast<int>(screen.y - 3.f);
  EXPECT_EQ(findColour(pixels, kArrow), (Box{left, top, left + 5, top + 5, 36})) << "the right arrow";

  // No route to be found leaves the old one; a found task clears it.
  area->ShowRoute({});
  EXPECT_EQ(area->GetHintRoute().size(), 4u);
  area->ClearRoute();
  EXPECT_TRUE(area->GetHintRoute().empty());
}

} // namespace
