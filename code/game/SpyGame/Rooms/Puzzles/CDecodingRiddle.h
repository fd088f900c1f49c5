#pragma once
// The symbol riddle ("DecodingRiddle"). The sentence of the room's text "Text_<R>" is laid out
// one character per cell inside room.ini [PuzzleData] TextFieldRect, wrapping between words,
// with a row of answer cells below, as many as "ArrangedText_<R>" has characters. The answer
// is every N-th letter of the sentence (room_ext.ini [Room] WhatSymbol, counting letters only):
// the player selects a cell and clicks a letter to copy it there, and the riddle is solved
// when every cell holds the very letter item that belongs there. "CONTINUE_BTN" clears every
// cell; Backspace clears and steps back, Delete clears.
//
// Every cell is a clone of "#N_DUMMY_ITEM" (a text object; its size is the cell pitch): the
// letters "#N_FIRSTLINE_SYMBOL_<i>" and the cells "#N_SECONDLINE_SYMBOL_<j>". The play state
// lives in them: a letter's user data is "0" free or "1" placed (then grey), a cell's text is
// "_" or its letter, its user data the letter's name.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <string>
#include <vector>

class aSound;

class CDecodingRiddle : public CRoomBase {
public:
  static constexpr const char* kTemplateItem = "#N_DUMMY_ITEM";
  static constexpr const char* kLetterStem = "#N_FIRSTLINE_SYMBOL_";
  static constexpr const char* kCellStem = "#N_SECONDLINE_SYMBOL_";
  static constexpr const char* kClearButton = "CONTINUE_BTN";
  static constexpr const char* kMarker = "WINPUZZLE";
  // What a space and the signs are: shown, never placed.
  static constexpr const char* kNotLetters = " .,!?@'`#$;%^&*(){}_[]|";
  static constexpr std::uint32_t kFreeTextColor = 0xFF000000;
  static constexpr std::uint32_t kPlacedTextColor = 0xFF808080;
  static constexpr float kBlinkSeconds = 0.5f;
  // Extra space under a wrapped line, and between the sentence and the answer row.
  static constexpr int kLineGap = 5;
  static constexpr int kAnswerGap = 30;

  CDecodingRiddle() = default;

  static std::string GetClassStaticName() { return "DecodingRiddle"; }
  static CRoomBase* Create() { return new CDecodingRiddle(); }
  static bool RoomTypeRegistration();

  // After the room record: blinkTimer (float), hintIndex (byte), the selected cell's name
  // and NUL. A cut record, or a timer that is not a number, changes nothing; a name that is
  // not an answer cell of the room selects none.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  void Reset() override;
  // The selected cell blinks.
  std::int32_t Update(float dt, bool passive) override;
  // Backspace and Delete on the selected cell, wherever the mouse rests.
  void OnKeyboard(float dt) override;
  void Solve() override;
  // The hint texts "Hint<n>_<R>" in turn, round and round.
  void ShowHint() override;
  bool HasHints() override { return !m_Solved; }
  bool ClickAtFocusedItem() override;

  // Fills every cell with its key letter through the click path; solved only when every cell
  // got one (a riddle stopped short stays playable).
  void CompleteRiddle();
  // The letters every whatSymbol-th letter of the sentence (signs not counted); none for 0.
  std::vector<CSpyItem*> CollectKeyLetters() const;
  bool IsSolved() const;
  static bool IsLetterSymbol(const CSpyItem* item);

  CSpyItem* GetSelectedSlot() const { return m_SelectedSlot; }
  CSpyItem* GetLetter(std::size_t number) const { return Symbol(kLetterStem, number); }
  CSpyItem* GetCell(std::size_t number) const { return Symbol(kCellStem, number); }
  const std::u16string& GetText() const { return m_Text; }
  std::size_t GetCellCount() const { return m_ArrangedText.size(); }
  std::int32_t GetWhatSymbol() const { return m_WhatSymbol; }
  const aRect& GetTextFieldRect() const { return m_TextFieldRect; }
  const std::vector<std::string>& GetHintKeys() const { return m_HintKeys; }
  std::uint8_t GetHintIndex() const { return m_HintIndex; }
  float GetBlinkTimer() const { return m_BlinkTimer; }
  bool IsRiddleSolved() const { return m_Solved; }
  bool IsCompleting() const { return m_Completing; }

private:
  // The item stem + number when the room has it; null otherwise, without a log.
  CSpyItem* Symbol(const char* stem, std::size_t number) const;
  static void SetSymbolColors(CSpyItem* item, std::uint32_t textColor, std::uint32_t itemColor);
  void SetSelectedLook();
  void SetNormalLook();
  void SelectNextEmptySlot();
  void AssignLetter(CSpyItem* letter);
  void ReleaseSlotLetter();
  void TakeBackLetter(CSpyItem* letter);
  void ClearSelectedSlot();
  void ClearAndStepBack();
  void ClearAll();
  void ReadPuzzleData();
  void CreateSymbolItems();
  void LayOut();
  void Play(aSound* sound) const;

  std::u16string m_Text;
  std::u16string m_ArrangedText;
  std::int32_t m_ResPostfix = 0;
  std::int32_t m_WhatSymbol = 0;
  aRect m_TextFieldRect;
  std::vector<std::string> m_HintKeys;
  std::uint8_t m_HintIndex = 0;
  CSpyItem* m_SelectedSlot = nullptr;
  float m_BlinkTimer = 0.f;
  bool m_Solved = false;
  bool m_Completing = false;
  aSound* m_ResetSound = nullptr; // the sound manager's
  aSound* m_PrintSound = nullptr; // the sound manager's
};
