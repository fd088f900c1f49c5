// The notepad of the game panel over the built demo data: the panel's own window, fonts and
// pictures, both cases built as the game builds them, and every task list a personage of a
// case can show in each room laid out at its longest, with every item found and with none,
// under every title the room can show (the one it starts with, those the room gives as play
// goes on, and those the events give it). The lists stay on the notepad's paper, titles show
// whole, no word is broken, and every line of a found task is struck through, as the pixels
// read back show.
#include "game/DemoCases.h"
#include "game/ShellFixture.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/Events/SpyEvents.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/Puzzles/CQuenbysVictorian.h"
#include "game/SpyGame/Rooms/RoomTaskTitles.h"
#include "gfx/a_font.h"
#include "gui/FontPainter.h"
#include "gui/Server.h"
#include "gui/StaticText.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "platform/RenderDevice.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TaskList = CDialogSpyGamePanel::TaskList;

// Draws with the engine's painter and keeps every word drawn with its place, in order.
class WordRecorder : public GUI::FontPainter {
public:
  struct Word {
    std::u16string text;
    float x, y;
  };
  WordRecorder() : m_Real(GUI::FontPainter::Get()) { Install(this); }
  ~WordRecorder() override { Install(nullptr); }
  void Prepare(aFont& font, float size) override { m_Real->Prepare(font, size); }
  float LineHeight(aFont& font) override { return m_Real->LineHeight(font); }
  void TextSize(aFont& font, const std::u16string& text, float& width, float& height) override {
    m_Real->TextSize(font, text, width, height);
  }
  void DrawText(aFont& font, float x, float y, const std::u16string& text, std::uint32_t argb,
                std::uint32_t flags) override {
    words.push_back({text, x, y});
    m_Real->DrawText(font, x, y, text, argb, flags);
  }
  std::unique_ptr<LineMeter> NewLineMeter(aFont& font) override { return m_Real->NewLineMeter(font); }
  std::vector<Word> words;

private:
  GUI::FontPainter* m_Real;
};

// The text key the panel shows a group by.
std::string GroupKey(const CFindItemsGroup& group) {
  if (!group.name.empty())
    return group.name + "_" + std::to_string(group.openCount == 0 ? 1 : group.openCount);
  return group.items.empty() ? std::string() : group.items.front().name;
}

std::vector<std::u16string> Words(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (const char16_t c : text + u" ") {
    if (c == u' ' || c == u'\n' || c == u'\r') {
      if (!word.empty())
        words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// The notepad's paper, its rules included; not its margin's red line nor the strip around it.
bool IsPaper(std::uint32_t argb) {
  return ((argb >> 16) & 0xFF) >= 0xA0 && ((argb >> 8) & 0xFF) >= 0xA0 && (argb & 0xFF) >= 0x80;
}

bool IsStrike(std::uint32_t argb) {
  return ((argb >> 16) & 0xFF) <= 0x20 && ((argb >> 8) & 0xFF) <= 0x20 && (argb & 0xFF) <= 0x20;
}

class NotepadLayout : public test::ShellFixture {
protected:
  static constexpr int kScreenWidth = 1024;
  // How far below the notepad a list that overruns its paper is looked for: the inventory's
  // strip, not the hints button's counter.
  static constexpr int kBelowPadPx = 80;
  // A draw of hidden objects takes groups of levels 0 to 2 only.
  static constexpr std::int32_t kTopDrawLevel = 2;

  void SetUp() override {
    ShellFixture::SetUp();
    if (!useProgramFolder("GameData/_Investigations/_investigations.list"))
      GTEST_SKIP() << "the demo data is not built";
    input = std::make_unique<aInputServer>(&source);
    aFileServer& files = app->getFileServer();
    for (const auto& [name, path] : {std::pair{"gui", "language:GUI/"},
                                     {"music", "gamedata:Music/"},
                                     {"video", "gamedata:Video/"},
                                     {"flash", "language:Flash/"},
                                     {"ambients", "sounds:Ambient/"}})
      files.setAssign(name, path);
    aImageManager& images = resources->GetImageManager();
    for (const auto& [list, group] : {std::pair{"images:Particles/_images.list", "Particles"},
                                      {"language:Images/_images.list", ""},
                                      {"images:GamePanel/_images.list", "GamePanel"},
                                      {"language:Images/GamePanel/_images.list", "GamePanel"}})
      if (file_exists(list))
        images.AddListToTask(list, group, "");
    resources->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
    loadQueued();
    gui = std::make_unique<GUI::Server>(&images, &resources->GetSoundManager());
    gui->load("gui:index.agui");
    gui->InitializeWidgets();
    panel.Create();
    panel.Show();
    rooms->SetManagers(&personages, nullptr);
    log.clear();
  }
  void TearDown() override {
    personages.Clear();
    rooms.reset();
    gui.reset();
    input.reset();
    ShellFixture::TearDown();
  }
  void loadQueued() {
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    resources->ClearLoadTasks();
  }
  // The case loaded, built with every resource it queued, and started.
  void startCase(CInvestigation& investigation, const std::string& name) {
    investigation.Create(nullptr, rooms.get(), &personages);
    investigation.Load("gamedata:_Investigations/", name);
    loadQueued();
    investigation.Build();
    investigation.Start(false);
  }

  std::u16string text(const std::string& key, const std::string& section) const {
    return resources->GetText(key, section);
  }
  float widthOf(const std::u16string& line) const {
    aFont* font = gui->GetFont("text_small");
    float width = 0.f, height = 0.f;
    if (font) {
      GUI::FontPainter::Get()->Prepare(*font, 1.f);
      GUI::FontPainter::Get()->TextSize(*font, line, width, height);
    }
    return width;
  }
  // The room's list at its longest: the tasks its behaviour file sets, then as many of its
  // hidden objects as a draw or an event can add (a draw's count, else the whole pool), the
  // widest first.
  TaskList longestRoomList(const CPersonage::CRoomInfo& record, const std::string& room) {
    TaskList list;
    std::set<std::string> drawn;
    for (const CFindItemsGroup& group : record.iSpyTasks)
      drawn.insert(group.GetName());
    for (const CFindItemsGroup& group : record.tasks)
      if (!drawn.count(group.GetName()))
        list.push_back(group);
    std::vector<CFindItemsGroup> pool;
    const auto found = personages.GetISpyPools().find(room);
    if (found != personages.GetISpyPools().end())
      for (const auto& [level, groups] : found->second)
        if (level <= kTopDrawLevel)
          pool.insert(pool.end(), groups.begin(), groups.end());
    for (const CFindItemsGroup& group : record.iSpyTasks)
      if (std::none_of(pool.begin(), pool.end(), [&group](const CFindItemsGroup& g) { return g.IsSameGroup(group); }))
        pool.push_back(group);
    std::sort(pool.begin(), pool.end(), [&](const CFindItemsGroup& a, const CFindItemsGroup& b) {
      return widthOf(text(GroupKey(a), room)) > widthOf(text(GroupKey(b), room));
    });
    const std::size_t count = record.iSpyItemsCount > 0 ? record.iSpyItemsCount : pool.size();
    list.insert(list.end(), pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(std::min(count, pool.size())));
    for (CFindItemsGroup& group : list)
      group.visible = true;
    return list;
  }
  // The room list's titles: its RoomTask text, those the room gives as play goes on, and
  // those the events of the case and of the room give it; each must be a text of the room.
  std::vector<std::string> titlesOf(const std::string& roomTask, const std::string& room,
                                    CInvestigation& investigation) const {
    std::vector<std::string> titles{roomTask};
    CRoomBase* owner = rooms->GetRoom(room);
    if (owner)
      for (const std::string& title : GetRoomTaskTitles(*owner))
        titles.push_back(title);
    const auto givenByEvents = [&titles, &room](const CSpyEventsManager& events) {
      for (const std::shared_ptr<CSpyEventBase>& event : events.GetEvents()) {
        const ItemPath target(event->GetString(SpyEvents::Key::Item));
        if (event->GetClassName() == SpyEvents::EChangePersonageInfo::GetClassStaticName() &&
            event->GetString(SpyEvents::Key::TypeInfo) == "RoomTask" && target.room == room && target.item == "ROOM")
          titles.push_back(event->GetString(SpyEvents::Key::NewInfo));
      }
    };
    givenByEvents(investigation.GetEventsManager());
    if (owner)
      givenByEvents(owner->GetEventsManager());
    std::vector<std::string> unique;
    for (const std::string& title : titles)
      if (std::find(unique.begin(), unique.end(), title) == unique.end()) {
        EXPECT_TRUE(title.empty() || resources->GetTextTable().findText(title, room))
            << room << " has no text for its title " << title;
        unique.push_back(title);
      }
    return unique;
  }

  // The panel's window alone (the script's other windows, the main menu among them, stay out).
  std::vector<std::uint32_t> render() {
    return drawFrame([this] { gui->GetRoot()->FindChild("SpyGameInterface", true)->Render(); });
  }

  // Everything the panel shows of the two lists over the empty notepad, checked.
  void expectShown(const std::string& where, const TaskList& personageList, const TaskList& roomList,
                   const std::string& caseName, const std::string& room, bool found) {
    SCOPED_TRACE(where + (found ? ", all found" : ", none found"));
    WordRecorder recorder;
    const std::vector<std::uint32_t> pixels = render();
    const GUI::Widget* notepad = gui->GetRoot()->FindChild("PersonagesNotepads", true);
    ASSERT_NE(notepad, nullptr);
    const aRect pad = notepad->GetAbsoluteRect();
    auto* title2 = dynamic_cast<GUI::StaticText*>(visibleNotepadPart("text2"));
    auto* title = dynamic_cast<GUI::StaticText*>(visibleNotepadPart("text"));
    ASSERT_TRUE(title && title2);
    const aRect column = title->GetAbsoluteRect();

    // The paper of the bare notepad: the light run through the text column's start, down and
    // across.
    const std::vector<std::uint32_t>& bare = barePad;
    const auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * kScreenWidth + x]; };
    const auto bareAt = [&bare](int x, int y) { return bare[static_cast<std::size_t>(y) * kScreenWidth + x]; };
    int top = title2->GetAbsoluteRect().y + 4, bottom = top, left = column.x + 4, right = left;
    while (top > pad.y && IsPaper(bareAt(left, top - 1)))
      --top;
    while (bottom + 1 < pad.bottom() && IsPaper(bareAt(left, bottom + 1)))
      ++bottom;
    while (left > pad.x && IsPaper(bareAt(left - 1, top + 4)))
      --left;
    while (right + 1 < pad.right() && IsPaper(bareAt(right + 1, top + 4)))
      ++right;
    const aRect paper(left, top, right - left + 1, bottom - top + 1);
    ASSERT_GT(paper.height, 200) << "the notepad's paper is drawn";

    // Every word on the paper, and every word a title or task of the lists holds.
    std::set<std::u16string> tokens;
    for (const GUI::StaticText* part : {title2, title})
      for (const std::u16string& word : Words(part->GetText()))
        tokens.insert(word);
    const auto addGroups = [&](const TaskList& list, const std::string& section) {
      for (const CFindItemsGroup& group : list)
        if (group.visible)
          for (const std::u16string& word : Words(text(GroupKey(group), section)))
            tokens.insert(word);
    };
    addGroups(personageList, caseName);
    addGroups(roomList, room);
    std::vector<std::vector<WordRecorder::Word>> tasks; // the words of each task, bullet first
    std::map<const GUI::StaticText*, std::vector<std::u16string>> titleWords;
    for (const WordRecorder::Word& word : recorder.words) {
      if (word.x < pad.x || word.x >= pad.right() || word.y < pad.y || word.y >= pad.bottom() + kBelowPadPx)
        continue;
      const aRect box(static_cast<int>(word.x), static_cast<int>(word.y), static_cast<int>(widthOf(word.text)), 1);
      EXPECT_TRUE(paper.contains(box.x, box.y) && paper.contains(box.right() - 1, box.y))
          << "\"" << a_wideToUtf8(word.text) << "\" at " << word.x << "," << word.y << " is off the paper";
      if (word.text == u"- ") {
        tasks.emplace_back();
        continue;
      }
      EXPECT_TRUE(tokens.count(word.text)) << "\"" << a_wideToUtf8(word.text) << "\" is a word cut in two";
      if (!tasks.empty()) {
        tasks.back().push_back(word);
        continue;
      }
      for (const GUI::StaticText* part : {title2, title}) {
        const std::vector<std::u16string> own = Words(part->GetText());
        if (std::find(own.begin(), own.end(), word.text) != own.end() &&
            part->GetAbsoluteRect().contains(static_cast<int>(word.x), static_cast<int>(word.y))) {
          titleWords[part].push_back(word.text);
          break;
        }
      }
    }
    for (const GUI::StaticText* part : {title2, title})
      EXPECT_EQ(titleWords[part], Words(part->GetText())) << "the title shows whole";

    // Ink anywhere but on the paper: the paper holds the lists.
    int offPaper = 0;
    for (int y = pad.y; y < pad.bottom() + kBelowPadPx; ++y)
      for (int x = pad.x; x < pad.right(); ++x)
        if (!paper.contains(x, y) && (at(x, y) & 0xFFFFFF) != (bareAt(x, y) & 0xFFFFFF))
          ++offPaper;
    EXPECT_EQ(offPaper, 0) << "pixels written beside or below the paper";

    // Each line of each task: struck through across the column when found, not when open.
    const float lineHeight = GUI::FontPainter::Get()->LineHeight(*gui->GetFont("text_small"));
    for (const std::vector<WordRecorder::Word>& task : tasks) {
      std::set<int> lines;
      for (const WordRecorder::Word& word : task)
        lines.insert(static_cast<int>(word.y));
      for (const int lineTop : lines) {
        // A line off the paper is told above; the strip there is as dark as a stroke.
        if (lineTop + static_cast<int>(lineHeight) > paper.bottom())
          continue;
        bool struck = false;
        for (int y = lineTop; y < lineTop + static_cast<int>(lineHeight) && !struck; ++y) {
          int dark = 0;
          for (int x = column.x; x < column.right(); ++x)
            dark += IsStrike(at(x, y));
          struck = dark * 10 >= column.width * 9;
        }
        EXPECT_EQ(struck, found) << "the line at " << lineTop << " of \"" << a_wideToUtf8(task.front().text) << "\"";
      }
    }
  }

  // The part of the shown personage's notepad.
  GUI::Widget* visibleNotepadPart(const char* name) const {
    GUI::Widget* notepads = gui->GetRoot()->FindChild("PersonagesNotepads", true);
    if (notepads)
      for (GUI::Widget* notepad : notepads->GetChildren())
        if (notepad->IsVisible(true))
          return notepad->FindChild(name, false);
    return nullptr;
  }

  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  std::unique_ptr<GUI::Server> gui;
  CDialogSpyGamePanel panel;
  std::unique_ptr<CRoomsManager> rooms = std::make_unique<CRoomsManager>();
  CPersonagesManager personages;
  std::vector<std::uint32_t> barePad;
};

TEST_F(NotepadLayout, EveryTaskListOfBothCasesFitsThePaperWholeAndStruckWhereFound) {
  const std::vector<std::string> cases = test::DemoCases(std::string(OVK_PROGRAM_DIR) + "/GameData/_Investigations");
  ASSERT_GE(cases.size(), 2u);
  int shown = 0;
  std::set<std::pair<std::string, std::string>> titlesShown; // room, title
  for (const std::string& caseName : cases) {
    SCOPED_TRACE(caseName);
    CInvestigation investigation;
    startCase(investigation, caseName);
    ASSERT_EQ(investigation.GetState(), CInvestigation::kStarted);
    // The street's tracker keeps its groups for the street and its houses.
    CVictorianSpyTasks* street = CQuenbysVictorian::FindStreetTasks(rooms.get());
    for (const std::shared_ptr<CPersonage>& who : personages.GetPersonages()) {
      if (street) {
        street->SetPersonage(who.get());
        street->BuildTaskList();
      }
      panel.SetPersonage(who->GetName());
      panel.ClearTaskLists();
      barePad = render();
      for (const auto& [room, record] : who->GetRoomInfos()) {
        const bool inStreet = street && std::any_of(std::begin(CVictorianSpyTasks::kStreetRooms),
                                                    std::end(CVictorianSpyTasks::kStreetRooms),
                                                    [&room = room](const char* name) { return room == name; });
        TaskList personageList = who->GetInvestigationInfo().tasks;
        for (CFindItemsGroup& group : personageList)
          group.visible = group.visible || (inStreet && street->HasGroup(group.GetName()));
        TaskList roomList = longestRoomList(record, room);
        for (const std::string& title : titlesOf(record.roomTask, room, investigation)) {
          titlesShown.emplace(room, title);
          for (const bool found : {false, true}) {
            for (TaskList* list : {&personageList, &roomList})
              for (CFindItemsGroup& group : *list)
                group.openCount = static_cast<std::int16_t>(found ? 0 : group.items.size());
            panel.SetPersonageTaskList(who->GetInvTask(), &personageList, caseName);
            panel.SetTaskList(title, record.iSpyTaskRender ? &roomList : nullptr, room);
            expectShown(who->GetName() + " in " + room + " under \"" + title + "\"", personageList,
                        record.iSpyTaskRender ? roomList : TaskList(), caseName, room, found);
            ++shown;
          }
        }
      }
      panel.ClearTaskLists();
    }
  }
  EXPECT_GT(shown, 40) << "both cases' rooms";
  // Titles that only play gives, from a room's code or an event, laid out among the others.
  for (const auto& [room, title] : {std::pair{"CatalogueEngine", "ROOM_TASK2"}, {"PropBox", "ROOM_TASK2"},
                                    {"CourierIndex2", "ROOM_TASK_2"}, {"RecordsBureau", "ROOM_TASK_1"},
                                    {"LawArchives", "task2"}, {"LawArchives", "task_done"},
                                    {"CatalogueEngine", "ROOM_TASK_DONE"}, {"SafeRoom", "safe_done"},
                                    {"MapTable", "map_done"}})
    EXPECT_TRUE(titlesShown.count({room, title})) << room << " under " << title;
}

} // namespace
