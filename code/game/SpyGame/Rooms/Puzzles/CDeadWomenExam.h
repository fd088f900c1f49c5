#pragma once
// The first examination of the body by flashlight (the crime scene's light and clues) with its
// own scripted finds: the blood traces "BLOOD_HEAD_UV" and "BLOOD_BELLY_OLD" glow under the
// light (masked with the fixed cut 64) without being clues; the wound "WOUND_BELLY_F" turns
// into "WOUND_BELLY" under the lamp ("MSG_WOUND_BELLY"); the jacket "JACKET_PICK", opened while
// unlocked, turns the comb ("EVID_COMB" to "EVID_COMB_FLIP") and, with the lamp, wipes the old
// blood away; taking the turned comb credits the comb's task once. Leaving while "WINPUZZLE"
// shows opens the card "VICTIM_HALVERD_ALLEY_BLOOD2".
//
// Record after the crime scene's clues: comb credited, jacket opened, then the crime scene's
// three flags, the timer.
#include "game/SpyGame/Rooms/Puzzles/CCrimeScene.h"

class CDeadWomenExam : public CCrimeScene {
public:
  static constexpr const char* kCard = "VICTIM_HALVERD_ALLEY_BLOOD2";
  // Under the light the traces show their own alpha less this.
  static constexpr std::uint8_t kTraceCut = 64;

  static std::string GetClassStaticName() { return "DeadWomenExam"; }
  static CRoomBase* Create() { return new CDeadWomenExam(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // The card when the win marker shows, then the base.
  void Leave() override;
  // Lamp clicks: clues, the wound, the unlocked jacket; anything else goes to the base.
  void OnMouseClickWithItem(float dt) override;
  // The unlocked jacket opens (and turns the comb) without the base; other items: the prompt.
  void OnMouseClick(float dt) override;
  // The crime scene's solve, without withdrawing the offer.
  void Solve() override { CRoomBase::Solve(); }

  bool IsCombFlipDone() const { return m_CombFlipDone; }
  bool IsJacketDone() const { return m_JacketDone; }

protected:
  // The comb's credit, once the turned comb is carried.
  void AfterLight() override;
  std::vector<bool*> FlagsBeforeTimer() override;
  // The traces masked; after a load the belly's old blood only while the jacket is shut.
  void AfterMasking(bool fromRecord) override;

private:
  // The comb turns over unless it is carried or being picked.
  void TurnComb();
  void OpenJacket(CSpyItem& jacket);

  bool m_CombFlipDone = false;
  bool m_JacketDone = false;
};
