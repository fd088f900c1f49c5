#pragma once
// The second examination of the body by flashlight (the crime scene's light and clues). Two of
// its clues are close-ups of their own: the first lamp click on "CLUE_LEGS" or "CARD" says the
// clue's text and shows its marker ("SHOW_LEGS", "SHOW_CARD"); once the case shows
// "ISSHOWED_LEGS" or "ISSHOWED", a lamp click opens the clue's close-up. The card leaves this
// room when "DeadWomenExam2Card:CARD" is gone from its close-up. A clue without a text cannot be
// taken with the lamp. Hints ring the card and the legs until their markers show.
//
// Record after the crime scene's clues, flags and timer: the card-taken byte.
#include "game/SpyGame/Rooms/Puzzles/CCrimeScene.h"

class CDeadWomenExam2 : public CCrimeScene {
public:
  static constexpr const char* kCardPath = "DeadWomenExam2Card:CARD";

  static std::string GetClassStaticName() { return "DeadWomenExam2"; }
  static CRoomBase* Create() { return new CDeadWomenExam2(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // The masks hidden, then the base.
  void Leave() override;
  void OnMouseClickWithItem(float dt) override;
  void UpdateHintLists() override;
  // The crime scene's solve, without withdrawing the offer.
  void Solve() override { CRoomBase::Solve(); }

  bool IsCardDone() const { return m_CardDone; }

protected:
  // The card watch: gone from its close-up, it leaves this room.
  void AfterLight() override;
  std::vector<bool*> FlagsAfterTimer() override { return {&m_CardDone}; }

private:
  // First click: text and marker; once the case's flag shows: the close-up.
  void ClickCloseUpClue(const CrimeSceneTip& tip, const char* marker, const char* shown, bool open);

  bool m_CardDone = false;
};
