#pragma once
// What the two archive search terminals share: four keyword boxes on the items "EDIT1" ..
// "EDIT4", the search button, the keyword rule read from room_ext.ini's [SEARCH] and the
// room's texts, the search over the boxes' words, the failure messages, the three "pc_"
// sounds, the frozen boxes of a successful search and the completion with "WINPUZZLE"; the
// set-up, reset, first entry and frame of both. Each terminal adds what its search shows and
// what follows it (the hooks SetUpScreen, ResetScreen, OnFirstEnter, UpdateScreen), and
// writes its own record.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/KeywordSearchRule.h"
#include "game/SpyGame/Rooms/cEditBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GUI {
struct EventArgs;
}

class CSearchTerminal : public CRoomBase {
public:
  static constexpr int kBoxCount = 4;

  // Only in RoomState 2 with the resources loaded: the base's set-up, then the sounds, the
  // rule, the boxes (a missing box item is logged by its lookup and the room goes on with the
  // boxes it has) and the terminal's own (SetUpScreen).
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Nothing in RoomStates 0 to 2; else the base's reset, the boxes emptied and none focused,
  // the flags of a fresh search, then the terminal's own (ResetScreen).
  void Reset() override;
  // The base's entry; the first since Reset also runs OnFirstEnter.
  void Enter(CSpyItem* entryItem) override;
  // Until complete, the terminal's own step (UpdateScreen); then the base.
  std::int32_t Update(float dt, bool passive) override;
  // Until complete, the boxes take typing while active, wherever the mouse rests.
  void OnKeyboard(float dt) override;
  // The room record, then the terminal's own (SaveState); a damaged own record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  bool HasHints() override { return false; }
  // A click on a box focuses it; SEARCH_BTN searches; CONTINUE_BTN says the room's last word
  // (OnContinue), completes the puzzle and goes. Nothing of it once complete.
  bool ClickAtFocusedItem() override;
  // The focused box's caret while the boxes take typing.
  void RenderItems() override;

  // The boxes' Enter callback and the search button: search, then the result or the failure.
  bool OnSearch(const GUI::EventArgs& args);
  // The four boxes' words through the rule (every occurrence marked when asked); the boxes
  // freeze on success, and a failure that completed a group is remembered for its message.
  bool RunSearch();
  // Nothing when already complete; else "WINPUZZLE" shown and Solve withdrawn.
  void CompletePuzzle();

  cEditBoxManager& GetEditBoxes() { return m_EditBoxes; }
  const KeywordSearchRule& GetSearchRule() const { return m_SearchRule; }
  bool IsFirstEnter() const { return m_FirstEnter; }
  bool IsBoxesActive() const { return m_BoxesActive; }
  bool IsManyArticles() const { return m_ManyArticles; }
  bool IsSolved() const { return m_Solved; }

protected:
  // The rule's mode of marking (the first equal keyword only, or every one) and the texts of
  // the two failures: a search that completed a group, and one that completed none.
  CSearchTerminal(bool markAllOccurrences, const char* manyArticlesKey, const char* failedKey)
      : m_MarkAll(markAllOccurrences), m_ManyArticlesKey(manyArticlesKey), m_FailedKey(failedKey) {}

  // The terminal's own set-up, reset, first entry and frame.
  virtual void SetUpScreen() {}
  virtual void ResetScreen() {}
  virtual void OnFirstEnter() {}
  virtual void UpdateScreen() {}
  // The room's own item of that name, or null; the names a terminal needs are looked up once
  // at set-up with a logged lookup, so a missing one is logged there and skipped here.
  CSpyItem* Item(const char* name) { return OwnItem(name); }
  void ShowItem(const char* name, bool shown);
  bool IsItemShown(const char* name);
  // Logs every name of the list the room lacks.
  void RequireItems(const std::vector<const char*>& names);
  // The box bound to the focused item takes the focus.
  void FocusClickedBox();
  // The search screen gone: the prompt, the boxes, the result and the search button.
  void HideSearchScreen();
  void DisableSearchButton();
  // Every box stops taking keys.
  void FreezeBoxes();
  // Solve's search while the boxes take typing: the boxes emptied, box k given the text of
  // group k for the first groupCount groups that have a box, the search run and its result
  // shown whatever it found; then Solve withdrawn.
  void SolveWithGroups(std::size_t groupCount);
  // What CONTINUE_BTN does before the puzzle completes.
  virtual void OnContinue() {}
  // The failure's message: with a completed group the words stay, else the boxes empty.
  void ShowSearchFailed();
  virtual void ShowSearchResult() = 0;
  static void PlayOnce(aSound* sound);
  virtual void SaveState(SaveWriter& out) = 0;
  // May fail the reader part way: LoadSelf then reads back what was.
  virtual void LoadState(SaveReader& in) = 0;
  // The three sounds' state records, in the order wrong, right, click.
  void SaveSounds(SaveWriter& out) const;
  void LoadSounds(SaveReader& in);

  cEditBoxManager m_EditBoxes;
  KeywordSearchRule m_SearchRule;
  bool m_FirstEnter = true;
  bool m_BoxesActive = true;
  bool m_ManyArticles = false;
  bool m_Solved = false;
  aSound* m_SoundResultWrong = nullptr; // the sound manager's
  aSound* m_SoundResultRight = nullptr;
  aSound* m_SoundClickButton = nullptr;

private:
  bool m_MarkAll;
  const char* m_ManyArticlesKey;
  const char* m_FailedKey;
};
