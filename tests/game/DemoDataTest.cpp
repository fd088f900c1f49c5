// The demo program folder as the build makes it: every file that a list, ini file or GUI
// script names exists, the ini files and text tables read without a complaint, and the
// GUI scripts define every name of the tables in data/README.md where those tables say.
#include "game/DemoCases.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gfx/aGraphServer.h"
#include "gfx/aImageManager.h"
#include "gfx/aTheoraVideo.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"
#include "support/FileFixture.h"
#include "util/aLocaleServer.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// The slash at the end lets file names be appended directly, as in kProgram + "Game.ini", and
// makes the string usable as the target of the "program" assign.
const std::string kProgram = std::string(OVK_PROGRAM_DIR) + "/";
const std::string kReadme = std::string(OVK_TEST_DATA_DIR) + "/../../data/README.md";

// The folders of the program folder as the shell assigns them; "program" stands for "home".
const char* const kAssigns[][2] = {
    {"gamedata", "program:GameData/"}, {"images", "gamedata:Images/"},     {"sounds", "gamedata:Sounds/"},
    {"ambients", "sounds:Ambient/"},   {"music", "gamedata:Music/"},       {"particles", "gamedata:Particles/"},
    {"video", "gamedata:Video/"},      {"language", "gamedata:Language/"}, // + the language, set below
    {"flash", "language:Flash/"},      {"fonts", "language:Fonts/"},       {"gui", "language:GUI/"},
};

// Image lists the shell queues, with their groups: the loading screen's, then the flow's.
const char* const kImageLists[][2] = {
    {"images:LoadingScreen/_images.list", "LoadingScreen"},
    {"language:Images/LoadingScreen/_images.list", "LoadingScreen"},
    {"images:Particles/_images.list", "Particles"},
    {"images:NpcDialogs/_images.list", "NpcDialogs"},
    {"language:Images/NpcDialogs/_images.list", "NpcDialogs"},
    {"images:PhoneRings/_images.list", "PhoneRings"},
    {"language:Images/PhoneRings/_images.list", "PhoneRings"},
    {"images:_images.list", ""},
    {"language:Images/_images.list", ""},
    {"images:GamePanel/_images.list", "GamePanel"},
    {"language:Images/GamePanel/_images.list", "GamePanel"},
    {"images:Menu/_images.list", "Menu"},
    {"language:Images/Menu/_images.list", "Menu"},
};

// Both format columns of an image list line are compared with these as text, so 565 has to be
// written "0565" there. The font files are different: their formats are read as numbers, where 565
// is right.
const std::set<std::string> kImageFormats = {"1555", "4444", "0565", "8888", "0888",
                                             "DXT1", "DXT2", "DXT3", "DXT4", "DXT5"};
// The settings allowed between the braces of a sound list line, compared in exactly this letter
// case.
const std::set<std::string> kSoundSettings = {"Volume", "StreamPlay", "Priority", "SoundGroup"};
// The words a line of a .psys file may start with; any other first word fails
// ListsNameFilesThatExist.
const std::set<std::string> kParticleKeys = {
    "max_particles", "fps",        "emitter_type", "emitter_life",    "emitter_size", "emitter_angle",
    "emit_per_sec",  "blend_mode", "spread",       "spread_relative", "spin_by_dir",  "particle_life",
    "gravity",       "wind",       "radial_acc",   "tangential_acc",  "velocity",     "spin",
    "size",          "color",      "texture"};

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  a_split(text, out, " \t");
  return out;
}

// Cuts at the last dot, so "my_clue.ogg" gives "my_clue". A name without a dot comes back whole,
// because substr then gets npos as its length.
std::string stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

// What a GUI script defines: the widget tree and the named resources, read the way the
// GUI server reads a script (a header is the line before "{"; defines are substituted).
struct Widget {
  // The kind is stored in lower case. The name stays as the script writes it and is empty for a
  // widget without one.
  std::string kind, name;
  // Points upwards without owning; only the root has none. Each widget lives in its own allocation
  // held by its parent's children, so the pointer stays good while that vector grows.
  Widget* parent = nullptr;
  std::map<std::string, std::string> properties;
  std::vector<std::unique_ptr<Widget>> children;
};

// Result of one read(). The outermost widgets point back at the root member, so a filled Script
// has to stay where it was filled.
struct Script {
  Widget root;
  std::map<std::string, std::string> fonts; // name -> file
  // Each outer key is the resource's name in the script's own letter case, and the inner map holds
  // its property lines.
  std::map<std::string, std::map<std::string, std::string>> styles, cursors, templates;
  // Complaints are gathered and reading goes on, so one run can report several of them.
  std::vector<std::string> errors;

  // Works one line behind: a plain line waits in pending until the next one shows what it was. For
  // "Button btn_ok", "{", "Tag 1", "}" the first line is held and becomes the header at "{"; "Tag
  // 1" is held in turn and becomes a property of that button at "}".
  void read(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> defines;
    std::vector<std::string> pending;
    enum Block { Ignored, FontList, Style, Cursor, Template, WidgetBlock };
    // The open blocks, innermost last. The innermost one decides where a property line goes, and
    // an empty stack means the top level.
    std::vector<std::pair<Block, std::string>> blocks;
    Widget* current = &root;
    // The map that the lines of the open style, cursor or template fill. A block nested in one of
    // those is Ignored and does not move this pointer, so the outer block goes on filling the same
    // map afterwards.
    std::map<std::string, std::string>* target = nullptr;
    // Stores the waiting line in the innermost block. At the top level, where no block is open,
    // the line is dropped. The callers clear or replace pending themselves.
    auto dispatch = [&] {
      if (pending.empty() || blocks.empty())
        return;
      // The words after the first, joined by single blanks, so runs of blanks and tabs shrink to
      // one. A line of one word gives an empty value.
      const std::string value = a_join(std::vector<std::string>(pending.begin() + 1, pending.end()), " ");
      switch (blocks.back().first) {
      case FontList: fonts[pending[0]] = pending.size() > 1 ? pending[1] : ""; break;
      case WidgetBlock: current->properties[pending[0]] = value; break;
      case Style:
      case Cursor:
      case Template: (*target)[pending[0]] = value; break;
      case Ignored: break;
      }
    };
    for (std::string line : lines) {
      // Defines are put in before the line is classed, so a #define may use earlier ones in its
      // own value. They hold from their line onwards, not for lines above.
      for (const auto& [name, value] : defines) {
        // The two extra characters are the dollar signs: with W defined as 100, the three
        // characters of "$W$" are replaced by "100".
        for (size_t at; (at = line.find("$" + name + "$")) != std::string::npos;)
          line.replace(at, name.size() + 2, value);
      }
      const std::vector<std::string> tokens = words(line);
      if (tokens.empty() || tokens[0][0] == ';')
        continue;
      // The branch leaves pending alone, so a define may stand between a header and its "{".
      if (tokens[0] == "#define") {
        const size_t open = line.find('"'), close = line.rfind('"');
        // The two positions are equal when the line has one quote, and also when it has none,
        // since both are npos then. An empty value in quotes is accepted.
        if (tokens.size() < 3 || open == close)
          errors.push_back("bad define: " + line);
        else
          defines[tokens[1]] = line.substr(open + 1, close - open - 1);
      } else if (tokens[0] == "{") {
        if (pending.empty()) {
          errors.push_back("a block without a header");
          continue;
        }
        const std::string head = a_toLower(pending[0]);
        // Font lists, styles, cursors and templates are recognised at the top level only. The same
        // word inside a widget starts a child widget.
        const bool top = blocks.empty();
        Block block = Ignored;
        if (top && head == "fontlist")
          block = FontList;
        else if (top && (head == "style" || head == "cursor" || head == "template") && pending.size() > 1) {
          block = head == "style" ? Style : head == "cursor" ? Cursor : Template;
          // The index operator creates the entry at once, so an empty block still defines its
          // name, and a second block of the same name adds to the first. Map entries do not move,
          // which keeps the pointer good while others are added.
          target = &(block == Style ? styles : block == Cursor ? cursors : templates)[pending[1]];
        } else if (top || blocks.back().first == WidgetBlock) {
          // What is left at the top level, and any block directly inside a widget, is a widget.
          // Blocks inside the other kinds stay Ignored.
          block = WidgetBlock;
          auto widget = std::make_unique<Widget>();
          widget->kind = a_toLower(pending[0]);
          size_t next = 1;
          // The name is optional: in "Button btn_ok <big>" the templates start at the third word,
          // in "Button <big>" at the second. A second word of a single character is not taken as a
          // name and ends up in the template check below.
          if (pending.size() > 1 && pending[1].size() >= 2 && pending[1][0] != '<')
            widget->name = pending[next++];
          for (; next < pending.size(); ++next) {
            const std::string& use = pending[next];
            // A template has to be defined above its use, because its properties are copied here
            // and now. The widget's own lines come later and overwrite them, and of two templates
            // the later one wins.
            if (use.size() < 3 || use.front() != '<' || use.back() != '>' ||
                !templates.count(use.substr(1, use.size() - 2)))
              errors.push_back("unknown template " + use);
            else
              for (const auto& [key, value] : templates[use.substr(1, use.size() - 2)])
                widget->properties[key] = value;
          }
          widget->parent = current;
          current->children.push_back(std::move(widget));
          // The local pointer was moved from in the line before, so the new widget is reached
          // through its parent.
          current = current->children.back().get();
        }
        blocks.emplace_back(block, pending[0]);
        pending.clear();
      } else if (tokens[0] == "}") {
        if (blocks.empty()) {
          errors.push_back("a } without a block");
          continue;
        }
        // The last line before the brace is still waiting and belongs to the block being closed,
        // so it has to be stored before the block is popped.
        dispatch();
        // Only a widget block moved current down, so only that kind may move it up again.
        if (blocks.back().first == WidgetBlock)
          current = current->parent;
        blocks.pop_back();
        pending.clear();
      } else {
        // No "{" followed the waiting line, so it was a property and not a header.
        dispatch();
        pending = tokens;
      }
    }
    if (!blocks.empty())
      errors.push_back("a block is not closed");
  }
};

// Visits each widget before its children, in script order. The widget passed in is not visited
// itself, which keeps the nameless root out when the walk starts there.
void forEachWidget(const Widget& widget, const std::function<void(const Widget&)>& visit) {
  for (const auto& child : widget.children) {
    visit(*child);
    forEachWidget(*child, visit);
  }
}

// Searches depth first: a child is compared, then its whole subtree, then the next sibling, so the
// first match in script order wins. Letter case is ignored. The result points into the tree, and
// is null when nothing matches.
const Widget* findChild(const Widget& parent, const std::string& name, bool recursive) {
  for (const auto& child : parent.children) {
    if (a_iequals(child->name, name))
      return child.get();
    if (recursive)
      if (const Widget* found = findChild(*child, name, true))
        return found;
  }
  return nullptr;
}

// The rows of the markdown table that follows a heading of data/README.md.
std::vector<std::vector<std::string>> readmeTable(const std::string& heading) {
  // A file that cannot be opened gives no rows; the tests that use the table demand a minimum
  // number of them, so this does not pass unnoticed.
  std::ifstream in(kReadme);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    // Each heading of this level turns the section on or off, so the rows end at the next one. A
    // "### " heading does not match and leaves the section open.
    if (line.rfind("## ", 0) == 0)
      inSection = line == "## " + heading;
    else if (inSection && line.rfind("| `", 0) == 0) {
      // Rows count only if their first cell starts with a backtick, which leaves out the column
      // titles and the line of dashes.
      std::vector<std::string> cells;
      a_split(line, cells, "|");
      for (std::string& cell : cells) {
        // Trims blanks on both sides, then one pair of backticks: " `btn_ok` " becomes "btn_ok". A
        // cell has to hold more than blanks, because substr throws when it is given npos as its
        // start.
        cell = cell.substr(cell.find_first_not_of(' '));
        cell = cell.substr(0, cell.find_last_not_of(' ') + 1);
        if (cell.size() > 1 && cell.front() == '`' && cell.back() == '`')
          cell = cell.substr(1, cell.size() - 2);
      }
      rows.push_back(cells);
    }
  }
  return rows;
}

// Width and height of a PNG file from its header; 0, 0 when it is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A PNG starts with 8 signature bytes, followed by the length and type of its first chunk, 4
  // bytes each. Width and height come next, at offsets 16 and 20, so 24 bytes are enough. A
  // shorter file makes the read fail and gives 0, 0.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
    return {0, 0};
  // PNG stores numbers with the highest byte first: the bytes 0, 0, 4, 0 give 4 << 8 = 1024.
  auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {be32(16), be32(20)};
}

// Reads the lists, GUI scripts and main texts anew for each test, checking them on the way, and
// leaves their names in the members for the tests to look up. A broken list therefore fails in
// SetUp, whichever test is running.
class DemoData : public test::FileFixture {
protected:
  void SetUp() override {
    FileFixture::SetUp();
    // Looks at the disk path, as no folder is assigned yet. Skipping here also keeps the test body
    // from running.
    if (!fs::exists(kProgram + "Game.ini"))
      GTEST_SKIP() << "the demo data is not built";
    // The folders come first, since the paths read below start with assigned names.
    assign(*server);
    readImageLists();
    readSoundList("sounds:_sounds.list", sounds);
    readSoundList("ambients:_sounds.list", ambients);
    readScript("gui:LoadingScreen.agui", loadingScreen);
    readScript("gui:index.agui", menus);
    texts.addFile("language:Text/Main.txt");
    // Whatever was logged so far is dropped, so a test that checks the log sees its own messages
    // only. Complaints about Main.txt show in TextTablesHoldTheShellsTexts, which reads it again.
    log.clear();
  }

  // The shell's assigns, with the language that Game.ini names.
  void assign(aFileServer& files) {
    // Has to be set before the next line, which opens Game.ini through it.
    files.setAssign("program", kProgram);
    aOptionsFile gameIni("program:Game.ini");
    gameIni.selectSection("Other");
    language = gameIni.getString("Language", "English");
    // Only the "language" entry gets a suffix: with English it becomes
    // "gamedata:Language/English/", and the flash, fonts and gui folders are named relative to it.
    for (const auto& assign : kAssigns)
      files.setAssign(assign[0], std::string(assign[1]) + (std::string(assign[0]) == "language" ? language + "/" : ""));
  }

  std::string real(const std::string& path) const { return server->manglePath(path); }
  // Exactly as written: the engine would also find a name in another letter case.
  bool exists(const std::string& path) const { return fs::is_regular_file(real(path)); }
  // Keeps the separator: "images:Menu/_images.list" gives "images:Menu/" and "images:_images.list"
  // gives "images:". Without a separator npos + 1 wraps to 0 and the result is empty.
  std::string folderOf(const std::string& path) const { return path.substr(0, path.find_last_of(":/") + 1); }
  // The list object is gone at the end of the statement, so the lines are returned by value.
  std::vector<std::string> linesOf(const std::string& path) const { return aStringList(path).getLines(); }

  // Ignores letter case, so the group "particles" finds what was listed under "Particles". With an
  // empty group the name may itself be of the form name:group.
  bool hasImage(const std::string& name, const std::string& group) const {
    return images.count(a_toLower(group.empty() ? name : name + ":" + group)) > 0;
  }

  void readImageLists() {
    for (const auto& [list, group] : kImageLists) {
      SCOPED_TRACE(list);
      EXPECT_TRUE(exists(list));
      for (const std::string& line : linesOf(list)) {
        const std::vector<std::string> fields = words(line);
        // A line is a file and two formats. An ASSERT leaves only this helper, so a malformed line
        // ends the reading of image lists while SetUp goes on with the sounds and scripts.
        ASSERT_EQ(fields.size(), 3u) << line;
        EXPECT_TRUE(kImageFormats.count(fields[1]) && kImageFormats.count(fields[2])) << line;
        // File names are relative to the folder of the list that names them.
        EXPECT_TRUE(exists(folderOf(list) + fields[0])) << line;
        // The insert fails when the key is there already. Lists of the same group share their
        // keys, so a picture may not stand both in the images: list and in the language's list of
        // that group. "Logo.png" in the group Menu has the key "logo:menu".
        EXPECT_TRUE(
            images.insert(a_toLower(std::string(group).empty() ? stem(fields[0]) : stem(fields[0]) + ":" + group))
                .second)
            << "twice: " << line;
        // Kept in the written letter case and with the group apart, as PicturesAndVideosDecode
        // asks the image manager for them.
        listedImages.emplace_back(stem(fields[0]), group);
      }
    }
  }

  void readSoundList(const std::string& list, std::set<std::string>& names) {
    SCOPED_TRACE(list);
    for (const std::string& line : linesOf(list)) {
      // The search starts at the first dot, so a file name may contain blanks: in "old door.ogg
      // {Volume=50}" the blank after ".ogg" is the one found. A line without a dot finds none and
      // fails.
      const size_t blank = line.find(' ', line.find('.'));
      ASSERT_NE(blank, std::string::npos) << "a sound line needs a blank after its file: " << line;
      EXPECT_TRUE(exists(folderOf(list) + line.substr(0, blank))) << line;
      const size_t open = line.find('{'), close = line.find('}');
      if (open != std::string::npos) {
        ASSERT_NE(close, std::string::npos) << line;
        std::vector<std::string> items;
        a_split(line.substr(open + 1, close - open - 1), items, ",");
        for (const std::string& item : items) {
          // Only the part before "=" is checked. An item without "=" is taken whole, so a bare
          // flag such as StreamPlay passes.
          const std::vector<std::string> parts = words(item.substr(0, item.find('=')));
          EXPECT_TRUE(parts.size() == 1 && kSoundSettings.count(parts[0])) << line;
        }
      }
      names.insert(a_toLower(stem(line.substr(0, blank))));
    }
  }

  void readScript(const std::string& path, Script& script) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(exists(path));
    // Includes are spliced in first, so the defines and templates of an included script hold for
    // the lines after the include as well.
    script.read(withIncludes(path, 0));
    EXPECT_TRUE(script.errors.empty()) << a_join(script.errors, "\n");
  }

  // The script's lines with each "#include" line replaced by the included script's, as the
  // GUI server reads them.
  std::vector<std::string> withIncludes(const std::string& path, int depth) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(path)) {
      const std::vector<std::string> tokens = words(line);
      const size_t open = line.find('"'), close = line.rfind('"');
      // An include without a pair of quotes is handed on like any other line.
      if (tokens.empty() || tokens[0] != "#include" || open == close) {
        lines.push_back(line);
        continue;
      }
      const std::string included = line.substr(open + 1, close - open - 1);
      // The path in the quotes is used as it stands, not relative to the including script. The
      // depth limit ends scripts that include each other: the script itself is at depth 0, and an
      // include met at depth 4 fails and is left out.
      EXPECT_TRUE(exists(included) && depth < 4) << "include " << included;
      if (exists(included) && depth < 4)
        for (const std::string& inner : withIncludes(included, depth + 1))
          lines.push_back(inner);
    }
    return lines;
  }

  // Every resource a script's fonts, styles, cursors and widgets name is there.
  void checkReferences(const Script& script, const std::set<std::string>& fonts) {
    // The fonts parameter holds the names from both GUI scripts, so a widget may use a font that
    // the other script defines. This loop checks only the files of the given script.
    for (const auto& [name, file] : script.fonts)
      EXPECT_TRUE(exists(file)) << "font " << name << ": " << file;
    // The Image property is required: at() throws when it is missing, and the test fails on the
    // exception.
    for (const auto& [name, style] : script.styles)
      EXPECT_TRUE(hasImage(style.at("Image"), "")) << "style " << name;
    for (const auto& [name, cursor] : script.cursors)
      EXPECT_TRUE(hasImage(cursor.at("Image"), "")) << "cursor " << name;
    forEachWidget(script.root, [&](const Widget& widget) {
      SCOPED_TRACE(widget.kind + " " + widget.name);
      // Property names are matched in exactly this letter case, and a property not named below
      // passes unchecked. Fonts, styles and cursors are looked up as written, images and sounds
      // without regard to case.
      for (const auto& [key, value] : widget.properties) {
        if (key == "Image" || key == "NormalImage" || key == "DisabledImage" || key == "HoverImage" ||
            key == "PushedImage") {
          EXPECT_TRUE(hasImage(value, "")) << key << " " << value;
        } else if (key == "Font") {
          EXPECT_TRUE(fonts.count(value)) << "font " << value;
        } else if (key == "NormalStyle" || key == "HoverStyle" || key == "DisabledStyle") {
          EXPECT_TRUE(script.styles.count(value)) << "style " << value;
        } else if (key == "SoundClick" || key == "SoundMove") {
          EXPECT_TRUE(sounds.count(a_toLower(value))) << "sound " << value;
        } else if (key == "Text") {
          EXPECT_NE(texts.findText(value), nullptr) << "text " << value;
        } else if (key == "Cursor") {
          // Cursors are looked up in the menus' script even when the loading screen's script is
          // the one being checked.
          EXPECT_TRUE(menus.cursors.count(value)) << "cursor " << value;
        }
      }
    });
  }

  std::string language;
  std::set<std::string> images, sounds, ambients;                // keys in lower case: name or name:group
  std::vector<std::pair<std::string, std::string>> listedImages; // name, group
  Script loadingScreen, menus;
  aLocaleServer texts;
};

TEST_F(DemoData, SettingsAndSplashesReadCleanly) {
  aOptionsFile gameIni("program:Game.ini");
  EXPECT_TRUE(gameIni.selectSection("Graphics"));
  EXPECT_EQ(gameIni.getInt("ScrWidth", 0), 1024);
  EXPECT_EQ(gameIni.getInt("ScrHeight", 0), 768);
  EXPECT_TRUE(fs::is_directory(real("language:")));
  EXPECT_TRUE(gameIni.getSectionBool("Sound", "Music", false) && gameIni.getSectionBool("Sound", "Ambient", false));

  aOptionsFile splashes("program:SplashScr/settings.ini");
  int videos = 0, pictures = 0;
  // The sections all have the same name, so they are walked in order rather than selected by name.
  for (splashes.firstSection(); !splashes.isSectionEnd(); splashes.nextSection()) {
    ASSERT_EQ(splashes.getSectionName(), "splash");
    // The image is required: without one the path is the folder itself, which is not a regular
    // file.
    EXPECT_TRUE(exists("program:SplashScr/" + splashes.getString("image", "")));
    const std::string sound = splashes.getString("sound", "");
    // The sound is optional, but one that is named has to exist.
    EXPECT_TRUE(sound.empty() || exists("program:SplashScr/" + sound)) << sound;
    // Either time may be left out, as long as the two together are above zero.
    EXPECT_GT(splashes.getFloat("showtime", 0) + splashes.getFloat("fadeintime", 0), 0.0f);
    (splashes.getInt("video", 0) ? videos : pictures) += 1;
  }
  EXPECT_GE(videos, 1);
  EXPECT_GE(pictures, 1);
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// Every case, listed or not yet, has a start room among its rooms, and events files (its own
// and its rooms') whose sections are all known classes with their required keys.
TEST_F(DemoData, CasesStartInOneOfTheirRoomsAndTheirEventsReadCleanly) {
  const std::vector<std::string> cases = test::DemoCases(real("gamedata:_Investigations/"));
  ASSERT_GE(cases.size(), 2u);
  for (const std::string& name : cases) {
    const std::string folder = "gamedata:_Investigations/" + name + "/";
    SCOPED_TRACE(folder);
    const aOptionsFile ini(folder + "_investigation.ini");
    const std::vector<std::string> rooms = aStringList(folder + "_rooms.list").getLines();
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), ini.getSectionValue("Main", "StartRoom")), rooms.end());

    CInvestigation investigation;
    investigation.Create(nullptr, nullptr, nullptr);
    log.clear(); // no resource manager here
    // The case's own events file first, then one for each room on its list.
    std::vector<std::string> eventFiles{folder + "_events.ini"};
    for (const std::string& room : rooms)
      eventFiles.push_back(folder + room + "/_events.ini");
    for (const std::string& path : eventFiles) {
      // An events file is optional; one that exists has to yield at least one event.
      if (!exists(path))
        continue;
      // A new manager for each file, so that the check for an empty list speaks of this file
      // alone.
      CSpyEventsManager events;
      events.SetInvestigation(&investigation);
      events.AddEvents(path);
      EXPECT_FALSE(events.GetEvents().empty()) << path;
    }
    EXPECT_TRUE(log.lines().empty()) << log.raw();
  }
}

TEST_F(DemoData, TextTablesHoldTheShellsTexts) {
  aLocaleServer main, credits;
  main.addFile("language:Text/Main.txt");
  credits.addFile("language:Text/Credits.txt");
  EXPECT_GT(main.getCount(), 20u);
  EXPECT_GT(credits.getCount(), 5u);
  // No missing byte-order mark, no malformed line.
  EXPECT_TRUE(log.lines().empty()) << log.raw();
  EXPECT_EQ(main.getText("app_name"), u"The Lamplight Cases");
  EXPECT_FALSE(main.getText("default_player").empty());
}

TEST_F(DemoData, EveryTipHasItsTextAndOnlyKnownKeys) {
  aOptionsFile tips("gamedata:tips.ini");
  // The first section holds the settings common to all tips. The loop below starts from the
  // section after it, so General is neither checked as a tip nor counted.
  tips.firstSection();
  ASSERT_EQ(tips.getSectionName(), "General");
  EXPECT_TRUE(tips.hasKey("FadeTime") && tips.hasKey("CloseAnywhereTime"));
  const std::set<std::string> keys = {"Quarter", "TimesPerLevel", "LevelsCount", "X", "Y", "Width"};
  int count = 0;
  for (tips.nextSection(); !tips.isSectionEnd(); tips.nextSection(), ++count) {
    SCOPED_TRACE(tips.getSectionName());
    EXPECT_NE(texts.findText("tip." + tips.getSectionName()), nullptr);
    for (bool more = tips.firstKey(); more && !tips.isKeyEnd(); more = tips.nextKey())
      EXPECT_TRUE(keys.count(tips.getKeyName())) << tips.getKeyName();
    // Quarter may be left out, which reads as -1; otherwise it is 0 to 3.
    const int quarter = tips.getInt("Quarter", -1);
    EXPECT_TRUE(quarter >= -1 && quarter <= 3);
  }
  EXPECT_GE(count, 6);
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(DemoData, ListsNameFilesThatExist) {
  // Image lists were checked while reading them; music, particles and ambient follow.
  std::set<std::string> tracks;
  for (const std::string& line : linesOf("music:playlist.txt")) {
    EXPECT_TRUE(exists("music:" + line)) << line;
    // The letter case is kept, because a case's Music value is compared with the track name as
    // written.
    tracks.insert(stem(line));
  }
  // The sets must be equal: a missing track fails, and so does one that is not named here. The
  // order of the playlist does not matter.
  EXPECT_EQ(tracks, (std::set<std::string>{"warning_vozi", "my_clue", "comic_nightingale", "case_nightingale",
                                           "case_gaslight"}));
  // Each case plays a track of the list.
  for (const std::string& name : test::DemoCases(real("gamedata:_Investigations/"))) {
    const aOptionsFile ini("gamedata:_Investigations/" + name + "/_investigation.ini");
    EXPECT_TRUE(tracks.count(ini.getSectionValue("Main", "Music"))) << name;
  }

  for (const std::string& name : linesOf("particles:_particles.list")) {
    SCOPED_TRACE(name);
    // The list gives names without the extension. A missing file ends the test here, before its
    // lines are read.
    ASSERT_TRUE(exists("particles:" + name + ".psys"));
    for (const std::string& line : linesOf("particles:" + name + ".psys")) {
      const std::vector<std::string> fields = words(line);
      if (fields.empty() || fields[0][0] == '#')
        continue;
      EXPECT_TRUE(kParticleKeys.count(fields[0])) << line;
      if (fields[0] == "texture") {
        // A texture line without a name makes at() throw, which fails the test.
        EXPECT_TRUE(hasImage(fields.at(1), "particles")) << line;
      }
    }
  }

  aOptionsFile ambient("sounds:main_menu_ambient.ini");
  int sections = 0;
  // The section names are sounds of the ambient list, not of the general one.
  for (ambient.firstSection(); !ambient.isSectionEnd(); ambient.nextSection(), ++sections)
    EXPECT_TRUE(ambients.count(a_toLower(ambient.getSectionName()))) << ambient.getSectionName();
  EXPECT_GT(sections, 0);
  EXPECT_TRUE(exists("video:menu.ogv"));
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(DemoData, PicturesAndVideosDecode) {
  aApplication app; // images make their textures through the application's graphics server
  // Gives the application's file server the same folders as the fixture's, because the pictures
  // below are named by assigned paths.
  assign(app.getFileServer());
  aGraphServer graphics(1024, 768, false, true, "demo data", 0, false, false);
  ASSERT_EQ(graphics.getErrorCode(), 0u);
  // Messages from starting the application and its graphics do not count in the log check at the
  // end.
  log.clear();
  // Declared after the graphics server, so it is destroyed before it, while the server still
  // exists.
  aImageManager manager;
  for (const auto& [list, group] : kImageLists)
    manager.LoadList(list, group);
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(listedImages.empty());
  for (const auto& [name, group] : listedImages) {
    const aImage* image = manager.GetImage(name, group);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_TRUE(image->hasTexture()) << name;
  }
  // The GUI asks for its pictures without a group; a picture of a group is reached by its
  // group-qualified name.
  for (const Script* script : {&loadingScreen, &menus})
    forEachWidget(script->root, [&](const Widget& widget) {
      for (const char* key : {"Image", "NormalImage", "DisabledImage", "HoverImage", "PushedImage"})
        if (widget.properties.count(key)) {
          const aImage* image = manager.GetImage(widget.properties.at(key), "");
          EXPECT_TRUE(image && image->hasTexture()) << widget.name << " " << key;
        }
    });
  // The JNG keeps its alpha: the title's corner is clear.
  const aImage* logo = manager.GetImage("menu_logo", "");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getPixel(0, 0) >> 24, 0u);
  // Column 240 is the middle of the 480 pixels. The top byte of a pixel is its alpha, and a value
  // above zero here rules out a picture that decoded as clear all over.
  EXPECT_GT(logo->getPixel(240, 55) >> 24, 0u);
  EXPECT_EQ(logo->getWidth(), 480);

  EXPECT_TRUE(graphics.setWindowIcon("images:icon.png")) << "the window's icon";
  aImage splash;
  // Splash pictures stand in no image list, so this one is loaded by its path.
  splash.load("program:SplashScr/quillmere.png", A_FMT_A4R4G4B4, A_FMT_A8R8G8B8);
  EXPECT_TRUE(splash.hasTexture());
  for (const auto& [file, width, height] :
       {std::tuple{"video:menu.ogv", 260, 196}, std::tuple{"program:SplashScr/intro.ogv", 640, 360},
        std::tuple{"flash:Nightingale_arrest.ogv", 640, 480}}) {
    aTheoraVideo video;
    ASSERT_TRUE(video.open(file, true)) << file;
    // The video is moved on once, so a complaint made while doing so also reaches the log check
    // below.
    video.update(0.5f);
    EXPECT_EQ(video.getWidth(), width) << file;
    EXPECT_EQ(video.getHeight(), height) << file;
  }
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(DemoData, FontsDescribeGlyphsInsideTheirTextures) {
  // A set, so a file that several font names share is checked once.
  std::set<std::string> files;
  for (const Script* script : {&loadingScreen, &menus})
    for (const auto& [name, file] : script->fonts)
      files.insert(file);
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    aOptionsFile font(file);
    ASSERT_TRUE(font.selectSection("General"));
    for (const char* key : {"Format16", "Format32"})
      EXPECT_TRUE(std::set<int>({565, 1555, 4444, 8888}).count(font.getInt(key, 0))) << key;
    // pngSize opens the file with a standard stream, which knows no assigned folders, so it gets
    // the path on disk. The texture is named relative to the font file's folder, and a missing or
    // unreadable one gives a width of 0.
    const auto [width, height] = pngSize(real(folderOf(file) + font.getString("Texture", "")));
    ASSERT_GT(width, 0);
    ASSERT_TRUE(font.selectSection("Charlist"));
    int glyphs = 0;
    for (font.firstKey(); !font.isKeyEnd(); font.nextKey(), ++glyphs) {
      int x = 0, y = 0, w = 0, h = 0;
      // The first four numbers of the value are the glyph's corner and size; anything after them
      // is ignored. The far edge may touch the border: in a texture 256 wide, x 250 with w 6 fits,
      // and with w 7 it does not.
      ASSERT_EQ(std::sscanf(font.getKeyValue().c_str(), "%d %d %d %d", &x, &y, &w, &h), 4);
      EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << font.getKeyName();
    }
    EXPECT_GE(glyphs, 95); // at least printable ASCII
  }
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(DemoData, GuiScriptsDefineEveryNameOfTheTable) {
  const std::vector<std::vector<std::string>> rows = readmeTable("Names the shell looks up in the GUI scripts");
  ASSERT_GT(rows.size(), 30u);
  for (const auto& row : rows) {
    // The columns are the widget's name, its kind, the script, the widget it lies under, and how
    // it is searched for.
    ASSERT_EQ(row.size(), 5u);
    const auto& [name, kind, script, under, how] = std::tie(row[0], row[1], row[2], row[3], row[4]);
    SCOPED_TRACE(name + " under " + under);
    // Any script name other than LoadingScreen.agui means the menus' script.
    const Widget& root = (script == "LoadingScreen.agui" ? loadingScreen : menus).root;
    // The root has no name to find, so the table's word "root" is handled apart. Any other parent
    // is searched in the whole tree.
    const Widget* parent = under == "root" ? &root : findChild(root, under, true);
    ASSERT_NE(parent, nullptr);
    // With "below" the widget may lie at any depth under its parent; with any other word it has to
    // be a direct child.
    const Widget* widget = findChild(*parent, name, how == "below");
    ASSERT_NE(widget, nullptr);
    // Kinds were put in lower case when the script was read, so the table has to write them that
    // way.
    EXPECT_EQ(widget->kind, kind);
  }
  // The rows of the profile list are the children with a Tag; the buttons that share a
  // handler tell yes from no by theirs.
  const Widget* list = findChild(menus.root, "profiles_list", true);
  ASSERT_NE(list, nullptr);
  int rowCount = 0;
  // A Tag of 0, or one that is not a number, does not count, since atoi gives 0 for both.
  for (const auto& child : list->children)
    rowCount += child->properties.count("Tag") && std::atoi(child->properties.at("Tag").c_str()) != 0;
  EXPECT_GE(rowCount, 2);
  for (const auto& [button, tag] : {std::pair{"btn_ok", 1}, {"btn_yes", 1}, {"btn_cancel", 0}, {"btn_no", 0}}) {
    const Widget* found = findChild(menus.root, button, true);
    ASSERT_NE(found, nullptr) << button;
    // A missing Tag counts as 0, so btn_cancel and btn_no pass without one, while btn_ok and
    // btn_yes need theirs.
    EXPECT_EQ(found->properties.count("Tag") ? std::atoi(found->properties.at("Tag").c_str()) : 0, tag) << button;
  }
  // Composite widgets find their parts by suffix.
  forEachWidget(menus.root, [&](const Widget& widget) {
    // Stays empty for other kinds, which are then not checked. A slider named "volume" needs
    // "volume_auto_thumb", "volume_auto_decbtn" and "volume_auto_incbtn" somewhere below it.
    std::vector<std::string> parts;
    if (widget.kind == "slider")
      parts = {"_auto_thumb", "_auto_decbtn", "_auto_incbtn"};
    else if (widget.kind == "checkbox")
      parts = {"_auto_check"};
    for (const std::string& part : parts)
      EXPECT_NE(findChild(widget, widget.name + part, true), nullptr) << widget.name + part;
  });
}

TEST_F(DemoData, GuiScriptsNameOnlyWhatIsLoaded) {
  // Filled from both scripts before either is checked, so they may use each other's fonts; a name
  // that both define is an error.
  std::set<std::string> fonts;
  for (const Script* script : {&loadingScreen, &menus})
    for (const auto& [name, file] : script->fonts)
      EXPECT_TRUE(fonts.insert(name).second) << "font defined twice: " << name;
  checkReferences(loadingScreen, fonts);
  checkReferences(menus, fonts);
}

TEST_F(DemoData, OtherNamesOfTheTableExist) {
  const std::vector<std::vector<std::string>> rows = readmeTable("Other names the shell looks up");
  ASSERT_GT(rows.size(), 10u);
  std::set<std::string> particles, tracks;
  for (const std::string& line : linesOf("particles:_particles.list"))
    particles.insert(line);
  for (const std::string& line : linesOf("music:playlist.txt"))
    tracks.insert(stem(line));
  for (const auto& row : rows) {
    // The columns are the name, its kind and the file it comes from.
    ASSERT_EQ(row.size(), 3u);
    const std::string& name = row[0];
    // A second word gives an image's group, so "image particles" looks in that group and plain
    // "image" among those without one.
    const std::vector<std::string> kind = words(row[1]);
    SCOPED_TRACE(name);
    if (kind[0] == "text") {
      EXPECT_NE(texts.findText(name), nullptr);
    } else if (kind[0] == "font") {
      EXPECT_TRUE(loadingScreen.fonts.count(name) || menus.fonts.count(name));
    } else if (kind[0] == "image") {
      EXPECT_TRUE(hasImage(name, kind.size() > 1 ? kind[1] : ""));
    } else if (kind[0] == "sound") {
      EXPECT_TRUE(sounds.count(a_toLower(name)));
    } else if (kind[0] == "track") {
      EXPECT_TRUE(tracks.count(name));
    } else if (kind[0] == "particle") {
      EXPECT_TRUE(particles.count(name));
    } else if (kind[0] == "style") {
      EXPECT_TRUE(menus.styles.count(name));
    } else {
      // Any other kind is checked as a file, by the last column. The "home" folder is not assigned
      // in this fixture, so the one path that uses it is rewritten to "program".
      EXPECT_TRUE(exists(row[2] == "home:SplashScr/settings.ini" ? "program:SplashScr/settings.ini" : row[2]));
    }
  }
}

TEST_F(DemoData, CreditsScriptNamesItsTextsImagesAndFonts) {
  aOptionsFile script("language:credits.ini");
  ASSERT_TRUE(script.selectSection("Loc"));
  aLocaleServer credits;
  credits.addFile(script.getValue("File"));
  ASSERT_TRUE(script.selectSection("Fonts"));
  // These names have to be gathered before Main is checked, as its lines refer to them. Fonts come
  // first of all, because the styles refer to them too.
  std::set<std::string> fonts, trajectories, styles;
  for (script.firstKey(); !script.isKeyEnd(); script.nextKey()) {
    EXPECT_TRUE(exists(script.getKeyValue())) << script.getKeyValue();
    fonts.insert(script.getKeyName());
  }
  const std::set<std::string> classes = {"Curve", "GhostCurve", "Position", "RandomPosition", "CascadePosition"};
  // Trajectory and Style sections may occur many times, so the whole file is walked. That moves
  // the current section, which is why Main is selected only after the loop.
  for (script.firstSection(); !script.isSectionEnd(); script.nextSection()) {
    if (script.getSectionName() == "Trajectory") {
      EXPECT_TRUE(classes.count(script.getValue("Class"))) << script.getValue("Class");
      trajectories.insert(script.getValue("Name"));
    } else if (script.getSectionName() == "Style") {
      styles.insert(script.getValue("Name"));
      // A style has to name a font: a missing one reads as an empty name, which is looked up like
      // any other and fails.
      EXPECT_TRUE(fonts.count(script.getString("Font", ""))) << script.getValue("Name");
    }
  }
  ASSERT_TRUE(script.selectSection("Main"));
  int elements = 0;
  for (script.firstKey(); !script.isKeyEnd(); script.nextKey()) {
    const std::string key = script.getKeyName(), value = script.getKeyValue();
    if (key == "Text" || key == "FloatText") {
      EXPECT_NE(credits.findText(value), nullptr) << value;
    } else if (key == "Image") {
      EXPECT_TRUE(hasImage(value, "")) << value;
    } else if (key == "Font") {
      EXPECT_TRUE(fonts.count(value)) << value;
    } else if (key == "Style") {
      EXPECT_TRUE(styles.count(value)) << value;
    } else if (key == "Trajectory") {
      EXPECT_TRUE(trajectories.count(value)) << value;
    }
    // Counts the lines that show something; Font, Style and Trajectory lines do not count.
    elements += key == "Text" || key == "FloatText" || key == "Image";
  }
  EXPECT_GT(elements, 5);
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// What a case's behaviour files may name: its personages, the rooms with a folder under
// _Locations, their items (items.ini and the case's items_ext.ini sections, and the objects
// of objects.ini and layouts.list in upper case) and hidden-object groups, and the texts of
// each room (room.txt, items.txt) and of the case (investigation.txt) by section.
class CaseWorld {
public:
  // Loads only what belongs to the case as a whole, with its texts under the case's name as their
  // section. Rooms are read when they are first asked about.
  CaseWorld(const std::string& caseName, const std::string& caseFolder) : m_case(caseName), m_folder(caseFolder) {
    m_texts.addFile("language:_Investigations/" + caseName + "/investigation.txt", caseName);
    aOptionsFile::splitList(aOptionsFile(caseFolder + "_investigation.ini").getSectionValue("Personages", "PersonagesList"),
                            personages);
  }
  bool hasRoom(const std::string& room) { return !roomFolder(room).empty(); }
  // An unknown room has no items, so the answer is no unless the name fits one of the room's
  // run-time copies.
  bool hasItem(const std::string& room, const std::string& item) {
    return roomOf(room).items.count(item) != 0 || isClone(room, item);
  }
  bool hasGroup(const std::string& room, const std::string& group) { return roomOf(room).groups.count(group) != 0; }
  bool hasText(const std::string& section, const std::string& key) {
    // The call is made for its side effect: it loads the room's texts if that has not happened
    // yet. The case's own texts are there from the constructor.
    if (section != m_case)
      roomOf(section);
    return m_texts.findText(key, section) != nullptr;
  }

  std::vector<std::string> personages;

private:
  struct Room {
    std::set<std::string> items, groups;
  };
  // Copies a room's class clones from a template item at run time, named by a stem and a number
  // from 1: the behaviour files name the copies.
  static bool isClone(const std::string& room, const std::string& item) {
    static const std::map<std::string, std::vector<std::string>> kClonedStems = {
        {"CipherNote", {"#N_FIRSTLINE_SYMBOL_", "#N_SECONDLINE_SYMBOL_"}},
        {"DinerMachine", {"MONEY"}},
    };
    const auto stems = kClonedStems.find(room);
    if (stems == kClonedStems.end())
      return false;
    return std::any_of(stems->second.begin(), stems->second.end(), [&](const std::string& stem) {
      // True when the stem is followed by at least one character and by digits alone: "MONEY12"
      // fits, "MONEY" and "MONEY1A" do not. How many copies the room makes is not checked.
      return item.size() > stem.size() && item.rfind(stem, 0) == 0 &&
             item.find_first_not_of("0123456789", stem.size()) == std::string::npos;
    });
  }
  std::string roomFolder(const std::string& room) const {
    // The same room name may lie under one of several prefixes; the first that has a room.ini
    // wins. The result is relative to _Locations and ends in a slash, or is empty when the room
    // has no folder.
    for (const char* kind : CRoomsManager::kRoomFolders) {
      if (!room.empty() && file_existsOnDisk("gamedata:_Locations/" + std::string(kind) + room + "/room.ini"))
        return kind + room + "/";
    }
    return std::string();
  }
  // A file that is not there counts as one without sections, since rooms need not have all of
  // them.
  static std::vector<aOptionsFile::Section> sectionsOf(const std::string& path) {
    return file_existsOnDisk(path) ? aOptionsFile(path).getSections() : std::vector<aOptionsFile::Section>();
  }
  // Reads a room at the first question and answers from memory afterwards, so its texts are added
  // once. The reference stays good while other rooms are added, as map entries do not move.
  Room& roomOf(const std::string& name) {
    const auto known = m_rooms.find(name);
    if (known != m_rooms.end())
      return known->second;
    // The entry is made before the folder is looked for, so an unknown room is remembered as empty
    // and not searched for again.
    Room& room = m_rooms[name];
    const std::string folder = roomFolder(name);
    if (folder.empty())
      return room;
    for (const std::string& path : {"gamedata:_Locations/" + folder + "items.ini", m_folder + name + "/items_ext.ini"}) {
      for (const aOptionsFile::Section& section : sectionsOf(path)) {
        // Names from these two files are kept as written, while those of objects.ini and
        // layouts.list are put in upper case.
        room.items.insert(section.name);
        if (const std::string* group = section.find("ISpyGroup"))
          room.groups.insert(*group);
      }
    }
    for (const aOptionsFile::Section& section : sectionsOf("language:_Locations/" + folder + "objects.ini"))
      room.items.insert(a_toUpper(section.name));
    const std::string layoutsPath = "language:_Locations/" + folder + "layouts.list";
    if (file_existsOnDisk(layoutsPath)) {
      const aStringList layouts(layoutsPath);
      for (const std::string& line : layouts.getLines()) {
        const std::vector<std::string> fields = words(line);
        // The first word of the line is the object, without a leading "@": "@lamp 10 20" gives
        // "LAMP".
        if (!fields.empty())
          room.items.insert(a_toUpper(fields[0][0] == '@' ? fields[0].substr(1) : fields[0]));
      }
    }
    // A room may keep all its texts in one of the two files.
    for (const char* texts : {"room.txt", "items.txt"})
      if (file_existsOnDisk("language:_Locations/" + folder + texts))
        m_texts.addFile("language:_Locations/" + folder + texts, name);
    return room;
  }

  std::string m_case, m_folder;
  std::map<std::string, Room> m_rooms;
  aLocaleServer m_texts;
};

// The texts a script may set, with whether they belong to the item (or else to the room).
const std::map<std::string, bool> kScriptTexts = {
    {"About", true},       {"ClickUse", true},    {"BadUse", true},   {"SuccessApply", true},
    {"FirstEnter", false}, {"EnterToRoom", false}, {"RoomTask", false},
};

// Checks one list of an item's scripts. A script may leave out the room or the item of its target,
// and then means the owner's: for an owner KEY in Hall, a path with only the item DOOR means DOOR
// in Hall.
void checkScripts(CaseWorld& world, const ItemPath& owner, const std::vector<ItemScriptEntry>& scripts) {
  for (const ItemScriptEntry& script : scripts) {
    const ItemPath target(script.path.room.empty() ? owner.room : script.path.room,
                          script.path.item.empty() ? owner.item : script.path.item);
    SCOPED_TRACE(target.ToString() + " " + script.type + " " + script.value);
    const auto& names = world.personages;
    // A script may name no personage, the word ALL, or one from the case's list.
    EXPECT_TRUE(script.personage.empty() || script.personage == "ALL" ||
                std::find(names.begin(), names.end(), script.personage) != names.end());
    // This item name stands for the room itself, so the room has to exist and not an item of that
    // name.
    const bool roomScript = target.item == CPersonage::kRoomScriptItem;
    EXPECT_TRUE(roomScript ? world.hasRoom(target.room) : world.hasItem(target.room, target.item));
    const auto text = kScriptTexts.find(script.type);
    // The next line uses the entry found, so an unknown type has to stop here. That leaves the
    // function and skips the rest of this list, but the test goes on.
    ASSERT_NE(text, kScriptTexts.end()) << "a script type the game knows";
    // Texts of items may be set only on an item, and those of rooms only on the room itself.
    EXPECT_EQ(text->second, !roomScript);
    EXPECT_TRUE(script.value.empty() || world.hasText(target.room, script.value));
  }
}

// Every behaviour file of every case reads without a complaint, and everything it names
// exists: rooms, items, targets, script targets, and each text key in the texts of the room
// it is said in (an item's SuccessApply in its target's room; the notepad's in the case's).
TEST_F(DemoData, BehaviourFilesReadCleanlyAndNameWhatExists) {
  int files = 0;
  for (const std::string& caseName : test::DemoCases(real("gamedata:_Investigations/"))) {
    const std::string folder = "gamedata:_Investigations/" + caseName + "/";
    // Shared by all behaviour files of the case, so each room is read once however many files name
    // it.
    CaseWorld world(caseName, folder);
    for (const auto& entry : fs::recursive_directory_iterator(real(folder))) {
      if (entry.path().extension() != ".ai")
        continue;
      const std::string parent = entry.path().parent_path().filename().string();
      // Compares the folders themselves and not their spelling: one path here ends in a slash and
      // the other does not.
      const bool caseLevel = fs::equivalent(entry.path().parent_path(), real(folder));
      // The folder gives the room's name. Files directly in the case's folder go under the case's
      // own name, and the folder "GlobalMap.AI" stands for the room "GlobalMap".
      const std::string room = caseLevel ? caseName : parent == "GlobalMap.AI" ? "GlobalMap" : parent;
      SCOPED_TRACE(entry.path().string());
      const std::string name = entry.path().stem().string();
      EXPECT_NE(std::find(world.personages.begin(), world.personages.end(), name), world.personages.end());
      CPersonage personage(name);
      ASSERT_TRUE(personage.LoadRoomAiData(entry.path().parent_path().string() + "/", room));
      personage.Reset();
      ++files;
      EXPECT_TRUE(log.lines().empty()) << log.raw();
      // Emptied, the file is named, and nothing the case waits for in the room (its TASK and
      // ISPY conditions) comes with the personage's entry.
      dir.write("emptied/" + name + ".ai", "");
      CPersonage emptied(name);
      EXPECT_FALSE(emptied.LoadRoomAiData("data:emptied/", room));
      emptied.Reset();
      emptied.EnterToRoom(room);
      EXPECT_FALSE(emptied.IsRoomTaskDone(room) || emptied.IsRoomISpyTaskDone(room));
      // The load of the empty file has to leave exactly one message. It is expected, so it is
      // cleared before the next file is checked for an empty log.
      EXPECT_EQ(log.lines().size(), 1u) << log.raw();
      log.clear();

      const auto& notepad = personage.GetInvestigationInfo();
      EXPECT_TRUE(notepad.invTask.empty() || world.hasText(caseName, notepad.invTask)) << notepad.invTask;
      // The notepad's texts are looked up in the case's section, not in that of the room the file
      // belongs to.
      for (const CFindItemsGroup& task : notepad.tasks)
        EXPECT_TRUE(world.hasText(caseName, task.GetName())) << task.GetName();

      for (const auto& [roomName, record] : personage.GetRoomInfos()) {
        EXPECT_TRUE(world.hasRoom(roomName)) << roomName;
        for (const std::string* key : {&record.initialFirstEnter, &record.initialEnterToRoom, &record.initialRoomTask})
          EXPECT_TRUE(key->empty() || world.hasText(roomName, *key)) << *key;
        for (const CFindItemsGroup& task : record.initialTasks) {
          // A task names either an item or a hidden-object group. Only an item needs a text under
          // its own name.
          const bool item = world.hasItem(roomName, task.name);
          EXPECT_TRUE(item || world.hasGroup(roomName, task.name)) << task.name;
          EXPECT_TRUE(!item || world.hasText(roomName, task.name)) << task.name;
        }
      }
      for (const auto& [path, record] : personage.GetItemInfos()) {
        SCOPED_TRACE(path.ToString());
        EXPECT_TRUE(world.hasItem(path.room, path.item));
        // The kind words of picked evidence and cards are no texts.
        const bool kind = record.clickUse == "EVIDENCE" || record.clickUse == "EVIDENCE_WT" || record.clickUse == "INVCARD";
        // The addresses are compared so that the kind words are excused in ClickUse alone; the
        // same word in About or BadUse still has to be a text key.
        for (const std::string* key : {&record.about, &record.clickUse, &record.badUse})
          EXPECT_TRUE(key->empty() || (kind && key == &record.clickUse) || world.hasText(path.room, *key)) << *key;
        // When the use is marked as being on the item itself or on nothing, the entries are not
        // real targets and are not looked up.
        const bool marked = !record.useTo.empty() && (personage.IsItemUseToOneself(path) || personage.IsItemUseToNone(path));
        for (const ItemPath& target : record.useTo) {
          if (marked)
            continue;
          EXPECT_TRUE(world.hasItem(target.room, target.item)) << target.ToString();
          EXPECT_TRUE(record.successApply.empty() || world.hasText(target.room, record.successApply));
        }
        checkScripts(world, path, record.scriptsAtUse);
        checkScripts(world, path, record.scriptsAtPick);
      }
    }
  }
  // Without any behaviour files the loops would check nothing and the test would still pass.
  EXPECT_GE(files, 2);
}

} // namespace
