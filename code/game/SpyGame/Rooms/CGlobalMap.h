#pragma once
// The location map: a room whose Door items are the places the current personage can
// travel to, so a click on one travels like any door. Each personage sees only the
// locations its behaviour data let it use on itself (UseTo ONESELF) and whose room the
// investigation has; a background matching the last location shown lies under them. A
// location under the mouse plays the hover sound once and, once the mouse rests, shows its
// tooltip: the text of the map room's section under the location's name. The panel's Map
// button is off while the map is open. The game adds it to every investigation under the
// room key "GlobalMap".
//
// Items by role (items_ext.ini of the room's own folder):
//   locations     Class=Door; UseRoom = the target room; Group = the background they go with
//   backgrounds   UserData=BACKGROUND; Group = the background's name ("GLOBAL" by default)
//
// Record: the base room's.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <string>

class aSound;

class CGlobalMap : public CRoomBase {
public:
  static constexpr const char* kDefaultBackground = "GLOBAL";
  static constexpr const char* kBackgroundUserData = "BACKGROUND";
  static constexpr const char* kHoverSound = "cursor_hover_icon";
  // The tooltip is at least this wide.
  static constexpr int kTooltipWidth = 100;

  // The inventory stays off while the map is shown.
  CGlobalMap();
  ~CGlobalMap() override;

  static std::string GetClassStaticName() { return "GlobalMap"; }
  static CRoomBase* Create();
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // The base AfterLoadInit, then the hover sound from the room's own sounds (none: silent).
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // The base Enter; the panel's Map disabled and Back hidden; no location hovered.
  void Enter(CSpyItem* entryItem) override;
  // The base Leave; the tooltip hidden and the panel's Map enabled again.
  void Leave() override;
  // The base binding, then the locations the personage may travel to are shown (those with
  // UseTo NONE also disabled), every other location hidden, and the background named by
  // the Group of the last item left visible that is no background shown ("GLOBAL" when
  // there is none or its Group is empty).
  void BindPersonage() override;
  // The base click (a location travels through its door), then the hover sound and the
  // tooltip of the location under the mouse.
  void OnMouseClick(float dt) override;

  // Only while active or in state 4: the current personage's UseTo of the location becomes
  // "NONE" (disabled and hidden), or empty with hideOnly (hidden), from the next binding on.
  // A room without a location is logged and nothing changes.
  virtual void DisableLocationForCurrPersonage(const std::string& roomName, bool hideOnly);
  virtual bool HasLocation(const std::string& roomName) { return FindLocation(roomName) != nullptr; }
  // The first Door item, in the room's item order, leading to exactly that room; null without.
  virtual CSpyItem* FindLocation(const std::string& roomName);

  // Every background shows exactly when its Group is the name; every item's shadow then
  // follows its item's visibility.
  void ShowBackground(const std::string& groupName);

  bool IsHovering() const { return m_Hover; }
  aSound* GetHoverSound() const { return m_HoverSound; }

private:
  bool m_Hover = false;
  aSound* m_HoverSound = nullptr; // owned by the sound manager
};
