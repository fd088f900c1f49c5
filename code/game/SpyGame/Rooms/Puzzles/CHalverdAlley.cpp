/*
 * Runs an alley puzzle in which objects are stacked on an area in a given order until the pile
 * reaches a lamp, while the lights flicker until a marker in the lamp's room shows. AfterLoadInit
 * reads objects, winning pile and phrases from the room's options. Clicks then move objects
 * between scene, cursor and pile, and CheckPile judges the pile after each placing. m_PlacedNames
 * and m_Placements describe the same pile from bottom to top and must grow and shrink together.
 * Update drives the flicker, takes repair steps and swaps the carried look. The close-up class at
 * the end only adds to Reset.
 */
#include "game/SpyGame/Rooms/Puzzles/CHalverdAlley.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/Puzzles/FlickerSettings.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>

namespace {

const bool kAlleyRegistered = CHalverdAlley::RoomTypeRegistration();
const bool kExamRegistered = CHalverdAlleyExam::RoomTypeRegistration();

constexpr const char* kLight = "LIGHT";
constexpr const char* kLightSuffix = "_LIGHT";
constexpr const char* kArea = "AREA";
constexpr const char* kLamp = "LAMP";
constexpr const char* kGarbage = "GARBAGE";
constexpr const char* kAlleyLight = "ALLEY_LIGHT";
constexpr const char* kLampMarker = "RepairLamp:WINPUZZLE";
constexpr const char* kPileEmpty = "MAREN_COMBEMPTY";
constexpr const char* kPileNotEmpty = "MAREN_COMBNOTEMPTY";
constexpr const char* kAlleyTakeSound = "alley_item_take";
constexpr const char* kAlleyPutSound = "alley_item_put";
constexpr const char* kAlleyFlickerSound = "alley_light_flashing";
constexpr const char* kExamAnimation = "PRESET09";
constexpr char kJoin = '-';
// The smallest saved name: its NUL.
constexpr std::size_t kMinNameBytes = 1;

void PlayAlleySound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

void ShowAlleyItem(CSpyItem* item, bool shown) {
  if (item)
    item->SetVisible(shown);
}

aVector2 Minus(const aVector2& a, const aVector2& b) { return {a.x - b.x, a.y - b.y}; }
aVector2 Plus(const aVector2& a, const aVector2& b) { return {a.x + b.x, a.y + b.y}; }

// Joins the first count names, or all if there are fewer: A, B, C with count 2 gives "A-B".
std::string Joined(const std::vector<std::string>& names, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count && i < names.size(); ++i) {
    if (i)
      text += kJoin;
    text += names[i];
  }
  return text;
}

// The reverse of Joined, with empty pieces dropped: "A--B-" gives A and B. A name that itself
// holds the joining sign would come apart here.
std::vector<std::string> SplitPile(const std::string& text) {
  std::vector<std::string> names;
  std::string piece;
  for (const char c : text) {
    if (c == kJoin) {
      if (!piece.empty())
        names.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty())
    names.push_back(piece);
  return names;
}

// The key's value in the first section of that name; null when it or the key is missing.
const std::string* SectionValue(const aOptionsFile& ini, const std::string& section, const char* key) {
  for (const aOptionsFile::Section& each : ini.getSections())
    if (each.name == section)
      return each.find(key);
  return nullptr;
}

} // namespace

bool CHalverdAlley::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CHalverdAlley>(); }
bool CHalverdAlleyExam::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CHalverdAlleyExam>(); }

CHalverdAlley::CHalverdAlley() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true); }

// ---- set-up ----

void CHalverdAlley::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Taken before the base call, which may move the state on. Objects, sounds and phrases are then
  // read only on the initialisation that starts from kListsMade with resources loaded.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  m_TakeSound = GetSound(kAlleyTakeSound);
  m_PutSound = GetSound(kAlleyPutSound);
  m_Flicker.SetSound(GetSound(kAlleyFlickerSound));
  // Emptied before ReadObjects, which appends the objects' lights. The room's own light goes in
  // first and so, when present, lends its colour to all of them in SetLightsLevel.
  m_LightItems.clear();
  if (CSpyItem* light = GetItem(kLight))
    m_LightItems.push_back(light);
  ReadObjects();
  const aOptionsFile& ini = GetRoomExtIni();
  if (const std::string* win = SectionValue(ini, "WINCOMB", "var"))
    m_WinCombination = *win;
  m_Phrases.clear();
  // Pairs keep the order of the file, and CheckPile shows the first that matches, so the earlier
  // of two phrases for one pile wins.
  for (const aOptionsFile::Section& section : ini.getSections())
    if (section.name == "PHRASES") {
      for (const aOptionsFile::KeyValue& pair : section.keys)
        m_Phrases.emplace_back(pair.key, pair.value);
      break;
    }
  ReadFlickerSettings(ini, m_Flicker);
}

void CHalverdAlley::ReadObjects() {
  m_Objects.clear();
  const aOptionsFile& ini = GetRoomExtIni();
  const std::string* list = SectionValue(ini, "OBJECTS", "items");
  if (!list)
    return;
  std::vector<std::string> names;
  aOptionsFile::splitList(*list, names);
  CSpyItemManager& items = GetItemManager();
  for (const std::string& name : names) {
    // Names without an item and repeated names are skipped; neither uses up a place under the
    // limit below.
    if (!items.HasItem(name) || m_Objects.count(name))
      continue;
    // The pile the record keeps is no higher than kMaxPile, nor then is the pile of play.
    if (m_Objects.size() == static_cast<std::size_t>(kMaxPile)) {
      a_log("CHalverdAlley::ReadObjects(). %s [OBJECTS] items: more than %d objects, '%s' and the rest left out",
            ini.getName().c_str(), kMaxPile, name.c_str());
      break;
    }
    AlleyObject object;
    object.item = items.GetItem(name);
    object.itemLight = items.FindItem(name + kLightSuffix);
    if (object.itemLight) {
      m_LightItems.push_back(object.itemLight);
      // The offset runs from the light to the object: an object at (100, 50) with its light at
      // (90, 45) gives (10, 5). Subtracting it from the object's later position puts the light
      // back in its place.
      object.lightOffset = Minus(object.item->GetInitialPosition(), object.itemLight->GetInitialPosition());
    }
    // Until OnArea says otherwise, the object looks the same on the area as in the scene, and both
    // pairs of pointers name the same items.
    object.areaItem = object.item;
    object.areaLight = object.itemLight;
    object.areaLightOffset = object.lightOffset;
    const bool ownSection = std::any_of(ini.getSections().begin(), ini.getSections().end(),
                                        [&](const aOptionsFile::Section& section) { return section.name == name; });
    if (ownSection) {
      // An OnArea that names no item leaves the object its own look on the area.
      const std::string* onArea = SectionValue(ini, name, "OnArea");
      if (CSpyItem* area = onArea ? items.FindItem(*onArea) : nullptr) {
        object.areaItem = area;
        object.areaLight = items.FindItem(*onArea + kLightSuffix);
        // Cleared first, so that an area look without a light does not keep the offset of the
        // scene look.
        object.areaLightOffset = {};
        if (object.areaLight) {
          m_LightItems.push_back(object.areaLight);
          object.areaLightOffset = Minus(area->GetInitialPosition(), object.areaLight->GetInitialPosition());
        }
      }
    }
    m_Objects.emplace(name, object);
  }
}

void CHalverdAlley::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_PlacedNames.clear();
  m_HeldObject.clear();
  m_Placements.clear();
  // The watch on the lamp's room begins again at the first repair step.
  m_WatchedStep = ItemPath(kLampRoom, kFirstStep);
  m_AlleyLit = false;
  m_CombinationComplete = false;
}

// ---- play ----

std::int32_t CHalverdAlley::Update(float dt, bool passive) {
  const CSpyItem* alleyLight = OwnItem(kAlleyLight);
  // The flag latches: hiding the light later does not clear it, only Reset or a loaded record can.
  // HasHints depends on it.
  if (alleyLight && alleyLight->IsVisible())
    m_AlleyLit = true;
  CRoomsManager* rooms = GetRoomsManager();
  const CSpyItem* lampMarker = rooms ? rooms->GetItemByPath(kLampMarker) : nullptr;
  // A missing rooms manager or marker counts as a lamp not yet mended, so the flicker goes on.
  if (!lampMarker || !lampMarker->IsVisible()) {
    SetLightsLevel(m_Flicker.Update(dt));
    ConsumeRepairStep();
  } else {
    // Mended, the lamp burns steady: its light must not stay at the blink it last showed.
    SetLightsLevel(1.f);
  }
  // Done before the base update, which thus already finds the right look picked.
  UpdateHeldLook();
  return CRoomBase::Update(dt, passive);
}

void CHalverdAlley::SetLightsLevel(float level) {
  if (m_LightItems.empty())
    return;
  // The level becomes the alpha byte: 0.5 at full item alpha gives 127.5, cut to 127, or 0x7F. The
  // mask keeps the low eight bits and does not clamp, so a product of 256 would come out as 0;
  // level times item alpha has to stay within 0 to 1.
  const auto alpha =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(level * 255.f * GetItemsAlpha())) & 0xFFu;
  // Red, green and blue come from the first light and are given to every light along with the new
  // alpha.
  const std::uint32_t colour = (m_LightItems.front()->GetColor() & 0x00FFFFFFu) | (alpha << 24);
  for (CSpyItem* light : m_LightItems)
    light->SetColor(colour, false);
}

void CHalverdAlley::ConsumeRepairStep() {
  // Reaching the last step ends the watch, which also stops the digit below from being counted
  // down any further.
  if (m_WatchedStep.item == kLastStep)
    return;
  CRoomsManager* rooms = GetRoomsManager();
  if (!rooms || !rooms->HasItem(m_WatchedStep.room, m_WatchedStep.item))
    return;
  CSpyItem* step = rooms->GetItem(m_WatchedStep.room, m_WatchedStep.item);
  if (!step || !step->IsVisible())
    return;
  // Hiding the marker uses it up. At most one step is taken per call, so markers that are visible
  // together are taken on successive updates, in the order of the watch.
  step->SetVisible(false);
  a_log("CHalverdAlley: repair step %s taken", m_WatchedStep.item.c_str());
  m_Flicker.ReducePauses(kPauseCut);
  // STEP_3 -> STEP_2 -> STEP_1 -> STEP_0.
  std::string next = m_WatchedStep.item;
  // Only the final character is lowered, so step names must end in a single digit: '3' becomes
  // '2'.
  next.back() = static_cast<char>(next.back() - 1);
  m_WatchedStep.item = next;
}

void CHalverdAlley::UpdateHeldLook() {
  // Once the pile is complete the looks no longer change, nor do they while the room is inactive
  // or nothing is picked.
  if (m_CombinationComplete || !IsActive() || !m_PickedItem)
    return;
  const auto found = m_Objects.find(m_HeldObject);
  if (found == m_Objects.end())
    return;
  const AlleyObject& object = found->second;
  const bool inArea = IsMouseIn(kArea);
  // The picked pointer itself tells which look is carried, so the swap happens once at the border
  // and not on every frame. Where both looks are one item neither branch applies. The old look is
  // hidden before the new one is picked, so the two are not seen together.
  if (inArea && m_PickedItem != object.areaItem) {
    ShowAlleyItem(object.item, false);
    ShowAlleyItem(object.areaItem, true);
    SetPickedItem(object.areaItem, nullptr, nullptr);
  } else if (!inArea && m_PickedItem != object.item) {
    ShowAlleyItem(object.areaItem, false);
    ShowAlleyItem(object.item, true);
    SetPickedItem(object.item, nullptr, nullptr);
  }
}

// After the pile is complete this is false for good until Reset or a load, and clicks fall through
// to the base room.
bool CHalverdAlley::IsOwnClick() const { return IsLeftButtonPressed() && !m_CombinationComplete; }

// Tests the item's rectangle only, not whether it is visible; a name without an item is never
// under the mouse.
bool CHalverdAlley::IsMouseIn(const std::string& name) const {
  const CSpyItem* item = GetItemConst(name);
  if (!item)
    return false;
  int x = 0;
  int y = 0;
  GetMousePosition(x, y);
  const auto rect = item->GetObjectRect();
  return aRect(rect.x, rect.y, static_cast<std::uint16_t>(rect.width), static_cast<std::uint16_t>(rect.height))
      .contains(x, y);
}

std::string CHalverdAlley::Combination() const { return Joined(m_PlacedNames, m_PlacedNames.size()); }

std::string CHalverdAlley::MarkerName(const std::string& name, std::size_t count) const {
  // Markers encode which object may lie on which pile. On an empty pile B needs "IB"; on a pile of
  // A and then B, C needs "IC_A-B". The names below count in their order, so the same objects
  // stacked otherwise ask for another marker.
  return count == 0 ? "I" + name : "I" + name + "_" + Joined(m_PlacedNames, count);
}

void CHalverdAlley::CheckPile() {
  const std::string pile = Combination();
  a_log("CHalverdAlley: the pile is %s", pile.c_str());
  // The whole text must match, so order and height both count: "B-A" does not satisfy "A-B". An
  // empty winning pile is ruled out, or an empty pile would win.
  if (!m_WinCombination.empty() && pile == m_WinCombination) {
    a_log("CHalverdAlley: the pile reaches the lamp");
    m_CombinationComplete = true;
    ShowAlleyItem(GetItem(kLamp), true);
    WithdrawSolve(*this);
  }
  // Phrases are looked up for a winning pile too, so it can have its own message.
  for (const auto& [combination, text] : m_Phrases)
    if (combination == pile) {
      ShowMessage(text);
      break;
    }
}

void CHalverdAlley::OnMouseClick(float dt) {
  if (!IsOwnClick() || !m_FocusedItem) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  // The lamp's rectangle is tested before the focused item is considered, so a click there gives
  // the message even if an object under the mouse has the focus.
  if (IsMouseIn(kLamp)) {
    ShowMessage(m_PlacedNames.empty() ? kPileEmpty : kPileNotEmpty);
    return;
  }
  const std::string name = m_FocusedItem->GetName();
  // What lies on the pile is taken back from its top only; an object whose area look is its
  // own would otherwise be lifted from under the others while the pile still counted it.
  const bool onPile = std::any_of(m_Placements.begin(), m_Placements.end(),
                                  [&name](const Placement& placement) { return placement.first == name; });
  // The back may be read because onPile implies at least one placement. For a pile of A and B, a
  // click on B takes it back, while one on A goes past both pick-up branches.
  if (onPile && m_Placements.back().first == name) {
    // A placement pairs the name of the item shown on the pile with the name of its object. The
    // two differ when OnArea gave another look, so the object is looked up by the second.
    const auto found = m_Objects.find(m_Placements.back().second);
    if (found != m_Objects.end()) {
      const AlleyObject& object = found->second;
      m_HeldObject = found->first;
      SetPickedItem(object.areaItem, nullptr, nullptr);
      PlayAlleySound(m_TakeSound);
      object.areaItem->SetShadowVisible(false);
      object.item->SetShadowVisible(false);
      ShowAlleyItem(object.areaLight, false);
      // Both lists lose their top together; otherwise the next marker name would be built from a
      // pile that is no longer there.
      m_Placements.pop_back();
      if (!m_PlacedNames.empty())
        m_PlacedNames.pop_back();
      a_log("CHalverdAlley: %s taken back from the pile", name.c_str());
      return;
    }
  }
  if (const auto found = m_Objects.find(name); !onPile && found != m_Objects.end()) {
    const AlleyObject& object = found->second;
    // Taken from the scene, the object starts with its scene look; UpdateHeldLook changes it once
    // the mouse enters the area.
    SetPickedItem(object.item, nullptr, nullptr);
    PlayAlleySound(m_TakeSound);
    object.item->SetShadowVisible(false);
    object.areaItem->SetShadowVisible(false);
    m_HeldObject = name;
    ShowAlleyItem(object.itemLight, false);
    return;
  }
  // The garbage swallows the click and leaves just a mark at the mouse; the base room does not get
  // it.
  if (name == kGarbage) {
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    AddClickMark(static_cast<float>(x), static_cast<float>(y));
    return;
  }
  CRoomBase::OnMouseClick(dt);
}

void CHalverdAlley::OnMouseClickWithItem(float dt) {
  CSpyItem* held = m_PickedItem;
  if (!IsOwnClick() || !held) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  const auto found = m_Objects.find(m_HeldObject);
  const AlleyObject* object = found == m_Objects.end() ? nullptr : &found->second;
  // A click outside the area returns the carried item to its starting place. Initial positions are
  // relative to the room, hence the room's position is added.
  if (!IsMouseIn(kArea)) {
    held->SetPosition(Plus(held->GetInitialPosition(), GetPosition()), true);
    held->SetShadowVisible(true);
    if (object && object->itemLight) {
      // The light follows from where the object now stands: at (130, 50) with an offset of (10, 5)
      // it goes to (120, 45).
      object->itemLight->SetPosition(Minus(object->item->GetPosition(), object->lightOffset), false);
      object->itemLight->SetVisible(true);
    }
    m_HeldObject.clear();
    SetPickedItem(nullptr, nullptr, nullptr);
    PlayAlleySound(m_PutSound);
    return;
  }
  const std::string markerName = MarkerName(held->GetName(), m_PlacedNames.size());
  CSpyItem* marker = GetItemManager().FindItem(markerName);
  // No marker means that this object cannot lie on the present pile. The click is left to the
  // base, and neither the pile nor the held object's name is changed here.
  if (!marker) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  held->SetPosition(marker->GetPosition(), true);
  held->SetShadowVisible(true);
  // The newest object must be drawn over those below it. Its light is raised after it and so ends
  // up above the object.
  GetItemManager().BringToFront(held, true);
  if (object && object->areaLight) {
    object->areaLight->SetPosition(Plus(object->areaItem->GetPosition(), object->areaLightOffset), false);
    object->areaLight->SetVisible(true);
    GetItemManager().BringToFront(object->areaLight, false);
  }
  SetPickedItem(nullptr, nullptr, nullptr);
  PlayAlleySound(m_PutSound);
  // The marker name above was built from the pile without this object, so the name may only be
  // added now. The held object's name goes into the placement before it is cleared, and CheckPile
  // comes last because it reads the finished list.
  m_PlacedNames.push_back(held->GetName());
  m_Placements.emplace_back(held->GetName(), m_HeldObject);
  m_HeldObject.clear();
  CheckPile();
}

void CHalverdAlley::Solve() {
  const CSpyItem* alleyLight = OwnItem(kAlleyLight);
  // Only with the alley light showing does Solve finish the room through the base. Before that it
  // merely lays the winning pile, which brings out the lamp.
  if (alleyLight && alleyLight->IsVisible()) {
    CRoomBase::Solve();
    return;
  }
  if (m_PickedItem) {
    // What was carried goes back to its place first: the pile is laid from the scene.
    m_PickedItem->SetPosition(Plus(m_PickedItem->GetInitialPosition(), GetPosition()), true);
    m_PickedItem->SetShadowVisible(true);
    m_HeldObject.clear();
    SetPickedItem(nullptr, nullptr, nullptr);
  }
  // The pile is what gets laid: a name no object bears is left out of it, and the placements
  // follow the pile, so that its top can be taken back like any other.
  m_PlacedNames.clear();
  m_Placements.clear();
  // The pile is laid from the bottom up, just as a player would, because each marker name depends
  // on the names already below it.
  for (const std::string& name : SplitPile(m_WinCombination)) {
    if (m_PlacedNames.size() == static_cast<std::size_t>(kMaxPile)) {
      a_log("CHalverdAlley::Solve(). The winning pile is higher than %d objects: '%s' and the rest are left off",
            kMaxPile, name.c_str());
      break;
    }
    // The winning pile names what is seen on the area, so objects are searched by their area look
    // and not by their key.
    const auto found = std::find_if(m_Objects.begin(), m_Objects.end(), [&](const auto& entry) {
      return entry.second.areaItem && entry.second.areaItem->IsName(name);
    });
    if (found == m_Objects.end()) {
      a_log("CHalverdAlley::Solve(). No object shows '%s' on the area: skipped", name.c_str());
      continue;
    }
    // For "A-B" this asks for "IA" and then "IB_A", which holds only if the name is added after
    // the marker has been looked up.
    CSpyItem* marker = GetItemManager().FindItem(MarkerName(name, m_PlacedNames.size()));
    m_PlacedNames.push_back(name);
    m_Placements.emplace_back(name, found->first);
    // Without a marker the object is not moved, yet its name already counts, so the later marker
    // names and the comparison in CheckPile still come out right.
    if (!marker)
      continue;
    const AlleyObject& object = found->second;
    ShowAlleyItem(object.item, false);
    ShowAlleyItem(object.itemLight, false);
    object.areaItem->SetPosition(marker->GetPosition(), true);
    object.areaItem->SetShadowVisible(true);
    object.areaItem->SetVisible(true);
    GetItemManager().BringToFront(object.areaItem, true);
    if (object.areaLight) {
      object.areaLight->SetPosition(Plus(object.areaItem->GetPosition(), object.areaLightOffset), false);
      object.areaLight->SetVisible(true);
      GetItemManager().BringToFront(object.areaLight, false);
    }
  }
  CheckPile();
  // CheckPile withdraws Solve only for a matching pile; this call also covers one that lost a name
  // on the way.
  WithdrawSolve(*this);
}

bool CHalverdAlley::HasHints() { return m_AlleyLit && CRoomBase::HasHints(); }

// ---- record ----

void CHalverdAlley::SaveOwn(SaveWriter& out) {
  // LoadOwn reads these fields in exactly this order, and they carry no tags, so a change here
  // needs the same change there.
  m_Flicker.Save(out);
  out.writeInt32(static_cast<std::int32_t>(m_PlacedNames.size()));
  for (const std::string& name : m_PlacedNames)
    out.writeString(name);
  out.writeString(m_HeldObject);
  out.writeInt32(static_cast<std::int32_t>(m_Placements.size()));
  for (const auto& [placed, object] : m_Placements) {
    out.writeString(placed);
    out.writeString(object);
  }
  out.writeBool(m_CombinationComplete);
  out.writeBool(m_AlleyLit);
  SaveSoundState(out, m_TakeSound);
  SaveSoundState(out, m_PutSound);
  out.writeString(m_WatchedStep.item);
  out.writeString(m_WatchedStep.room);
}

void CHalverdAlley::LoadOwn(SaveReader& in) {
  // The flicker and the two sounds take their state as they are read, while the other fields wait
  // in locals until the whole record has proved readable.
  m_Flicker.Load(in);
  const auto known = [this](const std::string& name) { return GetItemManager().HasItem(name); };
  std::vector<std::string> placed;
  // Each name takes at least its closing NUL, which gives readCount the smallest size of an entry.
  // The limit on the height is tested on top of that.
  const std::int32_t placedCount = in.readCount(kMinNameBytes);
  if (placedCount > kMaxPile)
    in.fail();
  for (std::int32_t i = 0; i < placedCount && !in.failed(); ++i) {
    placed.push_back(in.readString());
    if (!known(placed.back()))
      in.fail();
  }
  const std::string held = in.readString();
  // An empty name means that nothing was carried; any other must be a known object.
  if (!held.empty() && !m_Objects.count(held))
    in.fail();
  std::vector<Placement> placements;
  // An entry holds two names and so takes at least two bytes.
  const std::int32_t placementCount = in.readCount(2 * kMinNameBytes);
  if (placementCount > kMaxPile)
    in.fail();
  for (std::int32_t i = 0; i < placementCount && !in.failed(); ++i) {
    std::string item = in.readString();
    std::string object = in.readString();
    if (!known(item) || !m_Objects.count(object))
      in.fail();
    placements.emplace_back(std::move(item), std::move(object));
  }
  const bool complete = in.readBool();
  const bool lit = in.readBool();
  LoadSoundState(in, m_TakeSound);
  LoadSoundState(in, m_PutSound);
  ItemPath step;
  step.item = in.readString();
  step.room = in.readString();
  // Nothing below this point can fail, so the pile, the held object and the flags change together
  // or not at all.
  if (in.failed())
    return;
  m_PlacedNames = std::move(placed);
  m_HeldObject = held;
  m_Placements = std::move(placements);
  m_CombinationComplete = complete;
  m_AlleyLit = lit;
  m_WatchedStep = step;
}

void CHalverdAlley::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

void CHalverdAlley::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // LoadOwn may have altered the flicker or a sound before a later field fails, so a writer of the
  // present state is handed over along with the reader.
  LoadOrKeep(
      payload, [this](SaveWriter& out) { SaveOwn(out); }, [this](SaveReader& in) { LoadOwn(in); });
}

// ---- the close-up ----

void CHalverdAlleyExam::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // Moves the animation on by a fixed lead straight after the reset, so the close-up does not open
  // on its very first moment. A room without that item is simply reset.
  if (CSpyItem* animation = OwnItem(kExamAnimation))
    animation->Update(kAnimationLead);
}
