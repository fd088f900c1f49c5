#pragma once
// The day care ("VarnetsDayCare"): a search room where clicking the arrow "#N_ARROW" says the
// room's text "ClickArrow" once, and as soon as no message is open the hollow "#N_HOLLOW"
// shows. The arrow has to be an item the personage uses on itself.
#include "game/SpyGame/Rooms/CRoomBase.h"

class CVarnetsDayCare : public CRoomBase {
public:
  static constexpr const char* kArrowItem = "#N_ARROW";
  static constexpr const char* kHollowItem = "#N_HOLLOW";
  static constexpr const char* kArrowText = "ClickArrow";

  CVarnetsDayCare() = default;

  static std::string GetClassStaticName() { return "VarnetsDayCare"; }
  static CRoomBase* Create() { return new CVarnetsDayCare(); }
  static bool RoomTypeRegistration();

  // After the room record: arrowClicked, hollowShown (a byte each). A cut record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void Reset() override;
  std::int32_t Update(float dt, bool passive) override;
  void Solve() override;
  bool ClickAtFocusedItem() override;

  bool IsArrowClicked() const { return m_ArrowClicked; }
  bool IsHollowShown() const { return m_HollowShown; }
  void RevealHollow();

private:
  bool m_ArrowClicked = false;
  bool m_HollowShown = false;
};
