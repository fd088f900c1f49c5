/*
 * Keeps named rows of letter cells, draws them and lets the player fill in the blanks. The word
 * map owns the words and each word owns its cells, while the selection, the cursor and the current
 * word are bare pointers into them, so code that frees cells must drop those pointers first.
 * UpdateKeys runs the keyboard part of a frame: each key goes through TakeKey to typing or a
 * cursor move, both of which end in SetCursor. UpdateClick then handles the mouse with the same
 * cell geometry. Save and Load replace the pointers by 1-based positions, which depend on the
 * map's name order.
 */
#include "game/SpyGame/Rooms/Puzzles/cLettersBoard.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "gfx/aGDI.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kBlankMark = '#';
constexpr std::uint32_t kGlyphFlags = aFont::SNAP_TO_PIXELS;
// The least a saved word takes: name NUL, x, y, cell count, two positions, source NUL, keyRow.
constexpr std::size_t kWordRecordBytes = 1 + 4 + 4 + 4 + 4 + 4 + 1 + 1;
// One byte for the character and one for the flags.
constexpr std::size_t kCellRecordBytes = 2;

// Scales only the top byte and cuts off the fraction: 0xFF at alpha 0.5 gives 127, or 0x7F.
// Factors above 1 stop at 255, so the alpha cannot spill out of its byte.
std::uint32_t WithAlpha(std::uint32_t argb, float alpha) {
  const auto scaled = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * alpha);
  return (std::min<std::uint32_t>(scaled, 255) << 24) | (argb & 0x00FFFFFF);
}

bool IsCursorKey(int key) {
  return key == cLettersBoard::kKeyLeft || key == cLettersBoard::kKeyRight || key == cLettersBoard::kKeyBackspace ||
         key == cLettersBoard::kKeyDelete;
}

// Limits the keyboard to Latin letters and the blank. AddWord, SetWord and SetLetter do not pass
// through here and can store other characters.
bool IsTypable(std::uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == ' '; }

std::uint8_t ToUpper(std::uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch; }

} // namespace

// aGDI is only forward-declared in the header, so the constructor and destructor have to stay in
// this file, where the type is complete. A null transform is allowed: board coordinates then serve
// as screen coordinates.
cLettersBoard::cLettersBoard(const std::string& fontFile, const cScreenTransform* transform)
    : m_Font(fontFile), m_Gdi(std::make_unique<aGDI>()), m_Transform(transform) {}

// The words and their cells go before the font and the drawing primitives.
cLettersBoard::~cLettersBoard() { Clear(); }

void cLettersBoard::Clear() {
  // Runs first so that no pointer is left on a word or cell when the map frees them.
  Reset();
  m_Words.clear();
}

void cLettersBoard::Reset() {
  m_SelectedLetter = nullptr;
  m_CurrentWord = nullptr;
  m_CursorWord = nullptr;
  m_CursorLetter = nullptr;
  m_Repeater.Reset();
}

// ---- words ----

cLettersBoard::Word* cLettersBoard::FindWordMutable(const std::string& name) {
  const auto found = m_Words.find(name);
  return found == m_Words.end() ? nullptr : found->second.get();
}

const cLettersBoard::Word* cLettersBoard::FindWord(const std::string& name) const {
  const auto found = m_Words.find(name);
  return found == m_Words.end() ? nullptr : found->second.get();
}

std::vector<std::string> cLettersBoard::WordNames() const {
  std::vector<std::string> names;
  for (const auto& [name, word] : m_Words)
    names.push_back(name);
  return names;
}

// The Word object itself survives with its place and source, so the current-word and cursor-word
// pointers stay valid and merely see a word without cells.
void cLettersBoard::ClearLetters(const std::string& name) {
  Word* word = FindWordMutable(name);
  if (!word)
    return;
  // Nothing may point at a cell that goes.
  for (const auto& letter : word->letters) {
    if (m_SelectedLetter == letter.get())
      m_SelectedLetter = nullptr;
    if (m_CursorLetter == letter.get())
      m_CursorLetter = nullptr;
  }
  word->letters.clear();
}

void cLettersBoard::AddWord(const std::string& name, float x, float y, const std::string& text, bool keyRow) {
  // The lookup inserts an empty slot for a new name, so a null slot means the word is new. An
  // existing Word is reused, which keeps pointers to it good.
  std::unique_ptr<Word>& slot = m_Words[name];
  if (slot)
    ClearLetters(name);
  else
    slot = std::make_unique<Word>();
  slot->x = x;
  slot->y = y;
  slot->keyRow = keyRow;
  for (const char ch : text) {
    // The cell keeps its default flags, editable only, so even a cell that starts with a letter
    // can be selected and typed over. "#" has no special meaning here.
    auto letter = std::make_unique<Letter>();
    letter->ch = static_cast<std::uint8_t>(ch);
    slot->letters.push_back(std::move(letter));
  }
}

// "A#C" gives cells with flags 3, 1 and 3, so only the middle one can be selected. An unknown name
// is ignored, not created; the place and keyRow of the word stay.
void cLettersBoard::SetWord(const std::string& name, const std::string& text) {
  Word* word = FindWordMutable(name);
  if (!word)
    return;
  ClearLetters(name);
  // GetWordText compares this text with the cells index by index, so it must be set together with
  // them.
  word->source = text;
  for (const char ch : text) {
    auto letter = std::make_unique<Letter>();
    if (ch == kBlankMark) {
      letter->ch = ' ';
      letter->flags = kEditable;
    } else {
      letter->ch = static_cast<std::uint8_t>(ch);
      letter->flags = kEditable | kRevealed;
    }
    word->letters.push_back(std::move(letter));
  }
  m_SelectedLetter = nullptr;
  m_CursorWord = nullptr;
  m_CursorLetter = nullptr;
}

// Only the lock bit changes, so unlocking brings back the earlier state: an editable cell goes
// from 1 to 5 and back to 1. While it is 5 it is not selectable, and a selection on it goes at the
// next DropStaleSelection.
void cLettersBoard::SetWordLocked(const std::string& name, bool locked) {
  if (Word* word = FindWordMutable(name))
    for (const auto& letter : word->letters)
      letter->flags = static_cast<std::uint8_t>(locked ? letter->flags | kLocked : letter->flags & ~kLocked);
}

bool cLettersBoard::GetWordPos(const std::string& name, float& x, float& y) const {
  const Word* word = FindWord(name);
  if (!word)
    return false;
  x = word->x;
  y = word->y;
  return true;
}

void cLettersBoard::SetWordPos(const std::string& name, float x, float y) {
  if (Word* word = FindWordMutable(name)) {
    word->x = x;
    word->y = y;
  }
}

// A failed lookup leaves the previous current word in place.
bool cLettersBoard::SelectWord(const std::string& name) {
  Word* word = FindWordMutable(name);
  if (!word)
    return false;
  m_CurrentWord = word;
  return true;
}

int cLettersBoard::FindLetter(const std::string& name, std::uint8_t ch) const {
  const Word* word = FindWord(name);
  if (!word)
    return -1;
  for (std::size_t index = 0; index < word->letters.size(); ++index)
    if (word->letters[index]->ch == ch)
      return static_cast<int>(index);
  return -1;
}

std::uint8_t cLettersBoard::LetterChar(const std::string& name, int index) const {
  const Word* word = FindWord(name);
  if (!word || index < 0 || static_cast<std::size_t>(index) >= word->letters.size())
    return 0xFF;
  return word->letters[static_cast<std::size_t>(index)]->ch;
}

// Finds the word by address, in a walk over the whole map; a miss empties the name.
bool cLettersBoard::NameOfWord(const Word* word, std::string& name) const {
  for (const auto& [key, held] : m_Words)
    if (held.get() == word) {
      name = key;
      return true;
    }
  name.clear();
  return false;
}

std::string cLettersBoard::GetWordText(const std::string& name) const {
  const Word* word = FindWord(name);
  if (!word)
    return {};
  std::string text;
  for (std::size_t index = 0; index < word->letters.size(); ++index) {
    const std::uint8_t ch = word->letters[index]->ch;
    // After SetWord with "A#C" this reads "A#C", and "ABC" once B is typed. A blank typed into the
    // middle cell still reads as "#". The size check covers words from AddWord, whose source may
    // be shorter than their row of cells.
    const bool markedBlank = ch == ' ' && index < word->source.size() && word->source[index] == kBlankMark;
    text += markedBlank ? kBlankMark : static_cast<char>(ch);
  }
  return text;
}

// ---- the current word ----

cLettersBoard::Letter* cLettersBoard::CurrentLetter(int index) const {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. The methods on the current word rely on the null result for a missing word or cell.
  if (!m_CurrentWord || index < 0 || static_cast<std::size_t>(index) >= m_CurrentWord->letters.size())
    return nullptr;
  return m_CurrentWord->letters[static_cast<std::size_t>(index)].get();
}

// -1 means no current word, while 0 is a current word without cells.
int cLettersBoard::LetterCount() const { return m_CurrentWord ? static_cast<int>(m_CurrentWord->letters.size()) : -1; }

std::uint8_t cLettersBoard::LetterCharAt(int index) const {
  const Letter* letter = CurrentLetter(index);
  // A missing cell gives 0 here, unlike the 0xFF of LetterChar.
  return letter ? letter->ch : 0;
}

bool cLettersBoard::IsLetterEnabled(int index) const {
  const Letter* letter = CurrentLetter(index);
  // Tests the editable bit alone, so a revealed or locked cell can count as enabled though
  // IsSelectable refuses it.
  return letter && (letter->flags & kEditable) != 0;
}

void cLettersBoard::SetLetterEnabled(int index, bool enabled) {
  if (Letter* letter = CurrentLetter(index))
    letter->flags = static_cast<std::uint8_t>(enabled ? letter->flags | kEditable : letter->flags & ~kEditable);
}

// Writes whatever the cell's flags are and does not change case. Revealing turns flags 1 into 3,
// which closes the cell to typing; passing false never hides a cell already revealed.
void cLettersBoard::SetLetter(std::uint8_t ch, int index, bool reveal) {
  if (Letter* letter = CurrentLetter(index)) {
    letter->ch = ch;
    if (reveal)
      letter->flags |= kRevealed;
  }
}

// Follows the font's scale, which UpdateKeys may change each frame through the transform, so a
// stored result can go stale.
float cLettersBoard::CellUnit() const { return m_Font.getFontHeight() * m_Font.getScale(); }

aVector2 cLettersBoard::WordScreenPos(const Word& word) const {
  return m_Transform ? m_Transform->ToScreen(word.x, word.y) : aVector2{word.x, word.y};
}

std::pair<float, float> cLettersBoard::GetLetterPos(const Word& word, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= word.letters.size())
    return {-1.f, -1.f};
  // The step is a screen length, while word.x is in board units, so it is converted before the two
  // are added. With h = 20, cell 3 lies 3 x 0.7 x 20 = 42 screen units to the right.
  const float step = static_cast<float>(index) * kCellStep * CellUnit();
  const float boardStep = m_Transform ? m_Transform->SizeToLocal(step, 0.f).x : step;
  return {word.x + boardStep, word.y};
}

std::pair<float, float> cLettersBoard::GetLetterPosInCurrentWord(int index) const {
  return m_CurrentWord ? GetLetterPos(*m_CurrentWord, index) : std::pair<float, float>{-1.f, -1.f};
}

int cLettersBoard::LetterAt(const Word& word, float x, float y) const {
  const float h = CellUnit();
  aVector2 cell = WordScreenPos(word);
  // With h = 20 cells start every 14 units but answer over only 10, so a point 12 units in finds
  // nothing. The position advances in the loop header, so locked cells are skipped without
  // shifting those after them.
  for (std::size_t index = 0; index < word.letters.size(); ++index, cell.x += kCellStep * h)
    if ((word.letters[index]->flags & kLocked) == 0 && IsPointInRect(cell.x, cell.y, kHitWidth * h, kCellHeight * h, x, y))
      return static_cast<int>(index);
  return -1;
}

int cLettersBoard::LetterAtInCurrentWord(float x, float y) const {
  return m_CurrentWord ? LetterAt(*m_CurrentWord, x, y) : -2;
}

// ---- drawing ----

void cLettersBoard::FillCell(float x, float y, std::uint32_t argb) {
  // Only the corner is a board position; the size comes from the font and is already in screen
  // units.
  const aVector2 at = m_Transform ? m_Transform->ToScreen(x, y) : aVector2{x, y};
  const float h = CellUnit();
  m_Gdi->setColor(argb);
  m_Gdi->drawRect(at.x, at.y, kCellWidth * h, kCellHeight * h, true);
}

void cLettersBoard::DrawWord(const Word& word, float alpha) {
  const float h = CellUnit();
  aVector2 at = WordScreenPos(word);
  for (const auto& cell : word.letters) {
    const Letter& letter = *cell;
    const bool selected = &letter == m_SelectedLetter;
    const bool revealed = (letter.flags & kRevealed) != 0;
    const bool editable = (letter.flags & kEditable) != 0;
    // The first match decides: selected, then locked, then editable, in its revealed or plain
    // shade. A cell with none of these, such as one with flags 0, keeps the static colour.
    std::uint32_t colour = colourStatic;
    if (selected)
      colour = colourSelected;
    else if (letter.flags & kLocked)
      colour = colourLocked;
    else if (editable)
      colour = revealed ? colourRevealed : colourEditable;
    colour = WithAlpha(colour, alpha);
    m_Font.setColor(colour);
    m_Gdi->setColor(colour);
    // A key row shows its enabled keys bare; elsewhere the selected cell's bar blinks.
    bool full = true;
    // This test comes first, so in a key row the selected key does not blink: enabled keys have no
    // bar and disabled ones have it.
    if (word.keyRow)
      full = !editable;
    else if (selected)
      full = m_CursorVisible;
    m_Font.drawText(at.x, at.y, std::string(1, static_cast<char>(letter.ch)), kGlyphFlags);
    // A revealed blank, such as the space in a phrase given to SetWord, gets no bar and shows as a
    // gap.
    if (full && !(revealed && letter.ch == ' '))
      m_Gdi->drawRect(at.x, at.y + h, kCellWidth * h, kBarHeight * h, true);
    // The frame follows the cursor, not the selection, so it stays visible on a cell that takes no
    // letters.
    if (&letter == m_CursorLetter)
      m_Gdi->drawRect(at.x, at.y, kCellWidth * h, kCellHeight * h, false);
    at.x += kCellStep * h;
  }
}

void cLettersBoard::Render(float alpha) {
  for (const auto& [name, word] : m_Words)
    DrawWord(*word, alpha);
}

void cLettersBoard::RenderWord(float alpha, const std::string& name) {
  if (const Word* word = FindWord(name))
    DrawWord(*word, alpha);
}

// ---- the cursor ----

int cLettersBoard::IndexOf(const Word& word, const Letter* letter) {
  // Null matches no cell and gives -1, which Save turns into 0 for "none" by adding 1.
  for (std::size_t index = 0; index < word.letters.size(); ++index)
    if (word.letters[index].get() == letter)
      return static_cast<int>(index);
  return -1;
}

// The selection follows the cursor onto any cell; one that is not exactly editable is
// dropped by the next UpdateKeys, so typing never reaches it.
void cLettersBoard::SetCursor(Word* word, Letter* letter, bool force) {
  // Forgetting the selection first makes the same cell count as newly selected, so its blink
  // restarts. With a null letter, force is what drops the selection; without it the selection
  // stays.
  if (force)
    m_SelectedLetter = nullptr;
  if (letter && letter != m_SelectedLetter) {
    m_SelectedLetter = letter;
    m_BlinkTime = 0.f;
    m_CursorVisible = false;
  }
  m_CursorWord = word;
  m_CursorLetter = letter;
}

void cLettersBoard::CursorNext() {
  if (!m_CursorWord || m_CursorWord->letters.empty())
    return;
  const auto& letters = m_CursorWord->letters;
  // Without a cursor cell IndexOf gives -1, so the search starts at cell 0.
  for (int index = IndexOf(*m_CursorWord, m_CursorLetter) + 1; index < static_cast<int>(letters.size()); ++index)
    if (letters[static_cast<std::size_t>(index)]->IsSelectable()) {
      SetCursor(m_CursorWord, letters[static_cast<std::size_t>(index)].get(), false);
      return;
    }
  // With nothing selectable ahead the cursor goes to the last cell. In "A#C", typing in cell 1
  // moves it to the revealed C, and the next key finds no selection. In "##", typing in cell 1
  // leaves it there, so the next letter overwrites that cell.
  SetCursor(m_CursorWord, letters.back().get(), false);
}

void cLettersBoard::CursorPrev() {
  if (!m_CursorWord || m_CursorWord->letters.empty())
    return;
  const auto& letters = m_CursorWord->letters;
  const int from = IndexOf(*m_CursorWord, m_CursorLetter);
  // Without a cursor cell the search starts from the end of the word. The current cell itself is
  // not tried again.
  for (int index = (from < 0 ? static_cast<int>(letters.size()) : from) - 1; index >= 0; --index)
    if (letters[static_cast<std::size_t>(index)]->IsSelectable()) {
      SetCursor(m_CursorWord, letters[static_cast<std::size_t>(index)].get(), false);
      return;
    }
  SetCursor(m_CursorWord, letters.front().get(), false);
}

void cLettersBoard::BeginEdit(const std::string& name) {
  Word* word = FindWordMutable(name);
  if (!word || word->letters.empty())
    return;
  // CursorNext works from the cursor word and cell, so they are set before it is called, even when
  // the first cell takes no letters.
  SetCursor(word, word->letters.front().get(), false);
  if (!word->letters.front()->IsSelectable())
    CursorNext();
}

void cLettersBoard::FillEditInfo(EditInfo& edit) const {
  edit.wordName.clear();
  edit.index = -1;
  if (!m_SelectedLetter)
    return;
  // A cell does not know its word, so the words are searched for the selected cell. The typed
  // field is left to the caller.
  for (const auto& [name, word] : m_Words) {
    const int index = IndexOf(*word, m_SelectedLetter);
    if (index >= 0) {
      edit.wordName = name;
      edit.index = index;
      return;
    }
  }
}

// ---- a frame ----

void cLettersBoard::DropStaleSelection() {
  // The cursor cell stays, so the arrow keys can still walk back to a blank from there.
  if (m_SelectedLetter && !m_SelectedLetter->IsSelectable())
    m_SelectedLetter = nullptr;
}

void cLettersBoard::TypeLetter(const TypedKey& typed, EditInfo& edit) {
  const std::uint8_t ch = ScanCodeToChar(typed.scanCode, typed.modifiers);
  if (!m_SelectedLetter || !IsTypable(ch))
    return;
  // Filled in before CursorNext, which moves the selection; afterwards it would name the next
  // cell. The report carries the character as typed, while the cell gets the capital.
  FillEditInfo(edit);
  edit.typed = ch;
  if (m_TypeSound)
    m_TypeSound->Play(false, false);
  m_SelectedLetter->ch = ToUpper(ch);
  CursorNext();
}

void cLettersBoard::TakeKey(const TypedKey& typed, EditInfo& edit) {
  // A key typed after the one that moved the cursor past the last blank finds the selection
  // gone, as the next frame would.
  DropStaleSelection();
  if (typed.scanCode == kKeyEnter) {
    if (m_OnEnter) {
      GUI::EventArgs args;
      // No pointer into the words is kept across the call, and the next key checks the selection
      // afresh.
      m_OnEnter->call(args);
    }
  } else if (!IsCursorKey(typed.scanCode)) {
    TypeLetter(typed, edit);
  } else if (m_CursorLetter) {
    // The move happens at once; the repeater is told of the key so that UpdateKeys can fetch later
    // repeats.
    m_Repeater.Press(typed.scanCode);
    MoveByKey(typed.scanCode, edit);
  }
}

bool cLettersBoard::ClickCell(EditInfo& edit) {
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  const float h = CellUnit();
  for (const auto& [name, word] : m_Words) {
    aVector2 cell = WordScreenPos(*word);
    for (const auto& letter : word->letters) {
      // Tests the full drawn width of 0.65 h and includes locked cells, unlike LetterAt. Where
      // words overlap, the first in name order takes the press.
      if (IsPointInRect(cell.x, cell.y, kCellWidth * h, kCellHeight * h, static_cast<float>(mouseX),
                        static_cast<float>(mouseY))) {
        if (letter.get() != m_SelectedLetter && letter->IsSelectable()) {
          SetCursor(word.get(), letter.get(), false);
          FillEditInfo(edit);
        } else {
          // A press on the selected cell or on one that takes no letters still counts as a hit,
          // but reports no cell and leaves the cursor alone.
          edit.wordName.clear();
          edit.index = -1;
        }
        return true;
      }
      cell.x += kCellStep * h;
    }
  }
  return false;
}

void cLettersBoard::MoveByKey(int key, EditInfo& edit) {
  switch (key) {
  case kKeyLeft: CursorPrev(); break;
  case kKeyRight: CursorNext(); break;
  case kKeyBackspace:
    // Backspace blanks the selected cell itself and then steps back, so clearing the letter before
    // a blank takes two presses. Without a selection, as on a revealed cell, only the cursor
    // moves.
    if (m_SelectedLetter)
      m_SelectedLetter->ch = ' ';
    CursorPrev();
    break;
  case kKeyDelete:
    if (m_SelectedLetter)
      m_SelectedLetter->ch = ' ';
    break;
  default: return;
  }
  // Runs after the move, so for the arrows and Backspace it names the cell arrived at, not the one
  // left or blanked.
  FillEditInfo(edit);
}

void cLettersBoard::UpdateKeys(float dt, EditInfo& edit) {
  edit.typed = 0;
  edit.wordName.clear();
  edit.index = -1;
  DropStaleSelection();
  m_BlinkTime += dt;
  // A long frame causes one toggle at most, because the time restarts from 0 instead of carrying
  // the rest over.
  if (m_BlinkTime > kBlinkSeconds) {
    m_BlinkTime = 0.f;
    m_CursorVisible = !m_CursorVisible;
  }
  if (m_Transform)
    m_Transform->ScaleFont(m_Font, m_FontFactor);
  // Advanced before this frame's keys are handed in, so the time already passed is not credited to
  // a key pressed just now.
  m_Repeater.Update(dt);
  for (const TypedKey& typed : GetTypedKeys())
    TakeKey(typed, edit);
  // A negative value means no repeat is due. The cursor is checked again because a key handled
  // above may have led the Enter callback to clear the cells.
  if (const int repeated = m_Repeater.TakeRepeat(); repeated >= 0 && m_CursorLetter)
    MoveByKey(repeated, edit);
}

// A miss leaves the report from UpdateKeys as it was; a hit replaces its word and index but not
// the typed character.
bool cLettersBoard::UpdateClick(EditInfo& edit) { return IsLeftButtonPressed() && ClickCell(edit); }

// ---- the record ----

void cLettersBoard::Save(SaveWriter& out, SaveLoadSystem& system) const {
  out.writeUInt32(m_Font.getColor());
  out.writeFloat(m_Font.getSize());
  out.writeFloat(m_Font.getRotation());
  out.writeUInt32(m_Gdi->getColor());
  // Positions count words in map order from 1, with 0 for none: with words "a", "b" and "c", a
  // cursor in "b" is saved as 2.
  std::int32_t currentPosition = 0;
  std::int32_t cursorPosition = 0;
  std::int32_t position = 0;
  for (const auto& [name, word] : m_Words) {
    ++position;
    if (word.get() == m_CurrentWord)
      currentPosition = position;
    if (word.get() == m_CursorWord)
      cursorPosition = position;
    out.writeString(name);
    out.writeFloat(word->x);
    out.writeFloat(word->y);
    out.writeInt32(static_cast<std::int32_t>(word->letters.size()));
    for (const auto& letter : word->letters) {
      out.writeByte(letter->ch);
      out.writeByte(letter->flags);
    }
    out.writeInt32(IndexOf(*word, m_SelectedLetter) + 1);
    out.writeInt32(IndexOf(*word, m_CursorLetter) + 1);
    out.writeString(word->source);
    out.writeBool(word->keyRow);
  }
  out.writeFloat(m_BlinkTime);
  out.writeBool(m_CursorVisible);
  out.writeInt32(currentPosition);
  out.writeInt32(cursorPosition);
  m_Repeater.Save(out, nullptr);
}

void cLettersBoard::Load(SaveReader& in, SaveLoadSystem& system) {
  // Everything is read and checked in local copies first, and the board is touched only after the
  // last check, so a failed load leaves it as it was.
  struct SavedWord {
    std::string name;
    float x = 0.f;
    float y = 0.f;
    std::vector<Letter> letters;
    std::int32_t selected = 0;
    std::int32_t cursor = 0;
    std::string source;
    bool keyRow = false;
  };
  const std::uint32_t fontColour = in.readUInt32();
  const float fontSize = in.readFloat();
  const float fontAngle = in.readFloat();
  const std::uint32_t drawColour = in.readUInt32();
  bool sound = std::isfinite(fontSize) && std::isfinite(fontAngle);
  // One record for each word the board holds now, as many as the payload can hold at most.
  std::vector<SavedWord> saved;
  // Collects the names on the board together with those in the record, since loading adds words
  // but removes none. A board with "a" and "b" and a record with "a" and "c" end up with three
  // words, so positions up to 3 are valid.
  std::map<std::string, bool> names;
  for (const auto& [name, word] : m_Words)
    names[name] = true;
  for (std::size_t count = m_Words.size(); count > 0 && sound && !in.failed(); --count) {
    if (in.remaining() < kWordRecordBytes) {
      in.fail();
      break;
    }
    SavedWord word;
    word.name = in.readString();
    word.x = in.readFloat();
    word.y = in.readFloat();
    for (std::int32_t cells = in.readCount(kCellRecordBytes); cells > 0 && !in.failed(); --cells) {
      Letter letter;
      letter.ch = in.readByte();
      letter.flags = in.readByte();
      word.letters.push_back(letter);
    }
    word.selected = in.readInt32();
    word.cursor = in.readInt32();
    word.source = in.readString();
    word.keyRow = in.readBool();
    const auto cellCount = static_cast<std::int32_t>(word.letters.size());
    // The upper bound includes the cell count because positions start at 1; the code below
    // subtracts 1 before indexing.
    sound = std::isfinite(word.x) && std::isfinite(word.y) && word.selected >= 0 && word.selected <= cellCount &&
            word.cursor >= 0 && word.cursor <= cellCount;
    names[word.name] = true;
    saved.push_back(std::move(word));
  }
  const float blinkTime = in.readFloat();
  const bool cursorVisible = in.readBool();
  const std::int32_t currentPosition = in.readInt32();
  const std::int32_t cursorPosition = in.readInt32();
  cAutoRepeater repeater;
  repeater.Load(in, CItemRefLoader(nullptr)); // it holds no item
  const auto wordCount = static_cast<std::int32_t>(names.size());
  sound = sound && std::isfinite(blinkTime) && currentPosition >= 0 && currentPosition <= wordCount &&
          cursorPosition >= 0 && cursorPosition <= wordCount;
  if (in.failed() || !sound) {
    in.fail();
    return;
  }

  m_Font.setColor(fontColour);
  m_Font.setSize(fontSize);
  m_Font.setRotation(fontAngle);
  m_Gdi->setColor(drawColour);
  // Cleared before the loop frees the old cells. The current word needs no such step, because Word
  // objects are reused and it is set again below.
  m_SelectedLetter = nullptr;
  m_CursorWord = nullptr;
  m_CursorLetter = nullptr;
  for (SavedWord& record : saved) {
    std::unique_ptr<Word>& slot = m_Words[record.name];
    if (!slot)
      slot = std::make_unique<Word>();
    slot->letters.clear();
    slot->x = record.x;
    slot->y = record.y;
    for (const Letter& letter : record.letters)
      slot->letters.push_back(std::make_unique<Letter>(letter));
    slot->source = std::move(record.source);
    slot->keyRow = record.keyRow;
    if (record.selected > 0)
      m_SelectedLetter = slot->letters[static_cast<std::size_t>(record.selected - 1)].get();
    if (record.cursor > 0)
      m_CursorLetter = slot->letters[static_cast<std::size_t>(record.cursor - 1)].get();
  }
  m_BlinkTime = blinkTime;
  m_CursorVisible = cursorVisible;
  const auto wordAt = [this](std::int32_t position) -> Word* {
    if (position <= 0)
      return nullptr;
    auto found = m_Words.begin();
    // Stays within the map because positions were checked against the number of names it holds
    // after the loop.
    std::advance(found, position - 1);
    return found->second.get();
  };
  // Must come after all the words are in place, since one added later could shift the positions.
  m_CurrentWord = wordAt(currentPosition);
  m_CursorWord = wordAt(cursorPosition);
  // A cursor cell belongs to the cursor word, or there is none.
  if (!m_CursorWord || IndexOf(*m_CursorWord, m_CursorLetter) < 0)
    m_CursorLetter = nullptr;
  m_Repeater = repeater;
}
