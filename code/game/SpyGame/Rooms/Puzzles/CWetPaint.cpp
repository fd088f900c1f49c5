/*
 * Runs a room where the player rubs paint off a hidden house number with a rag. AfterLoadInit
 * reads the settings, gathers the painted steps and keeps copies of their pictures; Reset then
 * puts the paint back, hides the number under a random step and makes a fresh eraser and task
 * tracker. From there Update drives the eraser, either from the held rag or, after Solve, from an
 * automatic sweep. Both ways measure the paint left over the number with GetPaintAlpha and finish
 * in OnNumberCleared. What may be done depends on a signal item in the street room, looked up by
 * name each time.
 */
#include "game/SpyGame/Rooms/Puzzles/CWetPaint.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/Puzzles/CQuenbysVictorian.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_rand.h"
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

// Initialised for its side effect: the class registers itself with the room factory while the
// program's statics are set up.
const bool kWetPaintRegistered = CWetPaint::RoomTypeRegistration();

constexpr const char* kWetPaintSettingsSection = "PuzzleData";
constexpr const char* kNumber = "HNUM";
constexpr const char* kNumberRect = "HNUM_RECT";
constexpr const char* kWetPaintMarker = "WINPUZZLE";
constexpr const char* kStepName = "STEP%d";
constexpr const char* kCannotRemove = "CannotRemovePaint";
constexpr const char* kWetPaintHint = "Hint";
constexpr const char* kFindAllBefore = "FindAllISpyBefore";
// The number keeps this far from either end of its step.
constexpr int kNumberMargin = 20;
// The sweep: bands this far apart, from the rectangle's foot to this far above its top.
constexpr float kSweepStart = 10.f;
constexpr float kSweepAbove = 20.f;
constexpr float kRagTargetBelow = 10.f;

aRect ItemBounds(const CSpyItem& item) {
  const aVector2 position = item.GetPosition();
  return aRect(static_cast<int>(position.x), static_cast<int>(position.y), item.GetWidth(), item.GetHeight());
}

void MoveItemTo(CSpyItem* item, float x, float y) {
  if (item)
    item->SetPosition({x, y}, false);
}

} // namespace

float CWetPaint::s_VerticalStep = kSweepStart;

bool CWetPaint::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CWetPaint>(); }

// The eraser and the tracker were handed this room's items and the room itself, so they go before
// the rest of it is torn down.
CWetPaint::~CWetPaint() {
  m_Eraser.reset();
  m_Tracker.reset();
  m_StepCopies.clear();
}

// Null when there is no rooms manager or the street lacks the item; callers have to test for it.
CSpyItem* CWetPaint::StreetItem(const std::string& name) const {
  const CRoomsManager* rooms = GetRoomsManager();
  return rooms && rooms->HasItem(CVictorianSpyTasks::kStreetRoom, name)
             ? rooms->GetItem(CVictorianSpyTasks::kStreetRoom, name)
             : nullptr;
}

CVictorianSpyTasks* CWetPaint::StreetTasks() const { return CQuenbysVictorian::FindStreetTasks(GetRoomsManager()); }

// A missing signal counts as not hidden, so it does not block the rag. Update is stricter about
// offering Solve: there the signal must exist and be visible.
bool CWetPaint::IsSignalHidden() const {
  const CSpyItem* signal = StreetItem(CVictorianSpyTasks::kSignalItem);
  return signal && !signal->IsVisible();
}

// ---- set-up ----

void CWetPaint::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is sampled before the base call, which may move it on. The set-up below runs only on
  // a pass that began at kListsMade with the resources loaded.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  aOptionsFile settings = GetRoomIni();
  std::string ragName;
  // Without the section the members keep their present values, and the empty rag name leaves the
  // room without a rag.
  if (settings.selectSection(kWetPaintSettingsSection)) {
    m_ClearThreshold = settings.getFloat("HomeNumberTransparency", 0.05f);
    m_EraseAmount = settings.getDouble("EraseSpeed", 0.002);
    m_WetWords.clear();
    if (settings.hasKey("WetItems"))
      settings.getList("WetItems", m_WetWords);
    const std::string wetSound = settings.getValue("WetSound");
    const std::string clearedSound = settings.getValue("HomeNumberClearedSound");
    m_WetSound = wetSound.empty() ? nullptr : GetSound(wetSound);
    m_ClearedSound = clearedSound.empty() ? nullptr : GetSound(clearedSound);
    ragName = settings.getValue("WetItem");
  }
  m_RagName = ragName;
  ResolveRag();
  m_Steps.clear();
  // Steps are taken in order up to the first gap: a count of 5 with STEP3 missing yields two
  // steps.
  const int count = GetRoomIni().getSectionInt("STEPS", "count", 0);
  for (int number = 1; number <= count; ++number) {
    CSpyItem* step = OwnItem(a_format(kStepName, number));
    if (!step)
      break;
    m_Steps.push_back(step);
  }
  SnapshotStepImages();
}

// The name is split at its first colon: "A:b" asks room A for item b, and a name without a colon
// is looked up in this room. Whatever cannot be found leaves m_Rag null, and Reset then tries once
// more.
void CWetPaint::ResolveRag() {
  m_Rag = nullptr;
  const std::size_t colon = m_RagName.find(':');
  if (colon == std::string::npos) {
    if (!m_RagName.empty())
      m_Rag = GetItem(m_RagName);
  } else if (CRoomsManager* rooms = GetRoomsManager()) {
    if (CRoomBase* room = rooms->GetRoom(m_RagName.substr(0, colon)))
      m_Rag = room->GetItem(m_RagName.substr(colon + 1));
  }
}

void CWetPaint::SnapshotStepImages() {
  const CRoomsManager* rooms = GetRoomsManager();
  for (int number = 1; rooms && rooms->HasItem(GetName(), a_format(kStepName, number)); ++number) {
    const std::string name = a_format(kStepName, number);
    // The first copy stays. Taking another after play has begun would keep half-wiped paint as the
    // picture to restore.
    if (m_StepCopies.count(name))
      continue;
    PixelCopy copy = PixelCopy::Of(GetItemImage(rooms->GetItem(GetName(), name)));
    // An unreadable picture leaves no entry, so a later call can still copy it.
    if (!copy.empty())
      m_StepCopies.emplace(name, std::move(copy));
  }
}

void CWetPaint::RestoreStepImages() {
  const CRoomsManager* rooms = GetRoomsManager();
  for (int number = 1; rooms && rooms->HasItem(GetName(), a_format(kStepName, number)); ++number) {
    const auto copy = m_StepCopies.find(a_format(kStepName, number));
    // A step without a copy keeps its picture as it is.
    if (copy != m_StepCopies.end())
      copy->second.WriteInto(GetItemImage(rooms->GetItem(GetName(), copy->first)));
  }
}

// Moves the rectangle first and then centres the number in it. Without steps, the number or its
// rectangle, nothing moves.
void CWetPaint::PlaceNumber() {
  CSpyItem* number = OwnItem(kNumber);
  CSpyItem* rect = OwnItem(kNumberRect);
  if (!number || !rect || m_Steps.empty())
    return;
  const aRect step = ItemBounds(*m_Steps[static_cast<std::size_t>(a_rand()) % m_Steps.size()]);
  // Width left for a random shift: a step 200 wide with a rectangle of 60 leaves 100, so the shift
  // is 0 to 99 and the rectangle starts 20 to 119 from the step's left edge.
  const int room = int{step.width} - int{rect->GetWidth()} - 2 * kNumberMargin;
  // A step too narrow for the number and its margins puts it at the first margin.
  const int offset = room > 0 ? a_rand() % room : 0;
  MoveItemTo(rect, static_cast<float>(step.x + kNumberMargin + offset),
             static_cast<float>(step.y + (int{step.height} - int{rect->GetHeight()}) / 2));
  // Read again after the move, since the number is centred on the rectangle's new place.
  const aRect placed = ItemBounds(*rect);
  MoveItemTo(number, static_cast<float>(placed.x + (int{placed.width} - int{number->GetWidth()}) / 2),
             static_cast<float>(placed.y + (int{placed.height} - int{number->GetHeight()}) / 2));
}

// Order matters here: the rag is resolved before the eraser takes its pointer, and the number is
// placed before its step is searched for.
void CWetPaint::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // Another room's rag has its items only once that room is built, which may come later.
  if (!m_Rag)
    ResolveRag();
  // A new eraser has no mask and starts its seeds at 0 again. With a null rag it is still made,
  // and its StartAt and DragTo then return false.
  m_Eraser = std::make_unique<CWetEraser>(m_Rag, m_EraseAmount);
  if (CSpyItem* number = OwnItem(kNumber))
    number->SetVisible(false);
  PlaceNumber();
  RestoreStepImages();
  m_NumberRect = OwnItem(kNumberRect);
  m_NumberStep = nullptr;
  if (m_NumberRect) {
    const aRect rect = ItemBounds(*m_NumberRect);
    for (CSpyItem* step : m_Steps) {
      const aRect shared = ItemBounds(*step).intersection(rect);
      // The step must hold the whole rectangle: one of 60 by 40 that is half over the edge shares
      // only 30 by 40 and does not match. If no step matches, m_NumberStep stays null and Solve
      // wins at once.
      if (shared.width == rect.width && shared.height == rect.height) {
        m_NumberStep = step;
        break;
      }
    }
  }
  WithdrawSolve(*this);
  // Reset first, so that the old tracker is gone before the new one is constructed; a plain
  // assignment would have both alive for a moment.
  m_Tracker.reset();
  m_Tracker = std::make_unique<CVictorianSpyTasks>(this, GetRoomsManager(), GetRoomIni(), true);
}

void CWetPaint::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  // The number stays hidden until Update has run this timer down; Leave hides it again for the
  // next visit.
  m_NumberShowTimer = kNumberShowSeconds;
  if (GetPersonage() && m_Tracker)
    m_Tracker->SetPersonage(GetPersonage());
}

void CWetPaint::Leave() {
  if (CSpyItem* number = OwnItem(kNumber))
    number->SetVisible(false);
  CRoomBase::Leave();
}

// ---- play ----

float CWetPaint::GetPaintAlpha() const {
  // Answers 1, fully painted, when there is nothing to measure, so a failed lookup or lock does
  // not count as a win under a threshold below 1.
  if (!m_NumberRect || !m_NumberStep)
    return 1.f;
  const aRect rect = ItemBounds(*m_NumberRect);
  const aRect step = ItemBounds(*m_NumberStep);
  // The rectangle in the step picture's own pixels; only that part is locked.
  const aRect area(a_truncTo<std::int16_t>(rect.x - step.x), a_truncTo<std::int16_t>(rect.y - step.y), rect.width,
                   rect.height);
  ScopedImageLock lock(GetItemImage(m_NumberStep), &area, true);
  if (!lock || rect.width == 0 || rect.height == 0)
    return 1.f;
  double sum = 0.0;
  // Values below 0 count as clear. Four pixels of alpha 255, 255, 0 and 0 give a mean of 0.5, far
  // above the default threshold of 0.05.
  for (int j = 0; j < rect.height; ++j)
    for (int i = 0; i < rect.width; ++i)
      sum += std::max(lock.AlphaAt(area.x + i, area.y + j), 0) / 255.0;
  return static_cast<float>(sum / (static_cast<double>(rect.width) * rect.height));
}

void CWetPaint::CheckNumberCleared() {
  // Testing m_Won first spares the pixel scan after the win and keeps the sound to one playing.
  if (m_Won || GetPaintAlpha() > m_ClearThreshold)
    return;
  OnNumberCleared();
  if (m_ClearedSound)
    m_ClearedSound->Play(false, false);
}

// Shared end of the player's wiping and of the sweep. It plays no sound itself, so a sweep ends
// without the cleared sound that CheckNumberCleared adds.
void CWetPaint::OnNumberCleared() {
  m_Won = true;
  m_AutoSolving = false;
  // What is on the cursor goes back to the inventory before it is let go, so the rag is not lost
  // with the win.
  if (CSpyItem* held = GetPickedItem()) {
    if (CPersonage* personage = GetPersonage())
      personage->GetInventory().AddItem(held);
    SetPickedItem(nullptr, nullptr, nullptr);
  }
  if (CSpyItem* marker = OwnItem(kWetPaintMarker))
    marker->SetVisible(true);
  WithdrawSolve(*this);
}

bool CWetPaint::IsWetItemHidden() {
  // An empty word is skipped because find would match it in any name, and one hidden item would
  // then do.
  for (const auto& item : GetItemManager().GetItems())
    for (const std::string& word : m_WetWords)
      if (!word.empty() && item->GetName().find(word) != std::string::npos && !item->IsVisible())
        return true;
  return false;
}

void CWetPaint::HandBackRag() {
  CSpyItem* rag = StreetItem(kRag);
  CPersonage* personage = GetPersonage();
  // Called each active frame until the win, so the inventory and cursor tests are what keep the
  // rag from being added again and again.
  if (!rag || !personage || personage->GetInventory().HasItem(kRag) || !IsWetItemHidden() || GetPickedItem() == rag)
    return;
  rag->SetVisible(true);
  personage->GetInventory().AddItem(rag);
}

void CWetPaint::UpdateWetSound(bool erased, float dt) {
  if (!m_WetSound)
    return;
  if (m_AutoSolving) {
    if (m_WetSound->IsPlaying())
      m_WetSound->Stop();
    return;
  }
  if (erased) {
    if (!m_WetSound->IsPlaying())
      m_WetSound->Play(false, false);
    // Each wiping frame restarts the tail, so gaps in the rubbing shorter than 0.2 seconds do not
    // cut the sound.
    m_WetSoundTimer = 0.f;
  } else if (m_WetSound->IsPlaying()) {
    m_WetSoundTimer += dt;
    if (m_WetSoundTimer >= kWetSoundTailSeconds)
      m_WetSound->Stop();
  }
}

// Makes at most one move per 0.03 seconds: frames of 0.016 move it on every second call. The
// remainder is dropped, so a long frame does not cause several moves.
void CWetPaint::AutoWipeTick(float dt) {
  m_AutoWipeTimer += dt;
  if (m_AutoWipeTimer < kAutoWipeSeconds)
    return;
  m_AutoWipeTimer = 0.f;
  if (!m_NumberRect || !m_Rag || !m_Eraser)
    return;
  const aRect rect = ItemBounds(*m_NumberRect);
  const float ragWidth = static_cast<float>(m_Rag->GetWidth());
  float& tx = m_RagTarget.x;
  float& ty = m_RagTarget.y;
  // Past the rectangle's foot the sweep turns upwards. With the rectangle from 100 to 140, Solve
  // starts the target at 150; it is set to 140 at the left and the bands then climb by 10.
  if (static_cast<float>(rect.bottom()) < ty) {
    tx = static_cast<float>(rect.x) - ragWidth;
    ty = static_cast<float>(rect.bottom());
    s_VerticalStep = -kSweepStart;
    m_Eraser->StartAt(m_RagTarget, m_Steps);
  } else if (static_cast<float>(rect.y) - kSweepAbove > ty) {
    // More than 20 above the top it turns down again: in the same example a target of 70 is set
    // back to 80. Both turns call StartAt, whose new mask reaches pixels the last one left out.
    tx = static_cast<float>(rect.x) - ragWidth;
    ty = static_cast<float>(rect.y) - kSweepAbove;
    s_VerticalStep = kSweepStart;
    m_Eraser->StartAt(m_RagTarget, m_Steps);
  } else {
    // Alternates sides: from the left the rag is dragged across to the right edge, and from there
    // back to the left on the next band.
    if (static_cast<float>(rect.right()) <= tx) {
      tx = static_cast<float>(rect.x) - ragWidth;
      ty += s_VerticalStep;
    } else {
      tx = static_cast<float>(rect.right());
    }
    m_Eraser->DragTo(m_RagTarget, m_Steps);
  }
  if (GetPaintAlpha() <= m_ClearThreshold)
    OnNumberCleared();
}

std::int32_t CWetPaint::Update(float dt, bool passive) {
  const std::int32_t state = CRoomBase::Update(dt, passive);
  if (passive)
    return state;
  if (m_Tracker)
    m_Tracker->Update(dt);
  if (!m_Won) {
    HandBackRag();
    const CSpyItem* signal = StreetItem(CVictorianSpyTasks::kSignalItem);
    // Offered only while it is not already allowed, so this does not repeat each frame.
    if (!GetPropertys()->Get(CRoomPropertys::kSolveAllowed) && signal && signal->IsVisible())
      OfferSolve(*this);
  }
  if (m_NumberShowTimer > 0.f) {
    m_NumberShowTimer -= dt;
    if (m_NumberShowTimer <= 0.f) {
      m_NumberShowTimer = 0.f;
      if (CSpyItem* number = OwnItem(kNumber))
        number->SetVisible(true);
    }
  }
  // The sweep has the eraser to itself: the held rag is not looked at while it runs.
  if (m_AutoSolving) {
    AutoWipeTick(dt);
    return state;
  }
  if (!m_Eraser || !m_Rag || GetPickedItem() != m_Rag)
    return state;
  bool erased = false;
  const aVector2 p = m_Rag->GetPosition();
  if (IsLeftButtonPressed()) {
    // The message belongs to the press alone. The same test for a held button below returns
    // silently, or the message would come up each frame.
    if (IsSignalHidden() && m_Eraser->TouchesSteps(p, m_Steps)) {
      ShowMessage(kCannotRemove);
      return state;
    }
    erased = m_Eraser->StartAt(p, m_Steps);
    CheckNumberCleared();
  } else if (IsLeftButtonDown()) {
    if (IsSignalHidden() && m_Eraser->TouchesSteps(p, m_Steps))
      return state;
    erased = m_Eraser->DragTo(p, m_Steps);
    CheckNumberCleared();
  }
  UpdateWetSound(erased, dt);
  return state;
}

void CWetPaint::Solve() {
  const CSpyGameDialogs* dialogs = GetDialogs();
  if (!(dialogs && dialogs->GetDialogSolveConfirm().GetState() == 3))
    CRoomBase::Solve();
  m_AutoSolving = true;
  // Without the number's rectangle, its step or the rag there is nothing to sweep: the sweep
  // would run for ever, so the number counts as wiped at once.
  if (!m_NumberRect || !m_NumberStep || !m_Rag || !m_Eraser) {
    OnNumberCleared();
    return;
  }
  const aRect rect = ItemBounds(*m_NumberRect);
  // Lies 10 below the foot so that the first tick takes the turn-upwards branch, which sets the
  // band step and draws a mask. The step is shared by the rooms of this class and may hold another
  // sweep's direction.
  m_RagTarget = {static_cast<float>(rect.x), static_cast<float>(rect.bottom()) + kRagTargetBelow};
}

void CWetPaint::ShowHint() {
  const CVictorianSpyTasks* street = StreetTasks();
  // The room's ordinary hint serves while the street's list still has an open item here, or when
  // there is no street list to ask. Otherwise a text is shown, chosen by the signal.
  if (!street || street->HasOpenItemIn(GetName())) {
    CRoomBase::ShowHint();
    return;
  }
  const CSpyItem* signal = StreetItem(CVictorianSpyTasks::kSignalItem);
  if (signal && signal->IsVisible()) {
    for (auto& list : m_HintLists)
      list.clear();
    ShowRoomHint(*this, GetRoomText(kWetPaintHint, GetName()));
  } else {
    ShowRoomHint(*this, GetRoomText(kFindAllBefore, GetName()));
  }
  // A text hint costs no hint: the counter gets back what the button took.
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->GetGamePanel().SetHintsCount(dialogs->GetGamePanel().GetHintsCount() + 1);
}

bool CWetPaint::HasHints() {
  if (m_AutoSolving)
    return false;
  if (m_Won) {
    const CVictorianSpyTasks* street = StreetTasks();
    if (!street || street->HasOpenItemIn(GetName()))
      return false;
  }
  return m_HintedItems.empty();
}

// ---- records ----

void CWetPaint::SaveOwn(SaveWriter& out) {
  // LoadOwn reads in exactly this order, so a change here needs the same change there. A missing
  // item still writes a position, which keeps the record's shape.
  for (const char* name : {kNumber, kNumberRect}) {
    const CSpyItem* item = OwnItem(name);
    const aVector2 position = item ? item->GetPosition() : aVector2{};
    out.writeFloat(position.x);
    out.writeFloat(position.y);
  }
  out.writeString(m_NumberStep ? m_NumberStep->GetName() : std::string());
  out.writeInt32(static_cast<std::int32_t>(m_Steps.size()));
  for (const CSpyItem* step : m_Steps)
    out.writeString(step->GetName());
  // The blocks follow the names in the same order; LoadOwn pairs them by that order alone.
  for (CSpyItem* step : m_Steps) {
    aImage* image = GetItemImage(step);
    // A picture that cannot be read still gets a block, an empty one, so the record reads.
    if (image && ScopedImageLock(image, nullptr, true))
      SaveAlphaBlock(out, image);
    else
      SaveAlphaBlock(out, PixelCopy{});
  }
}

void CWetPaint::LoadOwn(SaveReader& in) {
  aVector2 positions[2];
  for (aVector2& position : positions) {
    // Items' places, under the rule objects hold them by (16-bit pixels, which the number's
    // rectangles are taken from): anything else is no place in the room.
    position.x = DataRange::ReadSaved(in, DataRange::kPosition);
    position.y = DataRange::ReadSaved(in, DataRange::kPosition);
  }
  const std::string numberStep = in.readString();
  // A name takes at least its NUL, a block its 8-byte header.
  const std::int32_t count = in.readCount(1 + 8);
  std::vector<std::string> names;
  for (std::int32_t index = 0; index < count && !in.failed(); ++index)
    names.push_back(in.readString());
  // Up to here values went only into locals, so a record that fails this early has moved nothing.
  if (in.failed())
    return;
  MoveItemTo(OwnItem(kNumber), positions[0].x, positions[0].y);
  MoveItemTo(OwnItem(kNumberRect), positions[1].x, positions[1].y);
  m_NumberStep = numberStep.empty() ? nullptr : OwnItem(numberStep);
  for (const std::string& name : names) {
    CSpyItem* step = OwnItem(name);
    // The block is read even for an unknown step, or the next step would get the wrong one.
    if (!LoadAlphaBlock(in, step ? GetItemImage(step) : nullptr))
      return;
  }
}

void CWetPaint::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

void CWetPaint::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Items move and pictures change as the record is read: a damaged one is undone.
  LoadOrKeep(
      payload, [this](SaveWriter& out) { SaveOwn(out); }, [this](SaveReader& in) { LoadOwn(in); });
}
