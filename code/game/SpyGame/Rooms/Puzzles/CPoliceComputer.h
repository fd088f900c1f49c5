#pragma once
// The police records terminal: a close-up whose screen is five pages of the room's own items.
// The main page offers up to two functions, a name search and the killer's profile; the name
// page takes a typed name in an edit box; the profile page sets suspect criteria in cell
// menus; an error page and a result page answer. room_ext.ini says which functions this
// investigation offers ([menu] lookname and killer: 0 none, 1 offered, 2 a grayed button that
// does nothing) and which names the search accepts ([editbox] name: text keys N whose forms are
// the texts N_1, N_2, ...). The room is complete once every offered function is done: its
// marker "PUZZLE_COMPLITE" shows then and not before, so a case offering both the names and
// the profile has both asked for, in either order, and Solve does both (every name left counts
// found).
//
// A room with the item "INV5" asks for one name and answers with the result page; without it
// every name of the table is to be found, each found one advancing the personage's room task
// ("ROOM_TASK_" + its place in the table), the last one completing the search (and turning the
// task to "ROOM_TASK_DONE" when the room has that text).
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cCellsManager.h"
#include "game/SpyGame/Rooms/cEditBox.h"
#include "game/SpyGame/Rooms/cMenu.h"
#include "gui/EventSet.h"

#include <cstdint>
#include <string>
#include <vector>

class aSound;

class CPoliceComputer : public CRoomBase {
public:
  // [menu] values.
  enum MenuSetting : std::int32_t { kFunctionOff = 0, kFunctionOn = 1, kFunctionGrayed = 2 };
  // The page the error page returns to.
  enum ErrorReturn : std::int32_t { kReturnNone = 0, kReturnNamePage = 1, kReturnProfilePage = 2 };
  static constexpr std::uint16_t kNameMaxLength = 20;
  static constexpr float kCaretScale = 0.8f;
  static constexpr std::uint32_t kCaretColour = 0xFF000000;

  CPoliceComputer() = default;
  ~CPoliceComputer() override = default;

  static std::string GetClassStaticName() { return "PoliceComputer"; }
  static CRoomBase* Create() { return new CPoliceComputer(); }
  static bool RoomTypeRegistration();

  // After the room record: the SUBMIT and ESCAPE references, byte enterSwallowed, the main,
  // name, error, profile and result pages, the edit box, the CHECK_LUN and BTN_LOOKNAME
  // references, byte lookDone, the CHECK_KILLER and BTN_KILLER references, byte killerDone,
  // the cells, then the found names (int32 count, each a uint32 place in the name table). A
  // record that ends after the cells (written before the names were kept) leaves none found.
  // The queue is not kept; the page the error page returns to is the one under it (the name
  // page when it shows). A damaged record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The cells, the pages, the edit box, the name table and the [menu] settings.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Nothing done, the main page up, the edit box empty and hidden, cells cleared and off.
  void Reset() override;
  // The edit box takes typing again.
  void Enter(CSpyItem* entryItem) override;
  // One queued message per frame without a message up, the completion, the error page's
  // closing by a click in the view; then the base.
  std::int32_t Update(float dt, bool passive) override;
  // The edit box's typing, then the error page's closing by Enter (not by the Enter that
  // submitted the name it answers), wherever the mouse rests.
  void OnKeyboard(float dt) override;
  // The base, then the edit box's caret.
  void Render() override;
  // "REPORT_TEXT" is carried by its middle at full size.
  void SetPickedItem(CSpyItem* item, CSpyItem* cursorBigItem, const aVector2* hotSpot) override;
  // Every offered function done as play would do it.
  void Solve() override;
  bool HasHints() override { return false; }
  void OnMouseClickWithItem(float dt) override;
  // The base, the cells, then each page with the item under the cursor.
  void OnMouseClick(float dt) override;
  // The criteria cells take clicks until the killer is identified.
  virtual void UpdateCells();

  // The name search: SUBMIT of the name page and Enter in the edit box.
  bool CheckName(const GUI::EventArgs& args);
  // The profile check: SUBMIT of the profile page.
  bool CheckProfile(const GUI::EventArgs& args);
  bool OpenNamePage(const GUI::EventArgs& args);
  bool CloseNamePage(const GUI::EventArgs& args);
  bool OpenProfilePage(const GUI::EventArgs& args);
  bool CloseProfilePage(const GUI::EventArgs& args);
  bool CloseErrorPage(const GUI::EventArgs& args);
  bool CloseResultPage(const GUI::EventArgs& args);
  void HideAllPages();
  void ShowMainMenu();

  cMenu& GetMainMenu() { return m_MainMenu; }
  cMenu& GetNamePage() { return m_NamePage; }
  cMenu& GetProfilePage() { return m_ProfilePage; }
  cMenu& GetErrorPage() { return m_ErrorPage; }
  cMenu& GetResultPage() { return m_ResultPage; }
  cEditBox& GetEditBox() { return m_EditBox; }
  cCellsManager& GetCells() { return m_Cells; }
  const std::vector<std::string>& GetMessageQueue() const { return m_MessageQueue; }
  bool IsMessageQueueActive() const { return m_MessageQueueActive; }
  const std::vector<std::vector<std::u16string>>& GetNames() const { return m_Names; }
  const std::vector<std::uint32_t>& GetFoundNames() const { return m_FoundNames; }
  bool IsLookActive() const { return m_LookActive; }
  bool IsKillerActive() const { return m_KillerActive; }
  bool IsLookDone() const { return m_LookDone; }
  bool IsKillerDone() const { return m_KillerDone; }
  std::int32_t GetErrorReturn() const { return m_ErrorReturn; }
  bool IsEnterSwallowed() const { return m_EnterSwallowed; }
  // Every function this investigation offers is done.
  bool IsComplete() const { return (!m_LookActive || m_LookDone) && (!m_KillerActive || m_KillerDone); }

private:
  void BuildPages();
  void ReadNameTable();
  // One function's [menu] setting applied to its button; true when it is offered.
  bool ApplyMenuSetting(std::int32_t setting, CSpyItem* button, const std::string& buttonName);
  // The name's index in the table, or -1: the first name not found yet that has a form the
  // typed text matches.
  int FindTypedName(const std::string& typedText) const;
  void NameFound(std::size_t index);
  // Solve's part of the names: every name not found yet counts found, quietly.
  void FindEveryName();
  // Once every offered function is done: the solve offer withdrawn and the marker shown.
  void CompleteWhenDone();
  // The personage's notepad title for this room becomes the text of that key.
  void ShowTitle(const std::string& textKey);
  void QueueErrors(const std::vector<std::string>& errors);
  void ShowItem(const char* name, bool shown);
  void SetItemText(const char* name, const char* textKey);
  void PlayRoomSound(const char* name) const;
  bool HasInv5() { return OwnItem("INV5") != nullptr; }
  void SaveOwn(SaveWriter& out) const;
  void LoadOwn(SaveReader& in);

  CSpyItem* m_SubmitItem = nullptr;
  CSpyItem* m_EscapeItem = nullptr;
  cMenu m_MainMenu;
  cMenu m_NamePage;
  cMenu m_ProfilePage;
  cMenu m_ErrorPage;
  cMenu m_ResultPage;
  cEditBox m_EditBox;
  cCellsManager m_Cells;
  std::vector<std::string> m_MessageQueue;
  bool m_MessageQueueActive = false;
  CSpyItem* m_CheckKillerItem = nullptr;
  bool m_KillerDone = false;
  CSpyItem* m_KillerButton = nullptr;
  CSpyItem* m_CheckLunItem = nullptr;
  bool m_LookDone = false;
  CSpyItem* m_LookButton = nullptr;
  bool m_KillerActive = false;
  bool m_LookActive = false;
  std::int32_t m_ErrorReturn = kReturnNone;
  aSound* m_ClickSound = nullptr; // the sound manager's
  aSound* m_HoverSound = nullptr;
  bool m_EnterSwallowed = false;
  // A queued or shown message stood when the frame began: the error page under it stays.
  bool m_MessagesRunning = false;
  // Per name, its accepted forms in lower case.
  std::vector<std::vector<std::u16string>> m_Names;
  // Indices into m_Names, in the order found.
  std::vector<std::uint32_t> m_FoundNames;
};
