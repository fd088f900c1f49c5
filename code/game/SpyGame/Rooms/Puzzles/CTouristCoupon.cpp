/*
 * Lets the player light letters on a coupon and compares the lit letters, read in group order,
 * with a stored phrase. Reset builds the cells and words from the room's items and settings, and a
 * click then changes one cell through Light or Unlight and sets m_Dirty. The next Update sees that
 * flag and calls RebuildTyped, which remakes the line, tests it against the phrase and shows the
 * win marker. Solve takes the same route, so it marks nothing as won by itself. Loading builds a
 * complete new state aside and swaps it in once the whole record has been read.
 */
#include "game/SpyGame/Rooms/Puzzles/CTouristCoupon.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

// This constant exists for its initialiser, which registers the room type with the factory during
// static initialisation.
const bool kTouristCouponRegistered = CTouristCoupon::RoomTypeRegistration();

constexpr const char* kCouponPhraseSection = "ANAGRAM";
constexpr const char* kClearActive = "BTNCLEAR_ACTIVE";
constexpr const char* kClearInactive = "BTNCLEAR_DEACTIVE";
constexpr const char* kCouponMarker = "WINPUZZLE";
constexpr const char* kCluesTask = "CLUES_IN_ROOM";
constexpr const char* kTooManyMessage = "MAREN_TC_MANYLETTER";
constexpr const char* kFontName = "kokila26";
constexpr const char* kLetterRightSound = "tourist_coupon_letter_right";
constexpr const char* kUnlightSound = "tourist_coupon_letter_unlight";
constexpr const char* kWrongSound = "tourist_coupon_letter_wrong";
// The line: centred on whole pixels, this far down, with this spacing between characters.
constexpr std::uint32_t kLineFlags = 0x11;
constexpr float kLineY = 16.f;
constexpr float kLineSpacing = 2.f;
// The least a saved group, cell, word or index can take.
constexpr std::size_t kGroupBytes = 5;
constexpr std::size_t kCouponCellBytes = 5;
constexpr std::size_t kCouponWordBytes = 6;
constexpr std::size_t kIndexBytes = 4;

// Indices count from 0 in code and from 1 in item names: group "C2" with index 0 gives "C2_1".
std::string CellName(const std::string& group, std::size_t index) { return group + "_" + std::to_string(index + 1); }

void Hide(CSpyItem* item) {
  if (item)
    item->SetVisible(false);
}

} // namespace

bool CTouristCoupon::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CTouristCoupon>(); }

CTouristCoupon::CTouristCoupon() { GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true); }

// Counts upward instead of walking the map, whose string order would put "C10" before "C2" and
// scramble the line. It stops at the first number missing.
std::vector<std::string> CTouristCoupon::GroupNames() const {
  std::vector<std::string> names;
  for (std::size_t number = 1; m_Cells.count("C" + std::to_string(number)) != 0; ++number)
    names.push_back("C" + std::to_string(number));
  return names;
}

// Compares the whole user data of the light item with the whole word of the group, so a cell
// without a light item matches nothing.
bool CTouristCoupon::Matches(const Cell& cell, const Word& word) const {
  return cell.lightItem && cell.lightItem->GetUserData() == word.word;
}

void CTouristCoupon::Play(aSound* sound) const {
  if (sound)
    sound->Play(false, false);
}

void CTouristCoupon::SetItemVisible(const char* name, bool visible) {
  CSpyItemManager& items = GetItemManager();
  // The presence check turns the call into a no-op for a room that lacks the item.
  if (items.HasItem(name))
    items.GetItem(name)->SetVisible(visible);
}

bool CTouristCoupon::IsItemVisible(const char* name) const {
  const CSpyItem* item = GetItemConst(name);
  return item && item->IsVisible();
}

void CTouristCoupon::SetCluesVisible(bool visible) {
  CPersonagesManager* personages = GetPersonagesManager();
  // With no personages manager, or no current personage, nothing is changed.
  if (CPersonage* personage = personages ? personages->GetCurrentPersonage() : nullptr)
    personage->SetInvTaskVisible(kCluesTask, visible, false);
}

// ---- set-up ----

void CTouristCoupon::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  m_RightSound = GetSound(kLetterRightSound);
  m_UnlightSound = GetSound(kUnlightSound);
  m_WrongSound = GetSound(kWrongSound);
  // The font is copied into the room. If it is not found, m_HasFont stays as it was and
  // RenderItems uses it to decide whether to draw the line.
  if (const aFont* font = GetGuiFont(kFontName)) {
    m_Font = *font;
    m_HasFont = true;
  }
}

void CTouristCoupon::Reset() {
  CRoomBase::Reset();
  std::vector<std::string> words;
  aOptionsFile settings = GetRoomExtIni();
  if (settings.selectSection(kCouponPhraseSection)) {
    const std::string phrase = settings.getString("phrase", "");
    m_Phrase.clear();
    // Splits the phrase at spaces and joins the words again without them: "T O P" gives the words
    // T, O, P and m_Phrase "TOP". A double space yields no empty word, because space then equals
    // from.
    for (std::size_t from = 0; from <= phrase.size();) {
      // The min turns "not found" into the phrase's length. Without it, space + 1 would wrap round
      // to 0 and the loop would begin again.
      const std::size_t space = std::min(phrase.find(' ', from), phrase.size());
      if (space > from) {
        words.push_back(phrase.substr(from, space - from));
        m_Phrase += words.back();
      }
      from = space + 1;
    }
  }
  m_Cells.clear();
  m_Words.clear();
  CSpyItemManager& items = GetItemManager();
  // Groups and cells are found by probing names in sequence, so a gap in the numbering ends the
  // search: with C1 and C3 but no C2, just C1 is used.
  for (std::size_t group = 0; items.HasItem("C" + std::to_string(group + 1)); ++group) {
    const std::string name = "C" + std::to_string(group + 1);
    std::vector<Cell>& cells = m_Cells[name];
    for (std::size_t index = 0; items.HasItem(CellName(name, index)); ++index) {
      const std::string cellName = CellName(name, index);
      Cell cell;
      cell.lightItem = items.GetItem(cellName);
      // The right-light item is optional, and a null here makes ShowRightLook fall back to the
      // plain light.
      cell.rightItem = items.HasItem(cellName + "_1") ? items.GetItem(cellName + "_1") : nullptr;
      Hide(cell.lightItem);
      Hide(cell.rightItem);
      cells.push_back(cell);
    }
    Word& word = m_Words[name];
    if (group < words.size()) {
      // Words are paired with groups by position. A group beyond the last word keeps an empty one
      // and is logged.
      word.word = words[group];
    } else {
      a_log("CTouristCoupon::Reset(). Room '%s', group %s has no word in the phrase", GetName().c_str(), name.c_str());
    }
  }
  m_Typed.clear();
  m_Dirty = false;
  // The visible button decides the starting state, so m_ClearActive agrees with what is on screen.
  if (IsItemVisible(kClearInactive)) {
    SetItemVisible(kClearActive, false);
    m_ClearActive = false;
  } else {
    SetItemVisible(kClearActive, true);
    m_ClearActive = true;
  }
  m_CanLight = true;
  m_LitCount = 0;
  OfferSolve(*this);
}

void CTouristCoupon::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  SetCluesVisible(false);
}

void CTouristCoupon::Leave() {
  SetCluesVisible(true);
  CRoomBase::Leave();
}

// ---- play ----

void CTouristCoupon::ShowRightLook(Cell& cell) {
  // The plain light is hidden when the right look appears, so a cell shows one of its two items at
  // a time.
  if (cell.rightItem) {
    Hide(cell.lightItem);
    cell.rightItem->SetVisible(true);
  } else if (cell.lightItem) {
    cell.lightItem->SetVisible(true);
  }
}

// Expects a lit cell; OnMouseClick checks this before calling. If cells 0 and 3 both match and
// were lit in that order, rightLit is {0, 3} and cell 0 has the right look. Putting out cell 0
// leaves {3}, and cell 3 changes from its plain light to the right look.
void CTouristCoupon::Unlight(std::vector<Cell>& cells, std::size_t index, Word& word) {
  Cell& cell = cells[index];
  const bool matches = Matches(cell, word);
  // The entry is looked up before anything changes, and both branches below erase through this
  // iterator.
  const auto entry = std::find(word.rightLit.begin(), word.rightLit.end(), static_cast<std::int32_t>(index));
  if (matches && cell.rightItem && cell.rightItem->IsVisible()) {
    cell.rightItem->SetVisible(false);
    cell.lit = false;
    if (entry != word.rightLit.end())
      word.rightLit.erase(entry);
    // The right look passes to the earliest-lit matching letter that is left.
    if (!word.rightLit.empty()) {
      const auto next = static_cast<std::size_t>(word.rightLit.front());
      if (next < cells.size() && cells[next].rightItem && !cells[next].rightItem->IsVisible())
        ShowRightLook(cells[next]);
    }
  } else {
    // Reached by a wrong letter, by a matching one that shows its plain light, and by a cell that
    // has no right-light item.
    Hide(cell.lightItem);
    cell.lit = false;
    if (matches && entry != word.rightLit.end())
      word.rightLit.erase(entry);
  }
  --m_LitCount;
  m_CanLight = m_LitCount < kMaxLit;
  Play(m_WrongSound);
}

// Expects an unlit cell and m_CanLight true. The first matching letter of a group takes the right
// look; a further matching one gets its plain light without a sound, yet still joins rightLit so
// that it can take over later.
void CTouristCoupon::Light(std::vector<Cell>& cells, std::size_t index, Word& word) {
  Cell& cell = cells[index];
  if (!Matches(cell, word)) {
    if (cell.lightItem)
      cell.lightItem->SetVisible(true);
    Play(m_UnlightSound);
  } else if (word.rightLit.empty()) {
    ShowRightLook(cell);
    Play(m_RightSound);
  } else if (cell.lightItem) {
    cell.lightItem->SetVisible(true);
  }
  cell.lit = true;
  // Appended after the test of rightLit.empty() above; added earlier, the entry would make the
  // first matching letter look like a second one.
  if (Matches(cell, word))
    word.rightLit.push_back(static_cast<std::int32_t>(index));
  ++m_LitCount;
  // The thirtieth letter makes this false, since 30 < 30 fails, and putting one out makes it true
  // again.
  m_CanLight = m_LitCount < kMaxLit;
}

// Clears the line directly, without m_Dirty, because with every cell out there is nothing to
// rebuild. The words themselves stay, and just their lit indices go.
void CTouristCoupon::ClearAll() {
  for (auto& [name, word] : m_Words)
    word.rightLit.clear();
  for (auto& [name, cells] : m_Cells)
    for (Cell& cell : cells) {
      Hide(cell.lightItem);
      Hide(cell.rightItem);
      cell.lit = false;
    }
  m_Typed.clear();
  SetItemVisible(kClearActive, false);
  SetItemVisible(kClearInactive, true);
  m_ClearActive = false;
  m_CanLight = true;
  m_LitCount = 0;
}

void CTouristCoupon::OnMouseClick(float dt) {
  // Once the win marker shows, clicks bypass the letters and go to the base room, as do clicks
  // without the left button.
  if (IsItemVisible(kCouponMarker) || !IsLeftButtonPressed()) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  if (m_FocusedItem && m_FocusedItem->IsName(kClearActive)) {
    ClearAll();
    return;
  }
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  for (const std::string& group : GroupNames()) {
    std::vector<Cell>& cells = m_Cells[group];
    for (std::size_t index = 0; index < cells.size(); ++index) {
      // The hit test uses the light item even when the cell shows its right look.
      if (!cells[index].lightItem || !cells[index].lightItem->HitTest(mouseX, mouseY))
        continue;
      Word& word = m_Words[group];
      // A lit cell can be put out even at the limit, which is how the player gets room for another
      // letter.
      if (cells[index].lit)
        Unlight(cells, index, word);
      else if (m_CanLight)
        Light(cells, index, word);
      m_Dirty = true;
      // Tested after the change, so the message comes with the click that lights the thirtieth
      // letter as well as with later ones refused.
      if (!m_CanLight)
        ShowMessage(kTooManyMessage);
      // The first cell hit takes the click: no other cell changes and the base room does not see
      // it.
      return;
    }
  }
  CRoomBase::OnMouseClick(dt);
}

// Takes the first character of each lit cell, by group number and then by cell index, so the order
// of clicking has no effect. Lit T in C1, O in C2 and P in C3 give "TOP". A second lit letter in
// C1 would lengthen the line and spoil the match.
void CTouristCoupon::RebuildTyped() {
  m_Typed.clear();
  for (const std::string& group : GroupNames())
    for (const Cell& cell : m_Cells[group])
      if (cell.lit && cell.lightItem && !cell.lightItem->GetUserData().empty())
        m_Typed += cell.lightItem->GetUserData().front();
  if (m_Typed == m_Phrase) {
    SetItemVisible(kCouponMarker, true);
    WithdrawSolve(*this);
  }
  // Tests m_ClearActive first, so the two buttons are swapped once and not at every rebuild.
  if (!m_Typed.empty() && !m_ClearActive) {
    SetItemVisible(kClearActive, true);
    SetItemVisible(kClearInactive, false);
    m_ClearActive = true;
  }
}

std::int32_t CTouristCoupon::Update(float dt, bool passive) {
  // The line is rebuilt at most once per frame, and before the base update runs.
  if (m_Dirty) {
    RebuildTyped();
    m_Dirty = false;
  }
  return CRoomBase::Update(dt, passive);
}

void CTouristCoupon::Solve() {
  for (const std::string& group : GroupNames()) {
    std::vector<Cell>& cells = m_Cells[group];
    Word& word = m_Words[group];
    for (std::size_t index = 0; index < cells.size(); ++index) {
      Cell& cell = cells[index];
      if (!cell.lit)
        continue;
      // A lit cell that has a right-light item but does not show it is either wrong or a spare
      // copy of the right letter. Both go out, because a spare would add a character to the line.
      if (cell.rightItem && !cell.rightItem->IsVisible()) {
        Hide(cell.lightItem);
        Hide(cell.rightItem);
        cell.lit = false;
        // Without this erase a stale index could make the group look finished to the check below.
        // For a wrong letter there is no entry and nothing happens.
        std::erase(word.rightLit, static_cast<std::int32_t>(index));
      } else if (!cell.rightItem && !Matches(cell, word) && cell.lightItem && cell.lightItem->IsVisible()) {
        Hide(cell.lightItem);
        cell.lit = false;
      }
    }
    // A matching letter is already lit here, and lighting another would double it in the line.
    if (!word.rightLit.empty())
      continue;
    for (std::size_t index = 0; index < cells.size(); ++index)
      if (!cells[index].lit && Matches(cells[index], word)) {
        ShowRightLook(cells[index]);
        cells[index].lit = true;
        word.rightLit.push_back(static_cast<std::int32_t>(index));
        break;
      }
  }
  // The win is left to RebuildTyped in the next Update, which compares the new line with the
  // phrase.
  m_Dirty = true;
  WithdrawSolve(*this);
}

void CTouristCoupon::RenderItems() {
  CRoomBase::RenderItems();
  if (m_Typed.empty() || !m_HasFont)
    return;
  // Colour, size and spacing are set on a local copy, and m_Font is left alone.
  aFont font = m_Font;
  font.setColor(kLineColor);
  font.setSize(1.f);
  font.setCharSpacing(kLineSpacing);
  // The middle of the view in room coordinates: a position of 100 and a width of 800 give 500.
  const float x = GetPosition().x + static_cast<float>(GetViewRect().width) * 0.5f;
  font.drawText(x, kLineY, a_toWide(m_Typed, 0), kLineFlags);
}

// ---- the record ----

void CTouristCoupon::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeInt32(static_cast<std::int32_t>(m_Cells.size()));
  for (const auto& [name, cells] : m_Cells) {
    payload.writeString(name);
    payload.writeInt32(static_cast<std::int32_t>(cells.size()));
    for (const Cell& cell : cells) {
      WriteItemRef(payload, cell.lightItem);
      WriteItemRef(payload, cell.rightItem);
      payload.writeBool(cell.lit);
    }
  }
  payload.writeInt32(static_cast<std::int32_t>(m_Words.size()));
  for (const auto& [name, word] : m_Words) {
    payload.writeString(name);
    payload.writeString(word.word);
    payload.writeInt32(static_cast<std::int32_t>(word.rightLit.size()));
    for (const std::int32_t index : word.rightLit)
      payload.writeInt32(index);
  }
  payload.writeString(m_Phrase);
  payload.writeString(m_Typed);
  payload.writeBool(m_Dirty);
  payload.writeBool(m_ClearActive);
  payload.writeBool(m_CanLight);
  payload.writeInt32(m_LitCount);
  for (aSound* sound : {m_RightSound, m_UnlightSound, m_WrongSound})
    SaveSoundState(payload, sound);
}

void CTouristCoupon::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  const CItemRefLoader refs(GetRoomsManager());
  // Everything is read into locals first, so a record that fails part way leaves the room's
  // present cells, words and flags as they were.
  std::map<std::string, std::vector<Cell>> cellMap;
  // Per group, each saved cell's index among the cells kept (-1: dropped).
  std::map<std::string, std::vector<std::int32_t>> keptIndex;
  for (std::int32_t groups = payload.readCount(kGroupBytes); groups > 0 && !payload.failed(); --groups) {
    const std::string name = payload.readString();
    std::vector<Cell>& cells = cellMap[name];
    std::vector<std::int32_t>& kept = keptIndex[name];
    kept.clear();
    const std::int32_t count = payload.readCount(kCouponCellBytes);
    for (std::int32_t index = 0; index < count && !payload.failed(); ++index) {
      Cell cell;
      cell.lightItem = refs.LoadItemRef(payload);
      cell.rightItem = refs.LoadItemRef(payload);
      cell.lit = payload.readBool();
      // Leaves before a half-read cell can be stored.
      if (payload.failed())
        break;
      // A cell without its light has nothing to show or to hit.
      kept.push_back(cell.lightItem ? static_cast<std::int32_t>(cells.size()) : -1);
      if (cell.lightItem)
        cells.push_back(cell);
      else
        a_log("CTouristCoupon::LoadSelf(). Record '%s': cell %d of group '%s' has no light item and is dropped",
              GetKey().c_str(), index, name.c_str());
    }
  }
  std::map<std::string, Word> wordMap;
  for (std::int32_t words = payload.readCount(kCouponWordBytes); words > 0 && !payload.failed(); --words) {
    const std::string name = payload.readString();
    Word word;
    word.word = payload.readString();
    // A word whose group was not among the saved cells gets an empty list here, so all its indices
    // are dropped.
    const std::vector<std::int32_t>& kept = keptIndex[name];
    for (std::int32_t count = payload.readCount(kIndexBytes); count > 0 && !payload.failed(); --count) {
      // The indices follow their cells: a dropped cell's, or one naming no saved cell, goes.
      const std::int32_t saved = payload.readInt32();
      // With kept {0, -1, 1}, a saved rightLit of {2, 1} becomes {1}: index 2 moves to 1, and
      // index 1 belonged to the dropped cell.
      if (saved >= 0 && static_cast<std::size_t>(saved) < kept.size() && kept[static_cast<std::size_t>(saved)] >= 0)
        word.rightLit.push_back(kept[static_cast<std::size_t>(saved)]);
    }
    wordMap[name] = std::move(word);
  }
  std::string phrase = payload.readString();
  std::string typed = payload.readString();
  const bool dirty = payload.readBool();
  const bool clearActive = payload.readBool();
  const bool canLight = payload.readBool();
  const std::int32_t litCount = payload.readInt32();
  // The sound records apply as they are read: a copy of the reader passes over them first, so
  // a cut one changes no sound.
  SaveReader probe = payload;
  // The null sound makes these calls just advance the probe; three is the number of sounds that
  // SaveSelf writes.
  for (int record = 0; record < 3; ++record)
    LoadSoundState(probe, nullptr);
  if (payload.failed() || probe.failed()) {
    // A failure seen by the probe alone is passed on to the real reader, so the caller learns of
    // it too.
    payload.fail();
    return;
  }
  // The sounds must come in the same order as in SaveSelf: right, unlight, wrong.
  for (aSound* sound : {m_RightSound, m_UnlightSound, m_WrongSound})
    LoadSoundState(payload, sound);
  m_Cells = std::move(cellMap);
  m_Words = std::move(wordMap);
  m_Phrase = std::move(phrase);
  m_Typed = std::move(typed);
  m_Dirty = dirty;
  m_ClearActive = clearActive;
  m_CanLight = canLight;
  m_LitCount = litCount;
}
