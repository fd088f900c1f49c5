// The object manager: the layout grammar, the merge of layouts.list and objects.ini, creation
// by class name with its log lines, look-ups, empty and cloned objects, the walk, and the
// record with objects the room has lost.
#include "game/SpyGame/Items/Objects/CSpyObjManager.h"
#include "ObjectFixture.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/Items/Objects/CSpyObjStrLine.h"
#include "util/aStringList.h"

#include <filesystem>

namespace {

using namespace std::string_literals;

// Registered under a name its instances do not give back.
class Misnamed : public CSpyObject {
public:
  static std::string GetClassStaticName() { return "misnamed"; }
  static CSpyObject* Create() { return new Misnamed(); }
  std::string GetClassName() const override { return "other"; }
};
const bool kMisnamedRegistered = aObjFactory<CSpyObject>::RegisterClass<Misnamed>();

// Sections of the merged description, each as "name: key=value, ...".
std::vector<std::string> describe(const aOptionsFile& merged) {
  std::vector<std::string> out;
  for (const aOptionsFile::Section& section : merged.getSections()) {
    std::string line = section.name + ":";
    for (const aOptionsFile::KeyValue& pair : section.keys)
      line += " " + pair.key + "=" + pair.value;
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> merge(const std::string& layouts, const std::string& objects) {
  aStringList lines;
  lines.setText(layouts);
  aOptionsFile ini, merged;
  ini.loadText(objects, "objects.ini");
  CSpyObjManager::MergeObjectFiles(lines, ini, merged);
  return describe(merged);
}

class CSpyObjManagerTest : public test::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    addSolidPicture("lamp", 10, 20, 0xFFFFFFFF);
    addBlockFont("plate", 8, 16);
    log.clear();
  }
  // Objects made from the two files as the room would give them.
  void create(CSpyObjManager& manager, const std::string& layouts, const std::string& objects) {
    dir.write("text/layouts.list", layouts);
    dir.write("text/objects.ini", objects);
    manager.CreateObjects("data:text/objects.ini", "data:text/layouts.list", test::kRoom, dir.str());
  }
  std::vector<std::string> names(CSpyObjManager& manager) {
    std::vector<std::string> out;
    for (manager.BeginIteration(); !manager.IsIterationEnd(); manager.NextObject())
      out.push_back(manager.GetCurrentObject()->GetName());
    return out;
  }
};

TEST_F(CSpyObjManagerTest, LayoutGrammar) {
  struct Case {
    const char* line;
    std::vector<std::string> sections;
  } cases[] = {
      {"@panel {X=10, Y = 20 ,Width=5,Height=6}", {"panel: Class=object X=10 Y=20 Width=5 Height=6"}},
      {"lamp {X=1,Y=2}", {"lamp: Class=image Image=lamp X=1 Y=2"}},
      {"lamp  {X=1}", {"lamp : Class=image Image=lamp  X=1"}},
      {"desk lamp {X=1}", {"desk lamp: Class=image Image=desk lamp X=1"}},
      {"lamp{X=1}", {"lamp{X=1}: Class=image Image=lamp{X=1} X=1"}},
      {"lamp {X=1,flag,,=3, Y=2} tail", {"lamp: Class=image Image=lamp X=1 Y=2"}},
      {"lamp {X=a=b}", {"lamp: Class=image Image=lamp X=a=b"}},
      {"\xEF\xBB\xBFlamp {X=1}", {"lamp: Class=image Image=lamp X=1"}},
      {"lamp X=1", {}},
      {"lamp {X=1", {}},
      {"lamp } {", {}},
      {" {X=1}", {}},
      {"@ {X=1}", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(merge(c.line, ""), c.sections) << c.line;
}

TEST_F(CSpyObjManagerTest, ObjectFileSectionsFollowTheirPreviousObjectAndOverrideLayoutKeys) {
  const std::string layouts = "@desk {X=1,Y=2,Width=3,Height=4}\nlamp {X=5,Y=6}\n";
  const std::string objects = "[shade]\nClass=object\nPrevObject=desk\n[extra]\nClass=object\n"
                              "[lamp]\nX=50\n[lost]\nPrevObject=nowhere\nClass=object\n[empty]\n";
  EXPECT_EQ(merge(layouts, objects), (std::vector<std::string>{
                                         "desk: Class=object X=1 Y=2 Width=3 Height=4",
                                         "shade: Class=object PrevObject=desk",
                                         "lamp: Class=image Image=lamp X=50 Y=6",
                                         "extra: Class=object",
                                         "lost: PrevObject=nowhere Class=object",
                                     }));
}

// A repeated name makes another section of the description each time (the objects of the
// repeats are then refused), and every key set since a section was made lands in it too (the
// object file's keys in all of them): the later lines of a name win in the earlier sections,
// the keys only earlier lines set stay there.
TEST_F(CSpyObjManagerTest, RepeatedNamesTakeEveryKeySetSinceTheyWereMade) {
  const std::string layouts = "lamp {X=1, Y=2}\n@lamp {W=3}\nlamp {X=7}\n";
  const std::string objects = "[lamp]\nZ=9\n[shade]\nPrevObject=lamp\nClass=object\n";
  EXPECT_EQ(merge(layouts, objects), (std::vector<std::string>{
                                         "lamp: Class=image Image=lamp X=7 Y=2 W=3 Z=9",
                                         "shade: PrevObject=lamp Class=object",
                                         "lamp: Class=image W=3 Image=lamp X=7 Z=9",
                                         "shade: PrevObject=lamp Class=object",
                                         "lamp: Class=image Image=lamp X=7 Z=9",
                                         "shade: PrevObject=lamp Class=object",
                                     }));
}

TEST_F(CSpyObjManagerTest, CreatesByClassAndLogsWhatItCannot) {
  CSpyObjManager manager;
  create(manager, "@desk {X=1,Y=2,Width=3,Height=4}\nlamp {X=5,Y=6}\n",
         "[caption]\nClass=strline\nX=0\nY=0\nWidth=90\nHeight=20\nFont=plate\n"
         "[ghost]\nX=1\nY=1\n[spirit]\nClass=Image\nX=1\nY=1\n[odd]\nClass=misnamed\nX=1\nY=1\n");
  EXPECT_EQ(manager.GetKey(), "SpyObjManager : Office");
  EXPECT_EQ(names(manager), (std::vector<std::string>{"desk", "lamp", "caption", "odd"}));
  EXPECT_TRUE(log.contains("aOptionsFile. Cannot find key \"Class\" in current section!")) << log.raw();
  EXPECT_TRUE(log.contains("CSpyObjManager::CreateObjects(). Not find class '' for object 'ghost'"));
  EXPECT_TRUE(log.contains("CSpyObjManager::CreateObjects(). Not find class 'Image' for object 'spirit'"));
  EXPECT_TRUE(log.contains(
      "Warning, class 'misnamed' return difference names in methods GetClassStaticName() and GetClassName()."));
  EXPECT_EQ(manager.GetObject("desk")->GetClassName(), "object");
  EXPECT_EQ(manager.GetObject("lamp")->GetClassName(), "image");
  EXPECT_EQ(manager.GetObject("lamp")->GetFolder(), dir.str()) << "every object gets the room's folder";
  EXPECT_EQ(manager.GetObject("caption")->GetClassName(), "strline");

  log.clear();
  EXPECT_FALSE(manager.HasObject("Lamp"));
  EXPECT_TRUE(log.lines().empty()) << "HasObject does not log";
  EXPECT_EQ(manager.GetObject("Lamp"), nullptr) << "names are compared exactly";
  EXPECT_TRUE(log.contains("CSpyObjManager::GetObject(). Cannot find object: Lamp"));

  CSpyObjManager none;
  log.clear();
  none.CreateObjects("data:nowhere.ini", "data:nowhere.list", test::kRoom, dir.str());
  EXPECT_EQ(none.GetCount(), 0u);
  EXPECT_TRUE(log.lines().empty()) << "a room without the files has no objects, and says nothing";
}

// A layout file that is there but describes no object (empty, or cut before its first line)
// leaves the room without pictures and items: it is named, before the complaints of what
// then misses its objects.
TEST_F(CSpyObjManagerTest, ALayoutFileDescribingNoObjectIsNamed) {
  for (const char* layouts : {"", "\xEF\xBB\xBF", "@desk {X=1,Y=2"}) {
    CSpyObjManager manager;
    log.clear();
    create(manager, layouts, "[caption]\nClass=strline\nX=0\nY=0\nWidth=90\nHeight=20\nFont=plate\n");
    EXPECT_EQ(names(manager), (std::vector<std::string>{"caption"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"CSpyObjManager::CreateObjects(). 'data:text/layouts.list' "
                                                     "describes no object: room 'Office' shows none of its pictures"}))
        << layouts;
  }
}

// The record names each object, so a name it cannot hold whole (a NUL byte ends it; an empty
// one stands for none), or one an earlier object already bears, would bring the saved state
// back to another object or to none: such an object is not made. A line holding a NUL byte
// is refused by the files' readers, the others here; each line names the file, the line (as
// an editor shows it) or object-file section, and the name. Names a lookup tells apart
// (letter case, blanks, a colon) are kept, and so is every good name beside the refused ones.
TEST_F(CSpyObjManagerTest, NamesTheRecordCannotFindAgainAreRefusedWithTheirFileLineAndName) {
  const std::string layouts = "data:text/layouts.list", objects = "data:text/objects.ini";
  const std::string made = "CSpyObjManager::CreateObjects(). ";
  const std::string nul = " holds a NUL byte, which no name or value may hold: refused: ";
  struct Case {
    const char* what;
    std::string layouts, objects;
    std::vector<std::string> names;
    std::vector<std::string> lines;
  } cases[] = {
      {"a NUL byte in a layout name",
       "@desk {X=1, Y=2}\n\n@a\0b {X=1, Y=1}\nlamp {X=5, Y=6}\n"s,
       "",
       {"desk", "lamp"},
       {"aStringList. '" + layouts + "', line 3" + nul + "@a\\0b {X=1, Y=1}"}},
      {"a NUL byte in an object-file section",
       "@desk {X=1, Y=2}\n",
       "[c\0d]\nClass=object\n[shade]\nClass=object\n"s,
       {"desk", "shade"},
       {"aStringList. '" + objects + "', line 1" + nul + "[c\\0d]"}},
      {"an empty object-file section",
       "@desk {X=1, Y=2}\n",
       "[]\nClass=object\n",
       {"desk"},
       {made + "'" + objects + "' []: object name '' is empty, which a save cannot keep: refused"}},
      {"a layout name given again, many times",
       "@desk {X=1}\n\n@desk {X=9}\nlamp {X=5}\n@desk {X=7}\n",
       "",
       {"desk", "lamp"},
       {made + "'" + layouts + "', line 3: object 'desk' is given again: the repeat is refused",
        made + "'" + layouts + "', line 3: object 'desk' is given again: the repeat is refused"}},
      {"an object-file section placed after each of two layout lines",
       "@desk {X=1}\n@desk {X=9}\n",
       "[shade]\nClass=object\nPrevObject=desk\n",
       {"desk", "shade"},
       {made + "'" + layouts + "', line 2: object 'desk' is given again: the repeat is refused",
        made + "'" + objects + "' [shade]: object 'shade' is given again: the repeat is refused"}},
      {"names told apart by case, blanks and a colon",
       "@desk {X=1}\n@Desk {X=2}\n@desk  {X=3}\n@a:b {X=4}\n",
       "",
       {"desk", "Desk", "desk ", "a:b"},
       {}},
  };
  for (const Case& c : cases) {
    CSpyObjManager manager;
    log.clear();
    create(manager, c.layouts, c.objects);
    EXPECT_EQ(names(manager), c.names) << c.what;
    std::vector<std::string> lines;
    for (const std::string& line : log.lines())
      if (line.rfind(made, 0) == 0 || line.rfind("aStringList. ", 0) == 0)
        lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.what << "\n" << log.raw();
  }
}

// A layouts.list that stands there but cannot be read, a folder in its place, is named with
// its path; one that is absent is not (a room may have none).
TEST_F(CSpyObjManagerTest, ALayoutFileThatIsAFolderIsNamed) {
  std::filesystem::create_directories(dir.path() / "text/layouts.list");
  dir.write("text/objects.ini", "[caption]\nClass=object\nX=1\nY=1\n");
  CSpyObjManager manager;
  manager.CreateObjects("data:text/objects.ini", "data:text/layouts.list", test::kRoom, dir.str());
  EXPECT_EQ(names(manager), (std::vector<std::string>{"caption"}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"CSpyObjManager::CreateObjects(). 'data:text/layouts.list' cannot be "
                                                   "read (it is a folder)"}));
}

TEST_F(CSpyObjManagerTest, EmptyAndClonedObjectsComeLastAndACloneKeepsTheSourcesState) {
  CSpyObjManager manager;
  create(manager, "lamp {X=5,Y=6}\n", "");
  CSpyObject* lamp = manager.GetObject("lamp");
  lamp->ResetToInitial();
  lamp->SetPosition({70.f, 80.f});
  lamp->SetZoom({2.f, 2.f}, false);
  lamp->SetColor(0x80FFFFFF);

  CSpyObject* spot = manager.CreateEmptyObject("spot", test::kRoom, {1.f, 2.f}, 30, 40);
  EXPECT_EQ(spot->GetClassName(), "object");
  EXPECT_EQ(spot->GetWidth(), 30u);
  const aVector2 place{9.f, 9.f};
  CSpyObject* clone = manager.CloneObject("lamp", "lamp2", &place, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(names(manager), (std::vector<std::string>{"lamp", "spot", "lamp2"}));
  EXPECT_EQ(clone->GetClassName(), "image");
  EXPECT_EQ(static_cast<CSpyObjImage*>(clone)->GetImage(), static_cast<CSpyObjImage*>(lamp)->GetImage());
  EXPECT_EQ(clone->GetPosition().x, 70.f) << "the current state is copied";
  EXPECT_EQ(clone->GetZoom().x, 2.f);
  EXPECT_EQ(clone->GetColor(), 0x80FFFFFFu);
  EXPECT_EQ(clone->GetInitialPosition().x, 9.f);
  EXPECT_EQ(clone->GetInitialColor(), 0xFFFFFFFFu) << "the source's initial colour";
  clone->ResetToInitial();
  EXPECT_EQ(clone->GetPosition().x, 9.f);
  EXPECT_EQ(manager.CloneObject("nowhere", "x", nullptr, nullptr), nullptr);
  EXPECT_TRUE(log.contains("CSpyObjManager::GetObject(). Cannot find object: nowhere"));
}

TEST_F(CSpyObjManagerTest, ARecordLoadsPastALostPlainObjectAndStopsAtALostTextObject) {
  const std::string objects = "[caption]\nClass=strline\nX=0\nY=0\nWidth=90\nHeight=20\nFont=plate\n"
                              "[tail]\nClass=object\nX=0\nY=0\n";
  CSpyObjManager saved;
  create(saved, "@gone {X=0,Y=0}\nlamp {X=5,Y=6}\n", objects);
  ASSERT_EQ(saved.GetCount(), 4u);
  for (saved.BeginIteration(); !saved.IsIterationEnd(); saved.NextObject()) {
    saved.GetCurrentObject()->ResetToInitial();
    saved.GetCurrentObject()->SetPosition({111.f, 222.f});
  }
  static_cast<CSpyObjStrLine*>(saved.GetObject("caption"))->SetText(u"kept in the record, every letter of it");
  const std::vector<std::uint8_t> record = recordOf(saved);

  // The room lost the plain object "gone": everything else loads.
  CSpyObjManager lostPlain;
  create(lostPlain, "lamp {X=5,Y=6}\n", objects);
  ASSERT_TRUE(load(lostPlain, record));
  for (const char* name : {"lamp", "caption", "tail"})
    EXPECT_EQ(lostPlain.GetObject(name)->GetPosition().x, 111.f) << name;
  EXPECT_EQ(lostPlain.GetObject("caption")->GetText(), u"kept in the record, every letter of it");

  // The room lost the text-line "caption", whose record is longer than a plain one: the
  // objects before it load, the one after it keeps its state.
  CSpyObjManager lostCaption;
  create(lostCaption, "@gone {X=0,Y=0}\nlamp {X=5,Y=6}\n", "[tail]\nClass=object\nX=0\nY=0\n");
  for (const char* name : {"gone", "lamp", "tail"})
    lostCaption.GetObject(name)->ResetToInitial();
  log.clear();
  EXPECT_TRUE(load(lostCaption, record));
  EXPECT_EQ(lostCaption.GetObject("lamp")->GetPosition().x, 111.f);
  EXPECT_EQ(lostCaption.GetObject("tail")->GetPosition().x, 0.f) << "no object takes shifted bytes";
  EXPECT_TRUE(log.contains("CSpyObjManager::LoadSelf(). Object 'caption' is not in room 'Office' any more; its "
                           "record ends the load of record 'SpyObjManager : Office': the 1 saved object after it is "
                           "not read"))
      << log.raw();

  // A record that ends right after a lost object's, short of the count it gives, is cut:
  // damaged.
  std::vector<std::uint8_t> cut = record;
  ++cut[0]; // five objects said, four there
  CSpyObjManager lostTail;
  create(lostTail, "@gone {X=0,Y=0}\nlamp {X=5,Y=6}\n",
         "[caption]\nClass=strline\nX=0\nY=0\nWidth=90\nHeight=20\nFont=plate\n");
  EXPECT_FALSE(load(lostTail, cut));

  CSpyObjManager empty;
  EXPECT_TRUE(load(empty, {0, 0, 0, 0}));
  EXPECT_FALSE(load(lostPlain, {0xFF, 0xFF, 0xFF, 0x7F})) << "a count the record cannot hold";
}

} // namespace
