#pragma once
// The shared stand for puzzle-room tests: a room built from a small file fixture (room.ini,
// layouts, items, text objects, texts) by the real rooms manager for a test investigation
// ("Case"), initialised, reset and entered; a test personage (the current one, using every
// item on itself unless told not to) with its inventory; the dialogs holder with its message
// dialog and tip manager; a GUI server with the fonts the test adds, the message window and
// the panel's "SolveBtnPanel"; the fixture's fake clock; a manual mouse and keyboard; the
// offscreen target read back; the project's generator seeded, with a reference copy of its
// rule; and the record checks every room's tests make: ExpectRoundTrip and ExpectCutLoadsFail.
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Items/Objects/ObjectFixture.h"
#include "game/SpyGame/Rooms/RoomsFixture.h"
#include "gfx/a_font.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "kernel/a_rand.h"
#include "platform/InputSource.h"
#include "support/TypedText.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The personage the puzzle tests play: it uses every item on itself (so the room's clicks
// reach ClickAtFocusedItem) except those the test refuses.
class PuzzlePersonage : public CPersonage {
public:
  using CPersonage::CPersonage;
  bool IsItemUseToOneself(const ItemPath& path) const override { return !refused.count(path.item); }
  std::set<std::string> refused;
};

class PuzzlePersonagesManager : public CPersonagesManager {
protected:
  std::shared_ptr<CPersonage> NewPersonage(const std::string& name) override {
    return std::make_shared<PuzzlePersonage>(name);
  }
};

// The generator's rule written out again, to say what a seeded room must have drawn.
class ReferenceRand {
public:
  explicit ReferenceRand(std::uint32_t seed) : m_State(seed) {}
  int next() {
    m_State = m_State * 214013u + 2531011u;
    return static_cast<int>((m_State >> 16) & 0x7FFF);
  }

private:
  std::uint32_t m_State;
};

// The files of one puzzle room under _Locations/Puzzles/<name>/. Layout lines: "@NAME {X=,
// Y=, Width=, Height=}" makes a plain area; text objects go in objects.ini; items.ini names
// the items; texts are "KEY = \"text\"" lines of the room's room.txt.
struct PuzzleFiles {
  std::string className;
  std::string roomIni; // after [Room] Class=...
  std::string layouts;
  std::string objects;
  std::string items;
  std::string texts;
};

class PuzzleRoomFixture : public RoomsFixture {
public:
  static constexpr const char* kPersonage = "Maren";
  // The test investigation, whose folder holds the rooms' investigation folders.
  static constexpr const char* kCase = "Case";

protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    input = std::make_unique<aInputServer>(&source);
    gui = std::make_unique<GUI::Server>(&resources->GetImageManager(), &resources->GetSoundManager());
    gui->load(dir.write("gui/puzzle.agui", kPuzzleGui));
    dir.write(std::string(kCase) + "/_investigation.ini",
              std::string("[Personages]\nPersonagesList=") + kPersonage + "\nStartPersonages=" + kPersonage + "\n");
    investigation->Create(&dialogs, &rooms, &personages);
    investigation->Load("data:", kCase);
    rooms.SetManagers(&personages, &dialogs);
  }
  void TearDown() override {
    investigation.reset();
    freshRooms.reset();
    roomsOwner.reset();
    gui.reset();
    input.reset();
    RoomsFixture::TearDown();
  }

  PuzzlePersonage& personage() { return static_cast<PuzzlePersonage&>(*personages.GetCurrentPersonage()); }

  // ---- building ----
  void writePuzzle(const std::string& name, const PuzzleFiles& files) {
    const std::string data = "GameData/_Locations/Puzzles/" + name + "/";
    const std::string text = "GameData/Language/English/_Locations/Puzzles/" + name + "/";
    writeRoom("Puzzles/", name, files.className, files.roomIni);
    dir.write(text + "layouts.list", files.layouts);
    dir.write(text + "objects.ini", files.objects);
    dir.write(data + "items.ini", files.items);
    dir.write(text + "room.txt", "\xEF\xBB\xBF" + files.texts);
  }
  // Every written room added to the manager, loaded and initialised, in the order given.
  void addRooms(CRoomsManager& manager, const std::vector<std::string>& names) {
    for (const std::string& name : names)
      EXPECT_TRUE(manager.AddRoom(name, roomsFolder + name + "/", investigation.get())) << name;
    loadResources();
    // The message dialog takes its sound once the common sounds are loaded.
    if (dialogs.GetDialogMessage().GetState() == CDialogBase::kNotCreated)
      dialogs.GetDialogMessage().Create();
    if (investigation->GetState() == CInvestigation::kLoaded) {
      investigation->Build();
      investigation->Start(false);
      // The case's frame style, sounds, rooms list and the panel's portraits are not the
      // puzzle's: what the investigation misses of them is no complaint of the room.
      log.clear();
    }
    for (const std::string& name : names)
      manager.AfterLoadInitRoom(name, nullptr, nullptr);
  }
  // The rooms built, then the first one reset and entered: the room being played.
  template <class Room = CRoomBase> Room& play(const std::vector<std::string>& names) {
    addRooms(rooms, names);
    for (const std::string& name : names)
      rooms.GetRoom(name)->Reset();
    CRoomBase* room = rooms.GetRoom(names.front());
    room->Enter(nullptr);
    auto* typed = dynamic_cast<Room*>(room);
    EXPECT_NE(typed, nullptr) << room->GetClassName();
    return *typed;
  }
  // A GUI font of white blocks, glyphWidth x glyphHeight, for every printable ASCII character.
  aFont* addBlockFont(const std::string& name, int glyphWidth, int glyphHeight) {
    const std::string file = writeBlockFont(dir, name, glyphWidth, glyphHeight);
    loadGuiFonts({{name, file}});
    return gui->GetFont(name);
  }
  // Fonts the GUI defines under these names, from these description files.
  void loadGuiFonts(const std::vector<std::pair<std::string, std::string>>& fonts) {
    std::string script = "fontlist\n{\n";
    for (const auto& [name, file] : fonts)
      script += "  " + name + " " + file + "\n";
    gui->load(dir.write("gui/fonts_" + fonts.front().first + ".agui", script + "}\n"));
  }
  GUI::Widget* widget(const std::string& name) const { return gui->GetRoot()->FindChild(name, true); }
  // The game panel made on the GUI's panel window: the mouse on its strip, the screen's left
  // 179 pixels, is over the panel as the rooms see it. The panel logs the parts of the game's
  // script the fixture's GUI leaves out.
  void createPanel() { dialogs.GetGamePanel().Create(); }
  // A point on the panel's strip where nothing else of the fixture's GUI stands.
  static constexpr int kOnPanelX = 90;
  static constexpr int kOnPanelY = 400;

  // The GUI fonts the rooms of case 2 draw with, under the names the GUI scripts give them.
  inline static const std::vector<std::pair<std::string, std::string>> kGaslightFonts = {
      {"safe_display", "fonts:safe_display.ini"}, {"safe_keys", "fonts:safe_keys.ini"},
      {"text_small", "fonts:text_small.ini"},     {"flap_letters", "fonts:flap_letters.ini"},
      {"kokila26", "fonts:kokila26.ini"},
      {"blair", "fonts:blair.ini"},               {"index_screen", "fonts:index_screen.ini"},
  };
  // The program folder's demo data in place of the fixture's files: its assigns, its common
  // pictures, sounds and particles, the GUI fonts named, and case 2's investigation folder for
  // the rooms. False when the data is not built.
  bool useProgramData(const std::vector<std::pair<std::string, std::string>>& fonts) {
    if (!useProgramFolder("GameData/_Investigations/Gaslight/_rooms.list"))
      return false;
    // The common particles too: the magic stars of the doors and close-ups of the case's rooms.
    resources->GetImageManager().AddListToTask("images:Particles/_images.list", "Particles", "");
    resources->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
    loadGuiFonts(fonts);
    roomsFolder = "gamedata:_Investigations/Gaslight/";
    return true;
  }
  // useProgramData with the GUI fonts case 2's rooms draw with.
  bool useGaslightData() {
    return useProgramData({{"text_small", "fonts:text_small.ini"},
                           {"safe_display", "fonts:safe_display.ini"},
                           {"safe_keys", "fonts:safe_keys.ini"},
                           {"blair", "fonts:blair.ini"},
                           {"index_screen", "fonts:index_screen.ini"}});
  }
  // The named room of case 2's list built, reset and entered, after the rooms it reaches (also
  // from case 2's list) were built and reset: the room being played. Only the rooms a test
  // touches are loaded, so a test of one room does not pay for the case's forty.
  template <class Room> Room& playGaslightRoom(const std::string& name, const std::vector<std::string>& reached = {}) {
    return playCaseRoom<Room>(name, reached);
  }

  // playGaslightRoom for the case folder useProgramData chose.
  template <class Room> Room& playCaseRoom(const std::string& name, const std::vector<std::string>& reached = {}) {
    const std::vector<std::string> listed = aStringList(roomsFolder + "_rooms.list").getLines();
    std::vector<std::string> names{name};
    names.insert(names.end(), reached.begin(), reached.end());
    for (const std::string& room : names)
      EXPECT_NE(std::find(listed.begin(), listed.end(), room), listed.end()) << room;
    return play<Room>(names);
  }

  // ---- time and input ----
  // One frame: the input as the source holds it now, the clock and the room moved by dt.
  void frame(CRoomBase& room, float dt, bool passive = false) {
    input->update();
    clock.advanceSeconds(dt);
    room.Update(dt, passive);
  }
  // Frames of dt until seconds have passed.
  void run(CRoomBase& room, float seconds, float dt = 0.25f) {
    for (float done = 0.f; done + dt / 2 < seconds; done += dt)
      frame(room, dt);
  }
  // A left click in the middle of the item (a frame with the button down, then one with it up),
  // the frames without time.
  void click(CRoomBase& room, const CSpyItem* item) {
    ASSERT_NE(item, nullptr);
    const auto rect = item->GetObjectRect();
    input->setMousePos(rect.x + rect.width / 2, rect.y + rect.height / 2);
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    frame(room, 0.f);
  }
  void click(CRoomBase& room, const std::string& itemName) { click(room, room.GetItemManager().GetItem(itemName)); }
  // The same left click at a point of the screen.
  void clickAt(CRoomBase& room, int x, int y) {
    input->setMousePos(x, y);
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    frame(room, 0.f);
  }

  // A frame with exactly these keys down (DirectInput codes), then one with none, both
  // without time.
  void press(CRoomBase& room, std::initializer_list<std::uint8_t> keys) {
    for (const std::uint8_t key : keys)
      source.setKey(key, true);
    frame(room, 0.f);
    for (const std::uint8_t key : keys)
      source.setKey(key, false);
    frame(room, 0.f);
  }
  // The text typed at that pace (test::typeText), each frame 0.04 s: the walks' 25 a second.
  void typeText(CRoomBase& room, const std::string& text, TypingPace pace) {
    test::typeText(source, text, pace, [&] { frame(room, 0.04f); });
  }
  static constexpr TypingPace kPaces[] = {TypingPace::Burst, TypingPace::KeyAFrame};
  // The generator seeded, and the reference that follows it draw for draw.
  static ReferenceRand seeded(std::uint32_t seed) {
    a_srand(seed);
    return ReferenceRand(seed);
  }

  // ---- drawing ----
  std::vector<std::uint32_t> drawRoom(CRoomBase& room) {
    graphics->setClearColor(0xFF000000);
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->beginScene());
    room.Render();
    graphics->endScene();
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels;
  }
  static std::uint32_t pixelAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)];
  }

  // The log lines so far that complain of something missing or wrong.
  std::vector<std::string> complaints() const {
    std::vector<std::string> found;
    for (const std::string& line : log.lines())
      for (const char* word : {"Cannot", "cannot", "not found", "not exist", "rror", "faild", "failed"})
        if (line.find(word) != std::string::npos) {
          found.push_back(line);
          break;
        }
    return found;
  }

  // The complaints that name one of the words (a room, its files, items, texts, sounds): the
  // test investigation round the rooms may complain of what it lacks itself.
  std::vector<std::string> complaintsAbout(std::initializer_list<const char*> words) const {
    std::vector<std::string> found;
    for (const std::string& line : complaints())
      if (std::any_of(words.begin(), words.end(), [&](const char* word) { return line.find(word) != std::string::npos; }))
        found.push_back(line);
    return found;
  }

  // ---- records ----
  std::vector<std::uint8_t> save(CRoomBase& room) {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 20);
    room.SaveSelf(saves, out);
    return bytes;
  }
  // A fresh manager with the same rooms built (nothing reset), for a record to load into.
  CRoomsManager& rebuild(const std::vector<std::string>& names) {
    freshRooms = std::make_unique<CRoomsManager>();
    freshRooms->SetManagers(&personages, &dialogs);
    addRooms(*freshRooms, names);
    return *freshRooms;
  }
  // True when the record loads into the room without failing its reader and leaves nothing unread.
  bool load(CRoomBase& room, const std::vector<std::uint8_t>& bytes) {
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    room.LoadSelf(saves, in);
    return !in.failed() && in.remaining() == 0;
  }

  // Saves the room (the first of names), loads the record into a fresh build of the rooms and
  // saves that again: the same bytes. A room whose record needs what its reset builds has
  // the fresh one reset first.
  void ExpectRoundTrip(CRoomBase& room, const std::vector<std::string>& names, bool resetFresh = false) {
    const std::vector<std::uint8_t> bytes = save(room);
    CRoomBase* fresh = rebuild(names).GetRoom(room.GetName());
    ASSERT_NE(fresh, nullptr);
    if (resetFresh)
      fresh->Reset();
    EXPECT_TRUE(load(*fresh, bytes)) << room.GetName();
    EXPECT_EQ(save(*fresh), bytes) << room.GetName();
  }
  // The bytes the room adds after the base room record.
  std::vector<std::uint8_t> ownPayload(CRoomBase& room) {
    std::vector<std::uint8_t> base;
    SaveWriter out(base, 1 << 20);
    room.CRoomBase::SaveSelf(saves, out);
    std::vector<std::uint8_t> whole = save(room);
    whole.erase(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(base.size()));
    return whole;
  }
  // Every cut of the room's record inside its own payload (from none of it to one byte
  // short) fails the reader of a fresh build, whose own payload stays what it was. A room whose
  // record gained a trailing part names the size of its own payload without it: that cut is a
  // whole record of the older form and loads.
  void ExpectCutLoadsFail(CRoomBase& room, const std::vector<std::string>& names, bool resetFresh = false,
                          std::size_t olderOwnSize = 0) {
    const std::vector<std::uint8_t> bytes = save(room);
    const std::size_t own = ownPayload(room).size();
    ASSERT_GT(own, 0u);
    ASSERT_LT(olderOwnSize, own);
    CRoomBase* fresh = rebuild(names).GetRoom(room.GetName());
    ASSERT_NE(fresh, nullptr);
    if (resetFresh)
      fresh->Reset();
    const std::size_t older = olderOwnSize ? bytes.size() - own + olderOwnSize : 0;
    for (std::size_t cut = bytes.size() - own; cut < bytes.size(); ++cut) {
      const std::vector<std::uint8_t> before = ownPayload(*fresh);
      const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      if (cut == older) {
        EXPECT_TRUE(load(*fresh, part)) << "the older record of " << cut << " bytes";
        continue;
      }
      SaveReader in(part.data(), part.data() + part.size());
      fresh->LoadSelf(saves, in);
      EXPECT_TRUE(in.failed()) << "cut at " << cut << " of " << bytes.size();
      EXPECT_EQ(ownPayload(*fresh), before) << "cut at " << cut;
    }
  }

  // The windows rooms reach by name: the message dialog's, the panel's strip, its solve button
  // and the inventory's strip.
  static constexpr const char* kPuzzleGui = "window Message\n{\n  AreaRect 200 600 600 120\n  Visible 0\n"
                                            "  statictext text\n  {\n    AreaRect 20 20 560 80\n  }\n}\n"
                                            "window SpyGameInterface\n{\n  AreaRect 0 0 179 768\n"
                                            "  widget GamePanel\n  {\n    AreaRect 0 0 179 768\n  }\n"
                                            "  widget SolveBtnPanel\n  {\n    AreaRect 300 700 100 40\n  }\n"
                                            "  staticimage InventoryArea\n  {\n    AreaRect 10 600 159 60\n  }\n}\n";
  std::unique_ptr<GUI::Server> gui;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  PuzzlePersonagesManager personages;
  CSpyGameDialogs dialogs;
  SaveLoadSystem saves;
  std::unique_ptr<CRoomsManager> freshRooms;
  std::unique_ptr<CInvestigation> investigation = std::make_unique<CInvestigation>();
  // Where the rooms' investigation folders lie (room_ext.ini, _events.ini).
  std::string roomsFolder = std::string("data:") + kCase + "/";
};

// The stand of the tests of case 2's rooms on the built demo data; they are skipped when it is
// not built.
class GaslightRoomFixture : public PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    if (!useProgramData(kGaslightFonts))
      GTEST_SKIP() << "the demo data is not built";
  }
};

} // namespace test
