#pragma once
// Named words shown as rows of letter cells, drawn with a bitmap font and untextured boxes.
// The player selects an editable cell with the mouse, types letters into it (stored upper
// case) and walks a cursor between the cells with the arrow keys, Backspace and Delete
// (repeating while held); every key typed since the previous frame counts, in the order typed.
// Words live in board coordinates; a cScreenTransform that follows the room places them on the
// screen. Words are kept, drawn and hit-tested in ascending byte order of their names.
//
// A cell's flags: 1 editable, 2 revealed, 4 locked. Only a cell whose flags are exactly 1
// takes typing and the mouse's selection; locked cells are drawn grey and LetterAt skips them.
// With h the font's height at its current size, cell i of a word lies i x 0.7 h right of the
// word's screen place; drawn cells are 0.65 h wide and 1.2 h high, with an underline bar 0.1 h
// high at h below the top.
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/cAutoRepeater.h"
#include "gui/EventSet.h"
#include "gfx/a_font.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SaveLoadSystem;
class SaveReader;
class SaveWriter;
class aGDI;
class aSound;
class cScreenTransform;

class cLettersBoard {
public:
  enum LetterFlag : std::uint8_t { kEditable = 1, kRevealed = 2, kLocked = 4 };

  struct Letter {
    std::uint8_t ch = ' '; // Windows-1251; a space is a blank cell
    std::uint8_t flags = kEditable;
    bool IsSelectable() const { return flags == kEditable; }
  };
  struct Word {
    float x = 0.f;
    float y = 0.f;
    std::vector<std::unique_ptr<Letter>> letters;
    // The text SetWord last gave ("#" marks the cells that started blank).
    std::string source;
    // A row of keys: its enabled cells are drawn without the underline.
    bool keyRow = false;
  };
  // What UpdateKeys and UpdateClick report: the cell concerned (word name and index, -1 for
  // none) and the character typed this frame (0 for none); of several, the last.
  struct EditInfo {
    std::string wordName;
    std::int32_t index = -1;
    std::uint8_t typed = 0;
  };

  static constexpr std::uint32_t kColourEditable = 0xFF00FF00;
  static constexpr std::uint32_t kColourStatic = 0xFFD0D0D0;
  static constexpr std::uint32_t kColourSelected = 0xFFFF0000;
  static constexpr std::uint32_t kColourRevealed = 0xFF00A000;
  static constexpr std::uint32_t kColourLocked = 0xFF808080;
  // In units of h: the step from cell to cell, the drawn cell, the part the mouse finds with
  // LetterAt, the underline bar.
  static constexpr float kCellStep = 0.7f;
  static constexpr float kCellWidth = 0.65f;
  static constexpr float kCellHeight = 1.2f;
  static constexpr float kHitWidth = 0.5f;
  static constexpr float kBarHeight = 0.1f;
  static constexpr float kBlinkSeconds = 0.7f;
  static constexpr int kKeyLeft = 203;
  static constexpr int kKeyRight = 205;
  static constexpr int kKeyBackspace = 14;
  static constexpr int kKeyDelete = 211;
  static constexpr int kKeyEnter = 28;

  // The transform is borrowed and must outlive the board.
  cLettersBoard(const std::string& fontFile, const cScreenTransform* transform);
  ~cLettersBoard();
  cLettersBoard(const cLettersBoard&) = delete;
  cLettersBoard& operator=(const cLettersBoard&) = delete;

  // Every word and cell gone, with the selection, the cursor and the current word.
  void Clear();
  // No selection, current word or cursor; the repeater starts again.
  void Reset();

  // ---- words ----
  // A word of that name (its old cells dropped) with one editable cell per character; its
  // source stays.
  void AddWord(const std::string& name, float x, float y, const std::string& text, bool keyRow);
  void ClearLetters(const std::string& name);
  // "#" a blank editable cell, any other character a revealed one; no selection or cursor after.
  void SetWord(const std::string& name, const std::string& text);
  void SetWordLocked(const std::string& name, bool locked);
  bool GetWordPos(const std::string& name, float& x, float& y) const;
  void SetWordPos(const std::string& name, float x, float y);
  bool SelectWord(const std::string& name);
  // Index of the first cell of the word showing the character; -1 when none.
  int FindLetter(const std::string& name, std::uint8_t ch) const;
  // 0xFF when there is no such word (or cell).
  std::uint8_t LetterChar(const std::string& name, int index) const;
  bool NameOfWord(const Word* word, std::string& name) const;
  // The characters, "#" for a blank whose source character is "#"; "" for no such word.
  std::string GetWordText(const std::string& name) const;

  // ---- the current word ----
  int LetterCount() const;
  std::uint8_t LetterCharAt(int index) const;
  bool IsLetterEnabled(int index) const;
  void SetLetterEnabled(int index, bool enabled);
  void SetLetter(std::uint8_t ch, int index, bool reveal);
  // Board position of the cell; (-1, -1) outside the word.
  std::pair<float, float> GetLetterPos(const Word& word, int index) const;
  std::pair<float, float> GetLetterPosInCurrentWord(int index) const;
  // Index of the first unlocked cell whose left 0.5 h by 1.2 h holds the screen point; -1 none.
  int LetterAt(const Word& word, float x, float y) const;
  // -2 without a current word.
  int LetterAtInCurrentWord(float x, float y) const;

  // ---- drawing and play ----
  void FillCell(float x, float y, std::uint32_t argb);
  void Render(float alpha);
  void RenderWord(float alpha, const std::string& name);
  // The frame's keyboard part, whatever the mouse does: the caret blinks, the font follows the
  // transform, the keys typed since the previous frame go in in the order typed, then a held
  // cursor key repeats.
  void UpdateKeys(float dt, EditInfo& edit);
  // The frame's mouse part, after UpdateKeys: a left press on a cell selects it when it takes
  // letters. True when the press hit a cell.
  bool UpdateClick(EditInfo& edit);
  // Cursor and selection on the word's first editable cell (its last cell when none is).
  void BeginEdit(const std::string& name);

  // Font colour, size, angle; drawing colour; per word in name order its name, x, y, cells
  // (int32 count, ch and flags each), the 1-based selected and cursor cells in it (0 none),
  // source and keyRow; blinkTime, cursorVisible; the 1-based current and cursor words (0
  // none); the repeater. Load reads one word record per word on the board; a cut or damaged
  // record (a count past the payload, a position past its word, a number that is not one)
  // fails the reader and changes nothing.
  void Save(SaveWriter& out, SaveLoadSystem& system) const;
  void Load(SaveReader& in, SaveLoadSystem& system);

  void SetTypeSound(aSound* sound) { m_TypeSound = sound; }
  // Called on Return in its place among the keys typed, so letters typed before it are in
  // their cells and those typed after it are not yet.
  void SetOnEnter(GUI::SubscriberPtr callback) { m_OnEnter = std::move(callback); }
  void SetFontFactor(float factor) { m_FontFactor = factor; }
  // The cell unit h on the screen.
  float CellUnit() const;
  const Word* FindWord(const std::string& name) const;
  const Letter* GetSelectedLetter() const { return m_SelectedLetter; }
  const Letter* GetCursorLetter() const { return m_CursorLetter; }
  const Word* GetCursorWord() const { return m_CursorWord; }
  const Word* GetCurrentWord() const { return m_CurrentWord; }
  bool IsCursorVisible() const { return m_CursorVisible; }
  std::vector<std::string> WordNames() const;
  aFont& GetFont() { return m_Font; }

  std::uint32_t colourEditable = kColourEditable;
  std::uint32_t colourStatic = kColourStatic;
  std::uint32_t colourSelected = kColourSelected;
  std::uint32_t colourRevealed = kColourRevealed;
  std::uint32_t colourLocked = kColourLocked;

private:
  using WordMap = std::map<std::string, std::unique_ptr<Word>>;

  Word* FindWordMutable(const std::string& name);
  Letter* CurrentLetter(int index) const;
  aVector2 WordScreenPos(const Word& word) const;
  void DrawWord(const Word& word, float alpha);
  void SetCursor(Word* word, Letter* letter, bool force);
  void CursorNext();
  void CursorPrev();
  void FillEditInfo(EditInfo& edit) const;
  // A selection left on a cell that takes no letters (the cursor stepped past the last blank,
  // or the room locked the word) is dropped.
  void DropStaleSelection();
  // One typed key: a letter or blank into the selected cell, a cursor key, or Return; edit
  // names the cell it concerned.
  void TakeKey(const TypedKey& typed, EditInfo& edit);
  void TypeLetter(const TypedKey& typed, EditInfo& edit);
  bool ClickCell(EditInfo& edit);
  // Left, Right, Backspace or Delete fired on the cursor cell.
  void MoveByKey(int key, EditInfo& edit);
  static int IndexOf(const Word& word, const Letter* letter);

  aFont m_Font;
  std::unique_ptr<aGDI> m_Gdi;
  const cScreenTransform* m_Transform = nullptr;
  float m_FontFactor = 1.f;
  aSound* m_TypeSound = nullptr; // the sound manager's
  WordMap m_Words;
  Letter* m_SelectedLetter = nullptr;
  float m_BlinkTime = 0.f;
  bool m_CursorVisible = false;
  Word* m_CurrentWord = nullptr;
  Word* m_CursorWord = nullptr;
  Letter* m_CursorLetter = nullptr;
  cAutoRepeater m_Repeater;
  GUI::SubscriberPtr m_OnEnter;
};
