#pragma once
// The disc jigsaw ("JigsawCD"): a carrying box of round slots into which the player lays the
// discs he carries in the inventory, then turns each one upright by dragging round its
// centre. A held inventory disc shows at the cursor as its in-room picture (the personage's
// CursorBigItem for it in the room [SETUP] currRoom names) with the item "CD<held name>_"
// over it. A click inside "CDBOX" drops it into the first slot (in key order) whose circle
// holds the mouse: a free slot takes it, a slot holding a disc that is not locked exchanges
// that disc for it (the old one's inventory item goes onto the cursor), a locked slot is
// passed over. A disc in its own slot locks once it stands within about 8.5 degrees of
// upright: it snaps to 0, pulses 1 to 1.5 to 1 and turns grey. A disc dragged more than
// radius + 20 pixels from its slot comes off onto the cursor. When every disc is locked and
// the last pulse has ended, "WINPUZZLE" shows with the text "<prefx>_WIN".
//
// room_ext.ini: [SETUP] currRoom, sorcRoom (the room of the inventory discs), count; [BOX]
// nameInRoom, nameInInv (name prefixes of the in-room and inventory discs), radius; [WINNER]
// prefx. Items: the discs nameInRoom + i, each with its label (the disc's name + "_"), whose
// initial place is the disc's place in its slot; the slot centres "CD_" + i (their initial
// top-left corner); "CDBOX"; "WINPUZZLE". Sounds "cd_rotate", "cd_put", "cd_release_right";
// texts "<prefx>_WIN" and "CDERROR".
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class aSound;

class CJigsawCD : public CRoomBase {
public:
  static constexpr const char* kBox = "CDBOX";
  static constexpr const char* kMarker = "WINPUZZLE";
  static constexpr const char* kSlotMarkerStem = "CD_";
  static constexpr const char* kWrongDiscsText = "CDERROR";
  // The saved selection when no disc is being turned.
  static constexpr const char* kNoSelection = "EMPTY";
  // A disc locks when the cosine of its angle passes this (about 8.5 degrees either way).
  static constexpr float kLockCosine = 0.988888f;
  // How far past its slot's circle a dragged disc comes off.
  static constexpr float kPullOffMargin = 20.f;
  // The lock pulse: zoom per second, its peak, and the grey of a locked disc.
  static constexpr float kPulseSpeed = 4.f;
  static constexpr float kPulsePeak = 1.5f;
  static constexpr std::uint32_t kLockedColour = 0xFFC8C8C8;
  // More discs than a box can hold is a broken setting: logged and cut to this.
  static constexpr std::int32_t kMaxDiscs = 64;
  // A hint lays a disc this far from upright, so it still needs turning.
  static constexpr float kHintAngle = 0.3f;

  // One slot of the box; a fresh one is free, growing, at zoom 1.
  struct CDSlot {
    bool free = true;
    // The slot's own disc lies upright: the slot is locked.
    bool correct = false;
    // The catch circle.
    float x = 0.f;
    float y = 0.f;
    float radius = 0.f;
    CSpyItem* disc = nullptr;
    CSpyItem* label = nullptr;
    float centreX = 0.f;
    float centreY = 0.f;
    float angle = 0.f;
    std::int32_t lastMouseX = 0;
    std::int32_t lastMouseY = 0;
    float zoomX = 1.f;
    float zoomY = 1.f;
    bool growing = true;
    // The room's sounds (the sound manager's).
    aSound* putSound = nullptr;
    aSound* rightSound = nullptr;
    aSound* rotateSound = nullptr;
    bool rotateSoundOn = false;
  };
  using SlotMap = std::map<std::string, CDSlot>;

  CJigsawCD();

  static std::string GetClassStaticName() { return "JigsawCD"; }
  static CRoomBase* Create() { return new CJigsawCD(); }
  static bool RoomTypeRegistration();

  // After the room record: the settings (currRoom, sorcRoom, count, nameInRoom, nameInInv,
  // radius), the slots (int32 count, then per slot its key and record), the selected slot's
  // key or "EMPTY", the disc places (int32 count, disc and slot key), the settling slots
  // (int32 count, keys), prefx, complete, correctCount, idle. The room's own settings hold
  // over the saved copies. Counts are bounded by the record; entries naming no slot of the
  // room are passed over (a selection that is no slot is none), and a slot whose disc no
  // longer resolves is free. A cut record fails the reader and changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The settings (a count outside 0..64 is logged and cut), the sounds and the slots at the
  // room's place.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Every disc at a random angle in [0, pi]; nothing selected, not complete, no count, Solve
  // offered. The slots and the disc places stay.
  void Reset() override;
  // Unless complete: the lock pulses, the win once no pulse runs, and (unless passive) the
  // turning. Then the base.
  std::int32_t Update(float dt, bool passive) override;
  // The base's, then the cursor picture "CD<held name>_" of a held inventory disc over it.
  void RenderPickedItem() override;
  // Every slot built afresh at the new place (the discs they held are forgotten).
  void SetPosition(const aVector2& point, const aRect* view) override;
  // Wrong and unlocked discs back to the inventory, then every disc the inventory holds laid
  // upright in its own slot; the win follows once the pulses end.
  void Solve() override;
  // A free slot takes its own disc from the inventory at 0.3 rad; else an own disc is turned
  // upright; else every wrong disc goes back to the inventory with "CDERROR".
  void ShowHint() override;
  bool HasHints() override { return !m_Complete; }
  void OnMouseClickWithItem(float dt) override;
  void OnMouseClick(float dt) override;

  const SlotMap& GetSlots() const { return m_Slots; }
  const std::map<std::string, std::string>& GetDiscPlaces() const { return m_DiscPlaces; }
  // The slot being turned, "" for none.
  const std::string& GetSelected() const { return m_Selected; }
  const std::list<std::string>& GetSettling() const { return m_Settling; }
  std::int32_t GetCount() const { return m_Count; }
  std::int32_t GetCorrectCount() const { return m_CorrectCount; }
  bool IsComplete() const { return m_Complete; }
  bool IsIdle() const { return m_Idle; }
  // The key of slot i (1-based): nameInRoom + i.
  std::string SlotKey(std::int32_t number) const;

private:
  struct Payload;
  // The slots from the markers at the room's place.
  void BuildSlots();
  bool IsSlotKey(const std::string& key) const;
  // The in-room picture of the inventory disc of that name, or null without a log.
  CSpyItem* DiscOfRecord(const std::string& recordName);
  // The inventory item of the room sorcRoom whose in-room picture the disc is, or null.
  CSpyItem* RecordOfDisc(const CSpyItem& disc) const;
  // The disc (the picture of the record) laid into the slot at the place of the item of the
  // slot's key, and its label on it; then the lock test. True when it locked.
  bool PlaceDisc(const std::string& key, CDSlot& slot, CSpyItem& disc, const std::string& recordName,
                 const float* angle);
  // The disc lies in its own slot and stands upright: it snaps to 0 with the lock sound.
  // Gives the slot's lock state (unchanged for a disc not in its own slot).
  bool LockTest(CDSlot& slot);
  // A lock counted and its pulse started.
  void Settle(const std::string& key);
  // The slot's disc leaves it: disc and label hidden, the place forgotten; the record's item
  // or null.
  CSpyItem* TakeDiscOut(CDSlot& slot);
  // The slot's disc back into the personage's inventory.
  void GiveDiscBack(CDSlot& slot);
  void StepPulses(float dt);
  void Turn();
  void Win();
  // False when the record is cut or damaged.
  bool ReadPayload(SaveReader& in, Payload& out, bool applySounds);

  std::string m_CurrRoom;
  std::string m_SorcRoom;
  std::int32_t m_Count = 0;
  std::string m_NameInRoom;
  std::string m_NameInInv;
  float m_Radius = 0.f;
  SlotMap m_Slots;
  // In-room disc name -> key of the slot it lies in.
  std::map<std::string, std::string> m_DiscPlaces;
  std::string m_Selected;
  std::list<std::string> m_Settling;
  std::string m_Prefx;
  bool m_Complete = false;
  std::int32_t m_CorrectCount = 0;
  bool m_Idle = false;
  aSound* m_RotateSound = nullptr; // the sound manager's
  aSound* m_PutSound = nullptr;
  aSound* m_RightSound = nullptr;
};
