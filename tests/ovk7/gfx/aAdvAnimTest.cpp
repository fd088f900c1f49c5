// Block animations: the ini format, play sequences through entries, loops, reverse and
// ping-pong with their hooks, large and zero steps, the guards against entries that cannot
// run, SetFrame against Update, frames cut from textures, pixels and drawing, and the
// manager's keys and log lines.
#include "ImageFixture.h"

#include "gfx/aAdvAnim.h"
#include "gfx/aAdvAnimManager.h"
#include "gfx/aImageManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

namespace test {
namespace {

// Records the hooks: "F<global frame>=<x of the frame shown>" for a frame change (called
// before the move when the change is a step to the next entry), "S<entry>" for a section
// start, "C" for a cycle end.
class RecordingAnim : public aAdvAnim {
public:
  void OnFrameChange() override { events.push_back("F" + std::to_string(GetGlobalFrame()) + "=" + shown()); }
  void OnSectionStart() override { events.push_back("S" + std::to_string(GetEntry())); }
  void OnCycleEnd() override { events.push_back("C"); }

  // The x of the frame rectangle shown (the tests give each frame its own displacement).
  std::string shown() const {
    aRect rect;
    return GetFrameRect(rect) ? std::to_string(rect.x) : "-";
  }
  std::string joined() const {
    std::ostringstream out;
    for (const std::string& event : events)
      out << event << ' ';
    return out.str();
  }
  std::vector<std::string> events;
};

// Frames told apart by their displacement x (the frame rectangle's x): block A has 10, 11,
// block B 20, 21, 22.
constexpr const char* kBlocks = "[A]\nFrame=(Disp=10 0)(Rect=0 0 4 4)\nFrame=(Disp=11 0)(Rect=0 0 4 4)\n"
                                "[B]\nFrame=(Disp=20 0)(Rect=0 0 4 4)\nFrame=(Disp=21 0)(Rect=0 0 4 4)\n"
                                "Frame=(Disp=22 0)(Rect=0 0 4 4)\n";

class AdvAnimTest : public ::testing::Test {
protected:
  // Loads an animation of that text (no image manager: frames without textures).
  template <class Anim = RecordingAnim> bool load(Anim& anim, const std::string& text) {
    return anim.Load(dir.write("walk.ini", text), nullptr, "");
  }
  TempDir dir;
  LogCapture log;
};

TEST_F(AdvAnimTest, TheIniGivesGeneralSettingsPlayEntriesAndFrames) {
  RecordingAnim anim;
  ASSERT_TRUE(load(anim, "[_General_]\nWidth=8\nSpeed=2\nNLoops=3\nAutoStart=1\n"
                         "[_Play_]\nA=\nB=x (Fps=12)(NLoops=2) y (Reverse=1)(PingPong=1)(Other=5)\n"
                         "[_Play_]\nC=(Fps=7)\n" // a second list section appends
                         "[A]\nFrame=(Disp=3 -4)(Rect=1 2 5 6)\nFrame=plain text\nFrame=(Rect=7 8 9 10)\nOdd=1\n"
                         "[B]\nFrame=(Disp=1 1)\n"));
  EXPECT_EQ(anim.GetName(), "walk");
  EXPECT_TRUE(log.contains("aOptionsFile. Cannot find key \"Height\" in current section!"));
  EXPECT_EQ(anim.GetWidth(), 8);
  EXPECT_EQ(anim.GetHeight(), 0);

  const auto& list = anim.GetPlayList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].block, "A");
  EXPECT_EQ(list[0].fps, 30) << "no tags: the defaults";
  EXPECT_EQ(list[0].loops, 1);
  EXPECT_FALSE(list[0].reverse);
  EXPECT_FALSE(list[0].pingPong);
  EXPECT_EQ(list[1].fps, 12);
  EXPECT_EQ(list[1].loops, 2);
  EXPECT_TRUE(list[1].reverse);
  EXPECT_TRUE(list[1].pingPong);
  EXPECT_EQ(list[2].fps, 7);
  EXPECT_NE(anim.GetBlock("C"), nullptr) << "a play entry creates its block";

  const auto& frames = anim.GetBlock("A")->Frames();
  ASSERT_EQ(frames.size(), 2u) << "plain text adds no frame";
  EXPECT_EQ(frames[0].dx, 3);
  EXPECT_EQ(frames[0].dy, -4);
  EXPECT_EQ(frames[0].rect, aRect(1, 2, 5, 6));
  EXPECT_EQ(frames[1].dx, 0) << "a missing tag gives zeros";
  EXPECT_EQ(frames[1].rect, aRect(7, 8, 9, 10));
  EXPECT_EQ(anim.GetTotalFrames(), 2 + 2 * 1 + 0);
  EXPECT_TRUE(anim.m_playing) << "AutoStart";

  log.clear();
  EXPECT_FALSE(anim.Load(dir.str() + "missing.ini", nullptr, ""));
  EXPECT_TRUE(log.contains("aAdvAnim::Load(). File '" + dir.str() + "missing.ini' not exist!"));
}

// The list [A, B] twice with ping-pong: A and B forwards, then B and A backwards.
constexpr const char* kPingPongList = "[_General_]\nWidth=4\nHeight=4\nNLoops=2\nPingPong=1\nShowStoped=1\n"
                                      "[_Play_]\nA=(Fps=4)\nB=(Fps=4)\n";

TEST_F(AdvAnimTest, AListPlaysEntriesInTurnAndPingPongsAcrossCycles) {
  RecordingAnim anim;
  ASSERT_TRUE(load(anim, std::string(kPingPongList) + kBlocks));
  anim.Play();
  EXPECT_EQ(anim.GetTotalFrames(), 5);
  std::vector<std::string> shown{anim.shown()};
  for (int update = 0; update < 10; ++update) {
    anim.Update(0.25f); // one frame time
    shown.push_back(anim.shown());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "20", "21", "22", "22", "21", "20", "11", "10", "10"}));
  EXPECT_EQ(anim.joined(), "F1=11 F2=11 S1 F3=21 F4=22 C S1 F3=21 F2=20 F1=20 S0 F0=10 C ");
  EXPECT_FALSE(anim.m_playing);
  EXPECT_EQ(anim.GetGlobalFrame(), 0);
  aRect rect;
  EXPECT_TRUE(anim.GetFrameRect(rect)) << "ShowStoped keeps A's first frame";
  EXPECT_EQ(rect.x, 10);

  // One large step spends the same frames one by one.
  RecordingAnim once;
  ASSERT_TRUE(load(once, std::string(kPingPongList) + kBlocks));
  once.Play();
  once.Update(100.f);
  EXPECT_EQ(once.joined(), anim.joined());
  EXPECT_FALSE(once.m_playing);
}

TEST_F(AdvAnimTest, EntryLoopsReverseAndZeroStepsFollowTheEntrySettings) {
  RecordingAnim anim;
  ASSERT_TRUE(load(anim, std::string("[_General_]\nWidth=4\nHeight=4\n[_Play_]\n"
                                     "B=(Fps=4)(NLoops=2)(PingPong=1)\nA=(Fps=4)(Reverse=1)\n") +
                             kBlocks));
  anim.Play();
  EXPECT_EQ(anim.GetTotalFrames(), 2 * 3 + 2);
  anim.Update(0.f);
  anim.m_paused = true;
  anim.Update(1.f);
  EXPECT_TRUE(anim.events.empty()) << "dt 0 and a paused animation change nothing";
  EXPECT_EQ(anim.shown(), "20");
  anim.m_paused = false;
  anim.Update(5.f);
  EXPECT_EQ(anim.joined(), "F1=21 F2=22 F3=22 F4=21 F5=20 F6=20 S1 F7=10 C ");
}

TEST_F(AdvAnimTest, UpdateEndsWhenNoEntryCanRunOrNoTimeIsSpent) {
  const struct {
    const char* text;
    const char* events;
    bool playing = false;
    bool speedNotANumber = false; // set by the game (a file's "nan" is refused where it is read)
  } rows[] = {
      // Blocks without frames, played for ever: the update must end.
      {"[_General_]\nNLoops=0\n[_Play_]\nEmpty=\nNone=\n[Empty]\n", "F1=- S1 C "},
      // Rates of 0 and below do not run a block; the next entry gets the whole time.
      {"[_General_]\nNLoops=0\n[_Play_]\nA=(Fps=0)\nB=(Fps=-5)\n", "F1=10 S1 C "},
      {"[_General_]\nNLoops=1\n[_Play_]\nA=(Fps=0)\nB=(Fps=4)\n", "F1=10 S1 F2=21 F3=22 C "},
      // A speed that is not a number spends no time: one frame, then the update ends.
      {"[_General_]\nNLoops=0\n[_Play_]\nB=(Fps=4)\n", "F1=21 ", true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    RecordingAnim anim;
    ASSERT_TRUE(load(anim, std::string(row.text) + kBlocks));
    if (row.speedNotANumber)
      anim.SetSpeed(std::nanf(""));
    anim.Play();
    anim.Update(10.f);
    EXPECT_EQ(anim.joined(), row.events);
    EXPECT_EQ(anim.m_playing, row.playing);
  }
}

TEST_F(AdvAnimTest, HugeLoopCountsKeepTheFrameCountersWithinRange) {
  const struct {
    const char* list;
    int total;
  } rows[] = {
      {"A=(NLoops=2000000000)\nB=(NLoops=2000000000)\n", INT_MAX / 2},
      // A negative count ends an entry after one pass: it is read as 1.
      {"A=(NLoops=-2000000000)\nB=(NLoops=-2000000000)\n", 2 + 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.list);
    RecordingAnim anim;
    ASSERT_TRUE(load(anim, std::string("[_General_]\nReverse=1\nNLoops=3\n[_Play_]\n") + row.list + kBlocks));
    EXPECT_EQ(anim.GetTotalFrames(), row.total);
    anim.Play(); // backwards: the counter starts at total - 1
    anim.Update(100.f);
    EXPECT_FALSE(anim.joined().empty());
  }
}

// Counts no animation can mean were taken silently, and a huge rate stepped frame by frame
// through thousands of frames in one update.
TEST_F(AdvAnimTest, CountsOutOfRangeAreLoggedWithTheFileAndClamped) {
  RecordingAnim anim;
  ASSERT_TRUE(load(anim, std::string("[_General_]\nWidth=-4\nHeight=70000\nNLoops=-3\n[_Play_]\n"
                                     "B=(Fps=2000000000)(NLoops=0)\nA=(Fps=-1)\n") +
                             kBlocks));
  const std::string file = dir.str() + "walk.ini";
  for (const char* line : {": Width = -4 is not a number in 0..16384, 0 used",
                           ": Height = 70000 is not a number in 0..16384, 16384 used",
                           ": NLoops = -3 is not a number in 1..2147483647, 1 used",
                           ": B Fps = 2000000000 is not a number in 0..1000, 1000 used",
                           ": A Fps = -1 is not a number in 0..1000, 0 used"})
    EXPECT_TRUE(log.contains(file + line)) << line;
  anim.Play();
  anim.Update(1.f);
  const std::string events = anim.joined();
  const auto frames = std::count(events.begin(), events.end(), 'F');
  EXPECT_GE(frames, 990);
  EXPECT_LE(frames, 1001);
}

// Everything Update leaves behind that the next updates depend on.
std::string stateOf(const aAdvAnim& anim) {
  std::ostringstream out;
  aRect rect;
  anim.GetFrameRect(rect);
  out << "entry " << anim.GetEntry() << " global " << anim.GetGlobalFrame() << " cycle " << anim.GetCycle() << " back "
      << anim.IsBackwards() << " shown " << rect.x;
  for (const char* name : {"A", "B"}) {
    const auto* block = anim.GetBlock(name);
    out << " | " << name << " frame " << block->Frame() << " loop " << block->LoopCounter() << " back "
        << block->IsBackwards() << " time " << block->Time() << " run " << block->IsRunning();
  }
  return out.str();
}

TEST_F(AdvAnimTest, SetFrameReachesTheStateThatUpdateReaches) {
  for (const char* general : {"Reverse=0\n", "Reverse=1\n"}) {
    const std::string text = std::string("[_General_]\nWidth=4\nHeight=4\nNLoops=0\nPingPong=1\n") + general +
                             "[_Play_]\nA=(Fps=4)(NLoops=2)(PingPong=1)\nB=(Fps=4)(Reverse=1)\n" + kBlocks;
    aAdvAnim reference;
    ASSERT_TRUE(load(reference, text));
    reference.Play();
    const int total = reference.GetTotalFrames();
    ASSERT_EQ(total, 7);
    for (int index = 0; index < total; ++index) {
      SCOPED_TRACE(std::string(general) + " index " + std::to_string(index));
      aAdvAnim updated(reference), restored(reference);
      while (updated.GetGlobalFrame() != index)
        updated.Update(0.25f);
      restored.Update(0.75f); // somewhere else first
      ASSERT_TRUE(restored.SetFrame(index));
      EXPECT_EQ(stateOf(restored), stateOf(updated));
      for (int more = 0; more < 9; ++more) { // across the cycle end and the turn
        updated.Update(0.25f);
        restored.Update(0.25f);
      }
      EXPECT_EQ(stateOf(restored), stateOf(updated));
    }
  }

  aAdvAnim anim;
  ASSERT_TRUE(load(anim, std::string("[_Play_]\nA=(NLoops=0)\nB=\n") + kBlocks));
  anim.Play();
  const std::string before = stateOf(anim);
  EXPECT_EQ(anim.GetTotalFrames(), -1 + 3) << "an endless entry counts -1";
  EXPECT_FALSE(anim.SetFrame(1)) << "an endless entry comes first";
  EXPECT_EQ(stateOf(anim), before);
  EXPECT_FALSE(anim.SetFrame(2)) << "not below the total";
  EXPECT_FALSE(anim.SetFrame(-1));
  anim.m_playing = false;
  EXPECT_FALSE(anim.SetFrame(0)) << "not playing";
}

TEST_F(AdvAnimTest, SetReverseTurnsTheRunningBlockAtOnce) {
  RecordingAnim anim;
  ASSERT_TRUE(load(anim, std::string("[_General_]\nNLoops=1\n[_Play_]\nB=(Fps=4)\n") + kBlocks));
  anim.Play();
  anim.Update(0.25f);
  anim.Update(0.1f);
  EXPECT_EQ(anim.shown(), "21");
  anim.SetReverse(true);
  EXPECT_TRUE(anim.IsBackwards());
  anim.Update(0.05f); // 0.1 s into the frame: 0.1 s back to its start
  EXPECT_EQ(anim.shown(), "21");
  anim.Update(0.06f);
  EXPECT_EQ(anim.shown(), "20");
  EXPECT_EQ(anim.joined(), "F1=21 F0=20 ");
}

TEST_F(AdvAnimTest, SetSpeedReachesTheRunningBlockAndTheBlocksAfterIt) {
  RecordingAnim anim;
  ASSERT_TRUE(load(anim, std::string("[_General_]\nNLoops=1\n[_Play_]\nB=(Fps=4)\n") + kBlocks));
  anim.Play();
  anim.Update(0.125f); // half of the first frame at speed 1
  anim.SetSpeed(0.5f);
  EXPECT_EQ(anim.GetSpeed(), 0.5f);
  anim.Update(0.2f); // at speed 1 this would end the frame
  EXPECT_EQ(anim.shown(), "20");
  anim.Update(0.1f);
  EXPECT_EQ(anim.shown(), "21");
  anim.Play(); // a block started after the call takes the new speed too
  anim.Update(0.4f);
  EXPECT_EQ(anim.shown(), "20");
}

class AdvAnimImageTest : public ImageTest {
protected:
  void SetUp() override {
    ImageTest::SetUp();
    images.LoadFile(std::string(OVK_GFX_FIXTURES) + "/", "blocks.png 8888 8888", "room");
    picture = images.GetImage("blocks", "room");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getWidth(), 24);
    ASSERT_EQ(picture->getHeight(), 16);
  }
  TempDir dir;
  aImageManager images;
  aImage* picture = nullptr;
};

TEST_F(AdvAnimImageTest, AutoFramesCutTheTextureRowByRow) {
  const struct {
    const char* general;
    int count;
    std::vector<aRect> rects;
  } rows[] = {
      {"Width=10\nHeight=8\n", 4, {{0, 0, 10, 8}, {10, 0, 10, 8}, {20, 0, 10, 8}, {0, 8, 10, 8}}},
      {"Width=10\nHeight=8\n",
       9,
       {{0, 0, 10, 8}, {10, 0, 10, 8}, {20, 0, 10, 8}, {0, 8, 10, 8}, {10, 8, 10, 8}, {20, 8, 10, 8}}},
      {"Width=11\nHeight=9\nPixelIndent=1\n", 9, {{0, 0, 11, 9}, {12, 0, 11, 9}, {0, 10, 11, 9}, {12, 10, 11, 9}}},
      {"Width=25\nHeight=8\n", 3, {}}, // wider than the texture
      {"Width=0\nHeight=0\n", 3, {}},
      {"Width=4\nHeight=4\n", 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.general);
    aAdvAnim anim;
    const std::string text = std::string("[_General_]\n") + row.general + "[_Play_]\nCut=\n[Cut]\nTexture=blocks\n" +
                             "AutoFrames=" + std::to_string(row.count) + "\n";
    ASSERT_TRUE(anim.Load(dir.write("cut.ini", text), &images, "room"));
    std::vector<aRect> rects;
    for (const auto& frame : anim.GetBlock("Cut")->Frames()) {
      rects.push_back(frame.rect);
      EXPECT_EQ(frame.image.getData(), picture->getData()) << "frames share the texture";
    }
    EXPECT_EQ(rects, row.rects);
  }
}

TEST_F(AdvAnimImageTest, PixelsFrameRectanglesAndDrawingFollowTheDisplacement) {
  aAdvAnim anim;
  ASSERT_TRUE(anim.Load(dir.write("hit.ini", "[_Play_]\nB=\n[B]\nTexture=blocks\nFrame=(Disp=5 -3)(Rect=4 2 8 12)\n"
                                             "Texture=nothing\nFrame=(Rect=0 0 2 2)\n"),
                        &images, "room"));
  EXPECT_TRUE(log.contains("aImageManager. Cannot find image: nothing : room"));
  anim.Play();
  aRect rect;
  ASSERT_TRUE(anim.GetFrameRect(rect));
  EXPECT_EQ(rect, aRect(5, -3, 8, 12));
  for (int y = -3; y < 9; ++y)
    for (int x = 5; x < 13; ++x)
      ASSERT_EQ(anim.GetPixel(x, y), picture->getPixel(4 + x - 5, 2 + y + 3)) << x << "," << y;
  EXPECT_EQ(anim.GetPixel(4, 0), 0u);
  EXPECT_EQ(anim.GetPixel(13, 0), 0u);
  EXPECT_EQ(anim.GetPixel(6, 9), 0u);

  beginWith(0xFF000000);
  server->setLinearFiltering(false);
  anim.Draw({20.f, 10.f}, 0xFFFFFFFF);
  server->endScene();
  const auto target = readTarget();
  int compared = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t source = picture->getPixel(4 + x, 2 + y);
      if (source >> 24 != 0xFF)
        continue;
      ++compared;
      EXPECT_TRUE(nearRgb(target[static_cast<std::size_t>(10 - 3 + y) * kGameWidth + 20 + 5 + x], source));
    }
  EXPECT_GT(compared, 20);

  anim.m_playing = false;
  EXPECT_TRUE(anim.GetFrameRect(rect)) << "the frame stays for hit tests";
  beginWith(0xFF000000);
  anim.Draw({20.f, 10.f}, 0xFFFFFFFF);
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(26, 8), 0xFF000000)) << "not drawn while stopped without ShowStoped";
}

TEST_F(AdvAnimImageTest, TheManagerKeysAnimationsByNameAndListWithoutCase) {
  aAdvAnimManager manager;
  const std::string folder = dir.str();
  dir.write("walk.ini", "[_Play_]\nB=\n[B]\nTexture=blocks\nFrame=(Rect=0 0 4 4)\n");
  manager.LoadFile(folder, "walk", "room");
  EXPECT_TRUE(log.contains("aAdvAnimManager::LoadFile(). Class Not Initialized!"));
  EXPECT_FALSE(manager.HasAnimation("walk", "room"));

  manager.SetImageManager(&images);
  manager.LoadFile(folder, "walk", "room");
  ASSERT_TRUE(manager.HasAnimation("WALK", "Room"));
  aAdvAnim* first = manager.GetAnimation("walk", "room");
  log.clear();
  manager.LoadFile(folder, "Walk", "room");
  EXPECT_TRUE(log.contains("aAdvAnimManager::LoadFile(). Animation with name \"Walk\" already loaded!"));
  EXPECT_EQ(manager.GetAnimation("walk", "room"), first) << "the first is kept";

  manager.LoadFile(folder, "gone", "room");
  EXPECT_TRUE(log.contains("aAdvAnim::Load(). File '" + folder + "gone.ini' not exist!"));
  EXPECT_FALSE(manager.HasAnimation("gone", "room"));
  EXPECT_EQ(manager.GetAnimation("walk", ""), nullptr);
  EXPECT_TRUE(log.contains("aAdvAnimManager. Cannot find animation: walk"));

  // A room object's copy plays on its own and shares the textures.
  aAdvAnim copy(*first);
  copy.Play();
  copy.Update(1.f);
  EXPECT_EQ(copy.GetBlock("B")->Frames()[0].image.getData(), picture->getData());
  EXPECT_FALSE(copy.m_playing);
  EXPECT_EQ(first->GetGlobalFrame(), 0);

  EXPECT_TRUE(manager.UnloadFile("WALK", "room"));
  EXPECT_FALSE(manager.UnloadFile("walk", "room"));
  EXPECT_EQ(manager.GetFileName("walk"), "walk");
}

} // namespace
} // namespace test
