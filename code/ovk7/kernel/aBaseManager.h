#pragma once
// The base of the resource managers (images, sounds, music, block animations, particles):
// list files, queued load tasks weighed by file size and kind, and a runner that loads
// them within a time budget per call, so that a loading screen can draw between slices.
//
// A list file names one resource per line: its file name relative to the list's folder,
// with its extension, optionally followed by a blank and settings of the manager's own.
// Main thread only (the music manager adds its own locked way of queueing).
#include "kernel/aRoot.h"
#include "util/aStringList.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class aBaseManager : public aRoot {
public:
  struct Task {
    std::string listName;
    std::string fileName; // GetFileName of the line
    std::string line;
    std::string folder;   // with its trailing separator
    std::string extra;    // the manager's own value (sounds: the main channel group)
    // The list file and its line (as an editor numbers it) the task was queued from; empty and
    // 0 for a file queued on its own.
    std::string listFile;
    std::size_t lineNumber = 0;
  };

  // Owned by the caller of RunTasks: before each slice it sets the start tick to now and
  // the done weight to 0, and reads the done weight afterwards.
  struct LoadProgress {
    std::uint32_t startTick = 0;
    float doneWeight = 0.f;
    std::uint32_t budgetMs = 0;
    // Whether a file of the weight is predicted to load within the budget, at the rate seen
    // so far in this slice (without a rate yet the time spent is the prediction).
    bool HasTimeFor(float nextWeight) const;
  };

  // Called by derived managers after loading one entry, with its file name.
  using ProgressCallback = std::function<void(const std::string& fileName)>;

  aBaseManager() = default;
  ~aBaseManager() override = default;
  aBaseManager(const aBaseManager&) = delete;
  aBaseManager& operator=(const aBaseManager&) = delete;

  // Queues one task; a path queued before is logged and queued again.
  virtual void AddFileToTask(const std::string& folder, const std::string& line, const std::string& listName,
                             const std::string& extra);
  // Queues a task for every line of a list file.
  virtual void AddListToTask(const std::string& listFile, const std::string& listName, const std::string& extra);
  // Loads every line of a list file at once.
  virtual void LoadList(const std::string& listFile, const std::string& listName);
  // Selects the list and returns its number of lines (a 16-bit count).
  virtual std::uint16_t GetListSize(const std::string& listFile);
  // Removes the resource a line names; false when it is not loaded.
  virtual bool UnloadFile(const std::string& line, const std::string& listName) = 0;
  virtual void UnloadList(const std::string& listFile, const std::string& listName);
  // Appends list folder + GetFileName of each line.
  virtual void GetListFiles(const std::string& listFile, std::list<std::string>& files);
  // The file-name part of a line.
  virtual std::string GetFileName(const std::string& line) = 0;
  // Reads the list file unless it is the one selected already (a missing file selects an
  // empty list, which is remembered too).
  virtual void SelectList(const std::string& listFile);
  virtual void LoadFile(const std::string& folder, const std::string& line, const std::string& listName) = 0;
  virtual std::string GetTaskFilePath(const Task& task);

  void SetProgressCallback(ProgressCallback callback) { m_ProgressCallback = std::move(callback); }
  // Sets or replaces the weight of an extension (without its dot, compared exactly).
  void SetExtensionWeight(const std::string& extension, float weight, std::uint32_t minimumSize);
  // The file's size, scaled by its extension's weight with the size raised to the minimum.
  float GetFileWeight(const std::string& path);
  bool IsFileQueued(const std::string& path) const { return m_QueuedPaths.count(path) != 0; }
  // Appends the weight of every queued task, in queue order.
  void GetTaskWeights(std::deque<float>& weights);
  // The files of the tasks not yet run, in the order they run.
  void AppendTaskPaths(std::vector<std::string>& paths);
  void RewindTasks() { m_TaskCursor = 0; }
  bool IsTasksDone() const { return m_TaskCursor >= m_Tasks.size(); }
  // Loads at least one task, then goes on while the next one is predicted to end within
  // the budget at the rate seen so far in this slice. Each loaded task takes the weight at
  // the front of the list (the list may hold the weights of several managers).
  void RunTasks(std::deque<float>& weights, LoadProgress& progress);
  // Loads every queued task, then empties the queue. The log lines of the load fold as one
  // list's do (aLogRepeats).
  void LoadAllTasks();
  void ClearTasks();

  // Milliseconds of the platform clock, wrapping at 32 bits: the clock of LoadProgress.
  static std::uint32_t GetTickCount();
  // Every line of a list file with the list's folder, for reading what a list names before it
  // is loaded: quiet, a missing list gives no line and logs nothing (its load reports it).
  static void
  ForEachListedLineQuietly(const std::string& listFile,
                           const std::function<void(const std::string& folder, const std::string& line)>& visit);

protected:
  // The extra value of the task being loaded; "" outside a task run.
  const std::string& GetRunningTaskExtra() const;
  // The list line of the task being loaded, "<list file>, line <n>", for a manager's complaints
  // about the line; "" outside a task run and for a file queued on its own.
  std::string GetRunningTaskPlace() const;
  void CallProgress(const std::string& fileName) const {
    if (m_ProgressCallback)
      m_ProgressCallback(fileName);
  }
  // The lines of the selected list (a copy: loading may select another list).
  std::vector<std::string> SelectedLines() const { return m_CurrentList.getLines(); }

private:
  void LoadTask(std::size_t index);
  // Selects the list and hands each line to handle; a line whose handling
  // logged a complaint is followed by "aBaseManager. Error in list \"%s\", line %i" (the
  // line as an editor numbers it). The
  // lines logged meanwhile fold (aLogRepeats): a list of thousands of bad lines names twenty.
  template <class Handle> void ForEachLine(const std::string& listFile, Handle handle);

  ProgressCallback m_ProgressCallback;
  aStringList m_CurrentList;
  std::string m_CurrentListName;
  std::set<std::string> m_QueuedPaths;
  std::vector<Task> m_Tasks;
  std::size_t m_TaskCursor = 0;
  std::map<std::string, std::pair<float, std::uint32_t>> m_ExtensionWeights;
  const Task* m_RunningTask = nullptr;
};
