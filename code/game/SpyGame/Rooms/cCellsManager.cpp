/*
 * Builds the rows of a choice puzzle from an options section and judges what is chosen in them.
 * Init fills the groups, kinds, answers and extra answers in step with the menus, so one row
 * number fits them all, and CheckAnswers walks them side by side. Clicks are handled by the menus
 * themselves through Update. Load fills only rows that already exist, so Init has to run before
 * it.
 */
#include "game/SpyGame/Rooms/cCellsManager.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cstdint>

namespace {

// Name, cell count and kind of each row in the "groups" value.
constexpr std::size_t kGroupFields = 3;
constexpr const char* kOneChoiceKind = "s";
constexpr const char* kExtraAnswersSuffix = "A";

IntList ToIntList(const std::vector<int>& values) { return IntList(values.begin(), values.end()); }

bool HasValue(const IntList& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void cCellsManager::Init(aOptionsFile& options, const std::string& section, CRoomBase* room, int& cellCounter) {
  if (!options.selectSection(section)) {
    a_log("cCellsManager : Can not find section %s", section.c_str());
    return;
  }
  m_Dx = static_cast<std::int16_t>(DataRange::Clamped(options, "dx", options.getIntValue("dx"), DataRange::kPosition));
  m_Dy = static_cast<std::int16_t>(DataRange::Clamped(options, "dy", options.getIntValue("dy"), DataRange::kPosition));
  m_Groups.clear();
  m_Kinds.clear();
  m_Answers.clear();
  m_ExtraAnswers.clear();
  std::vector<std::string> fields;
  options.getList("groups", fields);
  std::vector<CSpyItem*> selectors;
  for (std::size_t first = 0; first < fields.size(); first += kGroupFields) {
    const std::string& name = fields[first];
    // Seven fields make two rows: at first = 6 the sum 9 exceeds 7, so the seventh field is logged
    // and the loop ends.
    if (first + kGroupFields > fields.size()) {
      a_log("cCellsManager : section %s, group '%s' left out: not a whole three", section.c_str(), name.c_str());
      break;
    }
    // Tested before anything is appended, so a group left out leaves no gap in the parallel lists.
    if (!room || !room->GetItemManager().HasItem(name)) {
      a_log("cCellsManager : section %s, group '%s' left out: no selector item", section.c_str(), name.c_str());
      continue;
    }
    const bool several = fields[first + 2] != kOneChoiceKind;
    std::vector<int> answers;
    options.getIntList(name, answers);
    std::vector<int> extraAnswers;
    // A one-choice row ignores its extra key but still gets an empty list below, which keeps the
    // row numbers in step.
    if (several && options.hasKey(name + kExtraAnswersSuffix))
      options.getIntList(name + kExtraAnswersSuffix, extraAnswers);
    m_Groups.emplace_back(name,
                          a_dataIntOf<std::int16_t>(fields[first + 1], 0, DataRange::Source(options, section), "groups"));
    m_Kinds.emplace_back(name, several);
    m_Answers.push_back(ToIntList(answers));
    m_ExtraAnswers.push_back(ToIntList(extraAnswers));
    selectors.push_back(room->GetItem(name));
  }

  // Taken before Clear deletes the old menus. The choices are matched by row number, not by name.
  std::vector<std::vector<std::int16_t>> selections;
  for (const auto& menu : m_Menus)
    selections.push_back(menu->GetSelection());
  Clear();
  auto group = m_Groups.begin();
  auto kind = m_Kinds.begin();
  for (std::size_t row = 0; row < selectors.size(); ++row, ++group, ++kind) {
    CSpyItem* selector = selectors[row];
    // A one-choice menu moves its selector onto the chosen cell, and the menu's constructor takes
    // the selector's position as the place of the first cell. Without the reset a rebuilt row
    // would start from the last choice.
    selector->Reset();
    std::unique_ptr<cCellsMenu> menu;
    if (kind->second)
      menu = std::make_unique<cCellsMenuMulti>(selector, m_Dx, m_Dy, group->second, room, cellCounter);
    else
      menu = std::make_unique<cCellsMenu>(selector, m_Dx, m_Dy, group->second, room, cellCounter);
    if (row < selections.size())
      menu->SetSelection(selections[row]);
    m_Menus.push_back(std::move(menu));
  }
}

void cCellsManager::Update() {
  for (const auto& menu : m_Menus)
    menu->Update();
}

void cCellsManager::SetEnabled(bool enabled) {
  for (const auto& menu : m_Menus)
    menu->SetEnabled(enabled);
}

void cCellsManager::ClearSelections() {
  // The list holds kNoCell rather than being empty, because a one-choice menu ignores an empty
  // list.
  for (const auto& menu : m_Menus)
    menu->SetSelection({cCellsMenu::kNoCell});
}

void cCellsManager::ApplySolution() {
  // A one-choice row takes just the first of its answers.
  auto answers = m_Answers.begin();
  for (auto menu = m_Menus.begin(); menu != m_Menus.end() && answers != m_Answers.end(); ++menu, ++answers)
    (*menu)->SetSelection(std::vector<std::int16_t>(answers->begin(), answers->end()));
}

bool cCellsManager::CheckAnswers(std::vector<std::string>& errors) const {
  errors.clear();
  auto kind = m_Kinds.begin();
  // Load can replace the answers with a saved list of another length, so the loop stops at the
  // shortest of the three.
  for (std::size_t row = 0; row < m_Menus.size() && row < m_Answers.size() && kind != m_Kinds.end(); ++row, ++kind) {
    const std::string rowText = std::to_string(row);
    const std::vector<std::int16_t> selection = m_Menus[row]->GetSelection();
    const IntList& answers = m_Answers[row];
    if (selection.empty() || selection.front() == cCellsMenu::kNoCell) {
      errors.push_back("ERROR_1");
      continue;
    }
    // For a single choice the answers are alternatives: one match is enough.
    if (!kind->second) {
      if (!HasValue(answers, selection.front()))
        errors.push_back("ERROR_2_" + rowText);
      continue;
    }
    // Expected cells are struck off this copy, and what remains is surplus. In row 1 with answers
    // 0 and 2, extra answer 3 and choice 2, 3, 4, cell 0 gives ERROR_3_1_0, cell 3 is allowed, and
    // cell 4 gives ERROR_4_1_4 and ERROR_4_1.
    std::vector<std::int16_t> left = selection;
    for (const int answer : answers) {
      const auto chosen = std::find(left.begin(), left.end(), answer);
      if (chosen != left.end())
        left.erase(chosen);
      else
        errors.push_back("ERROR_3_" + rowText + "_" + std::to_string(answer));
    }
    static const IntList kNoneAllowed;
    const IntList& allowed = row < m_ExtraAnswers.size() ? m_ExtraAnswers[row] : kNoneAllowed;
    for (const std::int16_t cell : left) {
      if (HasValue(allowed, cell))
        continue;
      errors.push_back("ERROR_4_" + rowText + "_" + std::to_string(cell));
      errors.push_back("ERROR_4_" + rowText);
    }
  }
  return errors.empty();
}

void cCellsManager::Save(SaveWriter& out, const CRoomBase* room) const {
  out.writeInt16(m_Dx);
  out.writeInt16(m_Dy);
  SaveNameCountList(out, m_Groups);
  SaveIntListVector(out, m_Answers);
  // No row count is written, so a reader must already have the same rows in the same order.
  for (const auto& menu : m_Menus)
    menu->Save(out, room);
}

void cCellsManager::Load(SaveReader& in, const CItemRefLoader& loader) {
  const std::int16_t dx = in.readInt16();
  const std::int16_t dy = in.readInt16();
  NameCountList groups;
  LoadNameCountList(in, groups);
  std::vector<IntList> answers;
  LoadIntListVector(in, answers);
  // Every row is read and checked into a record of its own first; if the last one fails, no
  // earlier row has been changed yet.
  std::vector<cCellsMenu::Record> records(m_Menus.size());
  for (std::size_t row = 0; row < m_Menus.size() && !in.failed(); ++row)
    m_Menus[row]->ReadRecord(in, loader, records[row]);
  if (in.failed())
    return;
  m_Dx = dx;
  m_Dy = dy;
  m_Groups = std::move(groups);
  m_Answers = std::move(answers);
  for (std::size_t row = 0; row < m_Menus.size(); ++row)
    m_Menus[row]->TakeRecord(std::move(records[row]));
}
