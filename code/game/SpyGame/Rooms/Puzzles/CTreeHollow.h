#pragma once
// A dark tree hollow ("TreeHollow") searched with the flashlight. The darkness HIDER covers
// the room: with nothing on the cursor only it shows; with anything held the room's items
// show and the room draws the darkness over them; while the lamp FLASH is held in the room,
// the shape of FLASH_MASK centred on it is cut out of the darkness, so only what lies under
// the light can be seen. A click with the lamp acts as a click with nothing held: the items
// of the room's I-spy task are picked in its light. Once that task is done the darkness
// returns, the hollow keeps the lamp, NOTE goes into the inventory and MSGFROMWENNA shows;
// when that has been hidden again the room has nothing more to do.
//
// HIDER stands at the room's origin: pixel (x, y) of its picture is the room-local point
// (x, y). It must be a 32-bit picture with alpha of one darkness level (its pixel (0, 0));
// the light lowers the alpha of the pixels it covers by the alpha of FLASH_MASK's picture.
// The text "FlashlightOn" shows the first time anything is held here.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <string>

class aImage;
class ScopedImageLock;

class CTreeHollow : public CRoomBase {
public:
  static constexpr const char* kHider = "HIDER";
  static constexpr const char* kFlash = "FLASH";
  static constexpr const char* kFlashMask = "FLASH_MASK";
  static constexpr const char* kNote = "NOTE";
  static constexpr const char* kEndMessage = "MSGFROMWENNA";
  static constexpr const char* kFlashlightText = "FlashlightOn";

  CTreeHollow() = default;

  static std::string GetClassStaticName() { return "TreeHollow"; }
  static CRoomBase* Create() { return new CTreeHollow(); }
  static bool RoomTypeRegistration();

  // After the room record: the lit rectangle (int16 x, y, uint16 width, height), the two
  // message flags, an int32 0, the search-done flag, then (only with a darkness picture that
  // can be locked) one float32 alpha fraction per darkness pixel, rows from the top. Loading
  // writes those alphas back into the picture. A cut record fails the reader and changes
  // nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The darkness picture and its level taken afresh, the hole closed, the flags cleared; the
  // lit rectangle is kept.
  void Reset() override;
  // The base, then the search (unless frozen or done).
  std::int32_t Update(float dt, bool passive) override;
  // The base's solve, then the search's end.
  void Solve() override;
  // A left click with anything held is a click with nothing held; the base's use of a held
  // item never runs here.
  void OnMouseClickWithItem(float dt) override;
  // The base's items, then, while HIDER is hidden, the darkness with its hole over them.
  void RenderItems() override;

  // Every item but HIDER at alpha 0 (dark) or 1; HIDER shown only when dark.
  void SetDark(bool dark);
  // Every pixel of the lit rectangle back at the darkness level.
  void RestoreDarkness();
  // HIDER shown; the lamp taken off the cursor or out of the inventory; NOTE into the
  // inventory unless it is there already.
  void FinishSearch();

  aImage* GetHiderImage() const { return m_HiderImage; }
  float GetBaseAlpha() const { return m_BaseAlpha; }
  const aRect& GetLitRect() const { return m_LitRect; }
  bool IsFlashlightMessageShown() const { return m_FlashlightMessageShown; }
  bool IsEndMessageShown() const { return m_EndMessageShown; }
  bool IsSearchDone() const { return m_SearchDone; }

private:
  // False when the search is over (or the room not in play): Update stops there.
  bool UpdateSearch();
  void UpdateLight();
  // Logs the lamp lighting the hollow or going out when that changes.
  void SetLampLit(bool lit);
  // The lit rectangle back at the darkness level where the lock covers it.
  void RestoreDarkness(ScopedImageLock& darkness);
  // The old lit rectangle closed and the hole for the light's area cut.
  void MoveLight(const aRect& area, const aRect& light);
  // The hole where the lock covers it: the mask's alpha (light is where the mask lies) taken
  // off the darkness.
  void CutHole(ScopedImageLock& darkness, const aRect& hole, const aRect& light, aImage* mask);
  // Both at once where the lock covers them, each pixel written once: what RestoreDarkness
  // and then CutHole would leave.
  void CloseAndCut(ScopedImageLock& darkness, const aRect& hole, const aRect& light, aImage* mask);
  void SaveOwn(SaveWriter& out) const;
  void LoadOwn(SaveReader& in);

  aImage* m_HiderImage = nullptr; // the picture of HIDER's main object
  float m_BaseAlpha = 0.f;
  aRect m_LitRect;
  bool m_FlashlightMessageShown = false;
  bool m_EndMessageShown = false;
  std::int32_t m_Reserved = 0;
  bool m_SearchDone = false;
  bool m_LampLit = false; // for the log only: the lamp's light was cut last frame
};
