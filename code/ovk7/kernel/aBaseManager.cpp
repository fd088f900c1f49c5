/*
 * Turns list files into loading work for derived managers. Each line is either loaded at once
 * through LoadFile or stored as a Task, which RunTasks loads in time slices and LoadAllTasks in
 * one go. Tasks stay queued after they have run, until ClearTasks; m_TaskCursor marks how far
 * RunTasks has come. Except for the quiet reader, the list methods share one selected list, so
 * loops that call derived code walk a copy.
 */
#include "kernel/aBaseManager.h"

#include "kernel/aLogRepeats.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "platform/Clock.h"

#include <algorithm>
#include <string_view>

namespace {

// Names the list of each line a manager complained about: a list of thousands of bad lines
// names twenty and counts the rest.
constexpr const char* kErrorInList = "aBaseManager. Error in list \"";
const bool kErrorInListFolds = aLogRepeats::foldKind(kErrorInList);

} // namespace

std::uint32_t aBaseManager::GetTickCount() {
  return static_cast<std::uint32_t>(platform::clock().nowNanoseconds() / 1000000u);
}

void aBaseManager::AddFileToTask(const std::string& folder, const std::string& line, const std::string& listName,
                                 const std::string& extra) {
  m_Tasks.push_back(Task{listName, GetFileName(line), line, folder, extra});
  const std::string path = GetTaskFilePath(m_Tasks.back());
  // The task is already queued here; insert only tells whether its path is new.
  if (!m_QueuedPaths.insert(path).second)
    a_log("aBaseManager::AddFileToTask : Iterative adding file to task  \"%s\"", path.c_str());
}

void aBaseManager::ForEachListedLineQuietly(
    const std::string& listFile, const std::function<void(const std::string& folder, const std::string& line)>& visit) {
  std::size_t size = 0;
  bool failed = false;
  const std::unique_ptr<char[]> text = file_readExpanded(file_expandPath(listFile), size, failed);
  if (!text)
    return;
  const std::string folder = file_getDirectory(listFile);
  const std::string_view lines(text.get(), size);
  std::size_t at = 0;
  while (at < size) {
    // A "\r\n" leaves an empty piece between its two characters, which the length test drops. A
    // last line without an end gives npos, cut to size: "a\r\nb" yields 0-1, 2-2 (skipped) and
    // 3-4.
    const std::size_t end = std::min(lines.find_first_of("\r\n", at), size);
    if (end > at)
      visit(folder, std::string(lines.substr(at, end - at)));
    at = end + 1;
  }
}

template <class Handle> void aBaseManager::ForEachLine(const std::string& listFile, Handle handle) {
  const aLogRepeats folding;
  SelectList(listFile);
  // A copy: loading may select another list. Every line, not only as many as a 16-bit count
  // holds.
  const aStringList list = m_CurrentList;
  for (std::size_t index = 0; index < list.getLines().size(); ++index) {
    // handle returns nothing, so a rise in the log's line count is how a complaint is noticed.
    const std::uint64_t logged = a_logLineCount();
    handle(list.getLines()[index]);
    // The managers' complaints about a line name the line; this names its list.
    if (a_logLineCount() != logged)
      a_log("%s%s\", line %zu", kErrorInList, listFile.c_str(), list.getLineNumber(index));
  }
}

void aBaseManager::AddListToTask(const std::string& listFile, const std::string& listName,
                                 const std::string& extra) {
  // The list's bad lines are named by GetListFiles.
  std::list<std::string> files;
  GetListFiles(listFile, files);
  SelectList(listFile);
  const std::string folder = file_getDirectory(listFile);
  // Only stepped along with the lines, never read: running out early means GetListFiles, which a
  // derived manager may override, gave fewer files than lines. Tasks queued until then stay.
  auto file = files.begin();
  // A copy: queueing may select another list. Every line, not only as many as a 16-bit count
  // holds.
  const aStringList list = m_CurrentList;
  for (std::size_t index = 0; index < list.getLines().size(); ++index) {
    if (file == files.end()) {
      a_log("aBaseManager::AddListToTask decode error! \"%s\"", listFile.c_str());
      return;
    }
    AddFileToTask(folder, list.getLines()[index], listName, extra);
    // AddFileToTask takes no list position, so it is written afterwards; an override must leave
    // the new task at the back.
    m_Tasks.back().listFile = listFile;
    m_Tasks.back().lineNumber = list.getLineNumber(index);
    ++file;
  }
}

void aBaseManager::LoadList(const std::string& listFile, const std::string& listName) {
  const std::string folder = file_getDirectory(listFile);
  ForEachLine(listFile, [&](const std::string& line) { LoadFile(folder, line, listName); });
}

std::uint16_t aBaseManager::GetListSize(const std::string& listFile) {
  SelectList(listFile);
  return m_CurrentList.getCount();
}

void aBaseManager::UnloadList(const std::string& listFile, const std::string& listName) {
  SelectList(listFile);
  for (const std::string& line : SelectedLines())
    UnloadFile(line, listName);
}

void aBaseManager::GetListFiles(const std::string& listFile, std::list<std::string>& files) {
  const std::string folder = file_getDirectory(listFile);
  ForEachLine(listFile, [&](const std::string& line) { files.push_back(folder + GetFileName(line)); });
}

void aBaseManager::SelectList(const std::string& listFile) {
  // Compared by name alone: a list changed on disk is read again only after another was selected.
  if (listFile == m_CurrentListName)
    return;
  m_CurrentList.clear();
  m_CurrentList.loadFile(listFile);
  m_CurrentListName = listFile;
}

std::string aBaseManager::GetTaskFilePath(const Task& task) { return task.folder + task.fileName; }

void aBaseManager::SetExtensionWeight(const std::string& extension, float weight, std::uint32_t minimumSize) {
  m_ExtensionWeights[extension] = {weight, minimumSize};
}

float aBaseManager::GetFileWeight(const std::string& path) {
  const std::uint64_t size = file_getSize(path);
  auto entry = m_ExtensionWeights.find(file_getExtension(path));
  if (entry == m_ExtensionWeights.end())
    return static_cast<float>(size);
  // With weight 2 and minimum 1000, a 300-byte file weighs 2000 and a 5000-byte one 10000.
  return entry->second.first * static_cast<float>(std::max<std::uint64_t>(size, entry->second.second));
}

void aBaseManager::GetTaskWeights(std::deque<float>& weights) {
  // Starts at the first task, not at the cursor, so the weights match a run from the beginning.
  for (const Task& task : m_Tasks)
    weights.push_back(GetFileWeight(GetTaskFilePath(task)));
}

void aBaseManager::AppendTaskPaths(std::vector<std::string>& paths) {
  for (std::size_t index = m_TaskCursor; index < m_Tasks.size(); ++index)
    paths.push_back(GetTaskFilePath(m_Tasks[index]));
}

void aBaseManager::LoadTask(std::size_t index) {
  // A copy: loading may queue further tasks and move the vector.
  const Task task = m_Tasks[index];
  // LoadFile is not given the extra value or the list position; derived code reaches them through
  // this pointer, cleared before the copy goes.
  m_RunningTask = &task;
  LoadFile(task.folder, task.line, task.listName);
  m_RunningTask = nullptr;
}

void aBaseManager::RunTasks(std::deque<float>& weights, LoadProgress& progress) {
  while (!IsTasksDone()) {
    // Popped before loading, so that afterwards the front is the next task's weight, as HasTimeFor
    // needs.
    if (!weights.empty()) {
      progress.doneWeight += weights.front();
      weights.pop_front();
    }
    LoadTask(m_TaskCursor++);
    if (IsTasksDone() || !progress.HasTimeFor(weights.empty() ? 0.f : weights.front()))
      return;
  }
}

bool aBaseManager::LoadProgress::HasTimeFor(float nextWeight) const {
  // Unsigned subtraction stays right when the clock wraps: from 4294967290 to 10 is 16 ms.
  const auto elapsed = static_cast<float>(GetTickCount() - startTick);
  // Without a rate yet (no time passed, or no weight done) the elapsed time is the estimate.
  const float predicted = elapsed > 0.f && doneWeight > 0.f ? (doneWeight + nextWeight) / (doneWeight / elapsed) : elapsed;
  // The prediction covers the whole slice, not the next file alone: 300 done in 60 ms with 100 to
  // come gives 400 / 5 = 80 ms, which fits a budget of 100 but not one of 80.
  return predicted < static_cast<float>(budgetMs);
}

void aBaseManager::LoadAllTasks() {
  const aLogRepeats folding;
  // Starts at the first task whatever the cursor says; the size is read each time, so tasks queued
  // while loading run too.
  for (std::size_t i = 0; i < m_Tasks.size(); ++i)
    LoadTask(i);
  ClearTasks();
}

void aBaseManager::ClearTasks() {
  m_Tasks.clear();
  m_QueuedPaths.clear();
  // The cursor stays at the end of the (now empty) queue.
  m_TaskCursor = 0;
}

std::string aBaseManager::GetRunningTaskPlace() const {
  if (!m_RunningTask || m_RunningTask->listFile.empty())
    return {};
  return m_RunningTask->listFile + ", line " + std::to_string(m_RunningTask->lineNumber);
}

const std::string& aBaseManager::GetRunningTaskExtra() const {
  // Static, so that a reference can be returned when no task runs; otherwise the reference is into
  // LoadTask's copy and ends with that load.
  static const std::string kNone;
  return m_RunningTask ? m_RunningTask->extra : kNone;
}
