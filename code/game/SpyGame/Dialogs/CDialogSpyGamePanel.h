#pragma once
// The game panel "SpyGameInterface": the strip beside the room view with the score, the case
// number, the hints button and its counter, the menu, map and clues buttons, the inventory
// arrows, the current personage's photo and notepad with its task lists, and the Continue,
// Back and Solve controls over the room. Its buttons do not act: a click sets the panel's
// result, which the investigation, the inventory and the tips poll after the GUI update; the
// end of each render of the window sets it back to 2. The investigation, the inventory, the
// evidence box, the cards room and the rooms write its state through the operations below
// and through the public fields.
#include "game/CDialogBase.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CFindItemsGroup.h"
#include "gfx/a_image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class aParticleSystem;
class CInventory;

namespace GUI {
class StaticText;
} // namespace GUI

class CDialogSpyGamePanel : public CDialogBase, public SaveLoadEntity {
public:
  // The results its controls set; no control sets 9.
  enum Result : std::int32_t {
    kResultBack = 3, // "Continue" or "Back"
    kResultMap = 4,
    kResultMenu = 5,
    kResultScrollLeft = 6,
    kResultScrollRight = 7,
    kResultClues = 8,
    kResultHint = 10,         // the count was lowered already
    kResultHintDisabled = 11, // a press on the disabled "Hints"
    kResultSolve = 12,
  };
  static constexpr std::size_t kRecordBytes = 25;
  // The Clues glow runs 0 -> 2 at this many units a second, then starts again.
  static constexpr float kPulseSpeed = 0.7f;
  // The line box the task lines are laid out in is this tall.
  static constexpr int kLineBoxHeight = 256;
  using TaskList = std::vector<CFindItemsGroup>;

  CDialogSpyGamePanel();
  ~CDialogSpyGamePanel() override;

  // Finds the window and its widgets, binds the buttons, copies the magic stars and makes the
  // line box; hidden, score 0, hints 0, "BlockWidget" hidden. Once.
  void Create() override;
  // The magic stars, the Clues pulse, the press on a disabled "Hints", the notepad text shown
  // while any task is visible. Nothing but the stars while "BlockWidget" is visible.
  void Update(float dt);

  // "Hints" is enabled while the count is not 0 and hints are allowed; "HintsCount" shows the
  // count at once.
  void SetHintsCount(int count);
  int GetHintsCount() const { return m_HintsCount; }
  void SetHintsAllowed(bool allowed);
  bool GetHintsAllowed() const { return m_HintsAllowed; }
  // "GameScore" shows the score through the text "game_score" (no section), a format with
  // one integer conversion; an empty text leaves it empty.
  void SetScore(int score);
  int GetScore() const { return m_Score; }
  // "LevelNumber" reads the text "investigation", a space and the number.
  void SetInvestigationNumber(int number);
  // Shows the photo and the notepad named exactly so and hides the others; without a notepad
  // of that name the current personage stays.
  void SetPersonage(const std::string& name);
  const std::string& GetPersonage() const { return m_Personage; }
  // Binds the personage's list under the notepad's "text" title (the list is not owned and
  // must outlive the binding; null: none).
  void SetPersonageTaskList(const std::string& titleKey, const TaskList* taskList, const std::string& textSection);
  // Binds the room's list under the notepad's "text2" title and lays both titles out.
  void SetTaskList(const std::string& titleKey, const TaskList* taskList, const std::string& textSection);
  const TaskList* GetRoomTaskList() const { return m_RoomTasks; }
  // Both lists unbound, both notepad texts emptied, the new-evidence and new-card flags cleared.
  void ClearTaskLists();
  // "BlockWidget" covers the panel while a pick or a held item is under way.
  void SetBlockWidgetVisible(bool visible);
  bool IsBlockWidgetVisible() const;
  // Inside "GamePanel", or inside "BackBtnPanel", "Solve" or "ContinueBtnPanel" while shown.
  bool HitTest(short x, short y) const;
  // The screen rectangles of "BackBtnPanel", "Solve" and "ContinueBtnPanel" while shown: the
  // panel's controls over the room.
  std::vector<aRect> GetShownRoomControls() const;
  // The screen rectangle of the inventory's strip "InventoryArea"; empty (logged once)
  // without one.
  aRect GetInventoryArea();
  // Shows or hides each of the inventory's arrows.
  void SetInventoryArrows(bool left, bool right);

  float GetPulsePhase() const { return m_PulsePhase; }
  // The screen point where the personage's task lines start.
  aVector2 GetPersonageListPosition(const std::string& personage) const;
  const aParticleSystem* GetMagicStars() const { return m_MagicStars.get(); }

  // The 25-byte record; a short record fails the reader and changes nothing.
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

  // State the inventory, the evidence box and the cards room write directly.
  CInventory* m_Inventory = nullptr; // the current personage's, drawn over the window; not owned
  bool m_InventoryEnabled = true;    // false: "BlockInventory" covers the inventory
  bool m_NewEvidence = false;        // saved only
  bool m_NewCard = false;            // makes the Clues button pulse

protected:
  // Draws the visible groups of the list as bulleted lines from the point down, in the
  // widget's font, size and colour; finished groups are struck through. The point ends
  // below the last line.
  void DrawTaskList(GUI::Widget* widget, const std::string& textSection, const TaskList* taskList, aVector2& point);
  // The glow frame of the widget's image over it, fading with the pulse phase.
  void DrawButtonPulse(GUI::Widget* widget, int dx, int dy);
  // Writes the title into the widget and gives the point below it where the lines start.
  aVector2 PlaceTaskTitle(GUI::Widget* widget, const std::string& titleKey, const std::string& textSection);

private:
  struct Widgets {
    GUI::Widget* gamePanel = nullptr;
    GUI::Widget* blockWidget = nullptr;
    GUI::Widget* continuePanel = nullptr;
    GUI::Widget* continueButton = nullptr;
    GUI::Widget* backPanel = nullptr;
    GUI::Widget* backButton = nullptr;
    GUI::Widget* clues = nullptr;
    GUI::Widget* map = nullptr;
    GUI::Widget* solvePanel = nullptr;
    GUI::Widget* solve = nullptr;
    GUI::Widget* fotos = nullptr;
    GUI::Widget* titles = nullptr;
    GUI::Widget* notepads = nullptr;
    GUI::Widget* arrowLeft = nullptr;
    GUI::Widget* arrowRight = nullptr;
    GUI::Widget* hints = nullptr;
    GUI::Widget* hintsCount = nullptr;
    GUI::Widget* blockInventory = nullptr;
    GUI::Widget* levelNumber = nullptr;
    GUI::Widget* gameScore = nullptr;
  };

  // The named descendant of the parent; a missing one is logged (once per name) and null.
  GUI::Widget* Find(GUI::Widget* parent, const char* name);
  // The notepad's child of that name for the current personage; null (logged once) when missing.
  GUI::Widget* FindNotepadText(const char* name);
  void LogMissingOnce(const std::string& what);
  using EventMember = bool (CDialogSpyGamePanel::*)(const GUI::EventArgs&);
  // The button reports the result when clicked and calls the member after drawing itself.
  void BindDrawingButton(GUI::Widget* button, std::int32_t result, EventMember onEndRender);
  void CreateMagicStars();
  void RefreshTextVisibility();
  bool OnHintsClick(const GUI::EventArgs& args);
  bool OnWindowEndRender(const GUI::EventArgs& args);
  bool OnContinueEndRender(const GUI::EventArgs& args);
  bool OnBackEndRender(const GUI::EventArgs& args);
  bool OnCluesEndRender(const GUI::EventArgs& args);

  std::string m_Personage;
  float m_PulsePhase = 0.f;
  int m_HintsCount = 0;
  bool m_HintsAllowed = true;
  int m_Score = 0;
  Widgets m_Widgets;
  std::map<std::string, aVector2> m_ListPositions;
  const TaskList* m_PersonageTasks = nullptr;
  const TaskList* m_RoomTasks = nullptr;
  GUI::Widget* m_Text = nullptr;  // the notepad's "text": the personage list's title
  GUI::Widget* m_Text2 = nullptr; // the notepad's "text2": the room list's title
  std::string m_PersonageTitleKey;
  std::string m_RoomSection;
  std::string m_PersonageSection;
  std::shared_ptr<GUI::StaticText> m_LineBox;
  std::shared_ptr<aParticleSystem> m_MagicStars;
  std::set<std::string> m_LoggedMissing;
};
