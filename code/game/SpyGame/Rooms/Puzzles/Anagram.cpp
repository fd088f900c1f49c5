/*
 * Runs an anagram puzzle in which the player swaps pairs of letter items until they spell a
 * phrase. AfterLoadInit reads the settings and builds one Letter per character; Reset marks the
 * board for a new layout, and the next Enter scrambles the letters and records where each belongs.
 * A click on a second letter starts two flights, which Update moves until they land. CheckSolved
 * compares item positions with the recorded places and closes the puzzle when all fit. A saved
 * record has no letter count, so the letters must be built before LoadSelf runs.
 */
#include "game/SpyGame/Rooms/Puzzles/Anagram.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjStrLine.h"
#include "game/SpyGame/Items/Objects/CSpyObjText.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitRandom.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "platform/Clock.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

// Initialising this constant registers the room type with the CRoomBase factory during static
// initialisation; the value itself is not used.
const bool kAnagramRegistered = Anagram::RoomTypeRegistration();

constexpr const char* kLetterStem = "LET";
constexpr const char* kCloneSuffix = "Clone";
constexpr const char* kAnagramOptions = "OPTIONS";
constexpr const char* kAnagramPhraseSection = "STRING";
constexpr const char* kTextRand = "TextRand";
constexpr const char* kChooseSound = "anagram_symbol_choose";
constexpr const char* kExchangeSound = "anagram_symbol_exchange";
constexpr const char* kCompleteSound = "anagram_puzzle_complete";
constexpr const char* kAnagramMarker = "WINPUZZLE";
constexpr const char* kFinalMessage = "MAREN_FINALMSG";
// The next letter stands this many letter widths to the right.
constexpr float kLetterStep = 1.25f;
// A saved place: two floats.
constexpr std::size_t kAnagramPlaceBytes = 8;
// A saved flight at the least: two empty names and the target.
constexpr std::size_t kFlightBytes = 10;

std::string LetterItemName(std::int32_t number) { return kLetterStem + std::to_string(number); }

// Gives a position as a pair, so that places can be compared with == and searched with std::find.
// The comparison is exact, with no tolerance.
std::pair<float, float> PositionOf(const CSpyItem& item) {
  const aVector2 at = item.GetPosition();
  return {at.x, at.y};
}

void MoveTo(CSpyItem& item, const std::pair<float, float>& at) { item.SetPosition({at.first, at.second}, false); }

// True when the order names every index below count exactly once.
bool IsPermutation(const std::vector<std::int32_t>& order, std::size_t count) {
  // With the right size, every index in range and none repeated, no index can be missing. For
  // three letters {2, 0, 1} passes, while {0, 0, 2} fails at the second 0.
  if (order.size() != count)
    return false;
  std::vector<bool> seen(count, false);
  for (const std::int32_t index : order) {
    if (index < 0 || static_cast<std::size_t>(index) >= count || seen[static_cast<std::size_t>(index)])
      return false;
    seen[static_cast<std::size_t>(index)] = true;
  }
  return true;
}

} // namespace

bool Anagram::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<Anagram>(); }

// m_Screen is built from references to the room's position and zoom, so it is tied to this room's
// own values.
Anagram::Anagram() : m_Screen(*GetPositionRef(), *GetZoomRef()) {
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
}

// Tells letter items from other items by pointer. The result belongs to m_Letters and is valid
// until BuildLetters clears that list; null means the item shows no letter.
Anagram::Letter* Anagram::FindLetter(const CSpyItem* item) const {
  for (const auto& letter : m_Letters)
    if (letter->item == item)
      return letter.get();
  return nullptr;
}

bool Anagram::IsFlying(const CSpyItem* item) const {
  return std::any_of(m_FlyItems.begin(), m_FlyItems.end(), [item](const auto& fly) { return fly->item == item; });
}

void Anagram::Play(aSound* sound) const {
  if (sound)
    sound->Play(false, false);
}

// ---- set-up ----

void Anagram::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // Letters are built in the kListsMade state with loaded resources. Otherwise the call does
  // nothing, not even the base part, since the phrase comes from the resource texts.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  if (!resources || !resources->IsLoaded())
    return;
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  aOptionsFile settings = GetRoomIni();
  if (settings.selectSection(kAnagramOptions)) {
    if (settings.hasKey("prefixInvent"))
      m_PrefixInvent = settings.getString("prefixInvent", "");
    // Without the key the flight time is 0, and swapped letters land on the next Update.
    m_TimeFly = DataRange::Read(settings, "timefly", 0.f, DataRange::kSeconds);
    m_ItemIndexList.clear();
    if (settings.hasKey("rand"))
      settings.getIntList("rand", m_ItemIndexList);
  }
  m_ChooseSound = GetSound(kChooseSound);
  m_ExchangeSound = GetSound(kExchangeSound);
  m_CompleteSound = GetSound(kCompleteSound);
  // Comes last because it draws item numbers from m_ItemIndexList, which is filled above.
  BuildLetters();
}

std::int32_t Anagram::NextLetterItemIndex() {
  // Without a "rand" list the items are taken in order 1, 2, 3 and so on. With one, its numbers
  // are used in turn and start over at the end: {3, 1} gives 3, 1, 3, 1.
  if (m_ItemIndexList.empty())
    return m_NextPlainIndex++;
  if (m_ItemIndexCursor >= m_ItemIndexList.size())
    m_ItemIndexCursor = 0;
  return m_ItemIndexList[m_ItemIndexCursor++];
}

void Anagram::BuildLetters() {
  a_srand(static_cast<std::uint32_t>(platform::clock().nowNanoseconds() / 1000000ull));
  m_ItemIndexCursor = 0;
  m_NextPlainIndex = 1;
  m_Letters.clear();
  m_WordBreaks.clear();
  CSpyItemManager& items = GetItemManager();
  m_LetterItemCount = 0;
  // Items must be numbered from 1 without a gap, as the first missing name ends the count: LET1,
  // LET2 and LET4 count as 2.
  while (items.HasItem(LetterItemName(m_LetterItemCount + 1)))
    ++m_LetterItemCount;
  m_ItemUsed.assign(static_cast<std::size_t>(m_LetterItemCount), false);

  aOptionsFile settings = GetRoomIni();
  const std::string phraseKey =
      settings.selectSection(kAnagramPhraseSection) ? settings.getString("string", "") : std::string();
  const CResManager* resources = CResManager::getSingleton();
  const std::u16string phrase = resources ? resources->GetText(phraseKey, GetName()) : std::u16string();

  std::int32_t clones = 0;
  for (const char16_t character : phrase) {
    if (character == u' ') {
      // Stores the index of the letter that will start the next word, so the blank itself gets no
      // item. "AB CD" has four letters and one break, at 2.
      m_WordBreaks.push_back(static_cast<std::int32_t>(m_Letters.size()));
      continue;
    }
    const std::int32_t number = NextLetterItemIndex();
    if (number < 1 || number > m_LetterItemCount) {
      a_log("Anagram::BuildLetters(). Room '%s', item number %d is not 1..%d: a letter is left out", GetName().c_str(),
            number, m_LetterItemCount);
      continue;
    }
    CSpyItem* item = nullptr;
    const std::size_t used = static_cast<std::size_t>(number - 1);
    // One item can show one letter, so a number drawn again needs a clone. Clones are named by a
    // running count and not by their source: the first is LET1Clone even when copied from LET3.
    if (m_ItemUsed[used]) {
      // A name already taken makes no clone (logged by the item manager): the letter goes.
      item = items.CloneItem(LetterItemName(number), a_format("%s%d%s", kLetterStem, ++clones, kCloneSuffix), nullptr,
                             nullptr);
    } else {
      item = items.GetItem(LetterItemName(number));
      m_ItemUsed[used] = true;
    }
    if (!item)
      continue;
    auto letter = std::make_shared<Letter>();
    letter->item = item;
    letter->text = std::u16string(1, character);
    m_Letters.push_back(std::move(letter));
  }
}

void Anagram::Reset() {
  // Up to kListsMade there is no board to start over.
  if (GetState() <= kListsMade)
    return;
  CRoomBase::Reset();
  // The letters are not placed here; the next Enter sees this flag and lays them out.
  m_NeedsLayout = true;
  m_Finished = false;
  m_Solved = false;
  m_SelectedLetter = nullptr;
  // CheckSolved withdraws the solve offer, so a new game has to make it again.
  if (!GetPropertys()->Get(CRoomPropertys::kSolveAllowed))
    OfferSolve(*this);
  m_FlyItems.clear();
  for (const auto& letter : m_Letters) {
    // LayoutLetters appends to these lists, so places of the previous game would still count as
    // correct if they stayed.
    letter->positions.clear();
    letter->correct = false;
  }
  CSpyItemManager& items = GetItemManager();
  // Numbered items that no letter took are hidden, or they would stand among the phrase's letters.
  for (std::int32_t number = 1; number <= m_LetterItemCount; ++number)
    if (!m_ItemUsed[static_cast<std::size_t>(number - 1)])
      if (CSpyItem* item = items.GetItem(LetterItemName(number)))
        item->SetVisible(false);
}

void Anagram::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  // Coming back to a board already laid out keeps the player's arrangement.
  if (!m_NeedsLayout)
    return;
  LayoutLetters();
  // A scramble may happen to spell the phrase already, for instance when it has a single letter.
  CheckSolved();
  m_NeedsLayout = false;
}

// Returns for each place, from left to right, the index of the letter to show there. A prepared
// RANDn list is preferred; a missing or unusable one falls back to a drawn order, and that to the
// phrase's own order.
std::vector<std::int32_t> Anagram::ScrambleOrder() const {
  const std::size_t count = m_Letters.size();
  aOptionsFile settings = GetRoomIni();
  if (settings.selectSection(kTextRand)) {
    const int scrambles = settings.getInt("textrand", 0);
    if (scrambles >= 1) {
      // With textrand at 3 the remainder is 0 to 2, so RAND1, RAND2 or RAND3 is picked.
      const int chosen = a_rand() % scrambles + 1;
      std::vector<int> order;
      settings.getIntList(a_format("RAND%d", chosen), order);
      // A list that misses a letter or names one twice would leave letters without a place.
      if (IsPermutation(order, count))
        return order;
      a_log("Anagram::LayoutLetters(). Room '%s', RAND%d is no order of the %zu letters: a random one is used",
            GetName().c_str(), chosen, count);
    } else {
      a_log("Anagram::LayoutLetters(). Room '%s', textrand %d is below 1: a random order is used", GetName().c_str(),
            scrambles);
    }
  }
  std::vector<std::int16_t> drawn;
  RandomIndices(static_cast<int>(count), static_cast<int>(count), drawn);
  std::vector<std::int32_t> order(drawn.begin(), drawn.end());
  if (!IsPermutation(order, count)) {
    // One letter has nothing to shuffle with.
    order.resize(count);
    for (std::size_t index = 0; index < count; ++index)
      order[index] = static_cast<std::int32_t>(index);
  }
  return order;
}

void Anagram::LayoutLetters() {
  if (m_Letters.empty())
    return;
  const std::vector<std::int32_t> order = ScrambleOrder();
  // The first numbered item's initial position marks where the text starts, whichever letter ends
  // up there.
  const CSpyItem* first = GetItemManager().GetItem(LetterItemName(1));
  const aVector2 initial = first ? first->GetInitialPosition() : aVector2{};
  const aVector2 start = m_Screen.ToScreen(initial.x, initial.y);
  const aRect& view = GetViewRect();
  const float rightEdge = static_cast<float>(view.x) + static_cast<float>(view.width);
  CPersonage* personage = GetPersonagesManager() ? GetPersonagesManager()->GetCurrentPersonage() : nullptr;
  float x = start.x;
  float y = start.y;
  float line = 1.f;
  for (std::size_t place = 0; place < order.size(); ++place) {
    Letter& letter = *m_Letters[static_cast<std::size_t>(order[place])];
    CSpyItem& item = *letter.item;
    const float width = item.GetScaledWidth();
    const float height = item.GetScaledHeight();
    if (personage && !m_PrefixInvent.empty())
      personage->GetInventory().RemoveItem(m_PrefixInvent + "1");
    item.SetVisible(true);
    item.SetAngle(letter.angle, false);
    item.SetText(letter.text);
    const auto placeIndex = static_cast<std::int32_t>(place);
    // place counts positions in the phrase, as the breaks do, so lines end between the solution's
    // words whatever letters the scramble puts there. Two blanks in a row store the same index
    // twice but start one line.
    if (std::find(m_WordBreaks.begin(), m_WordBreaks.end(), placeIndex) != m_WordBreaks.end()) {
      x = start.x;
      y = start.y + height * line;
      line += 1.f;
    }
    MoveTo(item, {x, y});
    // The scrambled item is moved here, but the place is recorded for the letter that belongs
    // here. With order {2, 0, 1}, place 0 shows letter 2 while its coordinates become the home of
    // letter 0.
    m_Letters[place]->positions.emplace_back(x, y);
    x += kLetterStep * width;
    // The width of the letter just placed stands in for the next one's: if that would cross the
    // view's right edge, the next letter starts a new line. At width 40 the step is 50.
    if (x + width > rightEdge) {
      x = start.x;
      y = start.y + height * line;
      line += 1.f;
    }
  }
  // Equal letters are interchangeable, so each also accepts the other's places: in NOON both N
  // items may stand first or last. Borrowed places are appended, so the front of each list stays
  // the letter's own, which PlaceAllCorrectly needs to give every letter a different place.
  for (const auto& letter : m_Letters)
    for (const auto& other : m_Letters)
      if (other != letter && other->text == letter->text)
        for (const auto& place : other->positions)
          if (std::find(letter->positions.begin(), letter->positions.end(), place) == letter->positions.end())
            letter->positions.push_back(place);
}

// ---- play ----

void Anagram::OnMouseClick(float dt) {
  // The first click selects a letter, a click on the same one drops the selection, and a click on
  // another swaps the two. Once solved, no click has an effect, not even on the room's other
  // items.
  if (!IsLeftButtonPressed() || !m_FocusedItem || m_Solved)
    return;
  CSpyItem* clicked = m_FocusedItem;
  if (!FindLetter(clicked)) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  // A letter in flight stands between two places, and a swap would take that passing position as a
  // target.
  if (IsFlying(clicked))
    return;
  if (!m_SelectedLetter) {
    m_SelectedLetter = clicked;
    m_SelectedOldColor = GetItemTextColor(*clicked);
    SetItemTextColor(*clicked, kSelectedColor);
    Play(m_ChooseSound);
    return;
  }
  if (clicked == m_SelectedLetter) {
    SetItemTextColor(*clicked, kPlainColor);
    m_SelectedLetter = nullptr;
    Play(m_ChooseSound);
    return;
  }
  CSpyItem* selected = m_SelectedLetter;
  SetItemTextColor(*clicked, kPlainColor);
  SetItemTextColor(*selected, kPlainColor);
  // Both positions are taken first, so each flight aims at the place its partner is leaving.
  const aVector2 clickedAt = clicked->GetPosition();
  const aVector2 selectedAt = selected->GetPosition();
  StartFlight(clicked, selectedAt);
  StartFlight(selected, clickedAt);
  m_SelectedLetter = nullptr;
  Play(m_ExchangeSound);
  CheckSolved();
}

void Anagram::StartFlight(CSpyItem* item, const aVector2& target) {
  auto fly = std::make_shared<FlyItem>();
  fly->item = item;
  // The start is kept because each step is a share of the whole distance, not of what is left.
  fly->start = PositionOf(*item);
  fly->target = {target.x, target.y};
  m_FlyItems.push_back(std::move(fly));
  GetItemManager().BringToFront(item, true);
}

std::int32_t Anagram::Update(float dt, bool passive) {
  // Flights stop once the puzzle is finished; the base update goes on.
  if (!m_Finished)
    MoveFlyItems(dt);
  return CRoomBase::Update(dt, passive);
}

void Anagram::MoveFlyItems(float dt) {
  if (m_FlyItems.empty())
    return;
  // One axis: the step toward the target, put exactly on it once reached or passed.
  const auto step = [](float at, float start, float target, float fraction) {
    // Moves by a fixed share of the whole way. From 100 to 200 with a flight time of 0.5 and dt of
    // 0.1, each step is 20; one from 190 would reach 210 and is cut to 200. An axis with equal
    // start and target does not move.
    const float next = at + (target - start) * fraction;
    if ((target > start && next >= target) || (target < start && next <= target))
      return target;
    return next;
  };
  // No flight time lands at once.
  const float fraction = m_TimeFly > 0.f ? dt / m_TimeFly : 1.f;
  bool landed = false;
  for (auto fly = m_FlyItems.begin(); fly != m_FlyItems.end();) {
    CSpyItem& item = *(*fly)->item;
    const auto [x, y] = PositionOf(item);
    const auto& [startX, startY] = (*fly)->start;
    const auto& [targetX, targetY] = (*fly)->target;
    const std::pair<float, float> next = m_TimeFly > 0.f ? std::pair<float, float>{step(x, startX, targetX, fraction),
                                                                                   step(y, startY, targetY, fraction)}
                                                         : (*fly)->target;
    MoveTo(item, next);
    // Needs both axes exactly on the target, which the clamping in step provides.
    if (PositionOf(item) == (*fly)->target) {
      fly = m_FlyItems.erase(fly);
      landed = true;
    } else {
      ++fly;
    }
  }
  // Checked after the loop, so that both letters of a swap can land in the same frame before the
  // board is judged, and the flight list is not being changed.
  if (landed)
    CheckSolved();
}

void Anagram::CheckSolved() {
  bool allCorrect = true;
  for (const auto& letter : m_Letters) {
    // A letter in flight keeps the result of its last check, since its passing position says
    // nothing.
    if (!IsFlying(letter->item)) {
      const auto at = PositionOf(*letter->item);
      // A disabled item never counts as correct. Solving disables all the letters, so a later
      // check of the finished board does not show the message or play the sound again.
      letter->correct = !letter->item->IsDisabled() &&
                        std::find(letter->positions.begin(), letter->positions.end(), at) != letter->positions.end();
    }
    allCorrect = allCorrect && letter->correct;
  }
  if (!allCorrect)
    return;
  for (const auto& letter : m_Letters) {
    SetItemTextColor(*letter->item, kSolvedColor);
    letter->item->SetDisabled(true);
  }
  // m_Solved shuts out clicks and a second Solve; m_Finished stops the flights and ends the hints.
  m_Solved = true;
  m_Finished = true;
  ShowMessage(kFinalMessage);
  // The marker item is optional, so a room without it is still solved.
  if (CSpyItemManager& items = GetItemManager(); items.HasItem(kAnagramMarker))
    items.GetItem(kAnagramMarker)->SetVisible(true);
  WithdrawSolve(*this);
  Play(m_CompleteSound);
}

void Anagram::PlaceAllCorrectly() {
  for (const auto& letter : m_Letters) {
    // The front place is the letter's own, so equal letters do not end up on top of each other.
    if (!letter->positions.empty())
      MoveTo(*letter->item, letter->positions.front());
    SetItemTextColor(*letter->item, kSolvedColor);
  }
  CheckSolved();
}

void Anagram::Solve() {
  // The count rises just for an active room where solving is allowed, while the letters are placed
  // in either case as long as the puzzle is unsolved.
  if (GetState() == kActive && GetPropertys()->Get(CRoomPropertys::kSolveAllowed))
    ++m_SolveCount;
  if (!m_Solved)
    PlaceAllCorrectly();
}

void Anagram::ShowHint() {
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  const CResManager* resources = CResManager::getSingleton();
  ShowRoomHint(*this, resources ? resources->GetText("HINT", GetName()) : std::u16string());
}

// Hints are available until the puzzle is finished.
bool Anagram::HasHints() { return !m_Finished; }

// ---- the record ----

void Anagram::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeBool(m_NeedsLayout);
  // Before the layout there are no places to keep, so the record ends with this flag and LoadSelf
  // stops there as well.
  if (m_NeedsLayout)
    return;
  payload.writeBool(m_Finished);
  payload.writeBool(m_Solved);
  for (const auto& letter : m_Letters) {
    payload.writeBool(letter->correct);
    // The places are saved because they are computed during layout, and LoadSelf does not lay the
    // board out again.
    payload.writeInt32(static_cast<std::int32_t>(letter->positions.size()));
    for (const auto& [x, y] : letter->positions) {
      payload.writeFloat(x);
      payload.writeFloat(y);
    }
    payload.writeFloat(letter->angle);
  }
  WriteItemRef(payload, m_SelectedLetter);
  payload.writeInt32(static_cast<std::int32_t>(m_FlyItems.size()));
  for (const auto& fly : m_FlyItems) {
    // The start of a flight is not saved; LoadSelf takes it from where the item then stands.
    WriteItemRef(payload, fly->item);
    payload.writeFloat(fly->target.first);
    payload.writeFloat(fly->target.second);
  }
  payload.writeUInt32(m_SelectedOldColor);
}

void Anagram::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  const bool needsLayout = payload.readBool();
  if (payload.failed())
    return;
  if (needsLayout) {
    m_NeedsLayout = true;
    return;
  }
  const bool finished = payload.readBool();
  const bool solved = payload.readBool();
  // The letters are read into temporaries and copied to the members after the last field has been
  // read, so a damaged record cannot leave this class's own state half replaced.
  struct SavedLetter {
    bool correct = false;
    std::vector<std::pair<float, float>> positions;
    float angle = 0.f;
  };
  // One entry per letter built from the phrase. The record must come from a board with as many
  // letters, or the reads after them would start at the wrong byte.
  std::vector<SavedLetter> saved(m_Letters.size());
  for (SavedLetter& letter : saved) {
    letter.correct = payload.readBool();
    const std::int32_t places = payload.readCount(kAnagramPlaceBytes);
    for (std::int32_t place = 0; place < places && !payload.failed(); ++place) {
      const float x = payload.readFloat();
      const float y = payload.readFloat();
      letter.positions.emplace_back(x, y);
    }
    letter.angle = payload.readFloat();
    if (payload.failed())
      return;
  }
  const CItemRefLoader refs(GetRoomsManager());
  CSpyItem* selected = refs.LoadItemRef(payload);
  std::vector<std::shared_ptr<FlyItem>> flights;
  const std::int32_t flightCount = payload.readCount(kFlightBytes);
  for (std::int32_t entry = 0; entry < flightCount && !payload.failed(); ++entry) {
    auto fly = std::make_shared<FlyItem>();
    // All three fields are read before the flight is judged, so a dropped one still leaves the
    // reader at the next entry.
    fly->item = refs.LoadItemRef(payload);
    fly->target.first = payload.readFloat();
    fly->target.second = payload.readFloat();
    // A flight of an item that is gone, or that shows no letter, has nothing left to move.
    if (fly->item && FindLetter(fly->item))
      flights.push_back(std::move(fly));
  }
  const std::uint32_t selectedOldColor = payload.readUInt32();
  if (payload.failed())
    return;
  m_NeedsLayout = false;
  m_Finished = finished;
  m_Solved = solved;
  for (std::size_t index = 0; index < saved.size(); ++index) {
    Letter& letter = *m_Letters[index];
    letter.correct = saved[index].correct;
    letter.positions = std::move(saved[index].positions);
    letter.angle = saved[index].angle;
  }
  // A reference that no longer leads to a letter clears the selection, and the next click on a
  // letter selects afresh.
  m_SelectedLetter = selected && FindLetter(selected) ? selected : nullptr;
  m_FlyItems = std::move(flights);
  for (const auto& fly : m_FlyItems) {
    // The flight resumes from the item's present position and takes the full flight time for the
    // rest of the way.
    fly->start = PositionOf(*fly->item);
    GetItemManager().BringToFront(fly->item, true);
  }
  m_SelectedOldColor = selectedOldColor;
}
