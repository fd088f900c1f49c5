// The demo's law archives as the game builds them from the program folder: case 1's room
// folder through the real rooms manager, its hall, platforms, texts, sounds and label font,
// and the stairwell's lift door that leads there;
// a hall larger than its window, a year in every cell, both dockets found by the Solve drive
// without a complaint, and the hall and a year's label drawn in the window.
#include "game/SpyGame/Rooms/Puzzles/CLawArchives.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Items/CSpyItemZoomRoom.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesBackground.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr const char* kRoom = "LawArchives";
constexpr float kRoomX = 179.f;

class CLawArchivesDemoTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    if (!useProgramFolder("GameData/_Investigations/Nightingale/_rooms.list"))
      GTEST_SKIP() << "the demo data is not built";
    loadGuiFonts({{"arialnarrow20", "fonts:arialnarrow20.ini"}});
    // The particles of the stairwell doors' stars.
    resources->GetImageManager().AddListToTask("images:Particles/_images.list", "Particles", "");
    resources->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
    roomsFolder = "gamedata:_Investigations/Nightingale/";
  }
  // The archives entered, the stairwell that leads there built beside them.
  CLawArchives& playArchives() {
    CLawArchives& room = play<CLawArchives>({kRoom, "Stairwell"});
    // Where the game shows it: right of the game panel, under the window its display names.
    const aRect view(static_cast<std::int16_t>(kRoomX), 0, room.GetWidth(), room.GetHeight());
    room.SetPosition({kRoomX, 0.f}, &view);
    personages.LoadRoomAiDataForAll(roomsFolder + kRoom + "/", kRoom);
    personage().Reset();
    personage().refused = {"FIRST_INSET", "#N_WARNING"};
    return room;
  }
  // The complaints that concern the archives: their rooms, files, resources and font (the
  // test investigation round them may complain of what it lacks itself).
  std::vector<std::string> archivesComplaints() const {
    std::vector<std::string> found;
    for (const std::string& line : complaints())
      for (const char* word : {"Archives", "archives", "ARCHIVES", "Stairwell", "arialnarrow20", "rover", "Particles",
                               "particles", "PLATFORM", "ROUTE", "BOOK", "WALL", "FLOOR", "YEAR"})
        if (line.find(word) != std::string::npos) {
          found.push_back(line);
          break;
        }
    return found;
  }
  // Pixels inside the rectangle where two frames differ by more than a trace.
  static int changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, const aRect& rect) {
    int count = 0;
    for (int y = rect.y; y < rect.bottom(); ++y)
      for (int x = rect.x; x < rect.right(); ++x)
        for (int shift : {0, 8, 16})
          if (std::abs(static_cast<int>((pixelAt(a, x, y) >> shift) & 0xFF) -
                       static_cast<int>((pixelAt(b, x, y) >> shift) & 0xFF)) > 6) {
            ++count;
            break;
          }
    return count;
  }
};

TEST_F(CLawArchivesDemoTest, AHallLargerThanItsWindowWithAYearInEveryCellAndTwoCarts) {
  CLawArchives& room = playArchives();
  CArchivesArea& area = *room.GetArea();
  ASSERT_TRUE(area.IsValid());
  ASSERT_NE(area.GetBackground(), nullptr);
  const aRect display = area.GetDisplayRect();
  EXPECT_GT(area.GetBackground()->GetWidth(), static_cast<std::uint32_t>(display.width)) << "it scrolls across";
  EXPECT_GT(area.GetBackground()->GetHeight(), static_cast<std::uint32_t>(display.height)) << "and down";
  const auto window = room.GetItem("BACKGROUND")->GetObjectRect();
  EXPECT_GE(display.x, window.x) << "inside the room";
  EXPECT_LE(display.right(), window.x + window.width);
  EXPECT_EQ(area.GetPlatforms().size(), 3u);
  EXPECT_NE(area.GetLabelFont(), nullptr);

  // Rows of cells as the tracks have them, a different year in each.
  const std::size_t rows = (area.GetRowTracks().size() - 1) / 2, cols = (area.GetColTracks().size() - 1) / 2;
  ASSERT_EQ(room.GetCells().size(), rows);
  std::set<std::u16string> years;
  for (const auto& row : room.GetCells()) {
    EXPECT_EQ(row.size(), cols);
    years.insert(row.begin(), row.end());
  }
  EXPECT_EQ(years.size(), rows * cols);
  EXPECT_EQ(room.GetTasks(), (std::vector<std::u16string>{u"1987", u"1972"}));
  for (const char* sound : {"rover_move", "rover_stop", "rover_collision", "rover_found_needed"})
    EXPECT_NE(room.GetSound(sound), nullptr) << sound;
  // The warning and the note card beside the window, where the hall does not cover them and
  // a click on them steers nothing.
  for (const char* name : {"#N_WARNING", "FIRST_INSET"}) {
    const auto rect = room.GetItem(name)->GetObjectRect();
    EXPECT_FALSE(display.intersects(aRect(rect.x, rect.y, rect.width, rect.height))) << name;
  }
  // Reached from the stairwell through its lift door.
  const auto* door = dynamic_cast<CSpyItemZoomRoom*>(rooms.GetRoom("Stairwell")->GetItem("ARCHIVES_DOOR"));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->GetUseRoom(), kRoom);
  EXPECT_EQ(archivesComplaints(), std::vector<std::string>{});
}

TEST_F(CLawArchivesDemoTest, SolveFindsBothDocketsAndTheWindowShowsTheHallAndAYearsLabel) {
  CLawArchives& room = playArchives();
  const aRect display = room.GetArea()->GetDisplayRect();
  // The room's own pictures alone: the desk round the dark glass.
  std::vector<std::uint32_t> glass;
  ASSERT_TRUE(graphics->beginScene());
  room.CRoomBase::Render();
  graphics->endScene();
  ASSERT_TRUE(graphics->getDevice()->readTarget(glass));
  // The note card first, as a player takes it, and its message read.
  frame(room, 0.05f);
  ASSERT_TRUE(room.GetItem("FIRST_INSET")->IsVisible());
  click(room, "FIRST_INSET");
  for (int i = 0; i < 40 && room.GetItem("FIRST_INSET")->IsVisible(); ++i)
    frame(room, 0.05f);
  if (room.GetState() == CRoomBase::kPickWaits)
    room.PutPickedItemToInventory();
  ASSERT_TRUE(dialogs.GetDialogMessage().IsShown());
  dialogs.GetDialogMessage().Update(1.f); // in place
  dialogs.GetDialogMessage().Hide();
  room.Solve();
  // Frames of 0.05 s until the first docket, 1987, is found: its label floats over the hall.
  for (int i = 0; i < 600 && room.GetTasks().size() == 2; ++i)
    frame(room, 0.05f);
  ASSERT_EQ(room.GetTasks().size(), 1u);
  frame(room, 0.05f);
  const auto& labels = room.GetArea()->GetCellLabels();
  const auto found = std::find_if(labels.begin(), labels.end(), [](const auto& label) { return label.text == u"1987"; });
  ASSERT_NE(found, labels.end()) << "among the labels of the cells passed";
  const std::vector<std::uint32_t> pixels = drawRoom(room);
  EXPECT_GT(changed(glass, pixels, display), display.width * display.height * 8 / 10) << "the hall over the glass";
  const CArchivesArea::SCellLabel& label = *found;
  const aVector2 offset = room.GetArea()->GetViewOffset();
  const aRect around(static_cast<int>(display.x + offset.x + label.x) - 30,
                     static_cast<int>(display.y + offset.y + label.y) - 12, 60, 24);
  int bright = 0;
  for (int y = around.y; y < around.bottom(); ++y)
    for (int x = around.x; x < around.right(); ++x)
      bright += (pixelAt(pixels, x, y) & 0xFF) > 0xD0 && ((pixelAt(pixels, x, y) >> 16) & 0xFF) > 0xD0 ? 1 : 0;
  EXPECT_GT(bright, 40) << "the year in white letters";

  for (int i = 0; i < 600 && !room.IsDone(); ++i)
    frame(room, 0.05f);
  EXPECT_TRUE(room.IsDone());
  EXPECT_TRUE(room.GetItem("YEAR1972_FOUND")->IsVisible());
  EXPECT_TRUE(room.GetItem("YEAR1987_FOUND")->IsVisible());
  EXPECT_EQ(archivesComplaints(), std::vector<std::string>{});
}

} // namespace
