#pragma once
// The close-up of the alley's street lamp. Its glow blinks (FLATSETUP and FLAT of
// room_ext.ini, see FlickerSettings.h). The player opens the lamp's little door
// ("PICK_DOOR_CLOSE"; "PICK_DOOR_OPEN" closes it) and clicks the lighter spot "PICK_LIGHTER"
// three times; each use plays the fix sound, shortens the blink pauses and shows "STEP_3",
// "STEP_2", "STEP_1" in turn (when the room has them). A use is taken only while neither the
// door sound nor the fix sound plays. The third use puts the glow out; once its fix sound has
// ended the room shows "WINPUZZLE" and "PICK_LIGHTER_1" .. "PICK_LIGHTER_3". While the door
// is open the cursor on the lighter spot shows the next use's preview ("LIGHTER1" ..
// "LIGHTER3"). The alley (CHalverdAlley) watches the steps and the marker.
//
// Sounds: "alley_light_flashing" (the blink), "alley_light_open" (the door), "alley_light_fix".
// The log follows the repair: "the lighter is ready for use N of 3" once a use can be taken,
// "lighter use N of 3" when one is, "the lighter waits for the sounds" when one is swallowed,
// and "the lamp is mended" when the marker shows after the last fix.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cFlickerLight.h"

#include <cstdint>
#include <string>

class aSound;

class CRepairLamp : public CRoomBase {
public:
  static constexpr const char* kMarker = "WINPUZZLE";
  static constexpr const char* kLighterSpot = "PICK_LIGHTER";
  static constexpr const char* kStepPrefix = "STEP_";
  static constexpr std::int32_t kUses = 3;
  // Each lighter use shortens every blink pause by this many seconds.
  static constexpr float kPauseCut = 0.9f;

  CRepairLamp() = default;
  ~CRepairLamp() override = default;

  static std::string GetClassStaticName() { return "RepairLamp"; }
  static CRoomBase* Create() { return new CRepairLamp(); }
  static bool RoomTypeRegistration();

  // After the room record: the blink's record, the door and fix sounds' states, the glow
  // item's reference, solved and shown bytes, int32 uses left, the preview's reference, int32
  // preview number. A damaged record fails the reader and leaves the room as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Door closed (as the items start), three uses to go, the lighter spot the hint, Solve offered.
  void Reset() override;
  // Repaired: the completion once the fix sound has ended. Otherwise the glow blinks and
  // the preview follows the cursor. Then the base.
  std::int32_t Update(float dt, bool passive) override;
  // The repair done at once: glow out, marker and completion items shown; steps as they are.
  void Solve() override;
  void ShowHint() override;
  bool HasHints() override;
  void OnMouseClick(float dt) override;

  bool IsSolved() const { return m_Solved; }
  bool IsWinShown() const { return m_WinShown; }
  std::int32_t GetUsesLeft() const { return m_UsesLeft; }
  const CSpyItem* GetGlowItem() const { return m_GlowItem; }
  const CSpyItem* GetLighterPreview() const { return m_LighterPreview; }
  const cFlickerLight& GetFlicker() const { return m_Flicker; }
  aSound* GetDoorSound() const { return m_DoorSound; }
  aSound* GetFixSound() const { return m_FixSound; }

private:
  // Neither the door sound nor the fix sound plays (both exist).
  bool SoundsQuiet() const;
  // Logs the moment the lighter can take its next use, once per wait.
  void LogReadiness(bool doorOpen);
  void UseLighter();
  // Door open (true) or closed: the door items, the lighter, the glow that blinks.
  void SetDoorOpen(bool open);
  void ShowCompletion();
  void HidePreview();
  void SaveOwn(SaveWriter& out);
  void LoadOwn(SaveReader& in);

  cFlickerLight m_Flicker;
  bool m_Solved = false;
  bool m_WinShown = false;
  std::int32_t m_UsesLeft = 0;
  CSpyItem* m_GlowItem = nullptr;
  CSpyItem* m_LighterPreview = nullptr;
  std::int32_t m_LighterNumber = 0;
  // The readiness is logged once per wait; only the log reads it, so it is not saved.
  bool m_ReadyLogged = false;
  aSound* m_DoorSound = nullptr; // the sound manager's
  aSound* m_FixSound = nullptr;
  aSound* m_FlickerSound = nullptr;
};
