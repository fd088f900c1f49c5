/*
 * Runs a puzzle in which the player swaps the texts of two bottles at a time until each label
 * reads what its slot expects. AfterLoadInit builds the slots from the room's options; Reset gives
 * them their texts, notes the expected labels and then shuffles. Clicks and Solve both move texts
 * through SwapSlots, which also updates the items of the same names in the lab room, and both end
 * in Win. m_Selected points into m_Slots, so the slots must not be rebuilt while a selection
 * stands.
 */
#include "game/SpyGame/Rooms/Puzzles/cCrimeLabButtles.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/KitText.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/Puzzles/cCrimeLabMain.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <utility>

namespace {

// The initialiser is there for its side effect: it registers the room type during static
// initialisation.
const bool kCrimeLabButtlesRegistered = cCrimeLabButtles::RoomTypeRegistration();

constexpr const char* kBottlesOptionsSection = "Options";
constexpr const char* kLabelPrefix = "T";
constexpr const char* kAboutPrefix = "MESSAGE_ABOUT_";
constexpr const char* kBottlesMarker = "WINPUZZLE";
constexpr const char* kSelectSound = "buttles_select";
constexpr const char* kSwapSound = "buttles_swap";
constexpr const char* kWinSound = "buttles_win";

void SwapItemTexts(CSpyItem& a, CSpyItem& b) {
  // The first text is copied before it is overwritten, since b still needs it.
  const std::u16string text = a.GetText();
  a.SetText(b.GetText());
  b.SetText(text);
}

} // namespace

bool cCrimeLabButtles::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<cCrimeLabButtles>(); }

cCrimeLabButtles::cCrimeLabButtles() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true); }

// HasRoom is asked first because GetRoom logs a missing room, and this lookup runs again for each
// text that is swapped.
CRoomBase* cCrimeLabButtles::GetLabRoom() const {
  CRoomsManager* rooms = GetRoomsManager();
  return rooms && rooms->HasRoom(kLabRoom) ? rooms->GetRoom(kLabRoom) : nullptr;
}

cCrimeLabMain* cCrimeLabButtles::GetLabMain() const { return dynamic_cast<cCrimeLabMain*>(GetLabRoom()); }

CSpyItem* cCrimeLabButtles::GetLabItem(const std::string& name) const {
  CRoomBase* lab = GetLabRoom();
  return lab ? lab->GetItemManager().FindItem(name) : nullptr;
}

void cCrimeLabButtles::PlaySound(const char* name) const {
  // Looked up at each use: the room's sound group may be reloaded under it.
  if (aSound* sound = GetSound(name))
    sound->Play(false, false);
}

// The index is the pointer's distance from the first slot, or -1 with no selection; SaveSelf adds
// 1 to it.
int cCrimeLabButtles::GetSelectedIndex() const {
  return m_Selected ? static_cast<int>(m_Selected - m_Slots.data()) : -1;
}

// ---- set-up ----

void cCrimeLabButtles::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Readiness is settled before the base call, so nothing that call does to the state can change
  // the answer.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  // Asked once through the logging lookup, so that a missing lab room leaves a line.
  if (CRoomsManager* rooms = GetRoomsManager())
    rooms->GetRoom(kLabRoom);
  // The selection is dropped together with the slots, as it would otherwise point at a removed
  // element.
  m_Slots.clear();
  m_Selected = nullptr;
  m_ShuffleOrder.clear();
  std::vector<std::string> winOrder;
  aOptionsFile settings = GetRoomExtIni();
  if (settings.selectSection(kBottlesOptionsSection)) {
    m_Prefix = settings.getValue("prefix");
    m_ItemToHide = settings.getValue("ItemToHide");
    SplitString(m_ShuffleOrder, settings.getValue("shuffleOrder"));
    SplitString(winOrder, settings.getValue("winOrder"));
  } else {
    LogRoomError("cCrimeLabButtles::AfterLoadInit", "no [Options] in room_ext.ini");
  }
  // The slots follow the order of winOrder. A name lacking its bottle or its label gets no slot,
  // so the rest of the class can use both pointers without testing them.
  for (const std::string& name : winOrder) {
    SBottleSlot slot;
    slot.bottle = GetItem(name);
    slot.label = GetItem(kLabelPrefix + name);
    if (slot.bottle && slot.label)
      m_Slots.push_back(std::move(slot));
  }
}

void cCrimeLabButtles::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // Every slot first gets its own texts, here and in the lab room, and the label text is kept as
  // expected. This must come before the shuffle, because the unshuffled arrangement is the solved
  // one.
  for (SBottleSlot& slot : m_Slots) {
    const std::string bottleName = slot.bottle->GetName();
    const std::u16string labelText = GetRoomText(bottleName + m_Prefix, GetName());
    const std::u16string bottleText = GetRoomText(kAboutPrefix + bottleName + m_Prefix, GetName());
    CSpyItem* labLabel = GetLabItem(slot.label->GetName());
    CSpyItem* labBottle = GetLabItem(bottleName);
    if (labLabel)
      labLabel->SetText(labelText);
    if (labBottle)
      labBottle->SetText(bottleText);
    if (labLabel && labBottle)
      labLabel->SetPosition(labBottle->GetPosition(), false);
    slot.label->SetText(labelText);
    slot.bottle->SetText(bottleText);
    slot.label->SetPosition(slot.bottle->GetPosition(), false);
    slot.expected = labelText;
  }
  for (SBottleSlot& slot : m_Slots) {
    slot.bottle->SetHighlightOnHover(true);
    slot.bottle->SetFlashMode(kFlashNone);
  }
  // Each shuffle entry k sends its slot's texts to the later slot holding that bottle. Both
  // indices stay below the slot count, however long the list is.
  const std::size_t mixed = std::min(m_ShuffleOrder.size(), m_Slots.size());
  // Bottles are found by item name, which does not change as the texts move. With slots A, B, C
  // and the list B, C, A, slots 0 and 1 swap, then 1 and 2, and the texts end up as B, C, A. An
  // entry naming its own slot or an earlier one moves nothing.
  for (std::size_t k = 0; k < mixed; ++k)
    for (std::size_t j = k + 1; j < mixed; ++j)
      if (m_Slots[j].bottle->IsName(m_ShuffleOrder[k])) {
        SwapSlots(k, j);
        break;
      }
  m_Selected = nullptr;
  m_Won = false;
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
}

// ---- play ----

void cCrimeLabButtles::SwapTexts(CSpyItem* a, CSpyItem* b) {
  if (!a || !b)
    return;
  SwapItemTexts(*a, *b);
  // The lab room's items take the new texts from this room's items instead of swapping their own,
  // so they match afterwards whatever they held before.
  if (CSpyItem* labA = GetLabItem(a->GetName()))
    labA->SetText(a->GetText());
  if (CSpyItem* labB = GetLabItem(b->GetName()))
    labB->SetText(b->GetText());
}

// The bottle's text and its label's text travel together. Both indices must be below the slot
// count; they are not checked here.
void cCrimeLabButtles::SwapSlots(std::size_t a, std::size_t b) {
  SwapTexts(m_Slots[a].bottle, m_Slots[b].bottle);
  SwapTexts(m_Slots[a].label, m_Slots[b].label);
}

// Only label texts are compared, so two slots that expect equal texts may hold each other's.
bool cCrimeLabButtles::IsSolved() const {
  return std::all_of(m_Slots.begin(), m_Slots.end(),
                     [](const SBottleSlot& slot) { return slot.label->GetText() == slot.expected; });
}

bool cCrimeLabButtles::ClickAtFocusedItem() {
  if (!m_Won) {
    const auto clicked = std::find_if(m_Slots.begin(), m_Slots.end(),
                                      [&](const SBottleSlot& slot) { return slot.bottle == m_FocusedItem; });
    if (clicked != m_Slots.end()) {
      if (!m_Selected) {
        m_Selected = &*clicked;
        m_Selected->bottle->SetFlashMode(kFlashRapid);
        PlaySound(kSelectSound);
      } else {
        const auto selected = static_cast<std::size_t>(m_Selected - m_Slots.data());
        const auto other = static_cast<std::size_t>(clicked - m_Slots.begin());
        // A second click on the selected bottle swaps nothing and just ends the selection, with
        // the swap sound still played.
        if (selected != other)
          SwapSlots(selected, other);
        m_Selected->bottle->SetFlashMode(kFlashNone);
        m_Selected = nullptr;
        PlaySound(kSwapSound);
      }
    }
    // The test follows every click until the puzzle is won, not only a swap. Win also clears any
    // selection still standing.
    if (IsSolved())
      Win();
  }
  // The base class gets the click in every case, also after the puzzle is won.
  return CRoomBase::ClickAtFocusedItem();
}

// Does not look at the texts, so it serves both a solved arrangement and Solve. The hidden item,
// the lab room and the marker are each optional; a missing one does not hold up the rest.
void cCrimeLabButtles::Win() {
  if (!m_ItemToHide.empty())
    if (CRoomsManager* rooms = GetRoomsManager())
      if (CSpyItem* hidden = rooms->GetItemByPath(m_ItemToHide))
        hidden->SetVisible(false);
  if (cCrimeLabMain* lab = GetLabMain())
    lab->StartProcessing();
  m_Won = true;
  m_Selected = nullptr;
  // Setting the flash on every bottle also replaces the rapid flash of one that was still
  // selected.
  for (SBottleSlot& slot : m_Slots) {
    slot.bottle->SetHighlightOnHover(false);
    slot.bottle->SetFlashMode(kFlashSmooth);
  }
  if (CSpyItem* marker = OwnItem(kBottlesMarker))
    marker->SetVisible(true);
  PlaySound(kWinSound);
  WithdrawSolve(*this);
}

void cCrimeLabButtles::Solve() {
  if (m_Won)
    return;
  // Win sets m_Won first, and the texts are put in order afterwards with plain swaps that do not
  // run the win test again.
  Win();
  ArrangeSolved();
}

// Sends the label found in slot q to the slot that expects it, until q holds its own. With a, b, c
// expected and b, c, a shown, swapping 0 with 1 gives c, b, a, and swapping 0 with 2 gives a, b,
// c. Each swap settles at least one slot, so the slot count is enough as a limit.
void cCrimeLabButtles::ArrangeSolved() {
  std::size_t swaps = 0;
  for (std::size_t q = 0; q < m_Slots.size() && swaps < m_Slots.size(); ++q) {
    while (m_Slots[q].label->GetText() != m_Slots[q].expected && swaps < m_Slots.size()) {
      const std::u16string wanted = m_Slots[q].label->GetText();
      // Only a slot still lacking its label takes this one: with two equal expected texts a
      // slot already right would hand the same text back for ever.
      const auto p = std::find_if(m_Slots.begin(), m_Slots.end(), [&](const SBottleSlot& slot) {
        return &slot != &m_Slots[q] && slot.expected == wanted && slot.label->GetText() != slot.expected;
      });
      // No unsettled slot expects this text, so slot q is left and the loop goes on to the next
      // one.
      if (p == m_Slots.end())
        break;
      SwapSlots(q, static_cast<std::size_t>(p - m_Slots.begin()));
      ++swaps;
    }
  }
}

// ---- the record ----

void cCrimeLabButtles::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  // Stored from 1 so that 0 can mean no selection. The number of slots is not written, so LoadSelf
  // has to read with the same slots in place.
  payload.writeInt32(GetSelectedIndex() + 1);
  for (const SBottleSlot& slot : m_Slots)
    payload.writeWString(slot.expected);
  payload.writeBool(m_Won);
}

void cCrimeLabButtles::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // The values go into locals first, so a record that fails part way leaves this class's own
  // fields as they were. A selection number outside the slots is ignored and keeps the current
  // selection.
  const std::int32_t selection = payload.readInt32();
  std::vector<std::u16string> expected;
  for (std::size_t slot = 0; slot < m_Slots.size() && !payload.failed(); ++slot)
    expected.push_back(payload.readWString());
  const bool won = payload.readBool();
  if (payload.failed())
    return;
  // A record saved with nothing selected leaves nothing selected here either.
  if (selection == 0)
    m_Selected = nullptr;
  else if (selection >= 1 && static_cast<std::size_t>(selection) <= m_Slots.size())
    m_Selected = &m_Slots[static_cast<std::size_t>(selection) - 1];
  // The read loop stops early when the reader fails, but the check after it has returned by then,
  // so expected holds one text per slot here.
  for (std::size_t slot = 0; slot < m_Slots.size(); ++slot)
    m_Slots[slot].expected = expected[slot];
  m_Won = won;
}
