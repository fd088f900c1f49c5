#pragma once
// A wall safe whose lock is a word. A display shows a row of character cells with a blinking
// current cell; each keypad key steps the current cell through its letters as a phone keypad
// does, two arrow keys move between the cells, and Enter compares the cells with the code
// word. The right word opens the safe: the open door shows and every other item of the safe's
// room hides but its background, the marker and the safe's content. A wrong word blinks a
// message on the second display line for five seconds and then clears the cells.
//
// The room "SafeRoom" supplies the display "#N_DISPLAY", the letter keys "#N_KEY0".."#N_KEY9"
// with their letters (texts "SafeRoom:key0".."SafeRoom:key9") and the code word (text
// "SafeRoom:CodeWord"); the safe's own room holds "#N_DISPLAY2", the arrows "#N_KEY_LEFT" and
// "#N_KEY_RIGHT", "#N_KEY_ENTER" and "WINPUZZLE", and its texts. Usually both are one room.
// Reset keeps the cells, the cursor and the open door: only play, Solve and loading change
// them.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class aFont;
class aSound;

class CSafe : public CRoomBase {
public:
  static constexpr const char* kSafeRoom = "SafeRoom";
  // An empty cell.
  static constexpr char16_t kEmptyCell = u'_';
  // The current cell blinks with this half period; the wrong-word message steps this often.
  static constexpr float kCaretSeconds = 0.5f;
  static constexpr float kBlinkStepSeconds = 1.f;
  // Steps of the wrong-word message that show it (each after a step without it).
  static constexpr std::uint8_t kBlinkSteps = 3;
  // The most cells a display holds.
  static constexpr std::int32_t kMaxCells = 64;

  CSafe() = default;
  ~CSafe() override = default;

  static std::string GetClassStaticName() { return "Safe"; }
  static CRoomBase* Create() { return new CSafe(); }
  static bool RoomTypeRegistration();

  // After the room record: the cells (int32 count with the terminator, then each code unit as
  // an int32), the cursor (int32), the caret timer (float), the caret phase and the open flag
  // (bytes), the message timer (float) and its steps left (byte). A record with more cells
  // than the room has fills the room's cells and steps over the rest; a cut record or a cursor
  // outside the cells fails the reader and changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // Settings (room.ini [PuzzleData]: CharacterCellCount, KeyTextFont, DisplayTextFont), texts,
  // cleared cells, fonts and the opening sound; then Solve is offered, also when the room was
  // not ready for the rest. A cell count outside 1..kMaxCells, or none, is logged and gives way
  // to the code word's length, so that the word can be typed.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Not passive: the marker once no message is up (when open), the wrong-word message, the caret.
  std::int32_t Update(float dt, bool passive) override;
  // While shut: the cells in the display and the Enter key's label.
  void Render() override;
  // Enters the code word and opens the safe.
  void Solve() override;
  // The next hint text in the tip balloon.
  void ShowHint() override;
  // Hint texts are left and the safe is shut.
  bool HasHints() override;
  // The keypad; nothing while the wrong-word message runs or once open. Then the base.
  bool ClickAtFocusedItem() override;

  // Every cell "_", the first current.
  void ClearCells();
  // The cells read as a word equal the code word exactly (length, case, no "_" left).
  bool IsCodeEntered() const;
  // Once: the opening sound, the open door and the marker, the rest of the safe's room hidden
  // but its background and content; Solve withdrawn.
  void OpenSafe();

  const std::vector<char16_t>& GetCells() const { return m_Cells; }
  // The cells without the terminator.
  std::u16string GetCellText() const;
  std::int32_t GetCursor() const { return m_Cursor; }
  std::int32_t GetCellCount() const { return m_CellCount; }
  std::uint32_t GetCellWidth() const { return m_CellWidth; }
  bool IsCaretVisible() const { return m_CaretVisible; }
  bool IsOpened() const { return m_Opened; }
  std::uint8_t GetBlinkCount() const { return m_BlinkCount; }
  const std::u16string& GetCodeWord() const { return m_CodeWord; }
  const std::deque<std::u16string>& GetHints() const { return m_Hints; }

private:
  // The item manager of "SafeRoom", looked up each time (the room may go before this one).
  CSpyItemManager* SafeRoomItems() const;
  void StepWrongWordMessage(float dt);
  void PressLetterKey(const CSpyItem& key);
  void RenderCells();
  void RenderEnterLabel();

  std::vector<char16_t> m_Cells;
  std::int32_t m_Cursor = 0;
  std::int32_t m_CellCount = 0;
  std::uint32_t m_CellWidth = 0;
  std::map<std::string, std::u16string> m_KeyLetters;
  aFont* m_DisplayFont = nullptr; // the GUI's
  aFont* m_KeyFont = nullptr;     // the GUI's
  float m_CaretTimer = 0.f;
  bool m_CaretVisible = true;
  std::u16string m_CodeWord;
  bool m_Opened = false;
  float m_BlinkTimer = 0.f;
  std::uint8_t m_BlinkCount = 0;
  // Whether the message shows, for a safe without "#N_DISPLAY2" to step it by.
  bool m_BlinkLineShown = false;
  std::deque<std::u16string> m_Hints;
  aSound* m_OpeningSound = nullptr; // the sound manager's
};
