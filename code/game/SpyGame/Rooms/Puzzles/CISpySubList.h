#pragma once
// The weapons store's task list as pictures: the panel item "SPYPANEL" carries slot items
// "SPYOBJ_1", "SPYOBJ_2", ...; slot n shows the picture "ispy_" + key of the n-th group of the
// personage's room task list for the room, with the number of its items still to find in
// brackets under it, or, once the group is complete, the picture grey under "ispy_FINDED".
// The arrows "ARROW_LEFT" and "ARROW_RIGHT" are hidden; one that an event shows greys while
// pressed and changes nothing else.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CFindItemsGroup;
class CPersonage;
class CResManager;
class CRoomBase;
class CSpyItem;
class CSpyItemManager;
class SaveReader;
class SaveWriter;
class aFont;
class aImage;

class CISpySubList {
public:
  static constexpr const char* kPanelItem = "SPYPANEL";
  static constexpr const char* kSlotPrefix = "SPYOBJ_";
  static constexpr const char* kArrowLeft = "ARROW_LEFT";
  static constexpr const char* kArrowRight = "ARROW_RIGHT";
  static constexpr const char* kImagePrefix = "ispy_";
  static constexpr const char* kFoundImage = "ispy_FINDED";
  static constexpr const char* kFont = "sys_s";

  struct Entry {
    aImage* image = nullptr;
    std::uint16_t remaining = 0; // items of the group still to find, as shown
    bool found = false;
    std::int32_t groupIndex = 0; // drawn in slot groupIndex + 1
  };

  // The room's items, its bound personage and the resource manager; set before Init and Load.
  void SetLinks(CSpyItemManager* items, CPersonage* personage, CResManager* resources);

  // Builds the list for the room: false (nothing changed) when the room has no "SPYPANEL".
  // Slots from 1 to the first missing number, the arrows hidden, an entry per task group
  // that has its picture (a later group of the same key replaces an earlier one), every
  // entry not found with the group's size as its count.
  bool Init(const std::string& roomName);
  // While enabled: a released arrow turns white again; each entry not yet found takes its
  // group's open count and is found when that reaches 0.
  void Update(CSpyItem* focusedItem, float dt);
  // While enabled: a press on an arrow greys it; true (the click is the list's) while one is held.
  bool Click(CSpyItem* item);
  // While enabled: each entry whose slot exists, at the slot's position.
  void Render();

  // Slots, entries (key, remaining, found, group index), the panel, the arrows and the
  // pressed arrow, pressed, slot count, enabled. Load takes the pictures, the found overlay
  // and the font again; a cut or damaged record fails the reader and changes nothing.
  void Save(SaveWriter& out) const;
  void Load(SaveReader& in, const CRoomBase& room);

  // The key a task group is shown under and the count it starts from: a named group its
  // name and its number of entries, an unnamed one its first entry's name and 1. A group
  // with neither gives "" and is never shown.
  static std::string GroupKey(const CFindItemsGroup& group, std::uint16_t* count = nullptr);

  bool IsEnabled() const { return m_Enabled; }
  const std::vector<CSpyItem*>& GetSlots() const { return m_Slots; }
  const std::map<std::string, Entry>& GetEntries() const { return m_Entries; }
  std::int32_t GetSlotCount() const { return m_SlotCount; }
  CSpyItem* GetPressedArrow() const { return m_PressedArrow; }
  bool IsPressed() const { return m_Pressed; }

private:
  // The personage's room task list for the room; null when it has no record of it.
  const std::vector<CFindItemsGroup>* TaskGroups() const;
  // The room's picture of that name; null when missing (the image manager logs it only when told).
  aImage* RoomImage(const std::string& name, bool logMissing) const;
  // The found overlay and the font, each missing one logged only the first time it is missed.
  void TakeOverlayAndFont();

  CSpyItemManager* m_Items = nullptr;
  CPersonage* m_Personage = nullptr;
  CResManager* m_Resources = nullptr;
  std::string m_RoomName;
  std::vector<CSpyItem*> m_Slots;
  std::map<std::string, Entry> m_Entries;
  CSpyItem* m_SpyPanel = nullptr;
  CSpyItem* m_ArrowRight = nullptr;
  CSpyItem* m_ArrowLeft = nullptr;
  aFont* m_Font = nullptr;
  aImage* m_FoundImage = nullptr;
  CSpyItem* m_PressedArrow = nullptr;
  bool m_Pressed = false;
  std::int32_t m_SlotCount = 0;
  bool m_Enabled = false;
  bool m_FoundImageMissLogged = false;
  bool m_FontMissLogged = false;
};
