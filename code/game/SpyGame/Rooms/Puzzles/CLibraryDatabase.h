#pragma once
// A catalogue terminal. The player types a password (when the room asks for one), then names;
// a name that matches one of the room's numbered records shows that record's result, and once
// enough different records were found the "EXIT" item shows, whose click completes the puzzle.
//
// Everything compared or shown comes from the room's texts and room_ext.ini's [options]
// (needpass, count, mustview, prefixName, prefixRes): the password "PASSWORD", the records'
// name lists "<prefixName><i>" and further lists "<prefixName><i><j>" (j = 0, 1, ... up to a
// gap), their results "<prefixRes><i>", optional messages "MSG_<prefixName><i>", and the
// "WRONG_PASS" and "WRONG_NAME" answers. The room holds no answer of its own.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cEditBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GUI {
struct EventArgs;
}

class CLibraryDatabase : public CRoomBase {
public:
  // The Enter key in DirectInput numbering: the press that rejects a password must not also
  // close the error panel it opened.
  static constexpr int kEnterKey = 0x1C;

  CLibraryDatabase();
  ~CLibraryDatabase() override = default;

  static std::string GetClassStaticName() { return "LibraryDatabase"; }
  static CRoomBase* Create() { return new CLibraryDatabase(); }
  static bool RoomTypeRegistration();

  // After the room record: the stage byte, the edit boxes' record, the swallowed-Enter byte.
  // The found records, the solved and first-enter flags are not saved (what shows of a
  // finished room comes from the items); a record of the name stage leaves the name box
  // taking typing. A damaged record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The two boxes, the options, the password and the items the room drives.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  void Reset() override;
  // The first visit since Reset shows the name box in the name stage; every visit focuses
  // and empties the box of the stage.
  void Enter(CSpyItem* entryItem) override;
  // With "INV9" in the room, leaving it while "EXIT" shows completes the puzzle.
  void Leave() override;
  // The error panel's closing by a click in the view; then the base.
  std::int32_t Update(float dt, bool passive) override;
  // The boxes' typing, then the error panel's closing by Enter (not by the Enter that was
  // rejected into it), wherever the mouse rests.
  void OnKeyboard(float dt) override;
  void Solve() override;
  bool HasHints() override { return false; }
  bool ClickAtFocusedItem() override;
  void RenderItems() override;

  // The Enter callback of both boxes: check, then accept or reject.
  bool OnEnterPressed(const GUI::EventArgs& args);
  // The focused box's text against the password or the records, the box emptied for the next
  // whatever it answers; a found record is marked, its result shown and its message opened.
  bool CheckInput();
  // Every typed word (queries split at commas and blanks) is one of words, ignoring case;
  // each typed word among the first firstCount words counts, and at least firstCount must.
  // An empty words list takes any typed word.
  static bool MatchNameWords(const std::vector<std::string>& queries, const std::vector<std::string>& words,
                             int firstCount);
  void AcceptInput();
  void RejectInput();
  void CompletePuzzle();

  bool IsNameStage() const { return m_NameStage; }
  bool IsSolved() const { return m_Solved; }
  bool IsNeedPass() const { return m_NeedPass; }
  bool IsNameInputActive() const { return m_NameInputActive; }
  bool IsEnterSwallowed() const { return m_EnterSwallowed; }
  std::int32_t GetMustView() const { return m_MustView; }
  const std::vector<bool>& GetViewedRecords() const { return m_ViewedRecords; }
  const std::u16string& GetPassword() const { return m_Password; }
  cEditBoxManager& GetEditBoxes() { return m_EditBoxes; }
  // The box bound to the item of that name, or null.
  cEditBox* FindBox(const std::string& itemName);

private:
  // The record of that number whose name lists hold the input (lowest first); 0 when none.
  std::int32_t FindRecord(const std::string& input) const;
  // The focused box, shown again after the error panel closes.
  void CloseErrorPanel();
  void RunCheck();
  void ShowItem(CSpyItem* item, bool shown);
  void SaveState(SaveWriter& out);
  // A damaged record fails the reader part way; LoadSelf then reads back what was.
  void LoadState(SaveReader& in);

  bool m_NeedPass = true;
  std::string m_PrefixName;
  std::string m_PrefixRes;
  cEditBoxManager m_EditBoxes;
  std::u16string m_Password;
  std::int32_t m_MustView = 0;
  bool m_NameStage = false;
  std::vector<bool> m_ViewedRecords;
  bool m_NameInputActive = false;
  // The room's items (null when missing).
  CSpyItem* m_TextPass = nullptr;
  CSpyItem* m_TextName = nullptr;
  CSpyItem* m_OkPass = nullptr;
  CSpyItem* m_OkName = nullptr;
  CSpyItem* m_Error = nullptr;
  CSpyItem* m_Result = nullptr;
  bool m_Solved = false;
  bool m_FirstEnter = true;
  bool m_EnterSwallowed = false;
};
