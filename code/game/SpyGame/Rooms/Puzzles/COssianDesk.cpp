/*
 * Runs a close-up in which tools are picked up, tried on a lock and put back. AfterLoadInit
 * gathers the tool items into m_Tools, and IsTool answers from that list for the click handlers
 * and the ghost drawing. OnMouseClick acts after the base's own handling, while
 * OnMouseClickWithItem falls back on the base for what it does not settle itself. They share
 * m_Opened: OpenDrawer sets it, for the right tool or for Solve, and from then on tools can be
 * neither taken nor put back.
 */
#include "game/SpyGame/Rooms/Puzzles/COssianDesk.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>

namespace {

// Kept for its initialiser: the call registers the class while the program's statics are being set
// up.
const bool kOssianDeskRegistered = COssianDesk::RoomTypeRegistration();

constexpr const char* kDeskSettingsSection = "Options";
constexpr const char* kPencilCountKey = "pensil";
constexpr const char* kOtherCountKey = "other";
constexpr const char* kPencilPrefix = "P";
constexpr const char* kOtherPrefix = "T";
constexpr const char* kOnLockText = "ON_LOCK_MSG";
constexpr const char* kWinText = "WIN_MSG";
constexpr const char* kWrongToolText = "WRONG_TOOL";
constexpr const char* kWrongPencilText = "WRONG_PENSIL";
constexpr const char* kHintPrefix = "HINT";
// Every hint after the first repeats the second text.
constexpr std::int32_t kLastHint = 2;
constexpr const char* kGetSound = "get";
constexpr const char* kDeskPutSound = "put";
constexpr const char* kNotOpenSound = "not_open";
constexpr const char* kOpenLockSound = "open_lock";

void PlayDeskSound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

void ShowDeskItem(CSpyItem* item, bool shown) {
  if (item)
    item->SetVisible(shown);
}

void StarsOff(CSpyItem* item) {
  if (item)
    item->SetMagicStars(false);
}

} // namespace

bool COssianDesk::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<COssianDesk>(); }

COssianDesk::COssianDesk() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true); }

void COssianDesk::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Taken before the base call, which moves the state on. The tools are gathered just on the pass
  // that goes from kListsMade to kInitialised.
  const bool ready = GetState() == kListsMade;
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready || GetState() != kInitialised)
    return;
  aOptionsFile settings = GetRoomIni();
  const bool hasSection = settings.selectSection(kDeskSettingsSection);
  // No room holds more tools than items: a runaway count would only log misses.
  const int most = static_cast<int>(GetItemManager().GetItems().size());
  const int pencils = hasSection ? std::clamp(settings.getIntValue(kPencilCountKey), 0, most) : 0;
  const int others = hasSection ? std::clamp(settings.getIntValue(kOtherCountKey), 0, most) : 0;
  m_Tools.clear();
  // A name without an item is skipped, so m_Tools holds no null and IsTool can read each entry's
  // name unchecked.
  const auto add = [this](const std::string& name) {
    if (CSpyItem* tool = GetItem(name))
      m_Tools.push_back(tool);
  };
  for (int i = 1; i <= pencils; ++i)
    add(kPencilPrefix + std::to_string(i));
  for (int i = 1; i <= others; ++i)
    add(kOtherPrefix + std::to_string(i));
  add(kLetterOpener);
  m_GetSound = GetSound(kGetSound);
  m_PutSound = GetSound(kDeskPutSound);
  m_NotOpenSound = GetSound(kNotOpenSound);
}

void COssianDesk::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_Opened = false;
  m_HintCounter = 1;
}

bool COssianDesk::IsTool(const CSpyItem* item) const {
  // Matched by name, not by address, so another item object with a tool's name counts as that
  // tool.
  return item && std::any_of(m_Tools.begin(), m_Tools.end(),
                             [item](const CSpyItem* tool) { return tool->GetName() == item->GetName(); });
}

bool COssianDesk::IsCursorOverTable() const {
  const CSpyItem* table = GetItemConst(kTable);
  if (!table)
    return false;
  int x = 0;
  int y = 0;
  GetMousePosition(x, y);
  const auto rect = table->GetObjectRect();
  // The right and bottom edges are outside: a table at x 10 with width 5 covers 10 to 14.
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

void COssianDesk::OpenDrawer() {
  m_Opened = true;
  ShowDeskItem(OwnItem(kOpen), true);
  ShowDeskItem(OwnItem(kCard), true);
  StarsOff(OwnItem(kDrawer));
  WithdrawSolve(*this);
}

void COssianDesk::OnMouseClick(float dt) {
  CRoomBase::OnMouseClick(dt);
  // Read after the base's handling, so the code below works with the focus the base leaves behind.
  CSpyItem* focused = m_FocusedItem;
  if (!IsLeftButtonPressed() || !focused)
    return;
  if (!m_Opened && !focused->IsLocked() && IsTool(focused)) {
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    const aVector2 at = focused->GetPosition();
    // The offset from the mouse to the tool's position: a tool at (100, 200) clicked at (110, 205)
    // gives (-10, -5).
    const aVector2 hotSpot{at.x - static_cast<float>(x), at.y - static_cast<float>(y)};
    SetPickedItem(focused, focused, &hotSpot);
    PlayDeskSound(m_GetSound);
    return;
  }
  if (!m_Opened && focused->IsName(kDrawer)) {
    ShowMessage(kOnLockText);
    focused->SetMagicStars(false);
    return;
  }
  CSpyItem* marker = OwnItem(kWinMarker);
  // The marker's visibility doubles as the "already won" flag, so the win text comes up on the
  // first click on the card and not on later ones.
  if (m_Opened && focused->IsName(kCard) && marker && !marker->IsVisible()) {
    ShowMessage(kWinText);
    marker->SetVisible(true);
    focused->SetMagicStars(false);
  }
}

void COssianDesk::OnMouseClickWithItem(float dt) {
  // Kept in a local because SetPickedItem(nullptr, ...) lets go of the tool before it is moved
  // home below.
  CSpyItem* held = m_PickedItem;
  if (!IsLeftButtonPressed() || !IsTool(held)) {
    CRoomBase::OnMouseClickWithItem(dt);
    return;
  }
  if (m_FocusedItem && m_FocusedItem->IsName(kLock)) {
    if (held->IsName(kLetterOpener)) {
      SetPickedItem(nullptr, nullptr, nullptr);
      OpenDrawer();
      PlayDeskSound(GetSound(kOpenLockSound));
      return;
    }
    // The first letter of the name picks the text. There is no return after it: if the cursor is
    // also over the table, the same click puts the tool back, otherwise it goes on to the base.
    const std::string name = held->GetName();
    if (name.rfind(kOtherPrefix, 0) == 0)
      ShowMessage(kWrongToolText);
    else if (name.rfind(kPencilPrefix, 0) == 0)
      ShowMessage(kWrongPencilText);
    PlayDeskSound(m_NotOpenSound);
  }
  // Only the desk's own tools go back on it: an inventory item held here keeps its place.
  if (!m_Opened && IsCursorOverTable()) {
    SetPickedItem(nullptr, nullptr, nullptr);
    // The initial position is relative to the room, so the room's own position is added: home (40,
    // 60) in a room at (100, 0) gives (140, 60).
    const aVector2 home = held->GetInitialPosition();
    const aVector2 room = GetPosition();
    held->SetPosition({home.x + room.x, home.y + room.y}, true);
    held->SetVisible(true);
    PlayDeskSound(m_PutSound);
    return;
  }
  CRoomBase::OnMouseClickWithItem(dt);
}

void COssianDesk::RenderItems() {
  CRoomBase::RenderItems();
  if (m_PickedItem && IsTool(m_PickedItem) && IsCursorOverTable())
    DrawToolGhost(*m_PickedItem);
}

// Draws the held item itself a second time at its home place, so colour, position and visibility
// are saved first and put back after Render. Leaving one out would change the tool in the player's
// hand.
void COssianDesk::DrawToolGhost(CSpyItem& held) {
  const std::uint32_t colour = held.GetColor();
  const bool visible = held.IsVisible();
  const aVector2 position = held.GetPosition();
  // Only the top byte, the opacity, is scaled: 255 with an items' alpha of 1 gives 76.5, cut to
  // 76. The cap at 0xFF keeps the value from spilling out of its byte.
  const auto alpha = static_cast<std::uint32_t>(std::trunc(static_cast<float>(colour >> 24) * GetItemsAlpha() * kGhostAlpha));
  held.SetColor((std::min<std::uint32_t>(alpha, 0xFF) << 24) | (colour & 0x00FFFFFF), false);
  const aVector2 home = held.GetInitialPosition();
  const aVector2 room = GetPosition();
  held.SetPosition({home.x + room.x, home.y + room.y}, false);
  held.SetVisible(true);
  held.Render();
  held.SetColor(colour, false);
  held.SetPosition(position, false);
  held.SetVisible(visible);
}

void COssianDesk::Solve() {
  OpenDrawer();
  ShowDeskItem(OwnItem(kLetterOpener), false);
}

void COssianDesk::ShowHint() {
  // Emptied before the base call, so the base finds no items in these lists and the text is the
  // hint.
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  // The counter itself keeps growing and just the number used is clamped: 1 gives "HINT1", 2 and 3
  // both give "HINT2".
  const std::int32_t number = std::clamp(m_HintCounter, 1, kLastHint);
  ShowRoomHint(*this, GetRoomText(kHintPrefix + std::to_string(number), GetName()));
  ++m_HintCounter;
}

void COssianDesk::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_Opened);
  payload.writeInt32(m_HintCounter);
}

void COssianDesk::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Both values are read into locals, in the order SaveSelf writes them, so a record cut short
  // here leaves the drawer and the hint number unchanged.
  const bool opened = payload.readBool();
  const std::int32_t hintCounter = payload.readInt32();
  if (payload.failed())
    return;
  m_Opened = opened;
  m_HintCounter = hintCounter;
}
