/*
 * Runs a room whose books travel on shelves and can be picked while they move. CBooks owns the
 * shelves: Reset builds them, Update moves them while the room is active, and RenderItems clips
 * each book to its shelf's window. Clicks take books off and lower the counts of those left. Once
 * the all-found item shows, the next click calls Stop, as Solve does at its end, and the following
 * Update silences the sound. m_Stopped and m_SoundOn together carry that state and are saved with
 * the shelves.
 */
#include "game/SpyGame/Rooms/Puzzles/Carousel.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/Puzzles/CarouselBooks.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aGraphServer.h"
#include "kernel/aSound.h"

#include <algorithm>

namespace {

const bool kCarouselRegistered = Carousel::RoomTypeRegistration();

constexpr const char* kCarouselBackground = "BACKGROUND";

// The item drawn with the room's alpha factor on top of its own.
void RenderFaded(CSpyItem& item, float alphaScale) {
  // The item's own alpha is put back after drawing, or the factor would pile up frame by frame:
  // 0.8 at a factor of 0.5 is drawn at 0.4 and returns to 0.8.
  if (alphaScale == 1.f) {
    item.Render();
    return;
  }
  const float alpha = item.GetAlpha();
  item.SetAlpha(alpha * alphaScale, false);
  item.Render();
  item.SetAlpha(alpha, false);
}

} // namespace

bool Carousel::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<Carousel>(); }

Carousel::Carousel() : m_Books(std::make_unique<CBooks>()) {}

// Defined here, where CarouselBooks.h is included, because deleting m_Books needs the complete
// CBooks type.
Carousel::~Carousel() = default;

void Carousel::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Sampled before the base call, which may change the state; the sound is fetched only on the
  // pass that began at kListsMade with resources loaded.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (ready)
    m_MoveSound = GetSound(kMoveSound);
}

void Carousel::ReadLeftInflate() {
  aOptionsFile ini = GetRoomIni();
  if (!ini.selectSection("Settings")) {
    m_LeftInflate = 0;
    return;
  }
  CBooks::NoteIfMissing(ini, "LeftInflate");
  m_LeftInflate = ini.getInt("LeftInflate", 0);
}

void Carousel::Reset() {
  if (GetState() < kInitialised)
    return;
  // The old shelves go first, and LeftInflate is read before Build, which is handed this room. The
  // books' settings are applied only after the base reset.
  m_Books->Clear();
  ReadLeftInflate();
  m_Books->Build(kShelfCount, *this);
  CRoomBase::Reset();
  m_SoundOn = true;
  m_Stopped = false;
  m_HintItems.clear();
  m_Books->ApplySettings(*this);
  // One update of kPlacingSeconds puts the books in their places before the first frame. The hint
  // list is emptied again afterwards, so nothing from this pass remains in it.
  for (const auto& shelf : m_Books->GetShelves())
    shelf->Update(kPlacingSeconds, *this);
  m_HintItems.clear();
  m_BookISpyLeft = m_BookISpyCount;
  m_OtherISpyLeft = m_OtherISpyCount;
  OfferSolve(*this);
}

void Carousel::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  if (m_SoundOn && m_MoveSound && !m_MoveSound->IsPlaying())
    m_MoveSound->Play(true, false);
}

void Carousel::Leave() {
  if (m_SoundOn && m_MoveSound && m_MoveSound->IsPlaying())
    m_MoveSound->Stop();
  CRoomBase::Leave();
}

std::int32_t Carousel::Update(float dt, bool passive) {
  // While the shelves run, the sound is paused with the room when it turns passive and resumed
  // after.
  if (!m_Stopped && IsActive() && m_SoundOn && m_MoveSound)
    m_MoveSound->SetPaused(passive);
  if (!m_Stopped && m_SoundOn && m_MoveSound && !m_MoveSound->IsPlaying() && IsActive())
    m_MoveSound->Play(true, false);
  // Stop leaves m_Stopped true and m_SoundOn false, a pair that means the sound has still to be
  // ended. Setting m_SoundOn back makes this block run once; m_Stopped keeps the blocks above from
  // starting the sound again.
  if (m_Stopped && !m_SoundOn) {
    // The sound ends once, at the first frame after the stop.
    m_SoundOn = true;
    if (m_MoveSound)
      m_MoveSound->Stop();
  }
  // Emptied each frame, even a passive one, so hints do not point at books from an earlier frame.
  m_HintItems.clear();
  if (IsActive() && !passive)
    m_Books->Update(dt, *this);
  return CRoomBase::Update(dt, passive);
}

void Carousel::SetPosition(const aVector2& point, const aRect* view) {
  const aVector2 before = GetPosition();
  CRoomBase::SetPosition(point, view);
  // The windows were read in room coordinates at the reset (the room at 0, 0): they follow the
  // room's moves as its items do.
  const aVector2 after = GetPosition();
  m_Books->MoveBy({after.x - before.x, after.y - before.y});
}

// A picked item is either the one being picked now or in a running pick animation, so both are
// searched. OnMouseClick uses this to learn whether the base accepted the click.
bool Carousel::IsBeingPicked(const std::string& name) const {
  if (m_PickingItem && m_PickingItem->IsName(name))
    return true;
  return std::any_of(m_PickAnimations.begin(), m_PickAnimations.end(),
                     [&](const PickAnimation& pick) { return pick.first && pick.first->IsName(name); });
}

void Carousel::Stop() {
  m_SoundOn = false;
  m_Stopped = true;
  // Only the target speed is set; the shelves go on being updated after the stop.
  m_Books->SetTargetSpeed(0.f);
  WithdrawSolve(*this);
}

void Carousel::OnMouseClick(float dt) {
  if (!m_Stopped && IsLeftButtonPressed() && m_FocusedItem && m_Books->FindBook(m_FocusedItem)) {
    CSpyItem* book = m_FocusedItem;
    // Books with the I-spy prefix leave the shelf before the base handles the click; others leave
    // only if the base began to pick them. Either count drops only when RemoveItem reports
    // success.
    const std::string name = book->GetName();
    if (name.starts_with(kDecoyPrefix))
      ShowMessage(kDecoyRemark);
    else if (name.starts_with(kISpyPrefix) && m_Books->RemoveItem(book))
      --m_BookISpyLeft;
    CRoomBase::OnMouseClick(dt);
    if (IsBeingPicked(name) && m_Books->RemoveItem(book))
      --m_OtherISpyLeft;
    return;
  }
  if (!m_Stopped) {
    const CSpyItem* allFound = OwnItem(kAllFound);
    if (allFound && allFound->IsVisible())
      Stop();
  }
  CRoomBase::OnMouseClick(dt);
}

void Carousel::Solve() {
  if (m_Stopped)
    return;
  CPersonage* personage = GetPersonage();
  // Books the player still needs are taken off the shelves and shown at rest before the base Solve
  // runs. Without a personage none can be judged needed, and the loop changes nothing.
  for (const auto& owned : GetItemManager().GetItems()) {
    CSpyItem* item = owned.get();
    if (!personage || !m_Books->FindBook(item))
      continue;
    personage->SetFocusedItem(item->GetName());
    if (!personage->IsItemNeeded(ItemPath(GetName(), item->GetName())))
      continue;
    m_Books->RemoveItem(item);
    // The initial position is relative to the room: 300, 200 in a room at 50, 0 becomes 350, 200.
    const aVector2 initial = item->GetInitialPosition();
    const aVector2 room = GetPosition();
    item->SetPosition({initial.x + room.x, initial.y + room.y}, false);
    item->SetVisible(true);
  }
  CRoomBase::Solve();
  if (m_MoveSound)
    m_MoveSound->Stop();
  Stop();
}

void Carousel::ShowHint() {
  if (m_HintItems.empty()) {
    // Nothing in sight to point at: the counter gets back what the button took.
    if (CSpyGameDialogs* dialogs = GetDialogs())
      dialogs->GetGamePanel().SetHintsCount(dialogs->GetGamePanel().GetHintsCount() + 1);
    return;
  }
  ShowHintForItem(m_HintItems.front()->GetName());
}

bool Carousel::HasHints() { return m_HintedItems.empty() && !m_Stopped && !m_HintItems.empty(); }

void Carousel::RenderItems() {
  const float alpha = GetItemsAlpha();
  aGraphServer* graphics = aGraphServer::getInstance();
  CResManager* resources = CResManager::getSingleton();
  // The scrolls are drawn straight after the background, so items later in the draw order cover
  // them.
  for (CSpyItem* item : GetItemManager().GetDrawOrder()) {
    if (!item->IsVisible())
      continue;
    if (item->IsName(kCarouselBackground)) {
      RenderFaded(*item, alpha);
      if (resources) {
        // Clamped so that the factor fits one byte: 0.5 gives 127, placed above a white colour
        // that leaves only the alpha to vary.
        const auto byte = static_cast<std::uint32_t>(std::clamp(alpha, 0.f, 1.f) * 255.f);
        m_Books->RenderScrolls(*resources, GetName(), (byte << 24) | 0x00FFFFFFu);
      }
      continue;
    }
    const CBooks::SShelf* shelf = m_Books->FindShelf(item);
    if (!shelf || !graphics) {
      RenderFaded(*item, alpha);
      continue;
    }
    const aRect saved = graphics->getClipRect();
    // Cut with the clip already in force so a shelf cannot draw outside it; the old clip is
    // restored for the next item.
    graphics->setClipRect(shelf->rect.intersection(saved));
    RenderFaded(*item, alpha);
    graphics->setClipRect(saved);
  }
}

// ---- record ----

void Carousel::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  m_Books->Save(payload);
  payload.writeBool(m_Stopped);
  payload.writeBool(m_SoundOn);
  payload.writeInt32(m_BookISpyLeft);
  payload.writeInt32(m_OtherISpyLeft);
}

void Carousel::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // The first function writes the present state and the second reads the saved one. Both must keep
  // the field order of SaveSelf, so a new field has to be added in all three places.
  LoadOrKeep(
      payload,
      [this](SaveWriter& out) {
        m_Books->Save(out);
        out.writeBool(m_Stopped);
        out.writeBool(m_SoundOn);
        out.writeInt32(m_BookISpyLeft);
        out.writeInt32(m_OtherISpyLeft);
      },
      [this](SaveReader& in) {
        m_Books->Load(in, *this);
        m_Stopped = in.readBool();
        m_SoundOn = in.readBool();
        m_BookISpyLeft = in.readInt32();
        m_OtherISpyLeft = in.readInt32();
      });
}
