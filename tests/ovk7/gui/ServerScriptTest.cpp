#include "gui/Server.h"

#include "gfx/a_font.h"
#include "gui/Checkbox.h"
#include "gui/MouseCursor.h"
#include "gui/RadioButton.h"
#include "gui/Region.h"
#include "gui/Style.h"
#include "gui/Widget.h"
#include "gui/WidgetFactory.h"
#include "gui/Window.h"
#include "support/TestSupport.h"
#include "util/aLocaleServer.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using GUI::Server;
using GUI::Widget;

// Records the order in which the server initialises widgets, and counts destructions.
std::vector<std::string> g_initialized;
int g_destroyed = 0;
// Run by every InitRecorder after it records its name.
std::function<void(Widget&)> g_onInitialize;

class InitRecorder : public Widget {
public:
  using Widget::Widget;
  ~InitRecorder() override { ++g_destroyed; }
  std::string GetClassName() const override { return "InitRecorder"; }
  void Initialize() override {
    Widget::Initialize();
    g_initialized.push_back(GetName());
    if (g_onInitialize)
      g_onInitialize(*this);
  }
};

class ServerScriptTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    GUI::WidgetFactory::GetInstance().Register(
        "InitRecorder", [](const std::string& name) { return std::make_unique<InitRecorder>(name); });
  }

  // Loads a script written to a file of that name.
  void load(const std::string& script, const std::string& name = "test.agui") {
    file = dir.write(name, script);
    server->load(file);
  }

  std::vector<std::string> childNames(const Widget& widget) const {
    std::vector<std::string> names;
    for (const Widget* child : widget.GetChildren())
      names.push_back(child->GetName());
    return names;
  }

  test::LogCapture log;
  test::TempDir dir;
  std::unique_ptr<Server> server = std::make_unique<Server>(nullptr, nullptr);
  std::string file;
};

TEST_F(ServerScriptTest, RootCoversTheScreenAndIsTheSingleton) {
  Widget* root = server->GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "__root__");
  EXPECT_EQ(root->GetClassName(), "Widget");
  EXPECT_EQ(root->GetRect(), aRect(0, 0, 1024, 768));
  EXPECT_EQ(Server::getSingleton(), server.get());
  EXPECT_EQ(GUI::WidgetHost::Get(), server.get());
  server.reset();
  EXPECT_EQ(GUI::WidgetHost::Get(), nullptr);
}

TEST_F(ServerScriptTest, WidgetBlocksBuildTheTreeWithNamesAndAutoNames) {
  load(
      "Widget dlg\n{\nAreaRect 10 20 300 200\nwidget\n{\nText\n}\nWIDGET b\n{\n}\nWidget <T>\n{\n}\n}\nwIdGeT\n{\n}\n");
  Widget* root = server->GetRoot();
  EXPECT_EQ(childNames(*root), (std::vector<std::string>{"dlg", "auto0003"}));
  Widget* dlg = root->FindChild("DLG", false);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetRect(), aRect(10, 20, 300, 200));
  // A one-letter name is no name: it is read as a template reference, and an invalid one.
  EXPECT_EQ(childNames(*dlg), (std::vector<std::string>{"auto0000", "auto0001", "auto0002"}));
  EXPECT_TRUE(log.contains("Server - invalid template parameter 1"));
  EXPECT_TRUE(log.contains("Server::ApplyTemplate - template 'T' not found"));
  EXPECT_TRUE(log.contains("Created new Widget 'dlg'"));
  EXPECT_TRUE(log.contains("GUI script '" + file + "' parsing started"));
  EXPECT_TRUE(log.contains("GUI script '" + file + "' parsing finished"));

  // The counter runs on across scripts; a new load starts again under the root.
  load("Widget\n{\n", "first.agui");
  load("Widget\n{\n}\n", "second.agui");
  EXPECT_EQ(childNames(*root), (std::vector<std::string>{"dlg", "auto0003", "auto0004", "auto0005"}));
}

TEST_F(ServerScriptTest, UnknownClassesIgnoreTheirWholeBlock) {
  load("Button ok\n{\nText hi\nWidget inner\n{\n}\n}\nWidget after\n{\n}\n");
  EXPECT_TRUE(log.contains("WidgetFactory::NewWidget - cannot create widget 'ok' of unregistered class 'Button'"));
  EXPECT_EQ(childNames(*server->GetRoot()), (std::vector<std::string>{"after"}));
}

TEST_F(ServerScriptTest, TemplatesApplyInOrderBeforeTheBlocksOwnLines) {
  load("Widget early <Look>\n{\n}\n"
       "template Look\n{\nAreaRect 1 2 3 4\nTag 5\nTag 6\n}\n"
       "template Text\n{\nText from template\n}\n"
       "template look\n{\n}\n"
       "template\n{\n}\n"
       "Widget late <LOOK> <text> bad\n{\nTag 7\n}\n"
       "Widget cleared <Text>\n{\nText\n}\n");
  Widget* early = server->GetRoot()->FindChild("early", false);
  Widget* late = server->GetRoot()->FindChild("late", false);
  ASSERT_TRUE(early && late);
  // Used before its definition, the template was not found then.
  EXPECT_TRUE(log.contains("Server::ApplyTemplate - template 'Look' not found"));
  EXPECT_EQ(early->GetTag(), 0);
  EXPECT_EQ(late->GetRect(), aRect(1, 2, 3, 4));
  EXPECT_EQ(late->GetTag(), 7);
  EXPECT_EQ(late->GetText(), u"from template");
  // A line of one token sets its property to an empty text.
  EXPECT_EQ(server->GetRoot()->FindChild("cleared", false)->GetText(), u"");
  EXPECT_TRUE(log.contains("Server - template 'look' already exists"));
  EXPECT_TRUE(log.contains("Server. Template name not specified section header"));
  EXPECT_TRUE(log.contains("Server - invalid template parameter 3"));

  // ApplyTemplate sets in the template's order on any property set.
  Widget other("other");
  server->ApplyTemplate("look", other);
  EXPECT_EQ(other.Get("Tag"), "6");
}

TEST_F(ServerScriptTest, ResourceBlocksAndCaselessLookups) {
  load("style Frame\n{\nImage frame\nheader\n{\nImage nested\n}\nFillType tile\n}\n"
       "Style frame\n{\n}\nstyle\n{\n}\n"
       "cursor Hand\n{\nHotSpot 3 4\n}\n"
       "CURSOR hand\n{\n}\ncursor\n{\n}\n"
       "regionlist\n{\nMask gui:mask.bmp\nmask other.bmp\nlonely\n}\n");
  GUI::Style* style = server->GetStyle("FRAME");
  ASSERT_NE(style, nullptr);
  // The nested block was ignored: its line did not reach the style.
  EXPECT_EQ(style->Get("Image"), "frame");
  EXPECT_EQ(style->Get("FillType"), "tile");
  // The block's end cut the style from its image, looked up through the server.
  EXPECT_TRUE(log.contains("GUI::Server::GetImage - image \"frame\" not found!"));
  EXPECT_EQ(style->GetImage(), nullptr);
  EXPECT_EQ(style->GetFillType(), GUI::Style::kFillTile);
  EXPECT_TRUE(log.contains("Server - style 'frame' already exists"));
  EXPECT_TRUE(log.contains("Server - style name not specified in section header"));

  GUI::MouseCursor* cursor = server->GetMouseCursor("hand");
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->GetHotSpotX(), 3);
  EXPECT_EQ(cursor->GetHotSpotY(), 4);
  EXPECT_TRUE(log.contains("Server - mouse cursor 'hand' already exists"));
  EXPECT_TRUE(log.contains("Server - mouse cursor name not specified in section header"));

  // A region whose bitmap cannot be read is kept, without a mask.
  ASSERT_NE(server->GetRegion("MASK"), nullptr);
  EXPECT_FALSE(server->GetRegion("MASK")->HasMask());
  EXPECT_TRUE(log.contains("Region::LoadFromBitmap - invalid bitmap file 'gui:mask.bmp'"));
  EXPECT_TRUE(log.contains("Server - region with name 'mask' already exists"));
  EXPECT_EQ(server->GetRegion("lonely"), nullptr);

  EXPECT_EQ(server->GetStyle("none"), nullptr);
  EXPECT_EQ(server->GetMouseCursor("none"), nullptr);
  EXPECT_EQ(server->GetFont("none"), nullptr);
  EXPECT_EQ(server->NewSound("none"), nullptr);
  for (const char* line :
       {"Server::GetStyle - style 'none' not found!", "Server::GetMouseCursor - mouse cursor 'none' not found!",
        "Server::GetRegion - region 'lonely' not found!", "Server::GetFont - font 'none' not found!",
        "Server::NewSound - sound 'none' not found!"})
    EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(ServerScriptTest, ADialogOfAWindowAndButtonsIsBuiltFromItsScript) {
  load("window dlg\n{\nDrag 1\n"
       "checkbox cb\n{\nChecked 1\nwidget frame\n{\nwidget cb_auto_check\n{\n}\n}\n}\n"
       "radiobutton r1\n{\nGroupID 1\nChecked 1\n}\n"
       "radiobutton r2\n{\nGroupID 1\nChecked 1\n}\n}\n");
  server->InitializeWidgets();
  auto* dlg = dynamic_cast<GUI::Window*>(server->GetRoot()->FindChild("dlg", false));
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->IsDragAllowed());
  auto* box = dynamic_cast<GUI::Checkbox*>(dlg->FindChild("cb", false));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetCheckWidget(), nullptr);
  EXPECT_TRUE(box->GetCheckWidget()->IsVisible(true)) << "shown as the script checked the box";
  // The second radio button of the group was checked after the first and unchecked it.
  auto* r1 = dynamic_cast<GUI::RadioButton*>(dlg->FindChild("r1", false));
  auto* r2 = dynamic_cast<GUI::RadioButton*>(dlg->FindChild("r2", false));
  ASSERT_TRUE(r1 && r2);
  EXPECT_FALSE(r1->IsChecked());
  EXPECT_TRUE(r2->IsChecked());
}

TEST_F(ServerScriptTest, FontListLinesLoadFontsFromTheirFiles) {
  const std::string main = dir.write("main.ini", "[General]\nFormat16=4444\nFormat32=8888\nCharSpacing=2\n"
                                                 "[Charlist]\n41=1 2 3 4 0 0\n");
  const std::string other = dir.write("other.ini", "[General]\n[Charlist]\n41=9 9 9 9 0 0\n");
  load("fontlist\n{\nMain " + main + "\nMAIN " + other + "\nSmall " + dir.str() +
       "small.fnt extra\nalone\n}\nWidget label\n{\nFont main\n}\n");
  EXPECT_TRUE(log.contains("Server - font with name 'MAIN' already exists"));
  aFont* font = server->GetFont("main");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getCharRect(u'A'), aRect(1, 2, 3, 4)); // the first line's file, not the repeated name's
  EXPECT_FLOAT_EQ(font->getCharSpacing(), 2.f);
  EXPECT_EQ(server->GetRoot()->FindChild("label", false)->GetFont(true), font);
  // A file that is not an ini file gives a font without data, still listed under its name.
  aFont* small = server->GetFont("small");
  ASSERT_NE(small, nullptr);
  EXPECT_FALSE(small->getFontData());
  EXPECT_EQ(server->GetFont("alone"), nullptr);
}

TEST_F(ServerScriptTest, TextLinesAreKeysOfTheTextTable) {
  const char* script = "Widget title\n{\nText menu_title\n}\nWidget plain\n{\nText \"Caf\xC3\xA9 menu\"\n}\n";
  // Without a text table the key is the text.
  load(script, "before.agui");
  EXPECT_EQ(server->GetRoot()->FindChild("title", false)->GetText(), u"menu_title");

  aLocaleServer texts;
  texts.loadFile(dir.write("texts.txt", "\xEF\xBB\xBFmenu_title = \"Main \xE2\x80\x94 menu\"\n"));
  server->GetRoot()->RemoveAllChildren();
  log.clear();
  load(script, "after.agui");
  EXPECT_EQ(server->GetRoot()->FindChild("title", false)->GetText(), u"Main \u2014 menu");
  // A key the table lacks falls back to the value itself, decoded from UTF-8, quietly.
  EXPECT_EQ(server->GetRoot()->FindChild("plain", false)->GetText(), u"Caf\u00E9 menu");
  EXPECT_FALSE(log.contains("not found"));
}

TEST_F(ServerScriptTest, InitializeWidgetsGoesDepthFirstFromTheLastChild) {
  g_initialized.clear();
  load("InitRecorder one\n{\nInitRecorder one1\n{\n}\nInitRecorder one2\n{\nInitRecorder one21\n{\n}\n}\n}\n"
       "InitRecorder two\n{\n}\n");
  server->InitializeWidgets();
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"two", "one", "one2", "one21", "one1"}));
}

TEST_F(ServerScriptTest, AWidgetDeletedWhileTheTreeIsInitialisedIsSkipped) {
  load("InitRecorder one\n{\n}\nInitRecorder two\n{\n}\n"
       "InitRecorder three\n{\nInitRecorder three1\n{\n}\n}\n");
  g_initialized.clear();
  // The last child goes first: it deletes a sibling still waiting for its turn, and itself
  // with its own child.
  g_onInitialize = [this](Widget& widget) {
    if (widget.GetName() != "three")
      return;
    delete server->GetRoot()->FindChild("one", false);
    delete &widget;
  };
  server->InitializeWidgets();
  g_onInitialize = nullptr;
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"three", "two"}));
  EXPECT_EQ(childNames(*server->GetRoot()), (std::vector<std::string>{"two"}));
}

TEST_F(ServerScriptTest, DestroyingTheServerFreesTheWholeTree) {
  load("InitRecorder\n{\nInitRecorder\n{\nInitRecorder\n{\n}\n}\n}\nInitRecorder\n{\n}\n");
  g_destroyed = 0;
  server.reset();
  EXPECT_EQ(g_destroyed, 4);
}

// 100,000 nested blocks overflowed the stack, and 5,000 made each frame crawl: the tree
// stops at the reader's depth, and the rest of the script is read on.
TEST_F(ServerScriptTest, WidgetsNestedTooDeepAreNotMade) {
  const int depth = 100000;
  std::string script;
  script.reserve(depth * 30);
  for (int i = 0; i < depth; ++i)
    script += "Widget\n{\nAreaRect 1 1 10 10\n";
  for (int i = 0; i < depth; ++i)
    script += "}\n";
  load(script + "Widget after\n{\n}\n");
  int levels = 0;
  const Widget* deepest = server->GetRoot();
  while (!deepest->GetChildren().empty() && deepest->GetChildren().front()->GetName() != "after") {
    deepest = deepest->GetChildren().front();
    ++levels;
  }
  EXPECT_EQ(levels, aScriptLoader::kMaxBlockDepth);
  EXPECT_EQ(deepest->GetAbsoluteX(), levels);
  EXPECT_NE(server->GetRoot()->FindChild("after", false), nullptr);
  server->InitializeWidgets();
  server->Update(0.1f);
  server->Render();
  EXPECT_TRUE(log.contains(a_format("Error in script \"%s\", line %d", file.c_str(), 3 * levels + 2)));
}

TEST_F(ServerScriptTest, ValuesTheWidgetsRefuseAreFollowedByTheScriptsErrorLine) {
  load("Widget win\n{\nAlpha nan\nAreaRect nan 2147483647 5 5\n}\nWidget fine\n{\nAlpha 0.5\n}\n");
  const Widget* widget = server->GetRoot()->FindChild("win", false);
  ASSERT_NE(widget, nullptr);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 1.f);
  // No number stops the reading of the rest, and none wraps round.
  EXPECT_EQ(widget->GetRect(), aRect(0, 32767, 5, 5));
  const std::vector<std::string> lines = log.lines();
  const auto refused = std::find(lines.begin(), lines.end(),
                                 "GUI widget 'win': AreaRect = nan is not an integer in -32768..32767, 0 used");
  ASSERT_NE(refused, lines.end()) << log.raw();
  ASSERT_GE(lines.end() - refused, 4);
  EXPECT_EQ(*(refused + 1), "GUI widget 'win': AreaRect = 2147483647 is not an integer in -32768..32767, 32767 used");
  EXPECT_EQ(*(refused + 2), "GUI widget 'win': Alpha = nan is not a number in 0..1, 1 used");
  // The block's end, where its values are taken.
  EXPECT_EQ(*(refused + 3), a_format("Error in script \"%s\", line 5", file.c_str()));
  const auto errorLine = [](const std::string& line) { return line.rfind("Error in script", 0) == 0; };
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), errorLine), 1) << log.raw();
}

} // namespace
