/*
 * Runs a disc puzzle over m_Slots, whose keys are also the names of the discs that belong there.
 * Clicks, Solve and ShowHint lay discs through PlaceDisc, while Update drives the dragging, the
 * lock pulses and the win. PlaceDisc and TakeDiscOut change m_DiscPlaces together with slot.disc,
 * so a clicked disc can be traced back to its slot. A new lock must pass through Settle exactly
 * once, because the win compares m_CorrectCount with m_Count. Settings have to be read before
 * slots are built, and ReadPayload must mirror SaveSelf field by field.
 */
#include "game/SpyGame/Rooms/Puzzles/CJigsawCD.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The initialiser does the work: it registers the class with the room factory during static
// initialisation. The value itself is not read.
const bool kJigsawCDRegistered = CJigsawCD::RoomTypeRegistration();

constexpr const char* kDiscRotateSound = "cd_rotate";
constexpr const char* kDiscPutSound = "cd_put";
constexpr const char* kDiscRightSound = "cd_release_right";

// Reset's random angle: r x this for r = rand() in [0, 32767], so at most half a turn.
constexpr float kRandomAngleStep = 3.1415927f / 32767.f;
constexpr float kFullTurn = 6.2831855f;

// The least a saved entry can take: a slot record (key NUL, two flags, three floats, two
// empty item references, three floats, two int32, two floats, a flag, three empty sound
// records, a flag), a disc place (two NULs), a settling key (its NUL).
constexpr std::size_t kSlotBytes = 1 + 2 + 12 + 4 + 12 + 8 + 8 + 1 + 3 + 1;
constexpr std::size_t kDiscPlaceBytes = 2;
constexpr std::size_t kKeyBytes = 1;

// A mouse button that is neither pressed this frame nor held.
bool IsButtonUp(int state) { return state != A_KEY_PRESSED && state != A_KEY_HELD; }

// Null is accepted because the room's sound pointers stay null until AfterLoadInit has fetched
// them.
void PlayDiscSound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

void StopDiscSound(aSound* sound) {
  if (sound)
    sound->Stop();
}

} // namespace

// What a record holds, read in full before any of it is applied.
struct CJigsawCD::Payload {
  // The settings at the head of a record have no field here, as ReadPayload skips them. prefx is
  // read but LoadSelf does not apply it, so m_Prefx keeps the value from the room's settings.
  SlotMap slots;
  std::string selected;
  std::map<std::string, std::string> places;
  std::list<std::string> settling;
  std::string prefx;
  bool complete = false;
  std::int32_t correctCount = 0;
  bool idle = false;
};

bool CJigsawCD::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CJigsawCD>(); }

CJigsawCD::CJigsawCD() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true); }

// The result serves both as the slot's key and as the name of the disc belonging in it: with the
// prefix "disc", number 3 gives "disc3". LockTest and ShowHint rely on the two being equal.
std::string CJigsawCD::SlotKey(std::int32_t number) const { return m_NameInRoom + std::to_string(number); }

// Compares with each generated key instead of parsing the number, so "disc03" or a number above
// m_Count is refused. With at most kMaxDiscs keys the linear search stays short.
bool CJigsawCD::IsSlotKey(const std::string& key) const {
  for (std::int32_t number = 1; number <= m_Count; ++number)
    if (key == SlotKey(number))
      return true;
  return false;
}

CSpyItem* CJigsawCD::DiscOfRecord(const std::string& recordName) {
  CPersonage* personage = GetPersonage();
  if (!personage)
    return nullptr;
  // The personage maps the inventory disc's path to the path of its in-room picture. An empty item
  // name means there is no such picture, and HasItem is asked before GetItem so a miss simply
  // gives null.
  const ItemPath picture = personage->GetCursorBigItem(ItemPath(m_CurrRoom, recordName));
  CSpyItemManager& items = GetItemManager();
  return !picture.item.empty() && items.HasItem(picture.item) ? items.GetItem(picture.item) : nullptr;
}

CSpyItem* CJigsawCD::RecordOfDisc(const CSpyItem& disc) const {
  CRoomsManager* rooms = GetRoomsManager();
  // The reverse of DiscOfRecord: PlaceDisc stored the record's name in the disc's user data. A
  // disc that was never laid and carries no user data gives null.
  const std::string record = disc.GetUserData();
  if (!rooms || record.empty() || !rooms->HasItem(m_SorcRoom, record))
    return nullptr;
  return rooms->GetItem(m_SorcRoom, record);
}

// ---- set-up ----

void CJigsawCD::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Taken before the base call, so the test sees the state in which the room arrived.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  // The sounds come first because BuildSlots copies these pointers into each slot.
  m_RotateSound = GetSound(kDiscRotateSound);
  m_PutSound = GetSound(kDiscPutSound);
  m_RightSound = GetSound(kDiscRightSound);
  aOptionsFile settings = GetRoomExtIni();
  if (settings.selectSection("SETUP")) {
    m_CurrRoom = settings.getString("currRoom", "");
    m_SorcRoom = settings.getString("sorcRoom", "");
    m_Count = settings.getInt("count", 0);
    // A count of 70 becomes 64 and -3 becomes 0. With 0 no slot is built, and Update never reports
    // a win.
    if (m_Count < 0 || m_Count > kMaxDiscs) {
      a_log("CJigsawCD::AfterLoadInit(). Room '%s', count %d is not 0..%d", GetName().c_str(), m_Count, kMaxDiscs);
      m_Count = std::clamp(m_Count, 0, kMaxDiscs);
    }
  }
  if (settings.selectSection("BOX")) {
    m_NameInRoom = settings.getString("nameInRoom", "");
    m_NameInInv = settings.getString("nameInInv", "");
    m_Radius = DataRange::Read(settings, "radius", 0.f, DataRange::kSize);
  }
  if (settings.selectSection("WINNER"))
    m_Prefx = settings.getString("prefx", "");
  // A room whose game never moves it still has its slots.
  BuildSlots();
}

// Overwrites each entry with a fresh slot, so the disc, the lock and the zoom held there are lost.
// The keys and sizes come from the settings, which must already be read.
void CJigsawCD::BuildSlots() {
  for (std::int32_t number = 1; number <= m_Count; ++number) {
    CDSlot slot;
    const std::string marker = kSlotMarkerStem + std::to_string(number);
    if (CSpyItem* item = GetItem(marker)) {
      // The marker's initial place is relative to the room: a marker at (100, 50) in a room at
      // (20, 0) puts the catch circle's centre at (120, 50). Without a marker the centre stays at
      // (0, 0).
      const aVector2 at = item->GetInitialPosition();
      slot.x = at.x + GetPosition().x;
      slot.y = at.y + GetPosition().y;
    }
    slot.radius = m_Radius;
    slot.putSound = m_PutSound;
    slot.rightSound = m_RightSound;
    slot.rotateSound = m_RotateSound;
    m_Slots[SlotKey(number)] = slot;
  }
}

void CJigsawCD::SetPosition(const aVector2& point, const aRect* view) {
  // The base goes first, since BuildSlots adds GetPosition() to the marker places.
  CRoomBase::SetPosition(point, view);
  BuildSlots();
}

void CJigsawCD::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // A rand value of 16384 gives about 1.571, a quarter turn. Numbers with no disc item in the room
  // are skipped.
  for (std::int32_t number = 1; number <= m_Count; ++number)
    if (CSpyItem* disc = GetItem(SlotKey(number)))
      disc->SetAngle(static_cast<float>(a_rand()) * kRandomAngleStep, false);
  m_Selected.clear();
  m_Complete = false;
  m_CorrectCount = 0;
  m_Idle = true;
  OfferSolve(*this);
}

// ---- placing and locking ----

bool CJigsawCD::PlaceDisc(const std::string& key, CDSlot& slot, CSpyItem& disc, const std::string& recordName,
                          const float* angle) {
  // Must be stored for RecordOfDisc, which later uses it to find the inventory item to hand back
  // when the disc leaves the slot.
  disc.SetUserData(recordName);
  // A null angle keeps the disc as it is turned, which is what a drop by the player does. Solve
  // passes 0 and ShowHint passes kHintAngle.
  if (angle)
    disc.SetAngle(*angle, false);
  // The slot's own disc supplies the place even when another disc is laid in. Its initial position
  // is used, not its current one, because that disc may itself be lying in a different slot.
  const CSpyItem* place = GetItem(key);
  const aVector2 at = place ? place->GetInitialPosition() : disc.GetInitialPosition();
  disc.SetPosition({at.x + GetPosition().x, at.y + GetPosition().y}, false);
  disc.SetVisible(true);
  CSpyItem* label = GetItem(disc.GetName() + "_");
  if (label) {
    label->SetPosition(disc.GetPosition(), false);
    label->SetVisible(true);
  }
  slot.disc = &disc;
  slot.label = label;
  // The pivot for Turn, taken from the disc as laid. It is separate from slot.x and slot.y, which
  // come from the marker and decide hits and pull-off.
  slot.centreX = disc.GetPosition().x + disc.GetScaledWidth() / 2.f;
  slot.centreY = disc.GetPosition().y + disc.GetScaledHeight() / 2.f;
  slot.free = false;
  PlayDiscSound(slot.putSound);
  // Must come before LockTest, which looks the disc up here to learn whether it lies in its own
  // slot.
  m_DiscPlaces[disc.GetName()] = key;
  return LockTest(slot);
}

bool CJigsawCD::LockTest(CDSlot& slot) {
  if (!slot.disc)
    return slot.correct;
  // A slot's key equals its own disc's name, so any difference means a foreign disc, which cannot
  // lock however upright it stands.
  const auto place = m_DiscPlaces.find(slot.disc->GetName());
  if (place == m_DiscPlaces.end() || place->second != slot.disc->GetName())
    return slot.correct;
  // The cosine is even and periodic, so angles just above 0 and just below a full turn pass alike:
  // 6.2 gives about 0.997 and locks, while the hint's 0.3 gives about 0.955 and does not.
  slot.correct = std::cos(slot.disc->GetAngle()) > kLockCosine;
  if (slot.correct) {
    slot.disc->SetAngle(0.f, false);
    PlayDiscSound(slot.rightSound);
  }
  return slot.correct;
}

// Call it only when a slot goes from unlocked to locked. A second call for the same slot would
// push m_CorrectCount past the true number, and Update tests for equality.
void CJigsawCD::Settle(const std::string& key) {
  ++m_CorrectCount;
  m_Settling.push_back(key);
}

CSpyItem* CJigsawCD::TakeDiscOut(CDSlot& slot) {
  CSpyItem* record = nullptr;
  if (slot.disc) {
    m_DiscPlaces.erase(slot.disc->GetName());
    // Resolved while slot.disc is still set, because the pointer is cleared below.
    record = RecordOfDisc(*slot.disc);
    // The disc leaves the box; as the held record's picture the base shows it at the cursor.
    slot.disc->SetVisible(false);
  }
  if (slot.label)
    slot.label->SetVisible(false);
  slot.free = true;
  slot.disc = nullptr;
  slot.label = nullptr;
  return record;
}

void CJigsawCD::GiveDiscBack(CDSlot& slot) {
  CSpyItem* record = TakeDiscOut(slot);
  if (record && GetPersonage())
    GetPersonage()->GetInventory().AddItem(record);
}

// ---- play ----

void CJigsawCD::OnMouseClickWithItem(float dt) {
  CSpyItem* held = GetPickedItem();
  const CSpyItem* box = GetItemManager().HasItem(kBox) ? GetItemManager().GetItem(kBox) : nullptr;
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  CSpyItem* disc = held ? DiscOfRecord(held->GetName()) : nullptr;
  // Only a disc with its picture in this room is laid in; anything else is the base's.
  if (!disc || !box || !IsLeftButtonPressed()) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  const auto area = box->GetObjectRect();
  if (!IsPointInRect(area.x, area.y, area.width, area.height, mouseX, mouseY)) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  const std::string heldName = held->GetName();
  // The map orders keys as text, so "disc10" comes before "disc2". Where circles overlap, this
  // order decides which slot gets the disc.
  for (auto& [key, slot] : m_Slots) {
    if (std::hypot(static_cast<float>(mouseX) - slot.x, static_cast<float>(mouseY) - slot.y) > slot.radius)
      continue;
    if (slot.free) {
      if (PlaceDisc(key, slot, *disc, heldName, nullptr))
        Settle(key);
      SetPickedItem(nullptr, nullptr, nullptr);
      return;
    }
    // A locked slot does not end the search, as an overlapping slot later in the order may still
    // take the disc.
    if (slot.correct)
      continue;
    CSpyItem* old = slot.disc ? RecordOfDisc(*slot.disc) : nullptr;
    // A disc whose record is gone cannot go back onto the cursor; it stays.
    if (!old)
      continue;
    // Has to precede PlaceDisc, which overwrites slot.disc and slot.label. Otherwise the old disc
    // would stay visible and keep its entry in m_DiscPlaces.
    TakeDiscOut(slot);
    if (PlaceDisc(key, slot, *disc, heldName, nullptr))
      Settle(key);
    SetPickedItem(old, nullptr, nullptr);
    return;
  }
  CRoomBase::OnMouseClickWithItem(dt);
}

void CJigsawCD::OnMouseClick(float dt) {
  if (IsLeftButtonPressed() && m_FocusedItem) {
    // Goes from the focused item's name to its slot through m_DiscPlaces. Items that are not laid
    // discs, and discs already locked, fall through to the base.
    const auto place = m_DiscPlaces.find(m_FocusedItem->GetName());
    const auto slot = place == m_DiscPlaces.end() ? m_Slots.end() : m_Slots.find(place->second);
    if (slot != m_Slots.end() && !slot->second.correct) {
      m_Selected = slot->first;
      // The drag starts from the press point, so Turn adds only the movement made since then and
      // the disc does not jump to the mouse's bearing.
      GetMousePosition(slot->second.lastMouseX, slot->second.lastMouseY);
      if (slot->second.rotateSound)
        slot->second.rotateSound->Play(true, false);
      slot->second.rotateSoundOn = true;
      return;
    }
  }
  CRoomBase::OnMouseClick(dt);
}

std::int32_t CJigsawCD::Update(float dt, bool passive) {
  if (IsActive() && !m_Complete) {
    // Sampled before the pulses step, so the frame that ends the last pulse still counts as busy
    // and the win comes with the next Update.
    m_Idle = m_Settling.empty();
    StepPulses(dt);
    // An empty box is no puzzle solved.
    if (m_Idle && m_Count > 0 && m_CorrectCount == m_Count)
      Win();
    else if (!m_Selected.empty() && !passive)
      Turn();
  }
  return CRoomBase::Update(dt, passive);
}

void CJigsawCD::StepPulses(float dt) {
  const float step = dt * kPulseSpeed;
  for (auto key = m_Settling.begin(); key != m_Settling.end();) {
    const auto found = m_Slots.find(*key);
    CDSlot* slot = found == m_Slots.end() ? nullptr : &found->second;
    // An entry whose slot is gone or empty is dropped. Left in the list it would never finish, and
    // m_Idle could not become true again.
    if (!slot || !slot->disc) {
      key = m_Settling.erase(key);
      continue;
    }
    bool ended = false;
    if (slot->growing) {
      slot->zoomX += step;
      slot->zoomY += step;
      if (slot->zoomX > kPulsePeak) {
        slot->zoomX = slot->zoomY = kPulsePeak;
        slot->growing = false;
      }
    } else {
      slot->zoomX -= step;
      slot->zoomY -= step;
      if (slot->zoomX < 1.f) {
        // Set to exactly 1 so that an overshoot such as 0.9 does not leave the disc shrunken.
        slot->zoomX = slot->zoomY = 1.f;
        slot->disc->SetColor(kLockedColour, false);
        ended = true;
      }
    }
    slot->disc->SetZoom({slot->zoomX, slot->zoomY}, true, false);
    if (slot->label)
      slot->label->SetZoom({slot->zoomX, slot->zoomY}, true, false);
    // erase already returns the following entry, so the iterator advances exactly once on either
    // path.
    key = ended ? m_Settling.erase(key) : std::next(key);
  }
}

void CJigsawCD::Win() {
  if (CSpyItem* marker = GetItemManager().HasItem(kMarker) ? GetItem(kMarker) : nullptr)
    marker->SetVisible(true);
  ShowMessage(m_Prefx + "_WIN");
  m_Idle = false;
  // Keeps Update out of the pulse, win and turn steps from now on, so the message is shown once.
  // HasHints turns false as well, until Reset clears the flag.
  m_Complete = true;
  WithdrawSolve(*this);
}

void CJigsawCD::Turn() {
  const auto found = m_Slots.find(m_Selected);
  // The slot can lose its disc while selected, for instance when SetPosition rebuilds the slots,
  // so the selection is dropped here.
  if (found == m_Slots.end() || !found->second.disc) {
    m_Selected.clear();
    return;
  }
  CDSlot& slot = found->second;
  // Locking is tested on release only, so a disc dragged through upright does not snap while the
  // button is down. The check on slot.correct keeps a locked slot from being counted twice.
  if (IsButtonUp(GetMouseButtonState(0))) {
    if (!slot.correct && LockTest(slot))
      Settle(m_Selected);
    StopDiscSound(slot.rotateSound);
    m_Selected.clear();
    return;
  }
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  // atan2 gets x first, so the bearing is 0 along +y and a quarter turn along +x. Swapping the
  // arguments would turn the disc against the mouse.
  const auto bearing = [&slot](int x, int y) {
    return std::atan2(static_cast<float>(x) - slot.centreX, static_cast<float>(y) - slot.centreY);
  };
  float angle = slot.disc->GetAngle() + bearing(mouseX, mouseY) - bearing(slot.lastMouseX, slot.lastMouseY);
  // Bearings jump by a full turn where atan2 wraps. From 3.1 to -3.1 the difference is -6.2, so an
  // angle of 1.0 becomes -5.2 and, corrected, about 1.083. One correction is enough when the angle
  // started within [0, 2 pi).
  if (angle < 0.f)
    angle += kFullTurn;
  else if (angle >= kFullTurn)
    angle -= kFullTurn;
  // This copy goes into the save record; turning and locking read the disc's own angle.
  slot.angle = angle;
  slot.disc->SetAngle(angle, false);
  // The sound follows movement: it stops in a frame where the mouse stands still and starts again
  // with the next move. rotateSoundOn keeps it from being restarted on every moving frame.
  if (mouseX == slot.lastMouseX && mouseY == slot.lastMouseY) {
    StopDiscSound(slot.rotateSound);
    slot.rotateSoundOn = false;
  } else if (!slot.rotateSoundOn) {
    if (slot.rotateSound)
      slot.rotateSound->Play(true, false);
    slot.rotateSoundOn = true;
  }
  slot.lastMouseX = mouseX;
  slot.lastMouseY = mouseY;
  // Measured from the catch circle's centre, not the turning pivot. With a radius of 60 the disc
  // stays in its slot up to and including 80 pixels.
  if (std::hypot(static_cast<float>(mouseX) - slot.x, static_cast<float>(mouseY) - slot.y) <=
      slot.radius + kPullOffMargin)
    return;
  CSpyItem* record = RecordOfDisc(*slot.disc);
  // A disc whose record is gone has nothing to go onto the cursor as; it stays in its slot.
  if (!record)
    return;
  StopDiscSound(slot.rotateSound);
  TakeDiscOut(slot);
  m_Selected.clear();
  SetPickedItem(record, nullptr, nullptr);
}

// ---- drawing ----

void CJigsawCD::RenderPickedItem() {
  CRoomBase::RenderPickedItem();
  CSpyItem* held = GetPickedItem();
  // The prefix may stand anywhere in the held item's name, not only at its start.
  if (!IsActive() || !held || held->GetName().find(m_NameInInv) == std::string::npos)
    return;
  // With an inventory disc named "disk3" the overlay item is "CDdisk3_".
  const std::string name = "CD" + held->GetName() + "_";
  if (!GetItemManager().HasItem(name))
    return;
  CSpyItem* cursorPicture = GetItem(name);
  // Held with itself as its picture for one drawing, then the held disc as it was.
  CSpyItem* const bigItem = m_CursorBigItem;
  // Put back after the last SetPickedItem, so this extra drawing leaves the hot spot as it was.
  const std::shared_ptr<aVector2> hotSpot = m_HotSpot;
  cursorPicture->SetVisible(true);
  SetPickedItem(cursorPicture, cursorPicture, nullptr);
  CRoomBase::RenderPickedItem();
  cursorPicture->SetVisible(false);
  SetPickedItem(held, bigItem, nullptr);
  m_HotSpot = hotSpot;
}

// ---- solve and hints ----

void CJigsawCD::Solve() {
  CRoomBase::Solve();
  if (GetState() != kActive)
    return;
  if (CSpyGameDialogs* dialogs = GetDialogs())
    if (dialogs->GetDialogMessage().IsShown())
      dialogs->GetDialogMessage().Hide();
  // All unlocked discs go back before any is laid. With discs 1 and 2 in each other's slots, both
  // slots must be free and both records in the inventory for the next loop to place them.
  for (auto& [key, slot] : m_Slots)
    if (!slot.free && !slot.correct)
      GiveDiscBack(slot);
  CPersonage* personage = GetPersonage();
  for (std::int32_t number = 1; personage && number <= m_Count; ++number) {
    const std::string key = SlotKey(number);
    const auto found = m_Slots.find(key);
    const std::string record = m_NameInInv + std::to_string(number);
    CSpyItem* disc = DiscOfRecord(record);
    // RemoveItem stands last so that short-circuiting takes the record from the inventory only
    // when its slot is free and its picture exists. A disc the player does not have leaves its
    // slot empty.
    if (found == m_Slots.end() || !found->second.free || !disc || !personage->GetInventory().RemoveItem(record))
      continue;
    // An angle of 0 has cosine 1, so PlaceDisc locks the disc in its own slot at once and Settle
    // starts its pulse.
    const float upright = 0.f;
    if (PlaceDisc(key, found->second, *disc, record, &upright))
      Settle(key);
  }
  WithdrawSolve(*this);
}

// Walks the slots by number and stops at the first free one whose disc is in the inventory. Only
// when there is none do the two lists of laid discs decide the hint.
void CJigsawCD::ShowHint() {
  CPersonage* personage = GetPersonage();
  std::vector<std::string> rightPlace;
  std::vector<std::string> wrongPlace;
  for (std::int32_t number = 1; number <= m_Count; ++number) {
    const std::string key = SlotKey(number);
    const auto found = m_Slots.find(key);
    if (found == m_Slots.end())
      continue;
    CDSlot& slot = found->second;
    if (slot.free) {
      const std::string record = m_NameInInv + std::to_string(number);
      CSpyItem* disc = DiscOfRecord(record);
      if (personage && disc && personage->GetInventory().RemoveItem(record)) {
        if (PlaceDisc(key, slot, *disc, record, &kHintAngle))
          Settle(key);
        return;
      }
      continue;
    }
    // Remembered before LockTest changes the flag, so a disc locked earlier is not counted again.
    const bool wasLocked = slot.correct;
    const bool ownDisc = slot.disc && slot.disc->GetName() == key;
    // Replays the lock sound of a locked disc; one that only now stands upright counts.
    if (LockTest(slot) && !wasLocked)
      Settle(key);
    if (ownDisc && !slot.correct)
      rightPlace.push_back(key);
    else if (!ownDisc)
      wrongPlace.push_back(key);
  }
  if (!rightPlace.empty()) {
    // One disc per hint: only the lowest-numbered slot in the list is turned upright, and the lock
    // test that follows counts it.
    CDSlot& slot = m_Slots[rightPlace.front()];
    slot.disc->SetAngle(0.f, false);
    if (LockTest(slot))
      Settle(rightPlace.front());
  } else if (!wrongPlace.empty()) {
    for (const std::string& key : wrongPlace)
      GiveDiscBack(m_Slots[key]);
    ShowMessage(kWrongDiscsText);
  }
}

// ---- the record ----

void CJigsawCD::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  // The order and types written here are the format that ReadPayload reads back, so a change to
  // one needs the same change in the other. The base's part comes first, as in LoadSelf.
  CRoomBase::SaveSelf(system, payload);
  payload.writeString(m_CurrRoom);
  payload.writeString(m_SorcRoom);
  payload.writeInt32(m_Count);
  payload.writeString(m_NameInRoom);
  payload.writeString(m_NameInInv);
  payload.writeFloat(m_Radius);
  payload.writeInt32(static_cast<std::int32_t>(m_Slots.size()));
  for (const auto& [key, slot] : m_Slots) {
    payload.writeString(key);
    payload.writeBool(slot.free);
    payload.writeBool(slot.correct);
    payload.writeFloat(slot.x);
    payload.writeFloat(slot.y);
    payload.writeFloat(slot.radius);
    SaveItemRef(payload, slot.disc);
    SaveItemRef(payload, slot.label);
    payload.writeFloat(slot.centreX);
    payload.writeFloat(slot.centreY);
    payload.writeFloat(slot.angle);
    payload.writeInt32(slot.lastMouseX);
    payload.writeInt32(slot.lastMouseY);
    payload.writeFloat(slot.zoomX);
    payload.writeFloat(slot.zoomY);
    payload.writeBool(slot.growing);
    // Three sound records are written for every slot, null pointers included, because the reader
    // expects a fixed number.
    for (aSound* sound : {slot.putSound, slot.rightSound, slot.rotateSound})
      SaveSoundState(payload, sound);
    payload.writeBool(slot.rotateSoundOn);
  }
  payload.writeString(m_Selected.empty() ? std::string(kNoSelection) : m_Selected);
  SaveStringMap(payload, m_DiscPlaces);
  payload.writeInt32(static_cast<std::int32_t>(m_Settling.size()));
  for (const std::string& key : m_Settling)
    payload.writeString(key);
  payload.writeString(m_Prefx);
  payload.writeBool(m_Complete);
  payload.writeInt32(m_CorrectCount);
  payload.writeBool(m_Idle);
}

// Fills only out and leaves the room's members alone; with applySounds set it also restores the
// sounds. Both passes of LoadSelf must consume the same bytes.
bool CJigsawCD::ReadPayload(SaveReader& in, Payload& out, bool applySounds) {
  const CItemRefLoader refs(GetRoomsManager());
  // The settings come from the room's files; the saved copies are passed over.
  in.readString();
  in.readString();
  in.readInt32();
  in.readString();
  in.readString();
  in.readFloat();
  for (std::int32_t count = in.readCount(kSlotBytes); count > 0 && !in.failed(); --count) {
    const std::string key = in.readString();
    CDSlot slot;
    slot.free = in.readBool();
    slot.correct = in.readBool();
    slot.x = in.readFloat();
    slot.y = in.readFloat();
    slot.radius = in.readFloat();
    slot.disc = refs.LoadItemRef(in);
    slot.label = refs.LoadItemRef(in);
    slot.centreX = in.readFloat();
    slot.centreY = in.readFloat();
    slot.angle = in.readFloat();
    slot.lastMouseX = in.readInt32();
    slot.lastMouseY = in.readInt32();
    slot.zoomX = in.readFloat();
    slot.zoomY = in.readFloat();
    slot.growing = in.readBool();
    slot.putSound = m_PutSound;
    slot.rightSound = m_RightSound;
    slot.rotateSound = m_RotateSound;
    for (aSound* sound : {slot.putSound, slot.rightSound, slot.rotateSound})
      LoadSoundState(in, applySounds ? sound : nullptr);
    slot.rotateSoundOn = in.readBool();
    // Without its disc the slot could be neither turned nor emptied, so it is made ready to take
    // one again.
    if (!slot.disc) {
      slot.free = true;
      slot.correct = false;
      slot.label = nullptr;
    }
    // Checked only after the whole entry has been read, so that an unknown key is skipped with the
    // reader standing at the next entry.
    if (IsSlotKey(key))
      out.slots[key] = slot;
  }
  const std::string selected = in.readString();
  // Depends on the slots having been read first: a key missing from out.slots selects nothing.
  out.selected = selected != kNoSelection && out.slots.count(selected) ? selected : std::string();
  for (std::int32_t count = in.readCount(kDiscPlaceBytes); count > 0 && !in.failed(); --count) {
    std::string disc = in.readString();
    std::string key = in.readString();
    if (IsSlotKey(key))
      out.places[std::move(disc)] = std::move(key);
  }
  for (std::int32_t count = in.readCount(kKeyBytes); count > 0 && !in.failed(); --count) {
    std::string key = in.readString();
    if (IsSlotKey(key))
      out.settling.push_back(std::move(key));
  }
  out.prefx = in.readString();
  out.complete = in.readBool();
  out.correctCount = in.readInt32();
  out.idle = in.readBool();
  return !in.failed();
}

void CJigsawCD::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Read once on a copy without touching a sound, so a cut record changes nothing.
  SaveReader probe = payload;
  Payload read;
  // On failure the real reader is marked failed too, since only the copy has noticed the damage.
  if (!ReadPayload(probe, read, false)) {
    payload.fail();
    return;
  }
  // Emptied before the second pass; otherwise the settling keys, which are appended, would be
  // there twice.
  read = Payload();
  ReadPayload(payload, read, true);
  // Copied entry by entry, so a slot of the room that the record does not mention keeps its state
  // from BuildSlots.
  for (auto& [key, slot] : read.slots)
    m_Slots[key] = slot;
  m_Selected = std::move(read.selected);
  m_DiscPlaces = std::move(read.places);
  m_Settling = std::move(read.settling);
  m_Complete = read.complete;
  m_CorrectCount = read.correctCount;
  m_Idle = read.idle;
}
