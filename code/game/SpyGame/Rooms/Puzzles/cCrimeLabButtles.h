#pragma once
// The forensic lab's shelf of bottles with their labels mixed up. The player selects one
// bottle, then another, and the two bottles' texts and their labels' texts change places;
// when every bottle carries its own label the shelf is won and starts the bench monitor of
// the room "ForensicLabAnalysis". Every text change is mirrored onto that room's items of the
// same names, so the monitor room shows the shelf as it stands.
//
// room_ext.ini [Options]: winOrder (the bottles, one slot each, in order), shuffleOrder (the
// bottle names that mix the labels at every reset), prefix (appended to a bottle's name to
// form its text keys: label B+prefix, bottle "MESSAGE_ABOUT_"+B+prefix), ItemToHide (an item
// path hidden at the win). Items: the bottles, their labels "T"+bottle, "WINPUZZLE"; sounds
// "buttles_select", "buttles_swap", "buttles_win".
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cCrimeLabMain;

class cCrimeLabButtles : public CRoomBase {
public:
  static constexpr const char* kLabRoom = "ForensicLabAnalysis";

  struct SBottleSlot {
    std::u16string expected;     // the label text that belongs here
    CSpyItem* label = nullptr;   // "T" + the bottle's name
    CSpyItem* bottle = nullptr;
  };

  // Solve is offered from the start.
  cCrimeLabButtles();
  ~cCrimeLabButtles() override = default;

  static std::string GetClassStaticName() { return "CrimeLabButtles"; }
  static CRoomBase* Create() { return new cCrimeLabButtles(); }
  static bool RoomTypeRegistration();

  // After the room record: int32 selection (1 + the selected slot, 0 for none), each slot's
  // expected text (UTF-16 and a 16-bit NUL), byte won. 0 selects nothing, a selection outside
  // the slots leaves the selection as it is; a cut record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The [Options] settings and one slot per winOrder bottle that has its bottle and label.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Labels and bottles take their own texts here and in the lab room, each label on its
  // bottle; then the fixed mixing, nothing selected, not won, Solve offered.
  void Reset() override;
  // Not won yet: Win, then every label put in its place.
  void Solve() override;
  // A bottle selects, or swaps with the selected one; a shelf put right wins. Then the base.
  bool ClickAtFocusedItem() override;
  void UpdateHintLists() override {}

  // The two items' texts exchanged, and the lab room's namesakes given the same new texts.
  void SwapTexts(CSpyItem* a, CSpyItem* b);
  // Every slot's label reads its expected text.
  bool IsSolved() const;
  // The hidden item, the monitor started, the bottles glowing, the marker shown, Solve withdrawn.
  void Win();
  // Swaps labels into place slot by slot. A label that no slot still lacks is left where it
  // is, and no more swaps are made than there are slots, so odd data cannot hang it.
  void ArrangeSolved();

  const std::vector<SBottleSlot>& GetSlots() const { return m_Slots; }
  // The selected slot's index, or -1.
  int GetSelectedIndex() const;
  bool IsWon() const { return m_Won; }
  const std::vector<std::string>& GetShuffleOrder() const { return m_ShuffleOrder; }
  // The lab room as a monitor room, or null when there is none of that kind.
  cCrimeLabMain* GetLabMain() const;

private:
  // The bottles' texts, then the labels' texts of two slots exchanged.
  void SwapSlots(std::size_t a, std::size_t b);
  CRoomBase* GetLabRoom() const;
  // The lab room's item of that name, or null (without a log).
  CSpyItem* GetLabItem(const std::string& name) const;
  void PlaySound(const char* name) const;

  std::vector<SBottleSlot> m_Slots;
  SBottleSlot* m_Selected = nullptr;
  bool m_Won = false;
  std::string m_ItemToHide;
  std::string m_Prefix;
  std::vector<std::string> m_ShuffleOrder;
};
