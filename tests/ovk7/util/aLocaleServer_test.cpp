#include "util/aLocaleServer.h"
#include "support/FileFixture.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

class LocaleServer : public test::FileFixture {
protected:
  std::u16string text(const std::string& key, const std::string& section = "") {
    const std::u16string* found = texts.findText(key, section);
    return found ? *found : u"<missing>";
  }
  aLocaleServer texts;
};

TEST_F(LocaleServer, LineGrammar) {
  struct Case {
    std::string line;
    std::string key;
    std::u16string expected; // "<missing>" when the line is skipped
  } cases[] = {
      {"plain \"Hello\"", "plain", u"Hello"},
      {"eq = \"With = sign\"", "eq", u"With = sign"},
      {"tab\t\"Tabbed\"", "tab", u"Tabbed"},
      {"  \tindented=\"x\"", "indented", u"x"},
      {"newline \"one\\ntwo\"", "newline", u"one\ntwo"},
      {"other \"a\\tb\\\\n\"", "other", u"a\\tb\\\n"},
      {"quotes \"He said \"no\" twice\" ; tail", "quotes", u"He said \"no\" twice"},
      {"empty \"\"", "empty", u""},
      {"utf8 \"\xD0\x9F\xD1\x80\xD0\xB8\"", "utf8", u"\u041F\u0440\u0438"},
      {"; comment \"x\"", ";", u"<missing>"},
      {"nospace\"x\"", "nospace\"x\"", u"<missing>"},
      {"onequote \"x", "onequote", u"<missing>"},
      {"noquotes text", "noquotes", u"<missing>"},
  };
  for (const Case& c : cases) {
    dir.write("Text/t.txt", kBom + c.line + "\n");
    aLocaleServer fresh;
    fresh.loadFile("data:Text/t.txt");
    const std::u16string* found = fresh.findText(c.key);
    EXPECT_EQ(found ? *found : u"<missing>", c.expected) << c.line;
  }
}

// The line named is the line as an editor shows it: blank lines count.
TEST_F(LocaleServer, ErrorsNameTheirLineAndTheRestIsRead) {
  dir.write("Text/Main.txt", kBom + "first\n\n; comment\r\nok \"fine\"\r\n   \t  \nbroken \"x\nlast \"end\"");
  texts.addFile("data:Text/Main.txt");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aLocaleServer. Error in file data:Text/Main.txt, line 1",
                                                   "aLocaleServer. Error in file data:Text/Main.txt, line 6"}));
  EXPECT_EQ(text("ok"), u"fine");
  EXPECT_EQ(text("last"), u"end");
}

TEST_F(LocaleServer, MissingByteOrderMarkIsLoggedOnce) {
  dir.write("Text/NoBom.txt", "a \"1\"\nb \"2\"\n");
  dir.write("Text/Short.txt", kBom);
  texts.addFile("data:Text/NoBom.txt");
  texts.addFile("data:Text/Short.txt");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Locale file 'data:Text/NoBom.txt' does not contain UTF-8 BOM!"}));
  EXPECT_EQ(text("a"), u"1");
  EXPECT_EQ(text("b"), u"2");
}

TEST_F(LocaleServer, TextsFromFiles) {
  dir.write("Text/Main.txt", kBom + "beside file, \"credits.txt\"\n"
                                    "assigned = file,\"data:Other/long.txt\"\n"
                                    "gone file, \"absent.txt\"\n");
  dir.write("Text/credits.txt", kBom + "Line one\r\nLine \\n two\r\n");
  dir.write("Other/long.txt", "no bom");
  texts.addFile("data:Text/Main.txt");
  EXPECT_EQ(text("beside"), u"Line one\nLine \\n two\n");
  EXPECT_EQ(text("assigned"), u"no bom");
  EXPECT_EQ(text("gone"), u"");
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: " + dir.str() + "Text/absent.txt"));
}

// A text the game may keep in a save (a profile's default name, a puzzle's words) holds no
// NUL character, which would end the saved copy: a line holding a NUL byte is refused by the
// line reader, a text whose file holds one or that writes one as a long UTF-8 form by the
// table, each named with its file and line; the earlier text of the key stays.
TEST_F(LocaleServer, TextsHoldingANulCharacterAreRefused) {
  using namespace std::string_literals;
  // A hex escape ends its string piece: the "b" after it is a letter, not a digit of it.
  dir.write("Text/Main.txt", kBom + "raw \"kept\"\n\nraw \"a\0b\"\nfromFile file, \"nul.txt\"\n"
                                    "long2 \"a\xC0\x80"
                                    "b\"\nlong3 \"a\xE0\x80\x80"
                                    "b\"\nfine \"\xC3\xA9\"\n"s);
  dir.write("Text/nul.txt", "line one\n\0line two"s);
  texts.addFile("data:Text/Main.txt");
  EXPECT_EQ(text("raw"), u"kept");
  EXPECT_EQ(text("fromFile"), u"<missing>");
  EXPECT_EQ(text("long2"), u"<missing>");
  EXPECT_EQ(text("long3"), u"<missing>");
  EXPECT_EQ(text("fine"), u"\u00E9");
  const std::string table = "data:Text/Main.txt";
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "aStringList. '" + table + "', line 3 holds a NUL byte, which no name or value may hold: refused: raw "
                                           "\"a\\0b\"",
                "aLocaleServer. Text [fromFile] of file " + table + ", line 4 holds a NUL character: refused",
                "aLocaleServer. Text [long2] of file " + table + ", line 5 holds a NUL character: refused",
                "aLocaleServer. Text [long3] of file " + table + ", line 6 holds a NUL character: refused"}));
}

TEST_F(LocaleServer, SectionsAddRemoveAndReAdd) {
  dir.write("Text/Room.txt", kBom + "title \"Hall\"\nexit \"Leave\"\n");
  dir.write("Text/Main.txt", kBom + "title \"Game\"\n");
  texts.addFile("data:Text/Main.txt");
  texts.addFile("data:Text/Room.txt", "Hall");
  texts.addFile("data:Text/Room.txt", "Cellar");
  EXPECT_EQ(texts.getCount(), 5u);
  EXPECT_EQ(texts.getText("title"), u"Game");
  EXPECT_EQ(texts.getText("title", "Hall"), u"Hall");
  EXPECT_EQ(texts.getText("Cellar:exit"), u"Leave");

  // The same pair is read once: a changed file is not re-read.
  dir.write("Text/Room.txt", kBom + "title \"Changed\"\nexit \"Leave\"\n");
  texts.addFile("data:Text/Room.txt", "Hall");
  EXPECT_EQ(texts.getText("title", "Hall"), u"Hall");

  log.clear();
  EXPECT_TRUE(texts.removeFile("data:Text/Room.txt", "Hall"));
  EXPECT_FALSE(texts.removeFile("data:Text/Room.txt", "Hall"));
  EXPECT_EQ(texts.getText("title", "Hall"), u"");
  EXPECT_EQ(texts.findText("exit", "Hall"), nullptr);
  EXPECT_EQ(texts.getText("exit", "Cellar"), u"Leave");
  EXPECT_EQ(texts.getText("title"), u"Game");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aLocaleServer. String [Hall:title] not found"}));

  texts.addFile("data:Text/Room.txt", "Hall");
  EXPECT_EQ(texts.getText("title", "Hall"), u"Changed");
}

TEST_F(LocaleServer, MissingFileStaysListed) {
  texts.addFile("data:Text/None.txt", "Room");
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:Text/None.txt"));
  EXPECT_EQ(texts.getCount(), 0u);
  EXPECT_TRUE(texts.removeFile("data:Text/None.txt", "Room"));
  EXPECT_EQ(aLocaleServer::getInstance(), &texts);
}

} // namespace
