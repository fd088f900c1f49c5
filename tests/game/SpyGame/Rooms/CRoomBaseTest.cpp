// The base room: its states and the operations each state refuses, its position, zoom and
// size, the settings it reads from its files, the lists it registers, its sounds and its
// record.
#include "game/CGameIni.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "kernel/a_rand.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/RoomsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <set>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <utility>

namespace {

using namespace std::string_literals;

// A vector as a comparable pair.
std::pair<float, float> xy(const aVector2& v) { return {v.x, v.y}; }

// A room of a given size, as its room.ini would make it.
class SizedRoom : public CRoomBase {
public:
  // Sets the protected size straight away, so position and zoom can be tested with no manager, no
  // files and no loading.
  explicit SizedRoom(const aVector2& size) { m_RoomSize = size; }
};

// Base of the suites that need room files on disk; the two fixtures further down extend its SetUp
// with their own pictures, texts and items.
class CRoomBaseTest : public test::RoomsFixture {
protected:
  // The Office room of the fixture, added to the rooms manager (state 2).
  CRoomBase& addOffice(const std::string& roomKeys = "RoomSize=845 768\n") {
    // The folder is written before the room is added. The size test calls this once per case with
    // the same name and expects the room it gets back to follow the newly written room.ini.
    writeRoom("Rooms/", "Office", "RoomBase", roomKeys);
    // EXPECT_TRUE and not ASSERT_TRUE, because googletest's fatal asserts work only in functions
    // returning void; after a failure the next line still runs.
    EXPECT_TRUE(rooms.AddRoom("Office", "data:Case/Office/", nullptr));
    return *rooms.GetRoom("Office");
  }
};

// One room goes through all the steps in order, and each row gives the state expected after its
// step. An operation that is refused therefore repeats the state of the row above: Unload on an
// attached room leaves it at kAttached, and AfterLoadInit before the lists are made leaves it
// there too.
TEST_F(CRoomBaseTest, EachOperationActsOnlyInItsStates) {
  writeRoom("Rooms/", "Office", "RoomBase");
  // Made directly and not through AddRoom, so that the test itself can call Attach and
  // CreateResLoadingLists, early as well as in their turn.
  CRoomBase room;
  const struct {
    const char* step;
    std::function<void()> run;
    std::int32_t state;
  } kSteps[] = {
      {"enter before attach", [&] { room.Enter(nullptr); }, CRoomBase::kCreated},
      {"reset before attach", [&] { room.Reset(); }, CRoomBase::kCreated},
      {"lists before attach",
       [&] { room.CreateResLoadingLists("Office", "", "gamedata:_Locations/Rooms/Office/", "", "", aOptionsFile()); },
       CRoomBase::kCreated},
      {"attach", [&] { room.Attach(&rooms, nullptr, nullptr); }, CRoomBase::kAttached},
      {"unload while attached", [&] { room.Unload(); }, CRoomBase::kAttached},
      {"after-load before the lists", [&] { room.AfterLoadInit(nullptr, nullptr); }, CRoomBase::kAttached},
      {"lists",
       [&] { room.CreateResLoadingLists("Office", "", "gamedata:_Locations/Rooms/Office/", "", "", aOptionsFile()); },
       CRoomBase::kListsMade},
      {"attach again", [&] { room.Attach(nullptr, nullptr, nullptr); }, CRoomBase::kListsMade},
      {"after-load before loading", [&] { room.AfterLoadInit(nullptr, nullptr); }, CRoomBase::kListsMade},
      {"reset before loading", [&] { room.Reset(); }, CRoomBase::kListsMade},
      {"after-load once loaded",
       [&] {
         // The resources named by the lists have to be loaded first: the same AfterLoadInit call
         // two rows earlier, before loading, left the room at kListsMade.
         loadResources();
         room.AfterLoadInit(nullptr, nullptr);
       },
       CRoomBase::kInitialised},
      {"enter before reset", [&] { room.Enter(nullptr); }, CRoomBase::kInitialised},
      {"leave before reset", [&] { room.Leave(); }, CRoomBase::kInitialised},
      {"reset", [&] { room.Reset(); }, CRoomBase::kLeft},
      {"leave while left", [&] { room.Leave(); }, CRoomBase::kLeft},
      {"enter", [&] { room.Enter(nullptr); }, CRoomBase::kActive},
      {"enter while active", [&] { room.Enter(nullptr); }, CRoomBase::kActive},
      {"no door to leave by", [&] { EXPECT_EQ(room.GetJumpRoomName(), ""); }, CRoomBase::kActive},
      {"leave", [&] { room.Leave(); }, CRoomBase::kLeft},
      {"reset while left", [&] { room.Reset(); }, CRoomBase::kLeft},
      {"unload", [&] { room.Unload(); }, CRoomBase::kAttached},
  };
  // The steps depend on each other, so after a failure the rows below may fail as well; the first
  // message is the one to read.
  for (const auto& step : kSteps) {
    step.run();
    EXPECT_EQ(room.GetState(), step.state) << step.step;
    // IsActive has to agree with the state at each step, which means true in kActive and false in
    // the other states.
    EXPECT_EQ(room.IsActive(), step.state == CRoomBase::kActive) << step.step;
  }
  // The key joins the class name and the room name. The last step was Unload, so this also shows
  // that the room keeps its name when its resources go.
  EXPECT_EQ(room.GetKey(), "RoomBase : Office");
  // Refused operations are silent: the whole run, early and repeated calls included, logs nothing.
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// RoomSize numbers that are not numbers take the default 0 and those out of a screen's range
// are clamped, each with a line naming room.ini; a size of 0 by 0 takes the BACKGROUND's.
TEST_F(CRoomBaseTest, RoomSizesThatAreNoSizesAreLoggedAndBounded) {
  // A value that is no number is quoted whole, while one out of range is quoted as parsed, so 3e38
  // appears as 3e+38. 1e39 is too large for a float and counts as no number; 3e38 still fits and
  // is clamped to 32767. "nan 480" stays 0 wide because the other side is not 0, whereas "inf
  // -inf" and "-5 -5" end at 0 by 0 and take 600 by 400.
  struct Case {
    std::string value;
    std::int16_t width, height;
    std::vector<std::string> lines; // after "...room.ini [Room]: RoomSize = "
  } cases[] = {
      {"640 480", 640, 480, {}},
      {"nan 480", 0, 480, {"nan 480 is not a number, 0 used"}},
      {"inf -inf", 600, 400, {"inf -inf is not a number, 0 used", "inf -inf is not a number, 0 used"}},
      {"1e39 480", 0, 480, {"1e39 480 is not a number, 0 used"}},
      {"3e38 480", 32767, 480, {"3e+38 is not a number in 0..32767, 32767 used"}},
      {"-5 -5", 600, 400, {"-5 is not a number in 0..32767, 0 used", "-5 is not a number in 0..32767, 0 used"}},
  };
  // The BACKGROUND item and its 600 by 400 layout entry supply the size for the cases that come
  // out as 0 by 0.
  dir.write("GameData/_Locations/Rooms/Office/items.ini", "[BACKGROUND]\nObject=background\n");
  dir.write("GameData/Language/English/_Locations/Rooms/Office/layouts.list",
            "@background {X=0, Y=0, Width=600, Height=400}\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CRoomBase& office = addOffice("RoomSize=" + c.value + "\n");
    loadResources();
    // Cleared after adding and loading, so that the comparison below sees just the lines
    // AfterLoadInit writes.
    log.clear();
    office.AfterLoadInit(nullptr, nullptr);
    EXPECT_EQ(office.GetWidth(), c.width);
    EXPECT_EQ(office.GetHeight(), c.height);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines)
      expected.push_back("gamedata:_Locations/Rooms/Office/room.ini [Room]: RoomSize = " + line);
    // Whole lists are compared, so the number and order of the lines count too, and the plain "640
    // 480" must log nothing.
    EXPECT_EQ(log.lines(), expected);
  }
}

TEST_F(CRoomBaseTest, ResetTakesTheRoomBackToItsStart) {
  CRoomBase& office = addOffice();
  loadResources();
  office.AfterLoadInit(nullptr, nullptr);
  // Position, zoom, alpha and flags are all moved off their starting values first; otherwise a
  // Reset that did nothing could pass.
  office.SetPosition({179.f, 0.f}, nullptr);
  office.SetZoom({2.f, 2.f}, false);
  office.SetItemsAlpha(0.25f);
  CRoomPropertys& flags = *office.GetPropertys();
  // The two Back flags are set to the opposite of what Reset should give. kSolveAllowed is raised
  // as well, but that one has to survive the Reset.
  flags.Set(CRoomPropertys::kBackAllowed, false);
  flags.Set(CRoomPropertys::kContinueInsteadOfBack, true);
  flags.Set(CRoomPropertys::kSolveAllowed, true);
  office.Reset();
  EXPECT_EQ(xy(office.GetPosition()), std::make_pair(0.f, 0.f));
  EXPECT_EQ(xy(office.GetZoom()), std::make_pair(1.f, 1.f));
  EXPECT_EQ(office.GetItemsAlpha(), 1.f);
  // SetPosition had put the view's corner at x 179, and it is still there although the position is
  // back at 0. After a Reset the room's position therefore cannot be read off the view's corner.
  EXPECT_EQ(office.GetViewRect(), aRect(179, 0, 845, 768)) << "the size follows the room; the corner stays";
  EXPECT_TRUE(flags.Get(CRoomPropertys::kBackAllowed));
  EXPECT_FALSE(flags.Get(CRoomPropertys::kContinueInsteadOfBack));
  EXPECT_TRUE(flags.Get(CRoomPropertys::kSolveAllowed)) << "a puzzle clears it itself";
}

TEST(CRoomBase, PositionZoomAndSize) {
  // Zooming about the centre moves the corner by half the change in size: 600 by 450 at 0.5 is 300
  // by 225, so x is 100 + 300 / 2 = 250 and y is 50 + 225 / 2 = 162.5. Sizes round to the nearest
  // pixel, 50.5 to 51 and 5.5 to 6. A factor that is zero, negative or not a number becomes 0.01,
  // which makes 450 high 4.5 and so 5.
  const struct {
    const char* name;
    aVector2 roomSize;
    aVector2 zoom;
    bool keepCentre;
    aVector2 expectedZoom;
    aVector2 expectedPosition; // from (100, 50)
    std::int16_t width;
    std::int16_t height;
  } kCases[] = {
      {"plain", {845.f, 768.f}, {1.f, 1.f}, false, {1.f, 1.f}, {100.f, 50.f}, 845, 768},
      {"half, around the centre", {600.f, 450.f}, {0.5f, 0.5f}, true, {0.5f, 0.5f}, {250.f, 162.5f}, 300, 225},
      {"rounded to the nearest pixel", {101.f, 11.f}, {0.5f, 0.5f}, false, {0.5f, 0.5f}, {100.f, 50.f}, 51, 6},
      {"zero and negative factors", {600.f, 450.f}, {0.f, -2.f}, false, {0.01f, 0.01f}, {100.f, 50.f}, 6, 5},
      {"not a number", {600.f, 450.f}, {NAN, 1.f}, false, {0.01f, 1.f}, {100.f, 50.f}, 6, 450},
  };
  for (const auto& c : kCases) {
    // A new room for each case, so no zoom is carried from one row into the next.
    SizedRoom room(c.roomSize);
    room.SetPosition({100.f, 50.f}, nullptr);
    // Taken after the move and before the zoom, to show below that SetZoom changes the room's
    // width and height but not the view.
    const aRect view = room.GetViewRect();
    room.SetZoom(c.zoom, c.keepCentre);
    EXPECT_EQ(xy(room.GetZoom()), xy(c.expectedZoom)) << c.name;
    EXPECT_EQ(xy(room.GetPosition()), xy(c.expectedPosition)) << c.name;
    EXPECT_EQ(room.GetWidth(), c.width) << c.name;
    EXPECT_EQ(room.GetHeight(), c.height) << c.name;
    EXPECT_EQ(room.GetViewRect(), view) << c.name << ": zooming keeps the view";
    // The pointer from GetZoomRef has to show the zoom after limiting, the same as GetZoom, and
    // not the factors that were passed in.
    EXPECT_EQ(xy(*room.GetZoomRef()), xy(c.expectedZoom)) << c.name;
  }
}

TEST(CRoomBase, TheViewIsTheGivenRectangleOrTheRoomsOwn) {
  SizedRoom room({600.f, 450.f});
  // With no rectangle given, the view is built from the position and the room's size. The corner
  // drops its fraction, 301.7 to 301, unlike the zoomed sizes, which are rounded.
  room.SetPosition({301.7f, 159.2f}, nullptr);
  EXPECT_EQ(room.GetViewRect(), aRect(301, 159, 600, 450));
  const aRect view(179, 0, 845, 768);
  // A given rectangle is taken as it stands: the view stays at 179, 0 while the position goes to
  // 10, 20.
  room.SetPosition({10.f, 20.f}, &view);
  EXPECT_EQ(room.GetViewRect(), view);
  EXPECT_EQ(xy(room.GetPosition()), std::make_pair(10.f, 20.f));
}

// A room folder with every optional list and text, each naming one resource.
class CRoomBaseFilesTest : public CRoomBaseTest {
protected:
  // Only writes files and adds no room, so that each test can still remove or overwrite some of
  // them before it calls addOffice.
  void SetUp() override {
    CRoomBaseTest::SetUp();
    // Points the "ambients" prefix at this test's own folder, where the rain sound and its list
    // are written below.
    app->getFileServer().setAssign("ambients", dir.str() + "GameData/Ambients/");
    const std::string data = "GameData/_Locations/Rooms/Office/";
    const std::string text = "GameData/Language/English/_Locations/Rooms/Office/";
    // The order here, data and text Images and then data and text ImagesExt, is also the order of
    // Loaded::pictures: cup is 0, sign 1, poster 2 and label 3.
    for (const auto& [folder, picture] : {std::pair{data + "Images/", "cup"}, std::pair{text + "Images/", "sign"},
                                          std::pair{data + "ImagesExt/", "poster"},
                                          std::pair{text + "ImagesExt/", "label"}}) {
      writePicture(folder + picture + ".bmp", 4, 4);
      dir.write(folder + "_images.list", std::string(picture) + ".bmp 8888 8888\n");
    }
    writeSound(data + "Sounds/creak.wav");
    dir.write(data + "Sounds/_sounds.list", "creak.wav {Volume = 1}\n");
    writeSound("GameData/Ambients/rain.wav");
    dir.write("GameData/Ambients/_sounds.list", "rain.wav {Volume = 1}\n");
    dir.write(data + "Sounds/ambient.ini", "[rain]\nvolume 0.5\nloop 1\n");
    // The UTF-8 byte order mark is a literal of its own because a hex escape takes in all the hex
    // digits that follow it: joined to CAPTION, the C and the A would become part of \xBF. The
    // same goes for CUP and BACK below.
    dir.write(text + "room.txt", "\xEF\xBB\xBF" "CAPTION = \"Office\"\n");
    dir.write(text + "items.txt", "\xEF\xBB\xBF" "CUP = \"a cup\"\n");
    dir.write("GameData/Language/English/Text/Room_common.txt", "\xEF\xBB\xBF" "BACK = \"Back\"\n");
  }
  // What the room's lists brought, by resource.
  struct Loaded {
    // Indexed in the order in which SetUp writes the pictures; texts holds CAPTION, CUP and BACK,
    // one from each text file.
    bool pictures[4];
    bool sound;
    bool texts[3];
  };
  // Asks the image, text and sound managers by name under the group "Office". Since it looks at
  // the managers and not at the room, the same probe works before and after Unload.
  Loaded loaded() {
    aImageManager& images = resources->GetImageManager();
    aLocaleServer& texts = resources->GetTextTable();
    return {{images.HasImage("cup", "Office"), images.HasImage("sign", "Office"),
             images.HasImage("poster", "Office"), images.HasImage("label", "Office")},
            resources->GetSoundManager().IsSoundExist("creak", "Office"),
            {texts.findText("CAPTION", "Office") != nullptr, texts.findText("CUP", "Office") != nullptr,
             texts.findText("BACK", "Office") != nullptr}};
  }
};

TEST_F(CRoomBaseFilesTest, EveryListThatExistsIsRegisteredUnderTheRoomAndUnloadedAgain) {
  CRoomBase& office = addOffice();
  // The ambient settings are taken in as soon as the room is added, before anything is loaded; the
  // sounds themselves are not made until AfterLoadInit.
  EXPECT_EQ(office.GetAmbientSounds().GetState(), aAmbientSoundSystem::kConfigured);
  loadResources();
  const Loaded all = loaded();
  for (const bool picture : all.pictures)
    EXPECT_TRUE(picture);
  EXPECT_TRUE(all.sound);
  for (const bool text : all.texts)
    EXPECT_TRUE(text);
  office.AfterLoadInit(nullptr, nullptr);
  EXPECT_EQ(office.GetAmbientSounds().GetState(), aAmbientSoundSystem::kSoundsCreated);

  // Unload is called straight after AfterLoadInit, with no Reset or Enter between, and must still
  // take back the pictures, the sound, the texts and the ambient sounds.
  office.Unload();
  const Loaded none = loaded();
  for (const bool picture : none.pictures)
    EXPECT_FALSE(picture);
  EXPECT_FALSE(none.sound);
  for (const bool text : none.texts)
    EXPECT_FALSE(text);
  EXPECT_EQ(office.GetAmbientSounds().GetState(), aAmbientSoundSystem::kEmpty);
}

TEST_F(CRoomBaseFilesTest, ListsLoadInTheirOrderAndALaterTextFileOverridesAnEarlierOne) {
  const std::string text = "GameData/Language/English/_Locations/Rooms/Office/";
  // NOTE stands in all three text files, CAPTION in two and BACK in one, so the values that remain
  // at the end reveal the order in which the files were read.
  dir.write("GameData/Language/English/Text/Room_common.txt",
            "\xEF\xBB\xBF" "BACK = \"Back\"\nCAPTION = \"Room\"\nNOTE = \"common\"\n");
  dir.write(text + "room.txt", "\xEF\xBB\xBF" "CAPTION = \"Office\"\nNOTE = \"room\"\n");
  dir.write(text + "items.txt", "\xEF\xBB\xBF" "CUP = \"a cup\"\nNOTE = \"item\"\n");
  // A picture of the data folder's list named again in the text folder's.
  dir.write(text + "Images/_images.list", "sign.bmp 8888 8888\ncup.bmp 8888 8888\n");
  // Made 8 pixels wide against the data folder's 4, so that the width tells which of the two cups
  // was kept.
  writePicture(text + "Images/cup.bmp", 8, 8);
  std::vector<std::string> order;
  // Set before the room is added and its lists are loaded, so that the order of the whole load is
  // recorded.
  resources->GetImageManager().SetProgressCallback([&order](const std::string& file) {
    if (file != "bad_use_item.bmp") // the common picture every room takes
      order.push_back(file);
  });
  addOffice();
  loadResources();
  // Taken off again because the callback holds a reference to the local vector, which is gone when
  // the test ends.
  resources->GetImageManager().SetProgressCallback(nullptr);
  // cup.bmp appears once although two lists name it: the second entry is not loaded again.
  EXPECT_EQ(order, (std::vector<std::string>{"cup.bmp", "sign.bmp", "poster.bmp", "label.bmp"}))
      << "the data folder's pictures, the text folder's, then the extra ones of each";
  // For pictures the first list to name one wins, the reverse of the texts below, where the last
  // file wins.
  EXPECT_EQ(resources->GetImageManager().GetImage("cup", "Office")->getWidth(), 4) << "the data folder's cup";
  aLocaleServer& texts = resources->GetTextTable();
  EXPECT_EQ(*texts.findText("CAPTION", "Office"), u"Office") << "room.txt after the common texts";
  EXPECT_EQ(*texts.findText("NOTE", "Office"), u"item") << "items.txt last";
  EXPECT_EQ(*texts.findText("BACK", "Office"), u"Back");
}

TEST_F(CRoomBaseFilesTest, TheAmbientSwitchOffRegistersNoAmbientSounds) {
  // Switched off before the room is added, since that is when the ambient settings would be taken
  // in.
  settings.ambient = false;
  CRoomBase& office = addOffice();
  loadResources();
  office.AfterLoadInit(nullptr, nullptr);
  EXPECT_EQ(office.GetAmbientSounds().GetState(), aAmbientSoundSystem::kEmpty);
  // Goes on through Reset and Enter to show that entering the room does not start the ambient
  // system later either.
  office.Reset();
  office.Enter(nullptr);
  EXPECT_EQ(office.GetAmbientSounds().GetState(), aAmbientSoundSystem::kEmpty);
}

TEST_F(CRoomBaseFilesTest, AbsentOptionalFilesAreSkippedSilently) {
  // Removes one of the two lists of each picture kind, along with the sounds, the ambient settings
  // and the item texts. The data folder's Images and the text folder's ImagesExt remain, which
  // shows that each list is looked for by itself and a gap does not stop those after it.
  for (const char* file : {"GameData/Language/English/_Locations/Rooms/Office/Images/_images.list",
                           "GameData/_Locations/Rooms/Office/ImagesExt/_images.list",
                           "GameData/_Locations/Rooms/Office/Sounds/_sounds.list",
                           "GameData/_Locations/Rooms/Office/Sounds/ambient.ini",
                           "GameData/Language/English/_Locations/Rooms/Office/items.txt"})
    std::filesystem::remove(dir.path() / file);
  CRoomBase& office = addOffice();
  loadResources();
  office.AfterLoadInit(nullptr, nullptr);
  const Loaded some = loaded();
  EXPECT_TRUE(some.pictures[0]);
  EXPECT_FALSE(some.pictures[1]);
  EXPECT_FALSE(some.pictures[2]);
  EXPECT_TRUE(some.pictures[3]);
  EXPECT_FALSE(some.sound);
  EXPECT_FALSE(some.texts[1]);
  office.Unload();
  // Unload has to cope with the partial set too, and still drop the label that did load.
  EXPECT_FALSE(loaded().pictures[3]);
}

TEST_F(CRoomBaseTest, RoomExtSettingsAndTheirComplaints) {
  // Entries are split at commas and at spaces alike. That is why ":FLASH Maren: KEY Maren:COIN"
  // gives three complaints: ":FLASH" has no personage, "Maren:" no item and "KEY" no colon. The
  // last entry is well formed and is kept in spite of the errors before it.
  const struct {
    const char* name;
    const char* roomExt;
    std::map<std::string, std::vector<std::string>> autoPicks;
    std::vector<std::string> complaints;
  } kCases[] = {
      {"no file", nullptr, {}, {}},
      {"entries by personage",
       "[Room]\nAutoPickItems=Maren:FLASH, Maren:KEY Brynn:COIN\n",
       {{"Maren", {"FLASH", "KEY"}}, {"Brynn", {"COIN"}}},
       {}},
      {"bad syntax",
       "[Room]\nAutoPickItems=:FLASH Maren: KEY Maren:COIN\n",
       {{"Maren", {"COIN"}}},
       {"CRoomBase::AfterLoadInit(). Room 'Office', error in room_ext.ini, bad syntax in key 'AutoPickItems'!",
        "CRoomBase::AfterLoadInit(). Room 'Office', error in room_ext.ini, bad syntax in key 'AutoPickItems'!",
        "CRoomBase::AfterLoadInit(). Room 'Office', error in room_ext.ini, bad syntax in key 'AutoPickItems'!"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new manager so that Office can be added afresh, and from here the loop goes
    // through this manager alone.
    roomsOwner = std::make_unique<CRoomsManager>();
    CRoomsManager& manager = *roomsOwner;
    // Deletes what the previous case left behind; remove simply returns false when there is no
    // such file, as in the first round.
    std::filesystem::remove(dir.path() / "Case/Office/room_ext.ini");
    if (c.roomExt)
      dir.write("Case/Office/room_ext.ini", c.roomExt);
    writeRoom("Rooms/", "Office", "RoomBase");
    // Puts FLASH, KEY and COIN in the room. A well-formed entry whose item does not exist would be
    // dropped with a complaint of its own, which would confuse this syntax test.
    dir.write("GameData/Language/English/_Locations/Rooms/Office/layouts.list",
              "@flash {X=1, Y=1}\n@key {X=2, Y=2}\n@coin {X=3, Y=3}\n");
    ASSERT_TRUE(manager.AddRoom("Office", "data:Case/Office/", nullptr));
    loadResources();
    log.clear();
    CRoomBase& office = *manager.GetRoom("Office");
    office.AfterLoadInit(nullptr, nullptr);
    EXPECT_EQ(office.GetAutoPickItems(), c.autoPicks);
    std::vector<std::string> complaints;
    // Keeps just the lines about room_ext.ini, so that other messages from setting up the room do
    // not matter here.
    for (const std::string& line : log.lines())
      if (line.find("room_ext.ini") != std::string::npos)
        complaints.push_back(line);
    EXPECT_EQ(complaints, c.complaints);
  }
}

TEST_F(CRoomBaseTest, HintSwitchesAreOnUnlessRoomExtTurnsThemOff) {
  // One switch is turned off, one is set to 1 and the rest are not mentioned, which covers both
  // ways for a switch to be on.
  dir.write("Case/Office/room_ext.ini",
            "[Hints]\nHintsForLockedItems=0\nHintsForQuestItems=1\nOneClickItems=NOTE Maren:LAMP\nExcludeItems=PEN\n");
  CRoomBase& office = addOffice();
  loadResources();
  office.AfterLoadInit(nullptr, nullptr);
  // Runs up to kHintFlagCount, so a switch added to the enum later is held to the same default of
  // on.
  for (std::size_t flag = 0; flag < CRoomBase::kHintFlagCount; ++flag)
    EXPECT_EQ(office.GetHintFlag(static_cast<CRoomBase::HintFlag>(flag)), flag != CRoomBase::kHintsForLockedItems)
        << flag;
  // The entries stay as written: "Maren:LAMP" keeps its prefix, whereas AutoPickItems are split by
  // personage.
  EXPECT_EQ(office.GetOneClickItems(), (std::vector<std::string>{"NOTE", "Maren:LAMP"}));
  EXPECT_EQ(office.GetExcludeItems(), (std::vector<std::string>{"PEN"}));
  EXPECT_TRUE(office.GetShuffleGroups().empty());
}

TEST_F(CRoomBaseTest, SoundsComeFromTheRoomsGroupBeforeTheCommonOne) {
  // knock is in both the common list and the room's, bell in the common one alone and door in the
  // room's alone, so each lookup below has one right answer.
  writeSound("GameData/Sounds/knock.wav");
  writeSound("GameData/Sounds/bell.wav");
  dir.write("GameData/Sounds/_sounds.list", "knock.wav {Volume = 1}\nbell.wav {Volume = 1}\n");
  // Queued under the empty group, which is the one the test later asks for the common bell with.
  resources->GetSoundManager().AddListToTask("gamedata:Sounds/_sounds.list", "", "~SFX~");
  writeSound("GameData/_Locations/Rooms/Office/Sounds/knock.wav");
  writeSound("GameData/_Locations/Rooms/Office/Sounds/door.wav");
  dir.write("GameData/_Locations/Rooms/Office/Sounds/_sounds.list", "knock.wav {Volume = 1}\ndoor.wav {Volume = 1}\n");
  CRoomBase& office = addOffice("SoundOnEntry=door\nSoundOnBadClick=knock\nSoundOnBack=bell\n");
  loadResources();
  office.AfterLoadInit(nullptr, nullptr);
  aSoundManager& sounds = resources->GetSoundManager();
  // Both groups have a knock, so equality with the one from "Office" proves that the room's own
  // group is tried first; bell then shows the fall back to the common group.
  EXPECT_EQ(office.GetSound("knock"), sounds.GetSound("knock", "Office"));
  EXPECT_EQ(office.GetSound("bell"), sounds.GetSound("bell", ""));
  log.clear();
  EXPECT_EQ(office.GetSound("missing"), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "GetSound logs nothing";
  EXPECT_EQ(office.GetRoomSound(CRoomBase::kSoundOnEntry), sounds.GetSound("door", "Office"));
  EXPECT_EQ(office.GetRoomSound(CRoomBase::kSoundBadClick), sounds.GetSound("knock", "Office"))
      << "the room's bad click replaces the common one";
  EXPECT_EQ(office.GetRoomSound(CRoomBase::kSoundOnBack), sounds.GetSound("bell", ""));

  // Shows the two ways GetSoundFromIni can give null: the key is not there, or it names a sound
  // that neither group has.
  aOptionsFile ini;
  ini.loadText("[Keys]\nMissing=nothing\n", "keys.ini");
  // GetSoundFromIni is given no section name, so the section has to be selected beforehand.
  ini.selectSection("Keys");
  EXPECT_EQ(office.GetSoundFromIni(ini, "Absent"), nullptr);
  log.clear();
  EXPECT_EQ(office.GetSoundFromIni(ini, "Missing"), nullptr);
  EXPECT_FALSE(log.lines().empty()) << "a named sound that is nowhere is logged by the sound manager";
}

TEST(CRoomPropertys, TheSixFlagsAreItsWholeRecord) {
  CRoomPropertys flags;
  EXPECT_EQ(flags.GetFlags(), CRoomPropertys::kDefaults);
  EXPECT_EQ(flags.GetKey(), "");
  flags.Set(CRoomPropertys::kSolveAllowed, true);
  flags.Set(CRoomPropertys::kClickMarkOnBadUse, false);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 64);
  SaveLoadSystem system;
  flags.SaveSelf(system, out);
  // One byte for each flag. Against the defaults 1 1 0 0 1 1, kSolveAllowed turned the third byte
  // to 1 and kClickMarkOnBadUse turned the sixth to 0.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0}));

  CRoomPropertys loaded;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.LoadSelf(system, in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(loaded.GetFlags(), flags.GetFlags());

  CRoomPropertys cut;
  // The reader ends one byte short of the six. LoadSelf must not apply the five it can read, or
  // the flags would be a mix of old and saved ones.
  SaveReader short_(bytes.data(), bytes.data() + 5);
  cut.LoadSelf(system, short_);
  EXPECT_TRUE(short_.failed());
  EXPECT_EQ(cut.GetFlags(), CRoomPropertys::kDefaults) << "a cut block keeps the flags";
}

// A room that lets the test set what play would set.
class RecordRoom : public CRoomBase {
public:
  // The name and Create are what the class is registered with below; the fixture then writes this
  // name into the Office's files so that the manager builds a RecordRoom.
  static std::string GetClassStaticName() { return "RecordRoom"; }
  static CRoomBase* Create() { return new RecordRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }
  // Fills the protected members directly, with no clicks or frames, so that the saved bytes depend
  // on nothing but the arguments. The items are held as pointers; the record turns them into
  // names.
  void Play(CSpyItem* hinted, float seconds, const std::vector<std::string>& names, CSpyItem* picked, float phase,
            std::int32_t solves) {
    m_HintedItems[hinted] = seconds;
    m_HintedNames.insert(names.begin(), names.end());
    m_PickAnimations.emplace_back(picked, phase);
    m_SolveCount = solves;
  }
  const std::map<CSpyItem*, float>& HintedItems() const { return m_HintedItems; }
  std::size_t PickCount() const { return m_PickAnimations.size(); }
};
// Runs during static initialisation, before any test, so the class is known by the time AddRoom
// needs it.
const bool kRecordRoomRegistered = aObjFactory<CRoomBase>::RegisterClass<RecordRoom>();

// Little-endian fields, as the record holds them.
struct Bytes {
  // Each method appends and returns the object itself, so that the expected record can be written
  // as one chain in the order of its fields.
  std::vector<std::uint8_t> data;
  Bytes& raw(std::initializer_list<std::uint8_t> bytes) {
    data.insert(data.end(), bytes);
    return *this;
  }
  // The shift is done on the unsigned value, which is well defined for negative numbers too.
  // Lowest byte first: 1 becomes 01 00 00 00.
  Bytes& i32(std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    return *this;
  }
  Bytes& i16(std::int16_t value) {
    data.push_back(static_cast<std::uint8_t>(value));
    data.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
    return *this;
  }
  // Copies the bit pattern and does not convert the number: 1.5 is 0x3FC00000 and is written as 00
  // 00 C0 3F.
  Bytes& f32(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return i32(static_cast<std::int32_t>(bits));
  }
  // A string ends with a NUL and has no length in front, so an empty one is a single 0 byte, and a
  // name with a NUL inside could not be read back.
  Bytes& str(const std::string& text) {
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
    return *this;
  }
};

// The Office with the items CUP, PEN, INK (group DESK) and a lone LAMP (group SHELF), and
// the Desk close-up with its LETTER; plain objects, so each item has a place and a size.
class CRoomBaseItemsTest : public CRoomBaseTest {
protected:
  // Writes files only. The rooms are not added until build, so a test can replace the layouts or
  // pass in its own room_ext.ini first.
  void SetUp() override {
    CRoomBaseTest::SetUp();
    writeRoom("Rooms/", "Office", "RecordRoom", "RoomSize=845 768\n");
    dir.write("GameData/Language/English/_Locations/Rooms/Office/layouts.list",
              "@cup {X=10, Y=20, Width=8, Height=8}\n@pen {X=100, Y=200, Width=8, Height=8}\n"
              "@ink {X=300, Y=40, Width=8, Height=8}\n@lamp {X=500, Y=60, Width=8, Height=8}\n");
    dir.write("GameData/_Locations/Rooms/Office/items.ini",
              "[CUP]\nObject=cup\nGroup=DESK\n[PEN]\nObject=pen\nGroup=DESK\n[INK]\nObject=ink\nGroup=DESK\n"
              "[LAMP]\nObject=lamp\nGroup=SHELF\n");
    writeRoom("CloseUps/", "Desk", "RoomBase", "RoomSize=600 450\n");
    dir.write("GameData/Language/English/_Locations/CloseUps/Desk/layouts.list",
              "@letter {X=50, Y=60, Width=8, Height=8}\n");
  }
  // Both rooms added, loaded and initialised.
  RecordRoom& build(const std::string& roomExt = std::string()) {
    // With an empty argument no room_ext.ini is written, and the Office has no auto picks and no
    // shuffled groups.
    if (!roomExt.empty())
      dir.write("Case/Office/room_ext.ini", roomExt);
    // Both rooms are added before the one loadResources call, which serves them both;
    // AfterLoadInit needs the resources in place.
    EXPECT_TRUE(rooms.AddRoom("Office", "data:Case/Office/", nullptr));
    EXPECT_TRUE(rooms.AddRoom("Desk", "data:Case/Desk/", nullptr));
    loadResources();
    rooms.AfterLoadInitRoom("Office", nullptr, nullptr);
    rooms.AfterLoadInitRoom("Desk", nullptr, nullptr);
    // The cast holds because SetUp names RecordRoom as the Office's class; the Desk is a plain
    // RoomBase and must not be cast this way.
    return static_cast<RecordRoom&>(*rooms.GetRoom("Office"));
  }
  // The tests use these bytes as a picture of the whole room: two equal saves mean that nothing
  // the record holds has changed.
  std::vector<std::uint8_t> save(CRoomBase& room) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 16);
    room.SaveSelf(system, out);
    return bytes;
  }
  SaveLoadSystem system;
};

TEST_F(CRoomBaseItemsTest, TheRecordHoldsTheRoomsStateAndItsItemReferences) {
  RecordRoom& office = build();
  office.Reset();
  office.Enter(office.GetItem("CUP"));
  office.SetPosition({179.f, 0.f}, nullptr);
  // An item of the other room is held on purpose, so that the reference has to carry a room name
  // and the load has to look outside the Office.
  CSpyItem* letter = rooms.GetItem("Desk", "LETTER");
  const aVector2 hotSpot{2.f, 3.f};
  office.SetPickedItem(letter, nullptr, &hotSpot);
  office.Play(office.GetItem("PEN"), 1.5f, {"PEN", "CUP"}, office.GetItem("INK"), 0.25f, 2);

  Bytes expected;
  // Flags, state, position, zoom and alpha; the 16-bit view rectangle follows. With the two bytes
  // after that, the fixed part is 6 + 4 + 20 + 8 + 2 = 40 bytes, the figure from which the tests
  // of bad records work out their offsets.
  expected.raw({1, 1, 0, 0, 1, 1}).i32(CRoomBase::kActive).f32(179.f).f32(0.f).f32(1.f).f32(1.f).f32(1.f);
  expected.i16(179).i16(0).i16(845).i16(768).raw({1, 1});
  expected.str("LETTER").str("Desk");              // held, from another room
  expected.str("").str("");                        // no cursor big item
  expected.raw({1}).f32(2.f).f32(3.f);             // hot spot
  expected.str("CUP").str("Office");               // entry item
  expected.i32(1).str("PEN").str("Office").f32(1.5f);
  expected.i32(2).str("CUP").str("PEN");           // hinted names, sorted
  expected.i32(1).f32(0.25f).str("INK");           // pick animations
  expected.i32(2);                                 // solve count
  const std::vector<std::uint8_t> bytes = save(office);
  EXPECT_EQ(bytes, expected.data);

  // Read back into a fresh pair of rooms: every reference resolves, the cross-room one too.
  roomsOwner = std::make_unique<CRoomsManager>();
  // The old rooms went with the old manager, so office and letter are not used beyond this point;
  // the saved bytes and the expected values are all that is carried over.
  CRoomsManager& again = *roomsOwner;
  ASSERT_TRUE(again.AddRoom("Office", "data:Case/Office/", nullptr));
  ASSERT_TRUE(again.AddRoom("Desk", "data:Case/Desk/", nullptr));
  loadResources();
  again.AfterLoadInitRoom("Office", nullptr, nullptr);
  // The Desk must be initialised before the Office's record is read, because the held LETTER is
  // looked up there.
  again.AfterLoadInitRoom("Desk", nullptr, nullptr);
  auto& loaded = static_cast<RecordRoom&>(*again.GetRoom("Office"));
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  // The room has been neither reset nor entered: its active state comes from the record alone.
  loaded.LoadSelf(system, in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded.GetState(), CRoomBase::kActive);
  EXPECT_EQ(loaded.GetPickedItem(), again.GetItem("Desk", "LETTER"));
  EXPECT_EQ(loaded.GetEntryItem(), loaded.GetItem("CUP"));
  EXPECT_EQ(loaded.HintedItems().size(), 1u);
  EXPECT_EQ(loaded.GetHintedNames(), (std::set<std::string>{"CUP", "PEN"}));
  EXPECT_EQ(loaded.PickCount(), 1u);
  EXPECT_EQ(loaded.GetSolveCount(), 2);
  // Saving again and comparing covers the fields not checked one by one above, such as the hot
  // spot and the pick's phase.
  EXPECT_EQ(save(loaded), bytes);
}

// A room whose layouts.list gave names a save cannot keep (a NUL byte, a name given again)
// plays without those objects, and a save of it, written and read through the save file as
// Continue reads it, brings every object and item back where play left it.
TEST_F(CRoomBaseItemsTest, ASaveOfARoomWhoseLayoutsGaveNamesASaveCannotKeepBringsEveryItemBack) {
  // The s suffix makes this a std::string of its full length; as a plain C string it would end at
  // the first NUL, before the cup. The first @cup, at 10, 20, is the one that stays, and the later
  // one at 90, 90 is left out.
  dir.write("GameData/Language/English/_Locations/Rooms/Office/layouts.list",
            "@a\0b {X=1, Y=1, Width=8, Height=8}\n@cup {X=10, Y=20, Width=8, Height=8}\n"
            "@c\0d {X=1, Y=1, Width=8, Height=8}\n@pen {X=100, Y=200, Width=8, Height=8}\n"
            "@cup {X=90, Y=90, Width=8, Height=8}\n@ink {X=300, Y=40, Width=8, Height=8}\n"
            "@lamp {X=500, Y=60, Width=8, Height=8}\n"s);
  // None of these places is one from the layout, so an item found here after loading can only have
  // got it from the save.
  const std::vector<std::pair<const char*, aVector2>> places = {
      {"CUP", {11.f, 12.f}}, {"PEN", {13.f, 14.f}}, {"INK", {15.f, 16.f}}, {"LAMP", {17.f, 18.f}}};
  RecordRoom& office = build();
  office.Reset();
  for (const auto& [name, place] : places)
    office.GetItem(name)->SetPosition(place, false);
  const std::string path = dir.str() + "office.sav";
  SaveLoadSystem writer;
  writer.BeginSave(path, 1);
  writer.SaveEntity(office);
  // The file is read back further down, so the test stops here if closing the save reports a
  // failure.
  ASSERT_TRUE(writer.Close());

  roomsOwner = std::make_unique<CRoomsManager>();
  ASSERT_TRUE(roomsOwner->AddRoom("Office", "data:Case/Office/", nullptr));
  loadResources();
  roomsOwner->AfterLoadInitRoom("Office", nullptr, nullptr);
  CRoomBase& loaded = *roomsOwner->GetRoom("Office");
  // Puts the items at their layout places before the load, as a starting point that differs from
  // the saved one.
  loaded.Reset();
  log.clear();
  SaveLoadSystem reader;
  ASSERT_TRUE(reader.BeginLoad(path, 1));
  EXPECT_TRUE(reader.LoadEntity(loaded));
  // Checked besides the result of LoadEntity, as a record that could not be read in full would
  // make the places below meaningless.
  EXPECT_FALSE(reader.HasDamagedRecords());
  for (const auto& [name, place] : places)
    EXPECT_EQ(xy(loaded.GetItem(name)->GetPosition()), xy(place)) << name;
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(CRoomBaseItemsTest, ADamagedRecordFailsWithoutTrustingItsCounts) {
  RecordRoom& office = build();
  office.Reset();
  office.Play(office.GetItem("PEN"), 1.5f, {"PEN"}, office.GetItem("INK"), 0.25f, 0);
  const std::vector<std::uint8_t> good = save(office);
  // Where the hinted names' count lies: after the fixed part, the three references (two NULs
  // each), the hot-spot byte and the hinted items.
  const std::size_t fixedBytes = 6 + 4 + 5 * 4 + 4 * 2 + 2;
  // With nothing held, the two references and the entry item are two NULs each, and the hot spot
  // is one byte with no numbers after it. The hinted count takes 4 bytes and its one item "PEN",
  // "Office" and the seconds 4 + 7 + 4, so the names' count lies at 40 + 2 + 2 + 1 + 2 + 4 + 15 =
  // 66.
  const std::size_t namesCount = fixedBytes + 2 + 2 + 1 + 2 + 4 + (4 + 7 + 4);
  // A cutTo of 0 means that the count at the given offset is overwritten; otherwise the record is
  // shortened to that many bytes. Taking 6 bytes off the end removes the 4 of the solve count and
  // the last two of "INK", which leaves that name without its NUL.
  const struct {
    const char* name;
    std::size_t at;
    std::int32_t count;
    std::size_t cutTo;
  } kCases[] = {
      {"names count past the record", namesCount, 1000000, 0},
      {"negative names count", namesCount, -1, 0},
      {"hinted items count past the record", fixedBytes + 7, 0x7FFFFFFF, 0},
      {"cut in the references", 0, 0, fixedBytes + 3},
      {"cut in the pick animations", 0, 0, good.size() - 6},
      {"cut in the flags", 0, 0, 4},
  };
  for (const auto& c : kCases) {
    // Each case damages a fresh copy, so that one fault is tested at a time.
    std::vector<std::uint8_t> bytes = good;
    if (c.cutTo)
      bytes.resize(c.cutTo);
    else
      for (int i = 0; i < 4; ++i)
        bytes[c.at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.count) >> (8 * i));
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    office.LoadSelf(system, in);
    EXPECT_TRUE(in.failed()) << c.name;
    // The same room takes all the bad records one after another, so LoadSelf has to read and check
    // a whole record before it changes anything; a half-applied one would show in this save.
    EXPECT_EQ(save(office), good) << c.name << ": nothing of it is taken";
  }
}

TEST_F(CRoomBaseItemsTest, ARecordWhosePlaceZoomAlphaOrTimesAreNoNumbersOrPastTheirRangesFailsAndChangesNothing) {
  RecordRoom& office = build();
  office.Reset();
  office.Enter(nullptr);
  office.SetPosition({179.f, 0.f}, nullptr);
  office.Play(office.GetItem("PEN"), 1.5f, {"PEN"}, office.GetItem("INK"), 0.25f, 0);
  const std::vector<std::uint8_t> good = save(office);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Offsets in the record: the six flags and the state, then the floats.
  constexpr std::size_t kPositionX = 10, kPositionY = 14, kZoomX = 18, kZoomY = 22, kAlpha = 26;
  const std::size_t fixedBytes = 6 + 4 + 5 * 4 + 4 * 2 + 2;
  // The seconds follow the item's "PEN" and "Office", 4 and 7 bytes with their NULs, which puts
  // them at 40 + 7 + 4 + 11 = 62.
  const std::size_t hintedSeconds = fixedBytes + 2 + 2 + 1 + 2 + 4 + 4 + 7;
  // Counted back from the end: the solve count, "INK" with its NUL and the phase itself take 4
  // bytes each.
  const std::size_t pickPhase = good.size() - 4 - 4 - 4;
  // Several values lie just past a limit: 0.005 under the least zoom of 0.01, 1000.5 over the
  // largest of 1000, and -32769 one below the smallest 16-bit number.
  const struct {
    const char* what;
    std::size_t at;
    float value;
  } kCases[] = {
      {"zoom 0", kZoomX, 0.f},         {"a negative zoom", kZoomY, -2.f},
      {"a zoom below the least", kZoomX, 0.005f}, {"a zoom that is no number", kZoomY, nan},
      {"an infinite zoom", kZoomX, inf}, {"an alpha that is no number", kAlpha, nan},
      {"a place that is no number", kPositionX, nan}, {"an infinite place", kPositionY, -inf},
      {"a hint's time that is no number", hintedSeconds, nan}, {"a pick's phase that is no number", pickPhase, nan},
      // Finite, but past what the data's own places and zooms may be.
      {"a huge place", kPositionX, 1e30f},        {"a place beyond 16 bits", kPositionY, -32769.f},
      {"a huge zoom", kZoomY, 1e30f},             {"a zoom past the data's", kZoomX, 1000.5f},
  };
  for (const auto& c : kCases) {
    std::vector<std::uint8_t> bytes = good;
    // Copied byte by byte because these offsets, 62 for instance, are not aligned for a float.
    std::memcpy(&bytes[c.at], &c.value, 4);
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    office.LoadSelf(system, in);
    EXPECT_TRUE(in.failed()) << c.what;
    EXPECT_EQ(save(office), good) << c.what << ": the room stays as it was";
  }
  // The ends of the ranges themselves are taken.
  std::vector<std::uint8_t> ends = good;
  // The limits belong to the allowed range. Loading refuses a record beyond them, while SetZoom
  // and SetPosition bring such values back to the limit.
  const float least = 0.01f, most = 1000.f, farthest = -32768.f;
  std::memcpy(&ends[kZoomX], &least, 4);
  std::memcpy(&ends[kZoomY], &most, 4);
  std::memcpy(&ends[kPositionX], &farthest, 4);
  SaveReader in(ends.data(), ends.data() + ends.size());
  office.LoadSelf(system, in);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(office.GetZoom().x, 0.01f);
  EXPECT_EQ(office.GetZoom().y, 1000.f);
  EXPECT_EQ(office.GetPosition().x, -32768.f);
}

// However far the room is moved or zoomed, and whatever hot spot a puzzle hands it, the room
// and its objects keep what their records hold: each record it writes reads back whole.
TEST_F(CRoomBaseItemsTest, PlacesZoomsAndHotSpotsPastTheRecordsAreHeldSoEveryRecordReadsBack) {
  RecordRoom& office = build();
  // Outlives the table, since the lambda below passes its address.
  const aVector2 farHotSpot{-1e6f, 1e6f};
  // Positions are held to the 16-bit range, so 40000 becomes 32767. The zoom of 5000 is held to
  // 1000, and about the centre of an 845 wide room that would put x at (845 - 845000) / 2 =
  // -422077.5, which is then held at -32768; y goes the same way.
  const struct {
    const char* what;
    std::function<void()> move;
    aVector2 place, zoom;
  } cases[] = {
      {"moved past the screen's edges", [&] { office.SetPosition({40000.f, -1e9f}, nullptr); }, {32767.f, -32768.f},
       {1.f, 1.f}},
      {"zoomed past the largest factor about its centre", [&] { office.SetZoom({5000.f, 5000.f}, true); },
       {-32768.f, -32768.f}, {1000.f, 1000.f}},
      {"handed a hot spot past 16 bits", [&] { office.SetPickedItem(office.GetItem("PEN"), nullptr, &farHotSpot); },
       {0.f, 0.f}, {1.f, 1.f}},
  };
  for (const auto& c : cases) {
    // Starts each case from position 0, 0 and zoom 1, since all of them use the same room.
    office.Reset();
    c.move();
    EXPECT_EQ(xy(office.GetPosition()), xy(c.place)) << c.what;
    EXPECT_EQ(xy(office.GetZoom()), xy(c.zoom)) << c.what;
    // The objects' manager writes a record of its own and the objects move with the room, so a
    // move too far could spoil either record; both are written and read back.
    for (SaveLoadEntity* entity : {static_cast<SaveLoadEntity*>(&office.GetItemManager().GetObjManager()),
                                   static_cast<SaveLoadEntity*>(&office)}) {
      std::vector<std::uint8_t> bytes;
      SaveWriter out(bytes, 1 << 16);
      entity->SaveSelf(system, out);
      SaveReader in(bytes.data(), bytes.data() + bytes.size());
      entity->LoadSelf(system, in);
      EXPECT_FALSE(in.failed()) << c.what;
      EXPECT_EQ(in.remaining(), 0u) << c.what;
    }
  }
}

TEST_F(CRoomBaseItemsTest, ResetDealsEachShuffledGroupsPlacesFromTheGenerator) {
  // SHELF has just one item and is still accepted as a group, while NOTHING has none and is
  // dropped with a complaint.
  RecordRoom& office = build("[Room]\nShuffleGroups=DESK SHELF NOTHING\n");
  EXPECT_EQ(office.GetShuffleGroups(), (std::vector<std::string>{"DESK", "SHELF"}));
  EXPECT_TRUE(log.contains(
      "CRoomBase::AfterLoadInit(). Room 'Office', error in room_ext.ini, ShuffleGroups - group 'NOTHING' not exist!"));
  const std::vector<std::string> desk = {"CUP", "PEN", "INK"};
  // The layout's places, where every reset starts from; the items' own resets draw from the
  // generator too, so only the deal's outcome is checked: a permutation of the places, not
  // always the same one.
  const std::set<std::pair<float, float>> places = {{10.f, 20.f}, {100.f, 200.f}, {300.f, 40.f}};
  std::set<std::vector<std::pair<float, float>>> deals;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    // A new seed for each round makes the deals differ, and the same ones come up in each run of
    // the test.
    a_srand(seed);
    office.Reset();
    std::vector<std::pair<float, float>> deal;
    for (const std::string& name : desk)
      deal.push_back(xy(office.GetItem(name)->GetPosition()));
    // Three items filling a set of three places means that each place was dealt exactly once, with
    // none lost or doubled.
    const std::set<std::pair<float, float>> dealt(deal.begin(), deal.end());
    EXPECT_EQ(dealt, places) << seed;
    deals.insert(deal);
    EXPECT_EQ(xy(office.GetItem("LAMP")->GetPosition()), std::make_pair(500.f, 60.f)) << "a group of one stays";
  }
  // Three places can be dealt in 6 ways; more than two of them must turn up in the 12 rounds, so a
  // fixed order or a single swap would fail.
  EXPECT_GT(deals.size(), 2u);
}

TEST_F(CRoomBaseItemsTest, ItemsMoveAndZoomWithTheRoom) {
  RecordRoom& office = build();
  office.Reset();
  CSpyItem* cup = office.GetItem("CUP");
  office.SetPosition({179.f, 0.f}, nullptr);
  // The room's position is added to the place in the layout: 179 + 10 and 0 + 20.
  EXPECT_EQ(xy(cup->GetPosition()), std::make_pair(189.f, 20.f));
  office.SetZoom({0.5f, 0.5f}, false);
  // The zoom scales the distance from the room's corner and not the screen position: 179 + 10 *
  // 0.5 = 184 and 0 + 20 * 0.5 = 10.
  EXPECT_EQ(xy(cup->GetPosition()), std::make_pair(184.f, 10.f)) << "its place in the room is kept";
  EXPECT_EQ(xy(cup->GetZoom()), std::make_pair(0.5f, 0.5f));
  office.Reset();
  // Back to the layout's exact place, so neither the move nor the zoom leaves a remainder for the
  // next round of play.
  EXPECT_EQ(xy(cup->GetPosition()), std::make_pair(10.f, 20.f));
}

TEST_F(CRoomBaseItemsTest, AutoPicksGoToTheirPersonagesAtResetAndUnknownOnesAreDropped) {
  RecordRoom& office = build("[Room]\nAutoPickItems=Maren:CUP Maren:GHOST\n");
  // An unknown item is found out at AfterLoadInit, when the room's items are known; an unknown
  // personage does not come up until Reset tries to hand the item over.
  EXPECT_TRUE(log.contains(
      "CRoomBase::AfterLoadInit(). Room 'Office', error in room_ext.ini, AutoPickItems - item 'GHOST' not exist!"));
  EXPECT_EQ(office.GetAutoPickItems(), (std::map<std::string, std::vector<std::string>>{{"Maren", {"CUP"}}}));
  log.clear();
  office.Reset();
  EXPECT_TRUE(log.contains("CRoomBase::Reset(). AutoPickItems - personage 'Maren' not exist!"))
      << "no personages manager knows her";
  // Reset empties the list even though the personage was not found, so the picks are not kept for
  // a later Reset.
  EXPECT_TRUE(office.GetAutoPickItems().empty());
}

} // namespace
