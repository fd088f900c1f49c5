#include "kernel/aBaseManager.h"

#include "kernel/a_log.h"
#include "platform/Clock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Records what it is asked to load; each load takes the time its file name says
// ("a.dat 30" takes 30 ms of the fake clock).
class RecordingManager : public aBaseManager {
public:
  explicit RecordingManager(platform::FakeClock* clock = nullptr) : m_clock(clock) {}

  std::string GetFileName(const std::string& line) override { return line.substr(0, line.find(' ')); }
  void LoadFile(const std::string& folder, const std::string& line, const std::string& listName) override {
    loaded.push_back(folder + "|" + line + "|" + listName + "|" + GetRunningTaskExtra());
    if (line.rfind("bad", 0) == 0)
      a_logText("RecordingManager. Error in line: " + line);
    const std::size_t blank = line.find(' ');
    if (m_clock && blank != std::string::npos)
      m_clock->advanceMilliseconds(std::stoul(line.substr(blank + 1)));
  }
  bool UnloadFile(const std::string& line, const std::string& listName) override {
    unloaded.push_back(line + "|" + listName);
    return true;
  }

  std::vector<std::string> loaded;
  std::vector<std::string> unloaded;

private:
  platform::FakeClock* m_clock;
};

struct Slice {
  std::size_t tasksLoaded;
  float doneWeight;
};

// One slice on the fake clock with a 50 ms budget.
Slice runSlice(RecordingManager& manager, std::deque<float>& weights) {
  aBaseManager::LoadProgress progress;
  progress.startTick = aBaseManager::GetTickCount();
  progress.budgetMs = 50;
  const std::size_t before = manager.loaded.size();
  manager.RunTasks(weights, progress);
  return {manager.loaded.size() - before, progress.doneWeight};
}

// A manager's complaint names the line; the list it stands in is named after it, with the
// line as an editor shows it (blank lines count).
TEST(aBaseManager, AComplaintAboutALineIsFollowedByItsList) {
  test::TempDir dir;
  test::LogCapture log;
  const std::string list = dir.write("_test.list", "a.png\n\nbad.png\nc.png\n");
  RecordingManager manager;
  manager.LoadList(list, "room");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"RecordingManager. Error in line: bad.png",
                                                   "aBaseManager. Error in list \"" + list + "\", line 3"}));
}

} // namespace

TEST(aBaseManager, RunTasksStaysWithinTheBudget) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  struct Case {
    const char* name;
    std::vector<int> taskMs;
    std::vector<float> weights;
    std::vector<Slice> slices;
  } cases[] = {
      // The first task alone is over budget: exactly that one loads.
      {"over budget", {80, 10, 10}, {100, 100, 100}, {{1, 100}, {2, 200}}},
      // 30 ms for a weight of 100 predicts 60 ms for the next: stop after one.
      {"equal at 50 ms", {30, 30, 30}, {100, 100, 100}, {{1, 100}, {1, 100}, {1, 100}}},
      // 10 ms each: after four the fifth is predicted to end at 50 ms, not below it.
      {"fast tasks", {10, 10, 10, 10, 10, 10}, {100, 100, 100, 100, 100, 100}, {{4, 400}, {2, 200}}},
      // No weights: the elapsed time alone decides.
      {"no weights", {20, 20, 20, 20}, {}, {{3, 0}, {1, 0}}},
      // Tasks that take no time keep loading to the end.
      {"instant", {0, 0, 0}, {5, 5, 5}, {{3, 15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingManager manager(&clock);
    for (int ms : c.taskMs)
      manager.AddFileToTask("f/", "x.dat " + std::to_string(ms), "", "");
    std::deque<float> weights(c.weights.begin(), c.weights.end());
    manager.RewindTasks();
    for (const Slice& expected : c.slices) {
      ASSERT_FALSE(manager.IsTasksDone());
      Slice slice = runSlice(manager, weights);
      EXPECT_EQ(slice.tasksLoaded, expected.tasksLoaded);
      EXPECT_FLOAT_EQ(slice.doneWeight, expected.doneWeight);
    }
    EXPECT_TRUE(manager.IsTasksDone());
  }
}

TEST(aBaseManager, EmptyQueueIsDone) {
  RecordingManager manager;
  EXPECT_TRUE(manager.IsTasksDone());
  std::deque<float> weights;
  aBaseManager::LoadProgress progress;
  manager.RunTasks(weights, progress);
  EXPECT_TRUE(manager.loaded.empty());
}

TEST(aBaseManager, FileWeightsScaleByExtensionWithAMinimum) {
  test::TempDir dir;
  RecordingManager manager;
  manager.SetExtensionWeight("png", 2.f, 1024);
  manager.SetExtensionWeight("ogg", 0.5f, 1024);
  manager.SetExtensionWeight("ogg", 0.25f, 1024); // replaces
  struct Case {
    std::string file;
    std::size_t size;
    float weight;
  } cases[] = {
      {"small.png", 200, 2048.f}, {"big.png", 3000, 6000.f}, {"music.ogg", 4000, 1000.f}, {"plain.txt", 200, 200.f},
  };
  std::deque<float> weights;
  for (const Case& c : cases) {
    const std::string path = dir.write(c.file, std::string(c.size, 'x'));
    EXPECT_FLOAT_EQ(manager.GetFileWeight(path), c.weight) << c.file;
    manager.AddFileToTask(dir.str(), c.file, "", "");
  }
  manager.GetTaskWeights(weights);
  ASSERT_EQ(weights.size(), 4u);
  EXPECT_FLOAT_EQ(weights[0], 2048.f);
  EXPECT_FLOAT_EQ(weights[3], 200.f);
}

TEST(aBaseManager, ListsQueueLoadAndUnloadEveryLine) {
  test::TempDir dir;
  test::LogCapture log;
  // An editor's byte-order mark before the first line is no part of its file's name.
  const std::string list = dir.write("sub/_test.list", "\xEF\xBB\xBF" "a.png 1\r\nb.png\n\nc.png {x}\n");
  RecordingManager manager;
  manager.AddListToTask(list, "room", "~SFX~");
  EXPECT_TRUE(manager.IsFileQueued(dir.str() + "sub/a.png"));
  EXPECT_TRUE(manager.IsFileQueued(dir.str() + "sub/c.png"));
  EXPECT_FALSE(log.contains("Iterative"));
  // Queued again: each file logged once, and queued anyway.
  manager.AddListToTask(list, "room", "~SFX~");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "aBaseManager::AddFileToTask : Iterative adding file to task  \"" + dir.str() + "sub/a.png\"",
                             "aBaseManager::AddFileToTask : Iterative adding file to task  \"" + dir.str() + "sub/b.png\"",
                             "aBaseManager::AddFileToTask : Iterative adding file to task  \"" + dir.str() + "sub/c.png\"",
                         }));
  manager.LoadAllTasks();
  ASSERT_EQ(manager.loaded.size(), 6u);
  EXPECT_EQ(manager.loaded[0], dir.str() + "sub/|a.png 1|room|~SFX~");
  EXPECT_EQ(manager.loaded[2], dir.str() + "sub/|c.png {x}|room|~SFX~");
  EXPECT_TRUE(manager.IsTasksDone());
  EXPECT_FALSE(manager.IsFileQueued(dir.str() + "sub/a.png"));

  manager.loaded.clear();
  manager.LoadList(list, "");
  EXPECT_EQ(manager.loaded.size(), 3u);
  EXPECT_EQ(manager.loaded[1], dir.str() + "sub/|b.png||"); // outside a task run: no extra
  manager.UnloadList(list, "room");
  EXPECT_EQ(manager.unloaded, (std::vector<std::string>{"a.png 1|room", "b.png|room", "c.png {x}|room"}));
  std::list<std::string> files;
  manager.GetListFiles(list, files);
  EXPECT_EQ(files.back(), dir.str() + "sub/c.png");
}

TEST(aBaseManager, SelectingTheSameListReadsItOnce) {
  test::TempDir dir;
  const std::string list = dir.write("_a.list", "one.png\ntwo.png\n");
  RecordingManager manager;
  EXPECT_EQ(manager.GetListSize(list), 2);
  dir.write("_a.list", "one.png\n");
  EXPECT_EQ(manager.GetListSize(list), 2);
  // A missing list is an empty one: nothing queued.
  test::LogCapture log;
  manager.AddListToTask(dir.str() + "missing.list", "", "");
  EXPECT_TRUE(manager.IsTasksDone());
  EXPECT_EQ(manager.GetListSize(dir.str() + "missing.list"), 0);
}
