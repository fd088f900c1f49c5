#pragma once
// A dark close-up searched with the flashlight. Its clues are invisible until the lamp
// ("FLASH") is held over them: a disc of 40 pixels round the cursor shows the parts of the
// clue pictures it covers, each at the strength its settings give, and hides them again when
// the light moves on. A click on a clue with the lamp shows the clue's text and takes it. The
// prompt "SHOW_TIPS" shows after 1.5 seconds of play, and at any click on an item, until
// "SHOW_TIPS_FIRST" has been seen visible.
//
// Clues: every section of room_ext.ini named after an item of the room, with textID (the text
// key shown when it is taken) and alpha (its strongest opacity under the light, 0..255). Only
// clues overlapping the item "UV" are lit. The switch sound is "alley_flashlight".
//
// The two body-examination close-ups (CDeadWomenExam, CDeadWomenExam2) are this room with a
// few scripted clues of their own; they take the hooks below.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cRevealMaskSet.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class aSound;

struct CrimeSceneTip {
  CSpyItem* item = nullptr;
  std::string name;
  std::string textID;
  std::uint8_t alpha = 0;
};

class CCrimeScene : public CRoomBase {
public:
  using TipMap = std::map<std::string, CrimeSceneTip>;
  static constexpr float kLightRadius = 40.f;
  static constexpr float kPromptSeconds = 1.5f;

  CCrimeScene();
  ~CCrimeScene() override = default;

  static std::string GetClassStaticName() { return "CrimeScene"; }
  static CRoomBase* Create() { return new CCrimeScene(); }
  static bool RoomTypeRegistration();

  // After the room record: the clues not taken (int32 count; each its key, item reference,
  // name, textID and alpha byte), the room's flags and the prompt's timer. The masks are built
  // again for exactly those clues; a saved clue whose item no longer resolves is dropped. A cut
  // record, or a count the record cannot hold, fails the reader and changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // The prompt's timer and the flags start again; the clues stay as they are.
  void Reset() override;
  // Frozen: the masks hidden once. Otherwise the prompt, and the light while the lamp is held;
  // then the base.
  std::int32_t Update(float dt, bool passive) override;
  // Every configured clue active and masked again, at the room's new place.
  void SetPosition(const aVector2& point, const aRect* view) override;
  void Solve() override;
  // A lamp click on an active clue takes it.
  void OnMouseClickWithItem(float dt) override;
  // A click on an item shows the prompt; then the base.
  void OnMouseClick(float dt) override;

  const TipMap& GetConfigTips() const { return m_ConfigTips; }
  const TipMap& GetActiveTips() const { return m_ActiveTips; }
  const cRevealMaskSet& GetRevealMasks() const { return m_RevealMasks; }
  bool IsLightOn() const { return m_LightOn; }
  bool IsHiddenWhileFrozen() const { return m_HiddenWhileFrozen; }
  bool IsTipsPromptDone() const { return m_TipsPromptDone; }
  float GetTipsTimer() const { return m_TipsTimer; }

protected:
  // The left button went down this frame over an item while the lamp is held.
  bool IsFlashlightClick() const;
  // The clue's text, then it leaves the active clues, loses its mask and is picked.
  void TakeClue(const std::string& key);
  // The mask set restarted for the light item, then every clue of tips masked.
  void MaskTips(const TipMap& tips);
  // The flag bytes of the record, in their order: those before the timer and those after it.
  virtual std::vector<bool*> FlagsBeforeTimer();
  virtual std::vector<bool*> FlagsAfterTimer() { return {}; }
  // After the masks were built: by SetPosition (a fresh placement, fromRecord false) or by a
  // load (true).
  virtual void AfterMasking(bool fromRecord) { (void)fromRecord; }
  // Each update after the light, frozen or not, before the base.
  virtual void AfterLight() {}

  cRevealMaskSet m_RevealMasks;
  TipMap m_ConfigTips;
  TipMap m_ActiveTips;
  aSound* m_FlashlightSound = nullptr; // the sound manager's
  bool m_HiddenWhileFrozen = false;
  bool m_LightOn = false;
  bool m_TipsPromptDone = false;
  float m_TipsTimer = 0.f;

private:
  void ReadTips();
  void UpdatePrompt(float dt);
  void UpdateLight(bool passive);
};
