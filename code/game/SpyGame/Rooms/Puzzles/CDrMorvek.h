#pragma once
// Dr Morvek's garden ("DrMorvek"): a location room with flying objects (the fly manager of
// its room_ext.ini, as in the café) and brambles, the items of the I-spy group "BRAMBLES",
// which fade away over a second when clicked and all together when the room is solved.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/FlyManager.h"
#include "game/SpyGame/Rooms/cFadeItems.h"

class CDrMorvek : public CRoomBase {
public:
  static constexpr const char* kBramblesGroup = "BRAMBLES";

  CDrMorvek();

  static std::string GetClassStaticName() { return "DrMorvek"; }
  static CRoomBase* Create() { return new CDrMorvek(); }
  static bool RoomTypeRegistration();

  // After the room record: the bramble fades' record, then the fly manager's. A damaged
  // record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // The flying objects start again and bramble fades in progress are forgotten.
  void Reset() override;
  // Fades and flying objects move only while the room is active, frozen frames included.
  std::int32_t Update(float dt, bool passive) override;
  // The base's picks, then every visible bramble fades out, then the flying objects.
  void Solve() override;
  // A click on no item does nothing. A press that catches no flying object starts a clicked
  // bramble's fade; a press on a bramble already fading is swallowed whole.
  void OnMouseClick(float dt) override;

  const FlyManager& GetFlyManager() const { return m_FlyManager; }
  const cFadeItems& GetBramblesFade() const { return m_BramblesFade; }

private:
  bool IsBramble(const CSpyItem& item) const { return item.GetISpyGroup() == kBramblesGroup; }

  FlyManager m_FlyManager;
  cFadeItems m_BramblesFade;
};
