/*
 * Runs a torn-letter puzzle in which each scrap is a piece item on the table paired with a twin in
 * the inventory. AfterLoadInit collects the pieces, and the first Enter after a Reset deals them
 * out. From then on the mouse handlers carry the twin as the picked item but move, turn and test
 * the piece. Drops and hints lock pieces one at a time and then call CheckCompletion, which ends
 * in Complete once none is loose, while Solve locks the whole set and calls Complete itself.
 * Progress is kept mostly in the piece items, beside a few flags here that steer dealing, drawing
 * order and saving.
 */
#include "game/SpyGame/Rooms/Puzzles/CJigsawPaper.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitRandom.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Initialising this constant performs the registration during static initialisation, so the
// factory learns the room type without an explicit call.
const bool kJigsawPaperRegistered = CJigsawPaper::RoomTypeRegistration();

// In the order of CJigsawPaper::Sound.
constexpr const char* kPaperSoundNames[CJigsawPaper::kSoundCount] = {
    "letter_assemble_grab",   "letter_assemble_placeback", "letter_assemble_lock",
    "letter_assemble_rotate", "letter_assemble_completed",
};

constexpr const char* kPaperOptions = "OPTIONS";
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.f;
constexpr std::uint32_t kPlainColour = 0xFFFFFFFF;
// The lock pulse: its length in seconds and its zooms.
constexpr float kPulseSeconds = 0.4f;
constexpr float kPulsePeak = 1.4f;
// More pieces than a letter can be torn into is a broken setting: logged and cut to this.
constexpr std::int32_t kMaxPieces = 256;

// A scattered coordinate: margin + a draw below side - 2 x margin; a side too short for that
// gives the margin.
float ScatterCoordinate(int side) {
  // A side of 800 gives a span of 700, so draws of 0..699 land on 50..749. A side of 100 gives a
  // span of 0, and the test below then avoids a modulo by zero.
  const int span = side - 2 * CJigsawPaper::kScatterMargin;
  const int offset = span > 0 ? a_rand() % span : 0;
  return static_cast<float>(offset + CJigsawPaper::kScatterMargin);
}

// The angle in whole quarter turns, 0..3 (for the log).
int QuarterTurnsOf(float angle) {
  // The remainder keeps the sign of its left operand, so a negative angle needs the shift below:
  // minus one quarter gives -1, then 3. Five quarters give 1.
  const int quarters = static_cast<int>(std::lround(angle / kQuarterTurn)) % 4;
  return quarters < 0 ? quarters + 4 : quarters;
}

} // namespace

bool CJigsawPaper::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CJigsawPaper>(); }

// The pulse is built from m_Transform, so m_Transform must stay declared before m_LockPulse in the
// class: members are initialised in declaration order, not in the order written here.
CJigsawPaper::CJigsawPaper() : m_Transform(*GetPositionRef(), *GetZoomRef()), m_LockPulse(m_Transform) {
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  GetPropertys()->Set(CRoomPropertys::kClickMarkOnBadUse, false);
}

// ---- set-up ----

void CJigsawPaper::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is sampled before the base call, so the decision to load rests on the state the room
  // had on arrival, whatever the base does to it.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  for (std::size_t sound = 0; sound < kSoundCount; ++sound)
    m_Sounds[sound] = GetSound(kPaperSoundNames[sound]);
  aOptionsFile ini = GetRoomIni();
  m_Pairs.Init(ini);
  if (ini.selectSection(kPaperOptions)) {
    m_Count = ini.getInt("count", 0);
    m_PiecesToLock = ini.getShort("mPiecesToLock", 0);
    m_Prefix = ini.getString("prefix", "");
  }
  if (m_Count > kMaxPieces || m_Count < 0) {
    LogRoomError("AfterLoadInit", "count " + std::to_string(m_Count) + " cut to " + std::to_string(kMaxPieces));
    // A negative count becomes 0, and the loop below then finds no pieces.
    m_Count = std::clamp(m_Count, 0, kMaxPieces);
  }
  m_Pieces.clear();
  for (std::int32_t number = 1; number <= m_Count; ++number) {
    // With the prefix "p", number 7 is looked up as "p7" and then as "p07". Missing numbers leave
    // m_Pieces shorter than m_Count, so later code must go by the size of m_Pieces.
    CSpyItem* piece = OwnItem(m_Prefix + std::to_string(number));
    if (!piece)
      piece = OwnItem(m_Prefix + "0" + std::to_string(number));
    if (piece)
      m_Pieces.push_back(piece);
  }
  m_LockPulse.Set(kPulseSeconds, 1.f, kPulsePeak, 1.f);
}

void CJigsawPaper::Reset() {
  // Before initialisation there is nothing to undo, and the flags keep their present values.
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_LockPulse.Reset();
  m_Fresh = true;
  m_Solved = false;
  m_BringToFront = false;
}

void CJigsawPaper::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  // LayOut clears m_Fresh, and so does loading a table that was already dealt, so coming back to
  // the room does not shuffle the pieces again.
  if (m_Fresh && GetState() >= kInitialised)
    LayOut();
}

// Deals the table in one pass: it draws which positions start locked, binds each piece to its
// twin, then either hides and scatters the piece or locks it and adds it to a common pulse.
void CJigsawPaper::LayOut() {
  std::vector<std::int16_t> placed;
  const int pieceCount = static_cast<int>(m_Pieces.size());
  // The clamp keeps the draw within the pieces really found: a setting of 10 with 8 pieces locks
  // all 8, and a negative one locks none.
  const int toLock = std::clamp<int>(m_PiecesToLock, 0, pieceCount);
  if (toLock > 0)
    RandomIndices(toLock, pieceCount, placed);
  m_LockPulse.Clear();
  CInventory* inventory = GetPersonage() ? &GetPersonage()->GetInventory() : nullptr;
  for (int position = 0; position < pieceCount; ++position) {
    CSpyItem& piece = *m_Pieces[static_cast<std::size_t>(position)];
    m_Pairs.GetScreenItems()[piece.GetName()] = &piece;
    const std::string twinName = m_Pairs.GetInventoryName(piece.GetName());
    // The twin is looked up here, ahead of the locked branch that takes it out of the inventory.
    // The entry is null when there is no personage.
    m_Pairs.GetInventoryItems()[twinName] = inventory ? inventory->FindItem(twinName) : nullptr;
    if (std::find(placed.begin(), placed.end(), position) == placed.end()) {
      // A scattered piece stays hidden until the player drops it for the first time; Drop is what
      // shows it.
      piece.SetVisible(false);
      // The two low bits give 0..3 quarter turns, so a piece can also start upright.
      piece.SetAngle(static_cast<float>(a_rand() & 3) * kQuarterTurn, false);
      // The height's draw comes first.
      const float y = ScatterCoordinate(GetHeight());
      const float x = ScatterCoordinate(GetWidth());
      piece.SetPosition({x, y}, false);
      continue;
    }
    piece.SetDisabled(true);
    piece.SetVisible(true);
    piece.SetColor(kLockedColour, false);
    // All pieces locked at the start share one pulse, unlike a drop, which clears the pulse and
    // animates its own piece alone.
    m_LockPulse.AddItem(&piece);
    RemoveTwinFromInventory(piece);
  }
  m_LockPulse.Start();
  m_Fresh = false;
  std::string locked;
  for (const CSpyItem* piece : m_Pieces)
    if (piece->IsDisabled())
      locked += " '" + piece->GetName() + "'";
  a_log("CJigsawPaper::Enter(). Room '%s': the table is laid out, locked:%s", GetName().c_str(),
        locked.empty() ? " none" : locked.c_str());
}

// ---- play ----

aVector2 CJigsawPaper::TargetOf(const CSpyItem& piece) const {
  // The target is worked out on each call instead of being stored, so dropping, hinting and
  // completing all use the same rule.
  const aVector2 initial = piece.GetInitialPosition();
  return m_Transform.ToScreen(initial.x, initial.y);
}

// Null is accepted and gives null, which lets callers pass m_PickedItem without testing it first.
CSpyItem* CJigsawPaper::PieceOfTwin(const CSpyItem* twin) {
  return twin ? m_Pairs.GetScreenItem(twin->GetName()) : nullptr;
}

std::int32_t CJigsawPaper::Update(float dt, bool passive) {
  m_LockPulse.Update(dt);
  // Drop raises the newly locked piece so that its pulse is seen on top. Once the pulse ends, the
  // visible loose pieces are raised above it, or the locked piece could cover them. Clearing the
  // flag makes this happen once per lock.
  if (!m_LockPulse.IsRunning() && m_BringToFront) {
    for (CSpyItem* piece : m_Pieces)
      if (!piece->IsLocked() && piece->IsVisible())
        GetItemManager().BringItemToFront(piece->GetName(), true);
    m_BringToFront = false;
  }
  return CRoomBase::Update(dt, passive);
}

// The twin stays the picked item while the piece becomes its cursor picture. Other items, and the
// null that releases the cursor, pass to the base unchanged.
void CJigsawPaper::SetPickedItem(CSpyItem* item, CSpyItem* cursorBigItem, const aVector2* hotSpot) {
  aVector2 centred;
  if (CSpyItem* piece = PieceOfTwin(item)) {
    cursorBigItem = piece;
    // The hot spot is minus half the size: a piece of 120 by 80 gets (-60, -40). The vector is a
    // local of this call, so its address is good only until the call returns.
    centred = {-static_cast<float>(piece->GetWidth()) / 2.f, -static_cast<float>(piece->GetHeight()) / 2.f};
    hotSpot = &centred;
    a_log("CJigsawPaper::SetPickedItem(). Room '%s': '%s' taken", GetName().c_str(), piece->GetName().c_str());
  }
  CRoomBase::SetPickedItem(item, cursorBigItem, hotSpot);
}

void CJigsawPaper::OnMouseClick(float dt) {
  // The base goes first and may itself pick something up, so m_PickedItem is tested only
  // afterwards.
  CRoomBase::OnMouseClick(dt);
  if (m_PickedItem || !IsLeftButtonPressed())
    return;
  int x = 0;
  int y = 0;
  GetMousePosition(x, y);
  // Pieces are tested in the order of their numbers, so where two overlap, the lower number is
  // taken.
  for (CSpyItem* piece : m_Pieces) {
    if (piece->IsLocked() || !piece->IsVisible() || !piece->HitTest(x, y))
      continue;
    CSpyItem* twin = m_Pairs.GetInventoryItem(piece->GetName());
    // A hit piece without a twin ends the search: there is no item to hand to the cursor, and
    // pieces later in the list are not tried.
    if (!twin)
      return;
    SetPickedItem(twin, nullptr, nullptr);
    PlaySound(kSoundGrab);
    return;
  }
}

void CJigsawPaper::OnMouseClickWithItem(float dt) {
  // The base may let the item go, so the picked item is checked after it and not before.
  CRoomBase::OnMouseClickWithItem(dt);
  const bool rightPressed = GetMouseButtonState(1) == A_KEY_PRESSED;
  if (!m_PickedItem || (!rightPressed && !IsLeftButtonPressed()))
    return;
  CSpyItem* piece = PieceOfTwin(m_PickedItem);
  if (!piece)
    return;
  // The right button is tested first, so with both buttons pressed the piece turns and is not
  // dropped.
  if (rightPressed) {
    piece->SetAngle(piece->GetAngle() + kQuarterTurn, false);
    PlaySound(kSoundRotate);
    a_log("CJigsawPaper::OnMouseClickWithItem(). Room '%s': '%s' turned to %d degrees", GetName().c_str(),
          piece->GetName().c_str(), QuarterTurnsOf(piece->GetAngle()) * 90);
    return;
  }
  if (IsLeftButtonPressed())
    Drop(*piece);
}

// Settles the held piece by locking it or putting it down, then shows it, raises it, frees the
// cursor and only then checks whether the letter is whole.
void CJigsawPaper::Drop(CSpyItem& piece) {
  const aVector2 target = TargetOf(piece);
  const aVector2 at = piece.GetPosition();
  // With a target of (300, 200), a piece at (314, 190) is close enough, while one at (315, 200) is
  // not, as the comparison is strict. The cosine accepts about 8 degrees either way and ignores
  // full turns, so a piece turned right round four times still counts as upright.
  if (std::fabs(at.x - target.x) < kLockDistance && std::fabs(at.y - target.y) < kLockDistance &&
      std::cos(piece.GetAngle()) > kLockCosine) {
    piece.SetDisabled(true);
    piece.SetColor(kLockedColour, false);
    piece.SetPosition(target, false);
    piece.SetInInventory(false);
    // Clearing first drops the pieces of an earlier pulse, so only this one is animated.
    m_LockPulse.Clear();
    m_LockPulse.AddItem(&piece);
    m_LockPulse.Start();
    PlaySound(kSoundLock);
    m_BringToFront = true;
    a_log("CJigsawPaper::Drop(). Room '%s': '%s' locked", GetName().c_str(), piece.GetName().c_str());
  } else {
    PutDown(piece);
    PlaySound(kSoundPlaceBack);
    a_log("CJigsawPaper::Drop(). Room '%s': '%s' put down at %g %g", GetName().c_str(), piece.GetName().c_str(),
          piece.GetPosition().x, piece.GetPosition().y);
  }
  piece.SetVisible(true);
  GetItemManager().BringToFront(&piece, true);
  SetPickedItem(nullptr, nullptr, nullptr);
  CheckCompletion();
}

void CJigsawPaper::PutDown(CSpyItem& piece) {
  // The room's left and top edges are its position; a piece wider than the room keeps to the
  // left or top edge.
  const aVector2 room = GetPosition();
  const aVector2 at = piece.GetPosition();
  const float right = room.x + static_cast<float>(GetWidth()) - static_cast<float>(piece.GetWidth());
  const float bottom = room.y + static_cast<float>(GetHeight()) - static_cast<float>(piece.GetHeight());
  // The lower bound is applied last and therefore wins. In a room at x = 100 that is 800 wide, a
  // piece 150 wide dropped at 820 goes to 750. For a piece 900 wide the right limit is 0, and the
  // result is 100; std::clamp would be undefined with its bounds crossed like that.
  piece.SetPosition({std::max(room.x, std::min(at.x, right)), std::max(room.y, std::min(at.y, bottom))}, false);
}

// Neither starts a pulse nor checks for completion; ShowHint and Solve do what they need after
// calling it.
void CJigsawPaper::LockInPlace(CSpyItem& piece, bool upright) {
  piece.SetDisabled(true);
  piece.SetColor(kLockedColour, false);
  piece.SetPosition(TargetOf(piece), false);
  if (upright)
    piece.SetAngle(0.f, false);
  piece.SetVisible(true);
  piece.SetInInventory(false);
}

void CJigsawPaper::CheckCompletion() {
  // std::all_of is true for an empty range, so without this test a room with no pieces would count
  // as whole.
  if (m_Pieces.empty() ||
      !std::all_of(m_Pieces.begin(), m_Pieces.end(), [](const CSpyItem* piece) { return piece->IsLocked(); }))
    return;
  Complete();
}

void CJigsawPaper::Complete() {
  // Locked pieces lose their grey here, and a piece locked by a drop, which keeps the angle it was
  // dropped with, is set to exactly zero.
  for (CSpyItem* piece : m_Pieces) {
    piece->SetDisabled(true);
    piece->SetColor(kPlainColour, false);
    piece->SetPosition(TargetOf(*piece), false);
    piece->SetAngle(0.f, false);
    piece->SetVisible(true);
  }
  PlaySound(kSoundCompleted);
  if (CSpyItem* marker = GetItem(kMarker))
    marker->SetVisible(true);
  m_Solved = true;
  WithdrawSolve(*this);
  a_log("CJigsawPaper::Complete(). Room '%s': the letter is whole", GetName().c_str());
}

void CJigsawPaper::ShowHint() {
  const auto open = std::find_if(m_Pieces.begin(), m_Pieces.end(), [](const CSpyItem* piece) { return !piece->IsDisabled(); });
  if (open != m_Pieces.end()) {
    CSpyItem& piece = **open;
    // A piece held on the cursor lands in its place: the cursor lets it go.
    if (PieceOfTwin(m_PickedItem) == &piece)
      SetPickedItem(nullptr, nullptr, nullptr);
    LockInPlace(piece, true);
    PlaySound(kSoundLock);
    // This comes after the cursor has let go of the piece, so the twin is not removed while it is
    // still the picked item.
    RemoveTwinFromInventory(piece);
    CheckCompletion();
  }
  UpdateHintLists();
}

void CJigsawPaper::Solve() {
  // The call is counted even when the letter is already whole and nothing else happens.
  ++m_SolveCount;
  if (m_Solved)
    return;
  if (PieceOfTwin(m_PickedItem))
    SetPickedItem(nullptr, nullptr, nullptr);
  for (CSpyItem* piece : m_Pieces) {
    RemoveTwinFromInventory(*piece);
    LockInPlace(*piece, true);
  }
  // Completion is not tested first, since the loop above has just locked every piece.
  Complete();
}

void CJigsawPaper::RemoveTwinFromInventory(const CSpyItem& piece) {
  if (CPersonage* personage = GetPersonage()) {
    const std::string twin = m_Pairs.GetInventoryName(piece.GetName());
    // An unpaired piece, or a twin that is already gone, is passed over, so the call can be
    // repeated for the same piece.
    if (!twin.empty() && personage->GetInventory().HasItem(twin))
      personage->GetInventory().RemoveItem(twin);
  }
}

void CJigsawPaper::PlaySound(Sound sound) const {
  if (aSound* played = m_Sounds[sound])
    played->Play(false, false);
}

// ---- record ----

void CJigsawPaper::SaveOwn(SaveWriter& out) const {
  // A table not dealt yet is stored as this one byte, because the next Enter deals it anew.
  // LoadOwn must read the fields in the same order.
  out.writeBool(m_Fresh);
  if (m_Fresh)
    return;
  m_LockPulse.Save(out, this);
  m_Pairs.Save(out, this);
  out.writeBool(m_Solved);
  out.writeBool(m_BringToFront);
}

void CJigsawPaper::LoadOwn(SaveReader& in) {
  const bool fresh = in.readBool();
  if (in.failed())
    return;
  if (fresh) {
    m_Fresh = true;
    return;
  }
  CItemRefLoader loader(GetRoomsManager());
  m_LockPulse.Load(in, loader);
  if (!in.failed())
    m_Pairs.Load(in, loader);
  // The flags are read into locals and assigned only once the whole record has been read without
  // failure.
  const bool solved = in.readBool();
  const bool bringToFront = in.readBool();
  if (in.failed())
    return;
  m_Fresh = false;
  m_Solved = solved;
  m_BringToFront = bringToFront;
}

void CJigsawPaper::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

void CJigsawPaper::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Both directions are handed over because the pulse and the pairs are loaded in place, not
  // through locals.
  LoadOrKeep(
      payload, [this](SaveWriter& out) { SaveOwn(out); }, [this](SaveReader& in) { LoadOwn(in); });
}
