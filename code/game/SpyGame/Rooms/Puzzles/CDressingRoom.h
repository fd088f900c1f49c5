#pragma once
// The dressing room ("DressingRoom"): a rack of things and a mannequin. While "STARTPUZZLE"
// is shown the player takes a thing off the rack, carries it over "MANEKEN" and clicks to put
// it on; a click anywhere else hangs it back. A thing stays on the rack while any of its
// blockItems still hangs there, and is not put on until every one of its prevsItems is worn.
// Putting a thing on shows its "TASK_" marker, from which the room's events take over: the
// room has no win of its own and never offers Solve.
//
// Thing n (1, 2, ... up to the first missing rack item): "THING<n>_OFF" on the rack (its key),
// "THING<n>" its carried look (optional), "THING<n>_UP" worn on the mannequin (optional),
// "TASK_THING<n>" its marker (optional). room_ext.ini: a section "THING<n>" with blockItems
// and prevsItems, thing names ("THING<m>") split at commas and blanks. A rule naming a thing
// whose rack or worn item the room lacks never holds the thing back.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <map>
#include <string>
#include <vector>

class CDressingRoom : public CRoomBase {
public:
  static constexpr const char* kMannequin = "MANEKEN";
  static constexpr const char* kStartSignal = "STARTPUZZLE";
  static constexpr const char* kRackSuffix = "_OFF";
  static constexpr const char* kWornSuffix = "_UP";
  static constexpr const char* kTaskPrefix = "TASK_";

  struct Thing {
    // Its look while carried ("THING<n>") and worn ("THING<n>_UP"); null when the room has none.
    CSpyItem* look = nullptr;
    CSpyItem* worn = nullptr;
    // "THING<n>" without suffix, whatever items exist: the stem of its look and marker names.
    std::string lookName;
    std::vector<std::string> blockItems;
    std::vector<std::string> prevsItems;
  };

  CDressingRoom();

  static std::string GetClassStaticName() { return "DressingRoom"; }
  static CRoomBase* Create() { return new CDressingRoom(); }
  static bool RoomTypeRegistration();

  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Every thing back on the rack, nothing carried.
  void Reset() override;
  std::int32_t Update(float dt, bool passive) override;
  // Every thing that has a worn item is put on; Solve is withdrawn.
  void Solve() override;
  void OnMouseClickWithItem(float dt) override;
  void OnMouseClick(float dt) override;
  // The base's lists, then the things still on the rack in front of the first (the last key
  // first).
  void UpdateHintLists() override;

  const std::map<std::string, Thing>& GetThings() const { return m_Things; }
  const std::string& GetHeldThing() const { return m_HeldThing; }
  const std::string& GetHeldLook() const { return m_HeldLook; }
  bool IsStarted() const { return m_Started; }
  // The names the hint button picks from first.
  const std::vector<std::string>& GetPickHints() const { return m_HintLists[0]; }

private:
  bool IsShown(const std::string& name) { return OwnItem(name) && OwnItem(name)->IsVisible(); }
  bool IsHidden(const std::string& name) { return OwnItem(name) && !OwnItem(name)->IsVisible(); }
  bool OverMannequin();
  // The item held on the cursor centred under its picture (the look, else the item itself).
  void Carry(CSpyItem& held, CSpyItem* picture);
  void ShowIfPresent(const std::string& name);
  void PutOn(const std::string& key, const Thing& thing);
  void HangBack(CSpyItem& rackItem);
  void ReadStartSignal();

  std::map<std::string, Thing> m_Things;
  std::string m_HeldThing;
  std::string m_HeldLook;
  bool m_Started = false;
};
