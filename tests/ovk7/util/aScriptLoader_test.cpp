#include "util/aScriptLoader.h"

#include "kernel/aFileServer.h"
#include "kernel/aLogRepeats.h"
#include "util/aIncludeGuard.h"
#include "support/TestSupport.h"
#include "util/a_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records what the reader hands over: "begin E: tokens" (E the enclosing type), "T: tokens"
// for property lines of type T, "end T". A header whose first token is "skip" is ignored;
// any other block gets the enclosing type + 1.
class RecordingLoader : public aScriptLoader {
public:
  std::vector<std::string> calls;

protected:
  std::int32_t beginSection(std::int32_t enclosingType, const Tokens& header) override {
    calls.push_back(a_format("begin %d: ", enclosingType) + a_join(header, "|"));
    return !header.empty() && header[0] == "skip" ? 0 : enclosingType + 1;
  }
  void endSection(std::int32_t type) override { calls.push_back(a_format("end %d", type)); }
  void parseLine(std::int32_t type, const Tokens& tokens) override {
    calls.push_back(a_format("%d: ", type) + a_join(tokens, "|"));
  }
};

using Calls = std::vector<std::string>;

struct ScriptCase {
  const char* what;
  const char* script;
  Calls calls;
  std::vector<int> errorLines; // lines of "Error in script" messages, in order
};

class ScriptLoaderTest : public ::testing::Test {
protected:
  std::vector<int> errorLines(const std::string& file) const {
    std::vector<int> lines;
    const std::string prefix = "Error in script \"" + file + "\", line ";
    for (const std::string& line : log.lines())
      if (line.rfind(prefix, 0) == 0)
        lines.push_back(std::stoi(line.substr(prefix.size())));
    return lines;
  }

  test::LogCapture log;
  test::TempDir dir;
  RecordingLoader loader;
};

TEST_F(ScriptLoaderTest, ScriptTable) {
  const ScriptCase cases[] = {
      {"a header is a header because the next line is {; properties go one line late",
       "w one\n{\nA 1\nB  2   3 \n}\n",
       {"begin 0: w|one", "1: A|1", "1: B|2|3", "end 1"},
       {}},
      {"the last line without its } is never applied", "w\n{\nA 1\nB 2", {"begin 0: w", "1: A|1"}, {}},
      {"nested blocks and a line of one token",
       "w\n{\nText\nv\n{\nC 3\n}\nD\n}\n",
       {"begin 0: w", "1: Text", "begin 1: v", "2: C|3", "end 2", "1: D", "end 1"},
       {}},
      {"lines at the top level are dropped", "A 1\nB 2\nw\n{\n}\n", {"begin 0: w", "end 1"}, {}},
      {"defines: known names replaced, values not scanned again, unknown and early ones kept",
       "w\n{\nA $X$\n#define X \"x $Y$ \"\n#define Y \"y\"\nB $X$ $Y$ $Q$Y$ $y$ $Y\n}\n",
       {"begin 0: w", "1: A|$X$", "1: B|x|$Y$|y|$Qy|$y$|$Y", "end 1"},
       {}},
      {"a later define replaces an earlier one; bad defines are errors",
       "#define X \"1\"\n#define X \"2\"\n#define\n#define Z\n#define E no quotes\nw\n{\nA $X$ [$E$] $Z$\n}\n",
       {"begin 0: w", "1: A|2|[]|$Z$", "end 1"},
       {3, 4, 5}},
      {"quoted tokens keep blanks; blanks between quotes make no token; an open quote drops the rest",
       "w\n{\nA \"one two\"  \"three\"\nB \"a\"\"b\"c\nC x \"open y z\n}\n",
       {"begin 0: w", "1: A|one two|three", "1: B|a|b|c", "1: C|x", "end 1"},
       {}},
      {"comments and directives only where the first non-blank starts them",
       "w\n{\n  ; A 1\nB ; 2\n}\n",
       {"begin 0: w", "1: B|;|2", "end 1"},
       {}},
      {"an ignored block and everything nested in it affect nothing",
       "skip\n{\nA 1\nw\n{\nB 2\n}\nC 3\n}\nw\n{\nD 4\n}\n",
       {"begin 0: skip", "begin 0: w", "1: D|4", "end 1"},
       {}},
      {"a stray } and a { without header are errors and change nothing",
       "}\n{\nw\n{\nA 1\n}\n}\n",
       {"begin 0: w", "1: A|1", "end 1"},
       {1, 2, 7}},
      {"a byte-order mark before line 1 is skipped: its directive is read",
       "\xEF\xBB\xBF#define X \"1\"\nw\n{\nA $X$\n}\n",
       {"begin 0: w", "1: A|1", "end 1"},
       {}},
      {"{ and } must stand alone, blanks around them aside",
       "w\n  {  \nA {\n\t}\n",
       {"begin 0: w", "1: A|{", "end 1"},
       {}},
      {"error lines are numbered as an editor shows them (blank lines count)",
       "w\n\n\n{\n}\n\n}\n   \n}\r\n\r\n}\n",
       {"begin 0: w", "end 1"},
       {7, 9, 11}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    loader.calls.clear();
    const std::string file = dir.write("case.agui", c.script);
    loader.load(file);
    EXPECT_EQ(loader.calls, c.calls);
    EXPECT_EQ(errorLines(file), c.errorLines);
  }
}

TEST_F(ScriptLoaderTest, IncludesShareDefinesBlocksAndThePendingLine) {
  const std::string inner = dir.write("inner.agui", "#define V \"7\"\nB $V$\n}\n}\n");
  // The include's last line stays pending and is dispatched by the including file.
  const std::string tail = dir.write("tail.agui", "C 3");
  const std::string outer = dir.write("outer.agui", "w\n{\nv\n{\nA 1\n#include \"" + inner + "\"\nw\n{\n#include \"" +
                                                        tail + "\"\n}\nD $V$\n");
  loader.load(outer);
  EXPECT_EQ(loader.calls,
            (Calls{"begin 0: w", "begin 1: v", "2: A|1", "2: B|7", "end 2", "end 1", "begin 0: w", "1: C|3", "end 1"}));
  // Without reset a second file sees the first one's defines and open blocks.
  loader.calls.clear();
  loader.parseFile(dir.write("more.agui", "w\n{\nE $V$\n"), true);
  loader.parseFile(dir.write("close.agui", "}\n"), false);
  EXPECT_EQ(loader.calls, (Calls{"begin 0: w", "1: E|$V$", "end 1"}));
}

TEST_F(ScriptLoaderTest, IncludeErrorsCarryTheIncludedFileAndItsLines) {
  const std::string inner = dir.write("inner.agui", "A 1\n}\n}\n");
  const std::string outer =
      dir.write("outer.agui", "w\n{\n#include \"" + inner + "\"\n#include" + "\"x\"\n" + "#include no quotes\n");
  loader.load(outer);
  EXPECT_EQ(errorLines(inner), (std::vector<int>{3}));
  EXPECT_EQ(errorLines(outer), (std::vector<int>{4, 5}));
  EXPECT_EQ(loader.calls, (Calls{"begin 0: w", "1: A|1", "end 1"}));
}

TEST_F(ScriptLoaderTest, IncludeCyclesAreRefusedAndReadingGoesOn) {
  // The same file under another spelling: through an assign, or in other letter case.
  aFileServer files;
  files.setAssign("scripts", dir.str());
  const std::string a = dir.str() + "a.agui";
  const std::string b = "scripts:b.agui";
  dir.write("a.agui", "#include \"" + b + "\"\nw\n{\nA 1\n}\n");
  dir.write("b.agui", "#include \"SCRIPTS:A.agui\"\n#include \"" + dir.str() + "B.agui\"\nv\n{\nB 2\n}\n");
  loader.load(a);
  EXPECT_EQ(loader.calls, (Calls{"begin 0: v", "1: B|2", "end 1", "begin 0: w", "1: A|1", "end 1"}));
  EXPECT_EQ(errorLines(b), (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.contains("include of 'SCRIPTS:A.agui' skipped: the file is already being read"));
}

TEST_F(ScriptLoaderTest, IncludeNestingIsCapped) {
  // A chain of distinct files, each including the next, deeper than the cap.
  const int files = aScriptLoader::kMaxIncludeDepth + 4;
  for (int i = 0; i < files; ++i)
    dir.write(a_format("f%d.agui", i), a_format("#include \"%sf%d.agui\"\nw%d\n{\n}\n", dir.str().c_str(), i + 1, i));
  loader.load(dir.str() + "f0.agui");
  // Every file that was read declared its block; the first refused one is number kMaxIncludeDepth.
  EXPECT_EQ(loader.calls.size(), 2u * aScriptLoader::kMaxIncludeDepth);
  EXPECT_TRUE(log.contains(a_format("include of '%sf%d.agui' skipped: more than %d nested includes", dir.str().c_str(),
                                    aScriptLoader::kMaxIncludeDepth, aScriptLoader::kMaxIncludeDepth)));
}

TEST_F(ScriptLoaderTest, AScriptIncludingItselfUnderManySpellingsIsReadOnce) {
  aFileServer files;
  files.setAssign("scripts", dir.str());
  std::string bomb = "w\n{\nA 1\n}\n";
  for (const char* spelling : {"scripts:bomb.agui", "scripts:./bomb.agui", "scripts:././bomb.agui",
                               "SCRIPTS:.//BOMB.agui", "scripts:x/../bomb.agui"})
    bomb += std::string("#include \"") + spelling + "\"\n";
  dir.write("x/keep", "");
  dir.write("bomb.agui", bomb);
  loader.load("scripts:bomb.agui");
  EXPECT_EQ(loader.calls, (Calls{"begin 0: w", "1: A|1", "end 1"}));
  EXPECT_EQ(errorLines("scripts:bomb.agui"), (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST_F(ScriptLoaderTest, IncludeReadsOfOneLoadAreCapped) {
  // Each file includes the next ten times, six levels deep.
  for (int level = 0; level < 6; ++level) {
    std::string text;
    for (int copy = 0; copy < 10; ++copy)
      text += a_format("#include \"%sf%d.agui\"\n", dir.str().c_str(), level + 1);
    dir.write(a_format("f%d.agui", level), text);
  }
  dir.write("f6.agui", "w\n{\n}\n");
  loader.load(dir.str() + "f0.agui");
  // The files of the last level that were read before the cap each declared their block.
  EXPECT_LT(loader.calls.size(), 2 * aIncludeGuard::kMaxReads);
  EXPECT_GT(loader.calls.size(), 0u);
  const auto lines = log.lines();
  const std::string capped =
      a_format("aScriptLoader - include skipped: more than %zu include reads in one load", aIncludeGuard::kMaxReads);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), capped), 1);
  EXPECT_LT(lines.size(), 200u) << "refused includes are folded into counts";
}

// One load reads no more than kReadFactor times its top file's size and kReadAllowance more:
// b.agui takes the load to one byte under the budget, to it, or one byte over. Once an include
// is refused, so is every later one, though d.agui alone would still fit; a refusal is no
// error of the script.
TEST_F(ScriptLoaderTest, IncludesReadNoMoreThanTheLoadsBudget) {
  const auto include = [&](const char* name) { return "#include \"" + dir.str() + name + "\"\n"; };
  const std::string top = include("a.agui") + include("b.agui") + include("d.agui");
  const std::string a = test::paddedText("a\n{\n}\n", 1000);
  const std::string topFile = dir.write("top.agui", top);
  dir.write("a.agui", a);
  dir.write("d.agui", "d\n{\n}\n");
  const std::size_t budget = aIncludeGuard::kReadFactor * top.size() + aIncludeGuard::kReadAllowance;
  const std::size_t fill = budget - top.size() - a.size();
  struct Case {
    const char* what;
    std::size_t bBytes;
    Calls calls;
    std::vector<std::string> refused;
  } cases[] = {
      {"under", fill - 1, {"begin 0: a", "end 1", "begin 0: b", "end 1"}, {"d.agui"}},
      {"at", fill, {"begin 0: a", "end 1", "begin 0: b", "end 1"}, {"d.agui"}},
      {"over", fill + 1, {"begin 0: a", "end 1"}, {"b.agui", "d.agui"}},
  };
  for (const Case& c : cases) {
    dir.write("b.agui", test::paddedText("b\n{\n}\n", c.bBytes));
    loader.calls.clear();
    log.clear();
    loader.load(topFile);
    EXPECT_EQ(loader.calls, c.calls) << c.what;
    std::vector<std::string> refusals;
    for (const std::string& file : c.refused)
      refusals.push_back("aScriptLoader - include past the load's limit skipped: '" + dir.str() + file +
                         "' (the load of '" + topFile + "' reads at most " + std::to_string(budget) + " bytes)");
    EXPECT_EQ(log.lines(), refusals) << c.what;
  }
}

// A script that names hundreds of files past its budget logs twenty refusals and a count, and
// reads none of them (a missing one would be logged by the file layer).
TEST_F(ScriptLoaderTest, IncludesPastTheBudgetLogTwentyAndACount) {
  std::string top = "#include \"" + dir.str() + "big.agui\"\n";
  for (int file = 0; file < 300; ++file)
    top += a_format("#include \"%snone%d.agui\"\n", dir.str().c_str(), file);
  dir.write("big.agui", std::string(aIncludeGuard::kReadFactor * top.size() + aIncludeGuard::kReadAllowance, '\n'));
  loader.load(dir.write("top.agui", top));
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), aLogRepeats::kMaxLinesOfAKind + 1) << log.raw();
  EXPECT_EQ(lines.back(), "aScriptLoader - include past the load's limit skipped: ... (281 more lines of this kind)");
}

TEST_F(ScriptLoaderTest, BlocksNestedTooDeepAreIgnoredWithOneErrorLine) {
  const int depth = 5000;
  std::string script;
  for (int i = 0; i < depth; ++i)
    script += "w\n{\nA 1\n";
  for (int i = 0; i < depth; ++i)
    script += "}\n";
  const std::string file = dir.write("deep.agui", script + "v\n{\n}\n");
  loader.load(file);
  const std::size_t kept = aScriptLoader::kMaxBlockDepth;
  // Each kept block: its begin, its line and its end; then the block after them.
  ASSERT_EQ(loader.calls.size(), 3 * kept + 2);
  EXPECT_EQ(loader.calls[2 * kept - 2], a_format("begin %zu: w", kept - 1));
  EXPECT_EQ(loader.calls[2 * kept], a_format("end %zu", kept));
  EXPECT_EQ(loader.calls[3 * kept], "begin 0: v");
  EXPECT_EQ(errorLines(file), (std::vector<int>{static_cast<int>(3 * kept + 2)}));
}

} // namespace
