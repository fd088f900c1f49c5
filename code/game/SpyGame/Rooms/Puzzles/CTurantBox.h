#pragma once
// The figure box ("TurantBox"): a box whose lid holds rows x cols slots. Every column has a
// slot shape of its own, and each figure fits every slot of its column but belongs in one
// row. The player carries a loose figure onto the lid: dropped on a slot of its column's
// shape it shows there as the lid figure; in its own row it locks and turns grey, in another
// row it stays loose in the slot and can be taken out or displaced again. Once every lid
// figure is locked the padlock sparkles, and a click on the box or the padlock opens it.
//
// Items, for row r and column c (each one decimal digit): the slot mark "rc", shown while
// the slot holds a figure and lying at the slot's home; the lid figure "rcCOVER", whose
// items.ini place is the home of slot (r, c); the loose figure "Src". Also "BOX" (the box's
// area), "LOCK" (the padlock), "INSIDE" and "WINPUZZLE" (shown when it opens). A figure lacking
// any of its three items is left out of play. room.ini [Options] row, col (2..9 each; a box
// outside that is logged once and plays as a plain room). Sounds "tyrant_figure_take",
// "tyrant_figure_put", "tyrant_figure_put_correct", "tyrant_figure_put_wrong",
// "tyrant_padlock_open"; texts "LOCK_MSG", "WRONG_SHAPE_PUT_MS", "WRONG_SHAPE_SWAP_MS",
// "ALL_IN_LID_MSG", "HINT1", "HINT2"; the room task "ROOM_TASK2" once every slot is filled.
//
// The log follows the play ("CTurantBox::<operation>(). Room '<room>', ..."): the deal, each
// figure taken, put in a slot or set back, every figure home, and the box opening.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <string>
#include <vector>

class aSound;

class CTurantBox : public CRoomBase {
public:
  static constexpr const char* kBox = "BOX";
  static constexpr const char* kLock = "LOCK";
  static constexpr const char* kInside = "INSIDE";
  static constexpr const char* kMarker = "WINPUZZLE";
  static constexpr const char* kLockedText = "LOCK_MSG";
  static constexpr const char* kWrongShapeText = "WRONG_SHAPE_PUT_MS";
  static constexpr const char* kWrongShapeSwapText = "WRONG_SHAPE_SWAP_MS";
  static constexpr const char* kAllInLidText = "ALL_IN_LID_MSG";
  static constexpr const char* kSecondTask = "ROOM_TASK2";
  static constexpr std::uint32_t kLockedColour = 0xFF808080;
  // A figure's row and column are one digit each in its item names; the opening shuffle
  // needs two of each.
  static constexpr std::int32_t kMinSide = 2;
  static constexpr std::int32_t kMaxSide = 9;
  // Hints 1 and 2 are texts; from the third on a figure is placed.
  static constexpr std::int32_t kTextHints = 2;

  CTurantBox();

  static std::string GetClassStaticName() { return "TurantBox"; }
  static CRoomBase* Create() { return new CTurantBox(); }
  static bool RoomTypeRegistration();

  // After the room record: setupPending, solved, allInLid (a byte each), hintCount (int32).
  // A cut record fails the reader and changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // The shuffle is due at the next Enter; not solved, first hint next, Solve offered (a box
  // without figures offers none).
  void Reset() override;
  // The opening shuffle when it is due: two figures (one per row and column drawn) start at
  // home, locked; the others lie at shuffled places among the loose figures' own.
  void Enter(CSpyItem* entryItem) override;
  // Every figure home and locked, then the lock check.
  void Solve() override;
  void ShowHint() override;
  bool HasHints() override;
  void OnMouseClickWithItem(float dt) override;
  void OnMouseClick(float dt) override;

  std::int32_t GetRows() const { return m_Rows; }
  std::int32_t GetCols() const { return m_Cols; }
  bool IsSetupPending() const { return m_SetupPending; }
  bool IsSolved() const { return m_Solved; }
  bool IsAllInLid() const { return m_AllInLid; }
  std::int32_t GetHintCount() const { return m_HintCount; }
  // Figure (row, col), both 1-based; null when out of range or left out.
  CSpyItem* GetSlotMark(std::int32_t row, std::int32_t col) const { return Figure(m_SlotMarks, row, col); }
  CSpyItem* GetLidFigure(std::int32_t row, std::int32_t col) const { return Figure(m_LidFigures, row, col); }
  CSpyItem* GetLooseFigure(std::int32_t row, std::int32_t col) const { return Figure(m_LooseFigures, row, col); }
  // Where slot (row, col) lies on screen: its lid figure's items.ini place plus the room's.
  aVector2 Home(std::int32_t index) const;

private:
  CSpyItem* Figure(const std::vector<CSpyItem*>& list, std::int32_t row, std::int32_t col) const;
  std::size_t FigureCount() const { return m_LidFigures.size(); }
  // The index of the figure whose loose, or lid, item this is; -1 for any other item.
  int LooseIndex(const CSpyItem* item) const;
  int LidIndex(const CSpyItem* item) const;
  void Lock(CSpyItem& lidFigure) const;
  // The slot at the mouse: the lid figure of (row, col) asked whether the point lies on its
  // shape placed at its home.
  bool ShapeHolds(std::int32_t index, int mouseX, int mouseY) const;
  // Held item on the cursor centred, as its own picture.
  void HoldCentred(CSpyItem& item);
  void ShowSlotMarksAt(const aVector2& point, bool byRect);
  void LockCheck();
  void DropBack();
  void AllInLidStep();
  // The held loose figure dropped on the lid (the click is taken).
  void Drop(int figure, int mouseX, int mouseY);
  void PlaceByHint();

  std::vector<CSpyItem*> m_SlotMarks;
  std::vector<CSpyItem*> m_LidFigures;
  std::vector<CSpyItem*> m_LooseFigures;
  std::int32_t m_Rows = 0;
  std::int32_t m_Cols = 0;
  bool m_SetupPending = false;
  bool m_Solved = false;
  aVector2 m_PickedFrom;
  bool m_HeldFromOutside = false;
  bool m_AllInLid = false;
  std::int32_t m_HintCount = 1;
  aSound* m_TakeSound = nullptr; // the sound manager's
  aSound* m_PutSound = nullptr;
  aSound* m_PutCorrectSound = nullptr;
  aSound* m_PutWrongSound = nullptr;
  aSound* m_PadlockSound = nullptr;
};
