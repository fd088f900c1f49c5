#pragma once
// The multi-line text entry: an edit box whose text may hold line feeds, laid out in lines
// with optional word wrapping, scrolled by up to two scroll bars it adopts by name (the
// memo's name with "_auto_hscroll" and "_auto_vscroll"), moved through line by line with
// the arrow and page keys and the wheel, and optionally backed by an undo history (Ctrl+Z,
// Ctrl+Y) of insertions and removals.
//
// The history always matches the text: setting the text from outside (SetText) empties it,
// and characters the memo's font cannot show are refused when typed or pasted, so a step
// never records a character that the layout would later remove.
#include "gui/Editbox.h"
#include "gui/History.h"
#include "gui/PartBinding.h"

#include <memory>
#include <vector>

namespace GUI {

class Scrollbar;
class Memo;

// Text inserted into a memo, or removed from it (then it starts out applied and its first
// Toggle puts the text back).
class HistoryInsertTextEvent : public History::HistoryEvent {
public:
  HistoryInsertTextEvent(std::uint32_t position, std::u16string text, Memo* memo, bool selectOnInsert)
      : m_position(position), m_text(std::move(text)), m_memo(memo), m_selectOnInsert(selectOnInsert) {}

  // Removes the text when it is present, inserts it when it is not (selected when select on
  // insert is set), moves the caret, fires "TextChanged" and flips presence. Nothing
  // changes when the text no longer stands at its position, or the position lies past the
  // end.
  bool Toggle() override;
  bool IsApplied() const override { return m_present; }

private:
  std::uint32_t m_position;
  std::u16string m_text;
  Memo* m_memo;
  bool m_selectOnInsert;
  bool m_present = true;
};

class Memo : public Editbox {
public:
  static constexpr const char* EventRebuildLayout = "RebuildLayout";

  struct Line {
    std::uint32_t start = 0; // the first character's index in the text
    std::uint32_t end = 0;   // after the last character, its line feed included
    std::u16string text;
  };

  explicit Memo(const std::string& name);
  ~Memo() override;

  void EndFillProperties() override;
  std::string GetClassName() const override { return "Memo"; }
  bool IsKindOf(const std::string& className) const override { return className == "Memo" || className == "Editbox"; }
  void Initialize() override;
  void Draw() override;
  void UpdateSelf(float dt) override;
  void OnMouseWheel(MouseEventArgs& args) override;
  void OnKeyDown(KeybEventArgs& args) override;
  void OnTextChanged(WidgetEventArgs& args) override;
  void OnFontChanged(WidgetEventArgs& args) override;
  void OnSized(WidgetEventArgs& args) override;
  void SetCursor(std::uint32_t position) override;
  bool InsertChar(char16_t character) override;
  void Erase(std::uint32_t position, std::uint32_t count) override;
  void Paste() override;
  void Home(std::int32_t modifiers) override;
  void End(std::int32_t modifiers) override;

  // ---- appended virtual operations ----
  virtual bool OnHorzScroll(const EventArgs& args);
  virtual bool OnVertScroll(const EventArgs& args);

  // A positive size creates the history (when there is none) with that limit; otherwise
  // the history is deleted.
  void SetHistorySize(std::int32_t size);
  History* GetHistory() const { return m_history.get(); }
  void Undo();
  void Redo();

  // Lays the text out in lines (nothing without a font of the memo's own).
  void RebuildLayout();
  // The line holding the position (the last line for its end); -1 when none.
  int LineOf(std::uint32_t position) const;
  // The own font's line height times the own size, plus the line spacing.
  float LineHeight() const;
  // Scrolls so that the line is in view.
  void ScrollToLine(int index);
  void FollowCursorHorizontally(std::uint32_t position);
  // Moves the caret by delta lines, keeping its column where the line allows.
  void MoveLines(std::int32_t modifiers, int delta);
  // The bar's document size; the view follows the end of the text while the caret is on
  // the last line.
  void SetScrollDocumentSize(Scrollbar* bar, float size);

  const std::vector<Line>& GetLines() const { return m_lines; }
  float GetDocumentHeight() const { return m_documentHeight; }
  float GetLongestLineWidth() const { return m_longestLineWidth; }
  bool IsLayoutDirty() const { return m_layoutDirty; }
  bool GetWordWrap() const { return m_wordWrap; }
  void SetWordWrap(bool wrap);
  float GetLineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(float spacing);
  float GetHorzOffset() const { return m_horzOffset; }
  float GetVertOffset() const { return m_vertOffset; }
  Scrollbar* GetHorzScrollbar() const { return m_horzBar; }
  Scrollbar* GetVertScrollbar() const { return m_vertBar; }

protected:
  void ReplaceText(const std::u16string& text) override;

private:
  friend class HistoryInsertTextEvent;

  // Whether the memo's font can show the character (line feeds always; any character
  // without a font or without font data).
  bool HasGlyph(char16_t character) const;
  void LayOut(aFont& font);
  void EndLine(aFont& font, Line& line);
  void SelectFromAnchor(std::uint32_t anchor, std::int32_t modifiers);
  bool TakeBarPosition(Scrollbar* bar, float& offset);
  void DrawLine(aFont& font, const Line& line, bool last, float x, float y);

  struct Slots {
    Property lineSpacing, wordWrap, historySize;
  } m_memoSlots;

  std::vector<Line> m_lines;
  float m_documentHeight = 0.f;
  float m_longestLineWidth = 0.f;
  bool m_layoutDirty = false;
  bool m_recordingPaused = false;
  float m_horzOffset = 0.f;
  float m_vertOffset = 0.f;
  Scrollbar* m_horzBar = nullptr;
  Scrollbar* m_vertBar = nullptr;
  bool m_wordWrap = true;
  float m_lineSpacing = 0.f;
  std::unique_ptr<History> m_history;
  // The text as the memo's own edits left it; any other text came from outside.
  std::u16string m_editedText;
  PartBindings m_bindings;
};

} // namespace GUI
