/*
 * Locks a safe behind a word typed on a keypad. AfterLoadInit fetches the code word, the key
 * letters, the hints and the fonts, and sizes m_Cells; until it has done so the letter keys do
 * nothing. Clicks then change m_Cells and m_Cursor, and Enter either opens the safe or sets
 * m_BlinkCount, which blocks the keypad while Update counts it down. Enter and Solve both end in
 * OpenSafe, whose m_Opened flag stops typing, hints and the drawing of the cells. Items come from
 * two managers, the room's own and that of "SafeRoom".
 */
#include "game/SpyGame/Rooms/Puzzles/CSafe.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/a_font.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const bool kSafeRegistered = CSafe::RoomTypeRegistration();

constexpr const char* kSafeSettingsSection = "PuzzleData";
constexpr const char* kDisplay = "#N_DISPLAY";
constexpr const char* kMessageLine = "#N_DISPLAY2";
constexpr const char* kKeyLeft = "#N_KEY_LEFT";
constexpr const char* kKeyRight = "#N_KEY_RIGHT";
constexpr const char* kEnterKeyItem = "#N_KEY_ENTER";
constexpr const char* kSafeMarker = "WINPUZZLE";
constexpr const char* kOpenDoor = "DOOR_OPENED";
constexpr const char* kSafeBackground = "BACKGROUND";
constexpr const char* kContentMark = "SAFE_CONTENT";
constexpr const char* kOpeningSound = "safe_opening";
// The letter keys in the order their texts are read: 1 to 9, then 0.
constexpr const char kKeyDigits[] = "1234567890";

// The cells: opaque white, centred on whole pixels; the Enter label: brass ink, turned a
// quarter, on whole pixels.
constexpr std::uint32_t kCellColour = 0xFFFFFFFF;
constexpr std::uint32_t kCellFlags = 0x11;
constexpr float kCellsLeftMargin = 10.f;
constexpr std::uint32_t kEnterLabelColour = 0xFF867167;
constexpr std::uint32_t kEnterLabelFlags = 0x10;
constexpr float kEnterLabelLift = 3.f;

// The saved cell entries: each an int32.
constexpr std::size_t kSafeCellBytes = 4;

std::u16string Text(const std::string& key, const std::string& section) {
  const CResManager* resources = CResManager::getSingleton();
  return resources ? resources->GetText(key, section) : std::u16string();
}

// Tells a missing text from one that is present but empty, which is what ends the search for hints
// in AfterLoadInit.
bool TextFound(const std::string& key, const std::string& section) {
  CResManager* resources = CResManager::getSingleton();
  return resources && resources->GetTextTable().findText(key, section) != nullptr;
}

// A copy of a GUI font for drawing, so the GUI's own keeps its size, colour and angle.
aFont DrawingCopy(const aFont& font, std::uint32_t colour, float angle) {
  aFont copy = font;
  copy.setSize(1.f);
  copy.setColor(colour);
  copy.setRotation(angle);
  return copy;
}

} // namespace

bool CSafe::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CSafe>(); }

CSpyItemManager* CSafe::SafeRoomItems() const {
  CRoomsManager* rooms = GetRoomsManager();
  // HasRoom is asked first because GetRoom logs a missing room, and this lookup runs for each
  // drawn frame.
  CRoomBase* room = rooms && rooms->HasRoom(kSafeRoom) ? rooms->GetRoom(kSafeRoom) : nullptr;
  return room ? &room->GetItemManager() : nullptr;
}

std::u16string CSafe::GetCellText() const {
  // The terminator ends the word: cells holding C, A, _ and zero read as "CA_". If there is no
  // zero, all cells are taken.
  const auto end = std::find(m_Cells.begin(), m_Cells.end(), u'\0');
  return std::u16string(m_Cells.begin(), end);
}

// ---- set-up ----

void CSafe::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is read before the base call, so a change of state made there cannot affect the
  // decision.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (ready) {
    // Asked once here so that a missing safe room is logged; its keys then do nothing.
    if (CRoomsManager* rooms = GetRoomsManager())
      rooms->GetRoom(kSafeRoom);
    m_CodeWord = Text(std::string(kSafeRoom) + ":CodeWord", "");
    aOptionsFile settings = GetRoomIni();
    std::string keyFontName;
    std::string displayFontName;
    // Without this section m_CellCount keeps its earlier value, 0 at first. The cells then hold
    // the terminator alone and PressLetterKey turns every key away.
    if (settings.selectSection(kSafeSettingsSection)) {
      // No cells, or more than a display holds, and no word could be typed: such a count (or
      // none) gives way to as many cells as the code word has letters.
      const auto wordCells = static_cast<int>(std::clamp<std::size_t>(m_CodeWord.size(), 1, kMaxCells));
      // For example, a code word of five letters makes the fallback 5, an empty one makes it 1 and
      // one of 80 letters makes it 64.
      m_CellCount = DataRange::ReadRequiredCount(settings, "CharacterCellCount", wordCells, {1, kMaxCells});
      keyFontName = settings.getString("KeyTextFont", "");
      displayFontName = settings.getString("DisplayTextFont", "");
    }
    // Emptied first, so that running the set-up again does not add the hints twice. The numbers
    // must follow on from 1: with Hint1, Hint2 and Hint4 only the first two are found.
    m_Hints.clear();
    for (int number = 1; TextFound(a_format("Hint%d", number), GetName()); ++number)
      m_Hints.push_back(Text(a_format("Hint%d", number), GetName()));
    m_KeyLetters.clear();
    // The map is keyed by item name, so PressLetterKey can look up a pressed item directly:
    // "#N_KEY2" holds the text "SafeRoom:key2".
    for (const char* digit = kKeyDigits; *digit; ++digit)
      m_KeyLetters[std::string("#N_KEY") + *digit] = Text(std::string(kSafeRoom) + ":key" + *digit, "");
    // One unit more than the cells: a count of 5 gives 6 units, ClearCells fills the first 5 and
    // the last stays zero as the terminator.
    m_Cells.assign(static_cast<std::size_t>(m_CellCount) + 1, u'\0');
    ClearCells();
    m_DisplayFont = GetGuiFont(displayFontName);
    m_KeyFont = GetGuiFont(keyFontName);
    // The widest letter on the keys sets one width for all cells, so the row does not shift as the
    // letters change.
    m_CellWidth = 0;
    if (m_DisplayFont)
      for (const auto& [key, letters] : m_KeyLetters)
        for (const char16_t letter : letters)
          m_CellWidth = std::max<std::uint32_t>(m_CellWidth, m_DisplayFont->getCharRect(letter).width);
    m_OpeningSound = GetSound(kOpeningSound);
  }
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
}

void CSafe::ClearCells() {
  for (std::int32_t cell = 0; cell < m_CellCount && static_cast<std::size_t>(cell) < m_Cells.size(); ++cell)
    m_Cells[static_cast<std::size_t>(cell)] = kEmptyCell;
  m_Cursor = 0;
}

bool CSafe::IsCodeEntered() const { return GetCellText() == m_CodeWord; }

// ---- play ----

bool CSafe::ClickAtFocusedItem() {
  if (m_BlinkCount == 0 && !m_Opened && m_FocusedItem) {
    const CSpyItem& focused = *m_FocusedItem;
    if (focused.IsName(kKeyLeft)) {
      // The cursor stops at both ends and does not wrap, and a press at the end leaves the caret's
      // phase alone.
      if (m_Cursor > 0) {
        --m_Cursor;
        // The cell moved to goes dark at once for a full half period, which shows where the cursor
        // now is. PressLetterKey does the opposite, so that a new letter is seen immediately.
        m_CaretTimer = 0.f;
        m_CaretVisible = false;
      }
    } else if (focused.IsName(kKeyRight)) {
      if (m_Cursor < m_CellCount - 1) {
        ++m_Cursor;
        m_CaretTimer = 0.f;
        m_CaretVisible = false;
      }
    } else if (focused.IsName(kEnterKeyItem)) {
      if (IsCodeEntered()) {
        OpenSafe();
      } else {
        // The line is emptied so that the first step, one second from now, finds no message and
        // shows it. From here until m_BlinkCount is back at 0 the keypad is ignored.
        m_BlinkTimer = kBlinkStepSeconds;
        m_BlinkCount = kBlinkSteps;
        m_BlinkLineShown = false;
        if (CSpyItem* line = OwnItem(kMessageLine))
          line->SetText(std::u16string());
      }
    } else {
      PressLetterKey(focused);
    }
  }
  return CRoomBase::ClickAtFocusedItem();
}

void CSafe::PressLetterKey(const CSpyItem& key) {
  CSpyItemManager* safeItems = SafeRoomItems();
  const std::string name = key.GetName();
  // The pointers are compared as well as the names: an item that only shares its name with a key
  // of "SafeRoom" must not type.
  if (!safeItems || !safeItems->HasItem(name) || safeItems->GetItem(name) != &key)
    return;
  // A room without cells has nothing to write into.
  if (m_Cursor < 0 || m_Cursor >= m_CellCount || static_cast<std::size_t>(m_Cursor) >= m_Cells.size())
    return;
  const auto found = m_KeyLetters.find(name);
  const std::u16string letters = found == m_KeyLetters.end() ? std::u16string() : found->second;
  if (letters.empty())
    return;
  char16_t& cell = m_Cells[static_cast<std::size_t>(m_Cursor)];
  const std::size_t at = letters.find(cell);
  // A letter the key does not have starts at its first one. With "ABC" on the key, "_" becomes A,
  // then B, then C, then A again. The cursor stays where it is, so only the arrow keys lead to the
  // next cell.
  cell = at == std::u16string::npos || at + 1 >= letters.size() ? letters.front() : letters[at + 1];
  m_CaretTimer = 0.f;
  m_CaretVisible = true;
}

void CSafe::OpenSafe() {
  if (m_Opened)
    return;
  if (m_OpeningSound)
    m_OpeningSound->Play(false, false);
  CSpyItem* marker = OwnItem(kSafeMarker);
  if (CSpyItemManager* safeItems = SafeRoomItems())
    for (const auto& item : safeItems->GetItems()) {
      // The marker is exempt from hiding because both rooms may be one, and the loop could
      // otherwise hide it again after the door showed it. Content is matched by part of the name,
      // so "SAFE_CONTENT_2" stays visible too.
      const std::string name = item->GetName();
      if (name == kOpenDoor) {
        item->SetVisible(true);
        if (marker)
          marker->SetVisible(true);
      } else if (name != kSafeBackground && name != kSafeMarker && name.find(kContentMark) == std::string::npos) {
        item->SetVisible(false);
      }
    }
  m_Opened = true;
  WithdrawSolve(*this);
}

std::int32_t CSafe::Update(float dt, bool passive) {
  const std::int32_t state = CRoomBase::Update(dt, passive);
  // While the room is passive, neither the message nor the caret moves on.
  if (passive)
    return state;
  if (m_Opened) {
    // Repeated on every active update, so the marker also appears after an open safe was loaded,
    // or when the safe's room has no "DOOR_OPENED".
    if (!IsMessageShown(*this))
      if (CSpyItem* marker = OwnItem(kSafeMarker))
        marker->SetVisible(true);
    return GetState();
  }
  if (m_BlinkCount > 0)
    StepWrongWordMessage(dt);
  m_CaretTimer += dt;
  if (m_CaretTimer >= kCaretSeconds) {
    // What is left over is dropped, so a long frame flips the caret once and not several times.
    m_CaretTimer = 0.f;
    m_CaretVisible = !m_CaretVisible;
  }
  return GetState();
}

// Each step flips the line, and only the steps that show something lower the count. From 3 it
// goes: 1 s message (2 left), 2 s empty, 3 s message (1 left), 4 s empty, 5 s the "EnterCodeWord"
// prompt (0 left).
void CSafe::StepWrongWordMessage(float dt) {
  m_BlinkTimer -= dt;
  if (m_BlinkTimer > 0.f)
    return;
  m_BlinkTimer = kBlinkStepSeconds;
  CSpyItem* line = OwnItem(kMessageLine);
  // Without the line the steps still alternate, so the keys unlock after the five seconds.
  const bool shown = line ? !line->GetText().empty() : m_BlinkLineShown;
  std::u16string next;
  if (!shown) {
    --m_BlinkCount;
    next = Text(m_BlinkCount == 0 ? "EnterCodeWord" : "WrongCodeWord", GetName());
    // The wrong word stays in the cells until this last step, the same one that unlocks the
    // keypad.
    if (m_BlinkCount == 0)
      ClearCells();
  }
  m_BlinkLineShown = !shown;
  if (line)
    line->SetText(next);
}

void CSafe::Solve() {
  CRoomBase::Solve();
  // A code word shorter than the cells fills what it can; the safe opens all the same.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(m_CellCount, 0)), m_CodeWord.size());
  // The count never passes m_CellCount, so the terminator survives: a word of 7 letters in 5 cells
  // writes 5. Cells beyond a shorter word keep what they held.
  for (std::size_t cell = 0; cell < count && cell < m_Cells.size(); ++cell)
    m_Cells[cell] = m_CodeWord[cell];
  m_CaretTimer = 0.f;
  m_CaretVisible = true;
  OpenSafe();
}

void CSafe::ShowHint() {
  // Emptied before the base runs, so it finds nothing in these lists and the hint comes from the
  // room's own texts.
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  if (m_Hints.empty())
    return;
  ShowRoomHint(*this, m_Hints.front());
  // A shown text leaves the queue for good; only AfterLoadInit fills it again. HasHints turns
  // false with the last one.
  m_Hints.pop_front();
}

bool CSafe::HasHints() {
  // The base's answer is not used; the result rests on this room's texts alone.
  CRoomBase::HasHints();
  return !m_Opened && !m_Hints.empty();
}

// ---- drawing ----

void CSafe::Render() {
  // The base draws first, so the letters and the label lie on top of the items.
  CRoomBase::Render();
  if (m_Opened)
    return;
  RenderCells();
  RenderEnterLabel();
}

void CSafe::RenderCells() {
  CSpyItemManager* safeItems = SafeRoomItems();
  if (!m_KeyFont || !safeItems || !safeItems->HasItem(kDisplay))
    return;
  const auto area = safeItems->GetItem(kDisplay)->GetObjectRect();
  const aFont font = DrawingCopy(*m_KeyFont, kCellColour, 0.f);
  const float y = area.y + (area.height - font.getFontHeight()) * 0.5f;
  for (std::size_t cell = 0; cell < m_Cells.size(); ++cell) {
    // A skipped cell still takes up its place, since x depends on the index and not on what was
    // drawn before.
    if ((static_cast<std::int32_t>(cell) == m_Cursor && !m_CaretVisible) || m_Cells[cell] == u'\0')
      continue;
    // This is the middle of the cell: with a width of 12, cell 2 lies at 10 + 24 + 6 = 40 from the
    // display's left edge.
    const float x = area.x + kCellsLeftMargin + static_cast<float>(cell * m_CellWidth + m_CellWidth / 2);
    font.drawText(x, y, std::u16string(1, m_Cells[cell]), kCellFlags);
  }
}

void CSafe::RenderEnterLabel() {
  CSpyItem* key = OwnItem(kEnterKeyItem);
  if (!key || !m_KeyFont)
    return;
  const aFont font = DrawingCopy(*m_KeyFont, kEnterLabelColour, std::numbers::pi_v<float> / 2.f);
  const std::u16string label = Text("keyEnter", GetName());
  float textWidth = 0.f;
  float textHeight = 0.f;
  font.getTextSize(textWidth, textHeight, label);
  const aVector2 at = key->GetPosition();
  const float width = key->GetWidth();
  const float height = key->GetHeight();
  // The text is turned, so its height counts across the key and its width along it. For a key at
  // (100, 200), 40 wide and 80 high, with text 50 by 12, x is 100 + 14 = 114 and y is 200 + 80 -
  // 15 - 3 = 262.
  const float x = std::round(at.x) + (width - textHeight) * 0.5f;
  const float y = std::round(at.y) + height - (height - textWidth) * 0.5f - kEnterLabelLift;
  font.drawText(x, y, label, kEnterLabelFlags);
}

// ---- the record ----

void CSafe::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  payload.writeInt32(static_cast<std::int32_t>(m_Cells.size()));
  for (const char16_t cell : m_Cells)
    payload.writeInt32(cell);
  payload.writeInt32(m_Cursor);
  payload.writeFloat(m_CaretTimer);
  payload.writeBool(m_CaretVisible);
  payload.writeBool(m_Opened);
  payload.writeFloat(m_BlinkTimer);
  payload.writeByte(m_BlinkCount);
}

void CSafe::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // Works on a copy, so a record that fails halfway leaves the typed word alone. The copy has the
  // room's own size, so AfterLoadInit must have sized the cells for any letters to be kept.
  std::vector<char16_t> cells = m_Cells;
  const std::int32_t saved = payload.readCount(kSafeCellBytes);
  for (std::int32_t entry = 0; entry < saved && !payload.failed(); ++entry) {
    const auto unit = static_cast<char16_t>(payload.readInt32());
    if (static_cast<std::size_t>(entry) < cells.size())
      cells[static_cast<std::size_t>(entry)] = unit;
  }
  const std::int32_t cursor = payload.readInt32();
  const float caretTimer = payload.readFloat();
  const bool caretVisible = payload.readBool();
  const bool opened = payload.readBool();
  const float blinkTimer = payload.readFloat();
  const std::uint8_t blinkCount = payload.readByte();
  // A cursor of 0 is accepted even with no cells, because that is what such a room saves. With 5
  // cells, 0 to 4 pass.
  const bool cursorFits = cursor == 0 || (cursor > 0 && cursor < m_CellCount);
  if (payload.failed() || !cursorFits) {
    payload.fail();
    return;
  }
  // A shorter record's terminator is no cell of this room, and the room's own terminator stays.
  for (std::size_t cell = 0; cell + 1 < cells.size(); ++cell)
    if (cells[cell] == u'\0')
      cells[cell] = kEmptyCell;
  // A longer record has put a letter in this last place, which must be zero again for GetCellText
  // to stop there. A room not set up yet has no last place.
  if (!cells.empty())
    cells.back() = u'\0';
  m_Cells = std::move(cells);
  m_Cursor = cursor;
  m_CaretTimer = caretTimer;
  m_CaretVisible = caretVisible;
  m_Opened = opened;
  m_BlinkTimer = blinkTimer;
  m_BlinkCount = blinkCount;
  // The record does not hold this phase, so a safe without the message line goes on from the
  // hidden state.
  m_BlinkLineShown = false;
}
