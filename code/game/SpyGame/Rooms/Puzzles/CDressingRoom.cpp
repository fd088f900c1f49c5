/*
 * Plays a dress-up puzzle: things are taken off a rack, carried on the cursor and put on a
 * mannequin in an order set by rules. AfterLoadInit builds the table of things, keyed by rack item
 * name, and every later step looks things up there. A click on the rack starts a carry, and
 * OnMouseClickWithItem then swaps the carried look near the mannequin and ends the carry by
 * wearing the thing or hanging it back. What hangs and what is worn is not stored apart: item
 * visibility is that state, and only the carried thing has fields of its own.
 */
#include "game/SpyGame/Rooms/Puzzles/CDressingRoom.h"

#include "game/CResManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitText.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"

namespace {

const bool kDressingRoomRegistered = CDressingRoom::RoomTypeRegistration();

// Numbered stem of the item names: 3 gives "THING3", its rack item "THING3_OFF" and its worn item
// "THING3_UP".
constexpr const char* kThingStem = "THING";

// One line of play for those who follow the room in the log (an unattended walk waits on them).
void LogPlay(const CRoomBase& room, const char* operation, const std::string& text) {
  a_log("CDressingRoom::%s(). Room '%s', %s", operation, room.GetName().c_str(), text.c_str());
}

} // namespace

bool CDressingRoom::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CDressingRoom>(); }

CDressingRoom::CDressingRoom() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, false); }

void CDressingRoom::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is read before the base call, since afterwards it need no longer be kListsMade.
  // Without loaded resources the table of things is left as it was.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  m_Things.clear();
  aOptionsFile rules = GetRoomExtIni();
  CSpyItemManager& items = GetItemManager();
  // Numbering must have no gaps: with rack items for 1, 2 and 4 the loop ends at 3, and thing 4 is
  // never entered.
  for (int number = 1;; ++number) {
    const std::string stem = kThingStem + std::to_string(number);
    if (!items.HasItem(stem + kRackSuffix))
      break;
    Thing thing;
    thing.lookName = stem;
    thing.look = items.HasItem(stem) ? items.GetItem(stem) : nullptr;
    thing.worn = items.HasItem(stem + kWornSuffix) ? items.GetItem(stem + kWornSuffix) : nullptr;
    if (rules.selectSection(stem)) {
      SplitStringList(thing.blockItems, rules.getString("blockItems", ""));
      SplitStringList(thing.prevsItems, rules.getString("prevsItems", ""));
    }
    m_Things[stem + kRackSuffix] = std::move(thing);
  }
}

// A missing signal item counts as not shown, so the room then stays unstarted and clicks go to the
// base.
void CDressingRoom::ReadStartSignal() { m_Started = IsShown(kStartSignal); }

void CDressingRoom::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // Visibility is the record of what is worn, so it is set for each thing here, whatever the base
  // reset did. The start signal is read last, after the base has reset the items.
  for (const auto& [key, thing] : m_Things) {
    if (CSpyItem* rack = OwnItem(key))
      rack->SetVisible(true);
    if (thing.look)
      thing.look->SetVisible(false);
    if (thing.worn)
      thing.worn->SetVisible(false);
  }
  m_HeldThing.clear();
  m_HeldLook.clear();
  ReadStartSignal();
}

std::int32_t CDressingRoom::Update(float dt, bool passive) {
  // On passive frames the flag keeps its last value.
  if (!passive)
    ReadStartSignal();
  return CRoomBase::Update(dt, passive);
}

bool CDressingRoom::OverMannequin() {
  const CSpyItem* mannequin = OwnItem(kMannequin);
  int mouseX = 0;
  int mouseY = 0;
  // Without a mannequin or a mouse position nothing is over it, so a click with a carried thing
  // hangs it back.
  if (!mannequin || !GetMousePosition(mouseX, mouseY))
    return false;
  const auto rect = mannequin->GetObjectRect();
  return IsPointInRect(rect.x, rect.y, rect.width, rect.height, mouseX, mouseY);
}

void CDressingRoom::Carry(CSpyItem& held, CSpyItem* picture) {
  CSpyItem& shown = picture ? *picture : held;
  // Half the scaled size, negated, puts the cursor in the middle: a picture of 80 by 120 gets the
  // offset (-40, -60).
  const aVector2 hotSpot{-shown.GetScaledWidth() / 2.f, -shown.GetScaledHeight() / 2.f};
  SetPickedItem(&held, &shown, &hotSpot);
}

void CDressingRoom::ShowIfPresent(const std::string& name) {
  if (CSpyItem* item = OwnItem(name))
    item->SetVisible(true);
}

void CDressingRoom::PutOn(const std::string& key, const Thing& thing) {
  // Solve comes here with things that may still hang on the rack, so the rack item is hidden too.
  // The click path has no need of that, having hidden it when the thing was taken.
  if (CSpyItem* rack = OwnItem(key))
    rack->SetVisible(false);
  if (thing.worn)
    thing.worn->SetVisible(true);
  ShowIfPresent(kTaskPrefix + thing.lookName);
}

void CDressingRoom::HangBack(CSpyItem& rackItem) {
  // The held names are cleared together with the picked item below; a name left behind would make
  // the next click act on a thing no longer carried.
  m_HeldThing.clear();
  m_HeldLook.clear();
  rackItem.Reset();
  const aVector2 at = rackItem.GetInitialPosition();
  // The initial position is relative to the room, so the room's own is added: (120, 40) in a room
  // at (10, 5) gives (130, 45).
  rackItem.SetPosition({at.x + GetPosition().x, at.y + GetPosition().y}, false);
  SetPickedItem(nullptr, nullptr, nullptr);
}

void CDressingRoom::OnMouseClick(float dt) {
  const auto found = m_FocusedItem ? m_Things.find(m_FocusedItem->GetName()) : m_Things.end();
  if (!m_Started || !IsLeftButtonPressed() || found == m_Things.end()) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  // A blocker counts only while its rack item is visible. If THING1 lists THING2, it can be taken
  // once "THING2_OFF" is hidden, whether THING2 is worn or not.
  for (const std::string& blocker : found->second.blockItems)
    if (IsShown(blocker + kRackSuffix)) {
      LogPlay(*this, "OnMouseClick", found->first + " hangs behind " + blocker);
      CRoomBase::OnMouseClick(dt);
      return;
    }
  CSpyItem* rack = m_FocusedItem;
  rack->SetVisible(false);
  Carry(*rack, found->second.look);
  // Equal names mean that the thing is carried as its rack item, away from the mannequin. They
  // differ only while its look is the picked item, and that comparison tells OnMouseClickWithItem
  // when to swap.
  m_HeldThing = m_HeldLook = found->first;
  LogPlay(*this, "OnMouseClick", m_HeldThing + " taken off the rail");
}

void CDressingRoom::OnMouseClickWithItem(float dt) {
  if (!m_Started) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  // The look is swapped before the button is tested, so it follows the mouse without a click.
  // THING3 goes from "THING3_OFF" to "THING3" on entering the mannequin's rectangle and back on
  // leaving it.
  const bool over = OverMannequin();
  const auto carried = m_HeldThing.empty() ? m_Things.end() : m_Things.find(m_HeldThing);
  if (carried != m_Things.end()) {
    const Thing& thing = carried->second;
    // Without a look of its own the rack item stays the cursor picture all the way.
    if (over && m_HeldLook == m_HeldThing && thing.look) {
      Carry(*thing.look, thing.look);
      m_HeldLook = thing.look->GetName();
      LogPlay(*this, "OnMouseClickWithItem", m_HeldThing + " over the mannequin");
    } else if (!over && m_HeldLook != m_HeldThing) {
      if (CSpyItem* rack = OwnItem(m_HeldThing))
        Carry(*rack, thing.look);
      m_HeldLook = m_HeldThing;
      LogPlay(*this, "OnMouseClickWithItem", m_HeldThing + " away from the mannequin");
    }
  }
  // Read only now, because the swap above may have changed the picked item.
  CSpyItem* held = GetPickedItem();
  if (!IsLeftButtonPressed() || !held) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  if (!over) {
    // Away from the mannequin the swap has already made the rack item the picked one again, so its
    // name is a key of the table. Other carried items are the base's business.
    if (m_Things.count(held->GetName())) {
      LogPlay(*this, "OnMouseClickWithItem", held->GetName() + " hung back on the rail");
      HangBack(*held);
    }
    else
      CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  // Something is carried over the mannequin, but it did not come from the rack.
  if (carried == m_Things.end()) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  // A thing waits while the worn item of one it depends on is present but hidden: with prevsItems
  // "THING1" it needs "THING1_UP" visible. Until then it stays in the held fields.
  for (const std::string& before : carried->second.prevsItems)
    if (IsHidden(before + kWornSuffix)) {
      LogPlay(*this, "OnMouseClickWithItem", m_HeldThing + " waits for " + before);
      CRoomBase::OnMouseClickWithItem(dt);
      return;
    }
  const Thing& thing = carried->second;
  LogPlay(*this, "OnMouseClickWithItem", m_HeldThing + " put on");
  // The rack item was hidden when the thing was taken and simply stays so; only the worn item and
  // the marker have to appear.
  if (thing.worn)
    thing.worn->SetVisible(true);
  ShowIfPresent(kTaskPrefix + thing.lookName);
  m_HeldThing.clear();
  m_HeldLook.clear();
  SetPickedItem(nullptr, nullptr, nullptr);
  UpdateHintLists();
}

void CDressingRoom::Solve() {
  CRoomBase::Solve();
  // The rack item is found before HangBack clears the held name it is looked up by.
  const auto carried = m_Things.find(m_HeldThing);
  CSpyItem* rack = carried == m_Things.end() ? nullptr : OwnItem(m_HeldThing);
  // A carried thing that cannot be put on goes back to the rack rather than vanish.
  if (rack && !carried->second.worn)
    HangBack(*rack);
  // A carried thing that does have a worn item gets here still held. It is let go, and the loop
  // below puts it on like the others.
  m_HeldThing.clear();
  m_HeldLook.clear();
  SetPickedItem(nullptr, nullptr, nullptr);
  for (const auto& [key, thing] : m_Things)
    if (thing.worn && !thing.worn->IsVisible())
      PutOn(key, thing);
  WithdrawSolve(*this);
}

void CDressingRoom::UpdateHintLists() {
  CRoomBase::UpdateHintLists();
  std::vector<std::string>& pick = m_HintLists[0];
  // Each key goes in at the front, so the map's order is reversed: THING1_OFF and THING2_OFF end
  // up as THING2_OFF, THING1_OFF, then the base's names. The order is that of text, not of
  // numbers, so THING10_OFF sorts before THING1_OFF.
  for (const auto& [key, thing] : m_Things)
    if (IsShown(key))
      pick.insert(pick.begin(), key);
}
