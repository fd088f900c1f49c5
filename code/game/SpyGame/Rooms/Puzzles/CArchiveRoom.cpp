/*
 * Links one numbered room of the maze to the door, stairs and foreground items of the shared maze
 * room. Init must run first: it reads the room's ini section and collects pointers to items that
 * the room's item manager holds. Show, GetDoorIds and PlayEnterSound then work from what Init
 * found. A null room, a null ini or an absent section leaves the lists empty and the pointers
 * null, and the other methods cope with that.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoom.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitText.h"
#include "kernel/aSound.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cstdlib>

bool CArchiveRoom::HasSection(const aOptionsFile& ini, const std::string& name) {
  const auto& sections = ini.getSections();
  return std::any_of(sections.begin(), sections.end(),
                     [&name](const aOptionsFile::Section& section) { return section.name == name; });
}

std::string CArchiveRoom::SectionName(int number) { return "Room" + std::to_string(number); }

void CArchiveRoom::Init() {
  const std::string section = SectionName(m_Number);
  if (!m_Room || !m_Ini || !CArchiveRoom::HasSection(*m_Ini, section))
    return;
  CSpyItemManager& items = m_Room->GetItemManager();
  const auto find = [&items](const std::string& name) { return items.FindItem(name); };

  // Each character of the value is one door: "13" means #N_RI_DOOR1 and #N_RI_DOOR3, so a
  // two-digit door number cannot be written here.
  for (const char door : m_Ini->getSectionValue(section, "doors")) {
    const std::string name = kDoorPrefix + std::string(1, door);
    CSpyItem* item = find(name);
    CSpyItem* background = find(name + "_BKGND");
    // A door needs both items, because Show uses the two pointers of a pair without a null check.
    if (item && background)
      m_Doors.emplace_back(item, background);
  }
  if (m_Ini->getSectionBool(section, "leftSteps", false))
    m_LeftStairs = find(kLeftStairs);
  if (m_Ini->getSectionBool(section, "rightSteps", false))
    m_RightStairs = find(kRightStairs);
  std::vector<std::string> names;
  SplitBySpaces(m_Ini->getSectionValue(section, "foreGndItems"), names);
  for (const std::string& name : names)
    if (CSpyItem* item = find(name))
      m_ForegroundItems.push_back(item);
  if (m_Ini->hasSectionKey(section, "enterSound"))
    m_EnterSound = m_Room->GetSound(m_Ini->getSectionValue(section, "enterSound"));
}

// Gives numbers in the order of the "doors" value, not sorted.
void CArchiveRoom::GetDoorIds(std::vector<int>& doorIds) const {
  doorIds.clear();
  const std::string prefix = kDoorPrefix;
  for (const auto& door : m_Doors) {
    const std::string name = door.first->GetName();
    if (name.compare(0, prefix.size(), prefix) != 0)
      continue;
    // strtoul gives 0 when no digits follow the prefix, so the test below drops such names
    // together with a real 0.
    const unsigned long number = std::strtoul(name.c_str() + prefix.size(), nullptr, 10);
    if (number != 0 && number <= 0xFFFF)
      doorIds.push_back(static_cast<int>(number));
  }
}

void CArchiveRoom::Show() {
  for (const auto& [door, background] : m_Doors) {
    door->SetVisible(true);
    background->SetVisible(true);
  }
  for (CSpyItem* stairs : {m_LeftStairs, m_RightStairs})
    if (stairs)
      stairs->SetVisible(true);
  for (CSpyItem* item : m_ForegroundItems)
    item->SetVisible(true);
}

void CArchiveRoom::PlayEnterSound() {
  if (m_EnterSound && !m_EnterSound->IsPlaying())
    m_EnterSound->Play(false, false);
}
