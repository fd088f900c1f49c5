// The resource manager: file weights by kind, the order of a load (music, images, sounds,
// then particles, animations and block animations at once), 100 ms slices, and progress.
#include "ShellFixture.h"

#include "kernel/aLogRepeats.h"
#include "kernel/a_log.h"
#include "platform/RenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests queue files in the single managers, call StartLoading, which adds up the weights, and then
// LoadStep until IsLoaded. The progress callbacks note each file in loaded and move the test
// clock, so the time a file takes, and with it the number of steps, is set by the test. Progress
// is measured by weight, not by the count of files.
class ResManager : public test::ShellFixture {
protected:
  // Records every loaded file in order, and moves the clock by msPerFile for each.
  void recordLoads(std::uint64_t msPerFile) {
    // The time is captured by value because the managers keep calling this after recordLoads has
    // returned.
    auto record = [this, msPerFile](const std::string& file) {
      loaded.push_back(file);
      clock.advanceMilliseconds(msPerFile);
    };
    resources->GetImageManager().SetProgressCallback(record);
    resources->GetSoundManager().SetProgressCallback(record);
    resources->GetMusicManager().SetProgressCallback(record);
    resources->GetParticleManager().SetProgressCallback(record);
  }
  // The limit ends the loop when a load never completes; the count returned is then the limit
  // itself, which the callers' checks do not accept.
  int stepsUntilLoaded(int limit = 100) {
    int steps = 0;
    while (!resources->IsLoaded() && steps < limit) {
      resources->LoadStep();
      ++steps;
    }
    return steps;
  }

  std::vector<std::string> loaded;
};

TEST_F(ResManager, WeighsFilesByKindWithTheMinimumSize) {
  dir.write("small.png", std::string(100, 'x'));
  dir.write("large.jpg", std::string(3000, 'x'));
  dir.write("odd.xyz", std::string(500, 'x'));
  dir.write("track.ogg", std::string(2048, 'x'));
  // A weight is the size in bytes times a factor that depends on both the manager and the
  // extension: the same track.ogg weighs far more as a sound than as music. The 100 bytes of
  // small.png count as 1024, but the minimum is not applied to a kind without a factor, so odd.xyz
  // stays at 500.
  struct Case {
    aBaseManager* manager;
    const char* file;
    float weight;
  } cases[] = {
      {&resources->GetImageManager(), "data:small.png", 1024 * 15.230181f},
      {&resources->GetImageManager(), "data:large.jpg", 3000 * 40.593037f},
      {&resources->GetImageManager(), "data:odd.xyz", 500.f}, // no entry: its plain size
      {&resources->GetSoundManager(), "data:track.ogg", 2048 * 90.618645f},
      {&resources->GetMusicManager(), "data:track.ogg", 2048 * 8.430028f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(c.manager->GetFileWeight(c.file), c.weight) << c.file;
}

TEST_F(ResManager, LoadsMusicThenImagesThenSoundsThenTheRestAndEndsAtTheTotal) {
  writePicture("img/a.bmp", 8, 8);
  writePicture("img/b.bmp", 8, 8);
  dir.write("img/_images.list", "a.bmp 0565 8888\nb.bmp 0565 8888\n");
  writeSound("snd/click.wav");
  dir.write("snd/_sounds.list", "click.wav {Volume = 1}\n");
  writeSound("mus/tune.wav");
  dir.write("mus/playlist.txt", "tune.wav\n");
  dir.write("fx/spark.psys", "");
  dir.write("fx/_particles.list", "spark\n");
  dir.write("anims.ini", "[blink]\nTextureName=a\nRectFirstSprite=0 0 4 4\nFramesCount=2\n");

  resources->ClearLoadTasks();
  // Sounds are queued first and music third, so the order checked below cannot come from the order
  // of queueing.
  resources->GetSoundManager().AddListToTask("data:snd/_sounds.list", "", "~SFX~");
  resources->GetImageManager().AddListToTask("data:img/_images.list", "", "");
  resources->GetMusicManager().AddListToTask("data:mus/playlist.txt", "", "");
  resources->GetParticleManager().AddListToTask("data:fx/_particles.list", "", "");
  resources->GetAnimManager().AddFile("data:anims.ini", "");
  recordLoads(0);
  resources->StartLoading();
  // The total is known before the first file is read; the weights of the loaded files must add up
  // to it, or progress would not end at 1.
  const float total = resources->GetTotalWeight();
  EXPECT_GT(total, 0.f);

  // Without time passing one step loads everything.
  EXPECT_EQ(stepsUntilLoaded(), 1);
  // The list line says only spark, but the callback gets the file name with its extension. The
  // animation file is absent because recordLoads sets no callback on that manager.
  const std::vector<std::string> order = {"tune.wav", "a.bmp", "b.bmp", "click.wav", "spark.psys"};
  EXPECT_EQ(loaded, order);
  EXPECT_FLOAT_EQ(resources->GetLoadedWeight(), total);
  EXPECT_FLOAT_EQ(resources->GetProgress(), 1.f);
  EXPECT_NE(resources->FindParticle("spark", ""), nullptr);
  // A list line names the system up to its first blank when it is unloaded.
  CParticleManager& particles = resources->GetParticleManager();
  // The name is cut at the first blank and matched without regard to case, so this line unloads
  // spark. A second try finds nothing and returns false.
  EXPECT_TRUE(particles.UnloadFile("SPARK 1 2", ""));
  EXPECT_FALSE(particles.HasParticle("spark", ""));
  EXPECT_FALSE(particles.UnloadFile("spark", ""));
  // The animation cuts its frames from picture a of the same load, so it depends on images being
  // loaded before animations.
  EXPECT_TRUE(resources->GetAnimManager().HasAnimation("blink", ""));
  // Tracks are found by file name without extension, and -1 means there is none.
  EXPECT_NE(resources->GetMusicManager().FindTrack("tune", ""), -1);
}

TEST_F(ResManager, AStepStopsBeforeTheNextFileWouldPassItsBudget) {
  for (int i = 0; i < 7; ++i)
    writePicture("img/p" + std::to_string(i) + ".bmp", 8, 8);
  std::string list;
  for (int i = 0; i < 7; ++i)
    list += "p" + std::to_string(i) + ".bmp 0565 8888\n";
  dir.write("img/_images.list", list);
  resources->ClearLoadTasks();
  resources->GetImageManager().AddListToTask("data:img/_images.list", "", "");
  recordLoads(30); // equal files of 30 ms each: the fourth would end at 120 ms
  resources->StartLoading();

  resources->LoadStep();
  EXPECT_EQ(loaded.size(), 3u);
  // Pictures of one size weigh the same, so three of seven make 3/7. The tolerance allows for
  // rounding in the sum of the weights.
  EXPECT_NEAR(resources->GetProgress(), 3.f / 7.f, 1e-5f);
  EXPECT_FALSE(resources->IsLoaded());
  EXPECT_EQ(stepsUntilLoaded(), 2); // 3 more, then the last one, and the step is done
  EXPECT_EQ(loaded.size(), 7u);
  EXPECT_FLOAT_EQ(resources->GetProgress(), 1.f);
}

TEST_F(ResManager, AnEmptyQueueIsLoadedOnTheFirstStep) {
  // Whatever was queued in any manager before the clear is dropped.
  writePicture("img/a.bmp", 8, 8);
  writeSound("snd/click.wav");
  dir.write("fx/spark.psys", "");
  dir.write("anims.ini", "[blink]\nTextureName=a\nRectFirstSprite=0 0 4 4\nFramesCount=2\n");
  // One file goes into the queue of each of five managers, so a queue that the clear passed over
  // would show in the total weight, in loaded or in the animation's presence.
  resources->GetImageManager().AddFileToTask("data:img/", "a.bmp 0565 8888", "", "");
  resources->GetSoundManager().AddFileToTask("data:snd/", "click.wav", "", "");
  resources->GetMusicManager().AddFileToTask("data:snd/", "click.wav", "", "");
  resources->GetParticleManager().AddFileToTask("data:fx/", "spark", "", "");
  resources->GetAnimManager().AddFile("data:anims.ini", "");
  recordLoads(0);
  resources->ClearLoadTasks();
  resources->StartLoading();
  EXPECT_FLOAT_EQ(resources->GetTotalWeight(), 0.f);
  resources->LoadStep();
  EXPECT_TRUE(resources->IsLoaded());
  // Loaded and total weight are both 0 here, and a plain quotient would be 0 / 0; an empty load
  // counts as complete.
  EXPECT_FLOAT_EQ(resources->GetProgress(), 1.f);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(resources->GetAnimManager().GetQueuedCount(), 0u);
  EXPECT_FALSE(resources->GetAnimManager().HasAnimation("blink", ""));
}

TEST_F(ResManager, UnreadableFilesAreLoggedAndTheLoadStillFinishes) {
  dir.write("img/_images.list", "missing.png 0565 8888\n");
  // The system is listed twice on purpose: the second line finds it loaded and must log that
  // without stopping the load.
  dir.write("fx/_particles.list", "spark\nspark\n");
  dir.write("fx/spark.psys", "");
  resources->ClearLoadTasks();
  resources->GetImageManager().AddListToTask("data:img/_images.list", "", "");
  resources->GetParticleManager().AddListToTask("data:fx/_particles.list", "", "");
  resources->StartLoading();
  // The missing picture and the repeated system still count as dealt with, so the load needs no
  // further step.
  EXPECT_EQ(stepsUntilLoaded(), 1);
  EXPECT_TRUE(log.contains("CParticleManager. Particle with name \"spark.psys\" already loaded!")) << log.raw();
  // A look-up that fails returns null and logs both the name and the group it was asked for.
  EXPECT_EQ(resources->FindParticle("flare", "menu"), nullptr);
  EXPECT_TRUE(log.contains("CParticleManager. Cannot find particle: flare : menu")) << log.raw();
}

// A picture list naming thousands of files that are not there wrote three lines a picture
// (its size, its read, its texture) into the log: each kind now logs twenty and a count of
// the rest, across all the slices of the load.
TEST_F(ResManager, ThousandsOfMissingPicturesLogTwentyOfEachKindAndACount) {
  constexpr int kPictures = 2000;
  std::string list;
  for (int i = 0; i < kPictures; ++i)
    list += "ghost" + std::to_string(i) + ".png 0565 8888\n";
  dir.write("img/_images.list", list);
  resources->ClearLoadTasks();
  resources->GetImageManager().AddListToTask("data:img/_images.list", "", "");
  recordLoads(30); // three pictures a slice
  log.clear();
  // This counter also takes in the lines that are held back, so its growth shows what the load
  // tried to log, while the captured log shows what was written.
  const std::uint64_t asked = a_logLineCount();
  resources->StartLoading();
  // At three pictures a step, 2000 pictures need about 667 steps. The helper's usual limit of 100
  // would stop long before that.
  EXPECT_GT(stepsUntilLoaded(kPictures), 600) << "a load of many slices";
  ASSERT_TRUE(resources->IsLoaded());
  EXPECT_GE(a_logLineCount() - asked, 3u * kPictures) << "the lines the load had to say";

  const std::vector<std::string> lines = log.lines();
  // Each of the three kinds may leave twenty lines and one count, 63 in all, against the 6000 or
  // more that were asked for.
  EXPECT_LE(lines.size(), 3u * 21u) << log.raw();
  // The lines name the path on disk, not the data: one, so the prefixes are built from the test
  // folder.
  const std::string ghosts = dir.str() + "img/ghost";
  for (const std::string& kind : {"file_getSize. Error open file: " + ghosts,
                                  "file_readFullAndMalloc. Error open file: " + ghosts, "Texture \"" + ghosts}) {
    const auto ofKind = [&kind](const std::string& line) { return line.rfind(kind, 0) == 0; };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), ofKind), 20) << kind;
  }
  for (const char* count : {"file_getSize. Error open file: ... (1980 more lines of this kind)",
                            "file_readFullAndMalloc. Error open file: ... (1980 more lines of this kind)",
                            "Texture \"... (1980 more lines of this kind)"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), count), lines.end()) << count << "\n" << log.raw();

  // The frames after the load log as ever.
  log.clear();
  // Two look-ups of the same name give two lines: outside a load nothing is held back.
  EXPECT_EQ(resources->GetImageManager().GetImage("nowhere", ""), nullptr);
  EXPECT_EQ(resources->GetImageManager().GetImage("nowhere", ""), nullptr);
  EXPECT_EQ(log.lines().size(), 2u) << log.raw();
}

// Look-ups of thousands of names the managers lack, within one load, log twenty names of each
// kind and a count of the rest.
TEST_F(ResManager, ThousandsOfMissingNamesLogTwentyOfEachKindAndACount) {
  // Each entry pairs the fixed start of a log line, by which repeats are told apart, with a
  // look-up that writes it.
  const std::pair<const char*, std::function<void(const std::string&)>> kLookUps[] = {
      {"aImageManager. Cannot find image: ",
       [this](const std::string& name) { resources->GetImageManager().GetImage(name, ""); }},
      {"aSoundManager. Cannot find sound \"",
       [this](const std::string& name) { resources->GetSoundManager().GetSound(name, ""); }},
      {"CParticleManager. Cannot find particle: ",
       [this](const std::string& name) { resources->FindParticle(name, ""); }},
      {"AnimManager. Cannot find animation: ",
       [this](const std::string& name) { resources->GetAnimManager().FindAnimation(name, ""); }},
      {"aAdvAnimManager. Cannot find animation: ",
       [this](const std::string& name) { resources->GetAdvAnimManager().GetAnimation(name, ""); }},
  };
  for (const auto& [kind, lookUp] : kLookUps) {
    log.clear();
    {
      // Repeats are held back as long as this object lives. The count of the rest is known only
      // when it goes, so the inner block has to close before the log is read.
      const aLogRepeats load;
      for (int i = 0; i < 1000; ++i)
        lookUp("ghost" + std::to_string(i));
    }
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 21u) << log.raw();
    EXPECT_EQ(lines[0].rfind(std::string(kind) + "ghost0", 0), 0u) << lines[0];
    // Twenty of the 1000 names are written out, which leaves 980 for the count line at index 20.
    EXPECT_EQ(lines[20], std::string(kind) + "... (980 more lines of this kind)");
  }
}

TEST_F(ResManager, TheWhiteImageFillsSolidRectangles) {
  // Solid rectangles are drawn with this image, so it has to be there, and opaque white, for the
  // colour asked for to come out unchanged.
  ASSERT_TRUE(resources->GetWhiteImage().hasTexture());
  EXPECT_EQ(resources->GetWhiteImage().getPixel(0, 0), 0xFFFFFFFFu);

  // A 10 x 5 rectangle at (20, 30) in the colour asked for, and nothing outside it.
  graphics->setClearColor(0xFF000000);
  ASSERT_TRUE(graphics->beginScene());
  resources->DrawSolidRect(aVector2{20.f, 30.f}, 10.f, 5.f, 0xFF20C040, 0.f, nullptr);
  graphics->endScene();
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  // The bounds start out reversed, beyond the opposite edges of the screen, so the first pixel
  // found sets all four.
  int count = 0, left = 1024, top = 768, right = -1, bottom = -1;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      if ((pixels[static_cast<std::size_t>(y) * 1024 + x] & 0xFFFFFF) == 0x20C040) {
        ++count;
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
      }
  // 10 x 5 pixels make 50. With the right edge at 20 + 10 - 1 = 29 and the bottom at 30 + 5 - 1 =
  // 34, count and bounds together prove a filled rectangle without holes or strays.
  EXPECT_EQ(count, 50);
  EXPECT_EQ(left, 20);
  EXPECT_EQ(top, 30);
  EXPECT_EQ(right, 29);
  EXPECT_EQ(bottom, 34);
}

} // namespace
