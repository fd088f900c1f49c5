#pragma once
// The alley under the broken street lamp. Objects lie about (room_ext.ini [OBJECTS] items);
// the player carries them one at a time onto the drop area "AREA", where each goes to the spot
// its marker item gives: "I" + name for the first, "I" + name + "_" + the names already there
// joined by "-" after that (IBAG_BOX-CAN: BAG on BOX and CAN). Over the area an object takes
// its area look (its section's OnArea item). Only the object put down last can be taken back.
// When the pile's names equal [WINCOMB] var the lamp "LAMP" shows and the puzzle is done; any
// pile named in [PHRASES] draws its remark each time it is reached. Clicking the lamp remarks
// on the pile ("MAREN_COMBEMPTY", "MAREN_COMBNOTEMPTY"); "GARBAGE" only takes a click mark.
//
// Until the lamp close-up ("RepairLamp") shows its WINPUZZLE every light item ("LIGHT", and
// the "_LIGHT" overlays of the objects and their area looks) blinks with the lamp's pattern
// (FLATSETUP, FLAT: FlickerSettings.h); each repair step the close-up shows ("STEP_3", then
// "STEP_2", "STEP_1") is taken away here, one per frame, and shortens the blink pauses. Hints
// come once "ALLEY_LIGHT" has been seen; while it shows, Solve is the base room's.
//
// The log follows the pile: "the pile is <pile>" each time one is laid, "the pile reaches the
// lamp" when it wins, "<name> taken back from the pile", and "repair step <step> taken".
//
// CHalverdAlleyExam is the close-up of the same place: its "PRESET09" animation starts half a
// second in.
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cFlickerLight.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class aSound;

class CHalverdAlley : public CRoomBase {
public:
  struct AlleyObject {
    CSpyItem* item = nullptr;
    CSpyItem* itemLight = nullptr;
    aVector2 lightOffset;
    CSpyItem* areaItem = nullptr;
    CSpyItem* areaLight = nullptr;
    aVector2 areaLightOffset;
  };
  // The name of the item put down, and the object it belongs to.
  using Placement = std::pair<std::string, std::string>;

  static constexpr const char* kLampRoom = "RepairLamp";
  static constexpr const char* kFirstStep = "STEP_3";
  static constexpr const char* kLastStep = "STEP_0";
  static constexpr float kPauseCut = 0.9f;
  // The highest pile, in play, when solved and in a record: an alley takes no more objects
  // than this (the rest of its list is logged and left out).
  static constexpr std::int32_t kMaxPile = 64;

  CHalverdAlley();
  ~CHalverdAlley() override = default;

  static std::string GetClassStaticName() { return "HalverdAlley"; }
  static CRoomBase* Create() { return new CHalverdAlley(); }
  static bool RoomTypeRegistration();

  // After the room record: the blink's record, the pile's names (int32 count, names), the
  // held object, the placements (int32 count, item and object names from the bottom), the
  // complete and lit bytes, the take and put sounds' states, the watched step (item, then
  // room). A pile longer than kMaxPile, a cut record or a name that is no item of the room
  // fails the reader and leaves the room as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // An empty area, nothing held, the first repair step watched; the blink keeps its state.
  void Reset() override;
  std::int32_t Update(float dt, bool passive) override;
  // The winning pile laid on the area (the base's solve instead while ALLEY_LIGHT shows).
  void Solve() override;
  bool HasHints() override;
  void OnMouseClickWithItem(float dt) override;
  void OnMouseClick(float dt) override;

  const std::map<std::string, AlleyObject>& GetObjects() const { return m_Objects; }
  const std::vector<std::string>& GetPlacedNames() const { return m_PlacedNames; }
  const std::vector<Placement>& GetPlacements() const { return m_Placements; }
  const std::string& GetHeldObject() const { return m_HeldObject; }
  const std::string& GetWinCombination() const { return m_WinCombination; }
  bool IsCombinationComplete() const { return m_CombinationComplete; }
  bool IsAlleyLit() const { return m_AlleyLit; }
  const ItemPath& GetWatchedStep() const { return m_WatchedStep; }
  const std::vector<CSpyItem*>& GetLightItems() const { return m_LightItems; }
  const cFlickerLight& GetFlicker() const { return m_Flicker; }

private:
  void ReadObjects();
  // Every light item at the level (0..1), the room's items alpha applied.
  void SetLightsLevel(float level);
  void ConsumeRepairStep();
  void UpdateHeldLook();
  // A click this frame that the room may take.
  bool IsOwnClick() const;
  // The mouse lies in the item's object rectangle (false without the item).
  bool IsMouseIn(const std::string& name) const;
  // The pile's names joined with "-".
  std::string Combination() const;
  // The win check and the remark of the pile just reached.
  void CheckPile();
  // The marker of name on top of the first count names of the pile.
  std::string MarkerName(const std::string& name, std::size_t count) const;
  void SaveOwn(SaveWriter& out);
  void LoadOwn(SaveReader& in);

  cFlickerLight m_Flicker;
  std::vector<CSpyItem*> m_LightItems;
  std::map<std::string, AlleyObject> m_Objects;
  std::vector<std::string> m_PlacedNames;
  std::vector<Placement> m_Placements;
  std::string m_HeldObject;
  std::string m_WinCombination;
  // Pile, text key; in file order.
  std::vector<std::pair<std::string, std::string>> m_Phrases;
  bool m_CombinationComplete = false;
  bool m_AlleyLit = false;
  aSound* m_TakeSound = nullptr; // the sound manager's
  aSound* m_PutSound = nullptr;
  ItemPath m_WatchedStep;
};

class CHalverdAlleyExam : public CRoomBase {
public:
  static constexpr float kAnimationLead = 0.5f;

  static std::string GetClassStaticName() { return "HalverdAlleyExam"; }
  static CRoomBase* Create() { return new CHalverdAlleyExam(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  void Reset() override;
};
