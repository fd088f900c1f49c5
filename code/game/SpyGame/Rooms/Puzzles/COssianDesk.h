#pragma once
// The bookkeeper's desk ("OssianDesk"): a close-up of a desk with a locked drawer. The tools
// on it (pencils "P1".."Pn", other tools "T1".."Tm" as room.ini [Options] pensil and other
// say, and "LETTER_OPENER") are taken one at a time, tried on "LOCK" and put back on
// "TABLE"; only the letter opener opens the drawer ("OPEN", "CARD"), and the card's click
// shows "PUZZLE_COMPLITE". A tool held over the desk leaves a faint copy where it lies. The
// hint button shows the texts "HINT1", then "HINT2" in the tip balloon while the drawer is shut.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <vector>

class COssianDesk : public CRoomBase {
public:
  static constexpr const char* kLetterOpener = "LETTER_OPENER";
  static constexpr const char* kTable = "TABLE";
  static constexpr const char* kLock = "LOCK";
  static constexpr const char* kDrawer = "DRAWER";
  static constexpr const char* kOpen = "OPEN";
  static constexpr const char* kCard = "CARD";
  static constexpr const char* kWinMarker = "PUZZLE_COMPLITE";
  // The faint copy's share of the tool's opacity.
  static constexpr float kGhostAlpha = 0.3f;

  COssianDesk();

  static std::string GetClassStaticName() { return "OssianDesk"; }
  static CRoomBase* Create() { return new COssianDesk(); }
  static bool RoomTypeRegistration();

  // The base record, then opened (byte) and the next hint's number (int32).
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The tools and the "get", "put" and "not_open" sounds.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // The drawer shut, the hints from the first again.
  void Reset() override;
  // The drawer opened without the opener (which goes); the card still waits for its click.
  void Solve() override;
  void ShowHint() override;
  bool HasHints() override { return !m_Opened; }
  void OnMouseClickWithItem(float dt) override;
  void OnMouseClick(float dt) override;
  void RenderItems() override;

  // The mouse lies in the desk top's rectangle (false without one).
  bool IsCursorOverTable() const;

  bool IsOpened() const { return m_Opened; }
  std::int32_t GetHintCounter() const { return m_HintCounter; }
  const std::vector<CSpyItem*>& GetTools() const { return m_Tools; }

private:
  bool IsTool(const CSpyItem* item) const;
  void DrawToolGhost(CSpyItem& held);
  // What the opener and Solve both do: the drawer open, the solve offer withdrawn.
  void OpenDrawer();

  std::vector<CSpyItem*> m_Tools;
  bool m_Opened = false;
  std::int32_t m_HintCounter = 0;
  aSound* m_GetSound = nullptr;
  aSound* m_PutSound = nullptr;
  aSound* m_NotOpenSound = nullptr;
};
