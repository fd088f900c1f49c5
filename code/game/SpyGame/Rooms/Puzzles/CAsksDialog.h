#pragma once
// The question menu of the lie-detector room: a background and a few text lines, each with a
// selection frame, over the current subject's open questions. Each time the menu comes back
// it shows the next questions of the open ones in turn, so that more questions than lines
// all come round. A click on a line chooses its question; the room takes it and hides the
// menu while the subject answers.
//
// Items: "#N_ASKS_DIALOG" (without it the menu has no lines), "#N_ASK1", "#N_ASK2", ... (text
// items, up to the first missing number) with "#N_ASK_SELECTOR1", ... The question texts are
// read from the section named after the room's class.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class aSound;
class CResManager;
class CRoomBase;
class CSpyItem;
class CSpyItemManager;
class SaveReader;
class SaveWriter;

class CAsksDialog {
public:
  struct SAskLine {
    CSpyItem* askItem = nullptr;
    CSpyItem* selector = nullptr; // may be null: the line cannot be chosen
    std::string askKey;           // empty while the line shows no question
    std::int32_t selectorHidden = 1;
  };

  // Everything borrowed; runs Init.
  CAsksDialog(CResManager* resources, CSpyItemManager& items, CRoomBase& room);

  // Finds the items, hides the selectors (a missing one is logged), takes "menu_click" and
  // hides the menu.
  void Init();
  void Show();
  void Hide();
  // While shown and nothing is held on the cursor: the selector of the line under the mouse,
  // and a left press on a line with a question chooses it.
  void Update();
  // The chosen question, once; "" when none was chosen since.
  std::string TakeChosenAsk();
  // The lines take the next open questions in turn, from where the last refresh stopped.
  void Refresh();
  void AddAsk(const std::string& askKey);
  // The first open question of that key.
  void RemoveAsk(const std::string& askKey);
  void ClearAsks();
  std::size_t GetAsksCount() const { return m_Pending.size(); }

  // visible, chosen, cursor, line count, per line key and selector flag, pending count, keys.
  void Save(SaveWriter& out) const;
  // Reads the whole record first: saved lines past this menu's are dropped; a chosen or
  // pending key that isKnown refuses, a cut record or a cursor past the pending keys fails
  // the reader and changes nothing.
  void Load(SaveReader& in, const std::function<bool(const std::string&)>& isKnown);

  const std::vector<SAskLine>& GetLines() const { return m_Lines; }
  const std::vector<std::string>& GetPending() const { return m_Pending; }
  std::uint32_t GetCursor() const { return m_Cursor; }
  bool IsVisible() const { return m_Visible; }
  CSpyItem* GetBackground() const { return m_Background; }

private:
  void SetSelectorHidden(SAskLine& line, bool hidden);

  CResManager* m_Resources;
  CSpyItemManager& m_Items;
  CRoomBase& m_Room;
  CSpyItem* m_Background = nullptr;
  std::vector<SAskLine> m_Lines;
  std::vector<std::string> m_Pending;
  std::uint32_t m_Cursor = 0;
  std::string m_TextSection;
  std::string m_Chosen;
  bool m_Visible = false;
  aSound* m_ClickSound = nullptr; // the sound manager's
};
