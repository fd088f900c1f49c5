/*
 * Cuts the text into lines and keeps that layout, the caret, the scroll bars and the undo history
 * in step. Setters only mark the layout as outdated; RebuildLayout, run by the next update or
 * caret move, lays the text out again and sizes the bars. Lines hold positions in the text, so
 * caret moves, selection and drawing need a current layout. Scrolling is done by moving a bar,
 * whose event then stores the offset that drawing uses. With a history, an edit is kept as an
 * event that takes its text out or puts it back.
 */
#include "gui/Memo.h"

#include "gfx/a_font.h"
#include "gui/ClipScope.h"
#include "gui/FontPainter.h"
#include "gui/Scrollbar.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <cmath>

namespace GUI {

using enum platform::KeyCode;

namespace {
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kMemoBlank = u' ';
// The memo draws its lines snapped to whole pixels whatever ForceIntXY says.
constexpr std::uint32_t kLineFlags = aFont::SNAP_TO_PIXELS;
} // namespace

// ---- HistoryInsertTextEvent ----

bool HistoryInsertTextEvent::Toggle() {
  // Takes the recorded text out or puts it in, whichever m_present calls for, so one event serves
  // both undo and redo. Removing "bc" at position 1 of "abcd" leaves "ad" with the caret at 1; the
  // next call restores it with the caret at 3.
  std::u16string text = m_memo->GetText();
  const auto length = static_cast<std::uint32_t>(m_text.size());
  if (m_present) {
    // If the text no longer holds the recorded part here, nothing changes and the state stays. The
    // position is tested first because compare throws past the end.
    if (m_position > text.size() || text.compare(m_position, length, m_text) != 0)
      return m_present;
    text.erase(m_position, length);
    m_memo->ReplaceText(text);
    // The lines must fit the new text before the caret moves, since SetCursor looks up its line in
    // them.
    m_memo->RebuildLayout();
    m_memo->SetSelection(m_position, m_position);
    m_memo->SetCursor(m_position);
  } else {
    if (m_position > text.size())
      return m_present;
    text.insert(m_position, m_text);
    m_memo->ReplaceText(text);
    m_memo->RebuildLayout();
    if (m_selectOnInsert)
      m_memo->SetSelection(m_position, m_position + length);
    else
      m_memo->SetSelection(m_position + length, m_position + length);
    m_memo->SetCursor(m_position + length);
  }
  WidgetEventArgs args(m_memo);
  m_memo->LaunchEvent(Widget::EventTextChanged, args);
  m_present = !m_present;
  return m_present;
}

// ---- Memo ----

Memo::Memo(const std::string& name) : Editbox(name) {
  AddProperty("LineSpacing", &m_memoSlots.lineSpacing);
  AddProperty("WordWrap", &m_memoSlots.wordWrap);
  AddProperty("HistorySize", &m_memoSlots.historySize);
  AddEvent(EventRebuildLayout);
}

Memo::~Memo() = default;

void Memo::EndFillProperties() {
  Editbox::EndFillProperties();
  if (m_memoSlots.lineSpacing.IsChanged())
    SetLineSpacing(m_memoSlots.lineSpacing.AsFloat());
  if (m_memoSlots.wordWrap.IsChanged())
    SetWordWrap(m_memoSlots.wordWrap.AsBool());
  if (m_memoSlots.historySize.IsChanged())
    SetHistorySize(m_memoSlots.historySize.AsInt());
}

void Memo::SetWordWrap(bool wrap) {
  if (wrap != m_wordWrap)
    m_layoutDirty = true;
  m_wordWrap = wrap;
}

void Memo::SetLineSpacing(float spacing) {
  if (std::isnan(spacing))
    return; // every line position would be lost
  if (spacing != m_lineSpacing)
    m_layoutDirty = true;
  m_lineSpacing = spacing;
}

void Memo::SetHistorySize(std::int32_t size) {
  if (size <= 0) {
    m_history.reset();
    return;
  }
  if (!m_history)
    m_history = std::make_unique<History>();
  m_history->SetLimit(size);
}

void Memo::Undo() {
  if (m_history)
    m_history->Undo();
}

void Memo::Redo() {
  if (m_history)
    m_history->Redo();
}

void Memo::Initialize() {
  Editbox::Initialize();
  m_horzBar = dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_hscroll", true));
  m_vertBar = dynamic_cast<Scrollbar*>(FindChild(GetName() + "_auto_vscroll", true));
  if (m_horzBar) {
    m_horzBar->SetParent(this);
    m_bindings.Bind(m_horzBar, Scrollbar::EventPositionChanged, this, &Memo::OnHorzScroll);
    m_horzBar->SetPageSize(static_cast<float>(GetWidth()));
  }
  if (m_vertBar) {
    m_vertBar->SetParent(this);
    m_bindings.Bind(m_vertBar, Scrollbar::EventPositionChanged, this, &Memo::OnVertScroll);
    m_vertBar->SetPageSize(static_cast<float>(GetHeight()));
  }
  m_horzOffset = m_vertOffset = 0.f;
}

bool Memo::OnHorzScroll(const EventArgs&) { return TakeBarPosition(m_horzBar, m_horzOffset); }
bool Memo::OnVertScroll(const EventArgs&) { return TakeBarPosition(m_vertBar, m_vertOffset); }

bool Memo::TakeBarPosition(Scrollbar* bar, float& offset) {
  if (!bar)
    return true;
  offset = bar->GetPosition();
  // Draw turns the vertical offset into an unsigned line index, so a negative one must not get
  // through.
  if (offset < 0.f) {
    bar->SetPosition(0.f);
    offset = 0.f;
  }
  return true;
}

// ---- notifications ----

void Memo::OnTextChanged(WidgetEventArgs& args) {
  m_layoutDirty = true;
  // A text the memo's own edits did not make came from SetText: the history's positions
  // would point into a text they were not recorded in.
  if (!m_silentTextChange && GetText() != m_editedText) {
    if (m_history)
      m_history->Clear();
    m_editedText = GetText();
  }
  Editbox::OnTextChanged(args);
}

void Memo::ReplaceText(const std::u16string& text) {
  // Stored before the base takes the text, so that OnTextChanged sees the two match and keeps the
  // history.
  m_editedText = text;
  Editbox::ReplaceText(text);
}

void Memo::OnFontChanged(WidgetEventArgs& args) {
  m_layoutDirty = true;
  Editbox::OnFontChanged(args);
}

void Memo::OnSized(WidgetEventArgs& args) {
  if (m_horzBar)
    m_horzBar->SetPageSize(static_cast<float>(GetWidth()));
  if (m_vertBar)
    m_vertBar->SetPageSize(static_cast<float>(GetHeight()));
  m_layoutDirty = true;
  Editbox::OnSized(args);
}

void Memo::UpdateSelf(float dt) {
  // Changes only mark the layout, so several of them between two updates can share one rebuild.
  if (m_layoutDirty)
    RebuildLayout();
  Editbox::UpdateSelf(dt);
}

// ---- editing ----

bool Memo::HasGlyph(char16_t character) const {
  // A line feed counts as shown, and so does everything while the font has no data; otherwise
  // RebuildLayout would strip it from the text.
  const aFont* font = GetFont(true);
  if (character == kLineFeed || !font || !font->getFontData())
    return true;
  return font->getFontData()->getGlyph(character) != nullptr;
}

// Returns false only when the length limit stops it. A character that is filtered out or has no
// glyph still returns true, so Paste skips it and goes on. A limit of 0 means none.
bool Memo::InsertChar(char16_t character) {
  if (character != kLineFeed) {
    character = FilterChar(character);
    if (!character || !HasGlyph(character))
      return true;
  }
  if (m_maxLength != 0 && GetText().size() >= static_cast<std::size_t>(std::max(m_maxLength, 0)))
    return false;
  DeleteSelection();
  std::u16string text = GetText();
  const std::uint32_t position = std::min<std::uint32_t>(m_cursor, static_cast<std::uint32_t>(text.size()));
  text.insert(text.begin() + position, character);
  ReplaceText(text);
  if (m_history && !m_recordingPaused)
    m_history->Push(std::make_unique<HistoryInsertTextEvent>(position, std::u16string(1, character), this, false));
  FireTextChanged();
  m_cursor = position;
  SetCursor(position + 1);
  SetSelection(m_cursor, m_cursor);
  m_layoutDirty = true;
  return true;
}

// A recorded erase is carried out by the event itself: Toggle takes the text out, and a later undo
// puts it back, selected if longer than one character. Erasing 5 characters at position 3 of
// "abcde" records just "de".
void Memo::Erase(std::uint32_t position, std::uint32_t count) {
  const std::u16string& text = GetText();
  if (!m_history || m_recordingPaused || position >= text.size()) {
    Editbox::Erase(position, count);
    return;
  }
  if (count == 0)
    return;
  auto event = std::make_unique<HistoryInsertTextEvent>(position, text.substr(position, count), this, count > 1);
  event->Toggle();
  m_history->Push(std::move(event));
}

void Memo::Paste() {
  if (!m_history || m_recordingPaused) {
    Editbox::Paste();
    m_layoutDirty = true;
    return;
  }
  DeleteSelection();
  // Where the first character goes in (InsertChar keeps the caret within the text).
  const std::uint32_t start = std::min<std::uint32_t>(m_cursor, static_cast<std::uint32_t>(GetText().size()));
  std::u16string inserted;
  m_recordingPaused = true;
  for (char16_t character : GetClipboardText()) {
    // Collects what reached the text, not what the clipboard held: a character may be dropped or
    // changed by the filter, and the length limit may end the paste early. The one just inserted
    // stands before the caret.
    const std::size_t before = GetText().size();
    if (!InsertChar(character))
      break;
    if (GetText().size() > before && m_cursor > 0)
      inserted += GetText()[m_cursor - 1];
  }
  m_recordingPaused = false;
  // InsertChar recorded nothing during the pause, so this single entry lets one undo remove the
  // whole paste.
  if (!inserted.empty())
    m_history->Push(std::make_unique<HistoryInsertTextEvent>(start, inserted, this, true));
  m_layoutDirty = true;
}

// ---- caret and lines ----

void Memo::SetCursor(std::uint32_t position) {
  Editbox::SetCursor(position);
  if (m_layoutDirty)
    RebuildLayout();
  const int line = LineOf(m_cursor);
  if (line >= 0) {
    ScrollToLine(line);
    FollowCursorHorizontally(m_cursor);
  }
}

int Memo::LineOf(std::uint32_t position) const {
  if (m_lines.empty())
    return -1;
  if (position == m_lines.back().end)
    return static_cast<int>(m_lines.size()) - 1;
  for (std::size_t i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].start <= position && position < m_lines[i].end)
      return static_cast<int>(i);
  return -1;
}

float Memo::LineHeight() const {
  aFont* font = PreparedFont();
  return (font ? FontPainter::Get()->LineHeight(*font) : 0.f) + m_lineSpacing;
}

void Memo::ScrollToLine(int index) {
  if (!m_vertBar || !m_vertBar->IsVisible() || index < 0 || index >= static_cast<int>(m_lines.size()))
    return;
  const float lineHeight = LineHeight();
  const float top = index * lineHeight;
  const float distance = top - m_vertBar->GetPosition();
  if (distance < 0.f)
    m_vertBar->SetPosition(top);
  else if (distance >= GetHeight() - lineHeight)
    m_vertBar->SetPosition(top + 2 * lineHeight - GetHeight());
}

// Keeps one font height free to the right of the caret. With the caret 250 pixels into the line, a
// widget and page of 200 and a font height of 16, the bar moves from 0 to 66 and the caret shows
// at 184.
void Memo::FollowCursorHorizontally(std::uint32_t position) {
  const int index = LineOf(position);
  aFont* font = PreparedFont();
  if (!m_horzBar || !m_horzBar->IsVisible() || index < 0 || !font)
    return;
  const Line& line = m_lines[index];
  const float before = TextWidth(*font, line.text.substr(0, std::min(position, line.end) - line.start));
  const float fontHeight = font->getFontData() ? font->getFontHeight() : 0.f; // unscaled
  const float position0 = m_horzBar->GetPosition();
  if (before - position0 < 0.f)
    m_horzBar->SetPosition(before);
  else if (before - position0 >= GetWidth() - fontHeight)
    m_horzBar->SetPosition(before + fontHeight - m_horzBar->GetPageSize());
}

// To be called after the caret has moved, with an anchor read before the move.
void Memo::SelectFromAnchor(std::uint32_t anchor, std::int32_t modifiers) {
  if (modifiers & kModShift)
    SetSelection(anchor, m_cursor);
  else
    SetSelection(m_cursor, m_cursor);
}

void Memo::MoveLines(std::int32_t modifiers, int delta) {
  if (GetText().empty() || m_lines.empty())
    return;
  const int current = std::max(LineOf(m_cursor), 0);
  const int target = std::clamp(current + delta, 0, static_cast<int>(m_lines.size()) - 1);
  if (target == current)
    return;
  // The column is counted in characters, not pixels. Column 6 moved to a line from 10 to 14 gives
  // 13, since for a line with another below it 14 is already the next line's start.
  const std::uint32_t column = m_cursor - m_lines[current].start;
  const Line& line = m_lines[target];
  const std::uint32_t anchor = SelectionAnchor();
  SetCursor(line.start + column < line.end - 1 ? line.start + column : line.end - 1);
  SelectFromAnchor(anchor, modifiers);
}

void Memo::Home(std::int32_t modifiers) {
  const std::uint32_t anchor = SelectionAnchor();
  const int line = LineOf(m_cursor);
  SetCursor(line >= 0 ? m_lines[line].start : 0);
  SelectFromAnchor(anchor, modifiers);
}

void Memo::End(std::int32_t modifiers) {
  const std::uint32_t anchor = SelectionAnchor();
  const int line = LineOf(m_cursor);
  const bool lastOrNone = line < 0 || line == static_cast<int>(m_lines.size()) - 1;
  // The last line takes the text's size, because after a closing line feed its end lies one past
  // the text.
  SetCursor(lastOrNone ? static_cast<std::uint32_t>(GetText().size()) : m_lines[line].end - 1);
  SelectFromAnchor(anchor, modifiers);
}

void Memo::OnKeyDown(KeybEventArgs& args) {
  const bool ctrl = (args.modifiers & kModCtrl) != 0;
  switch (args.key) {
  case KEY_BACK:
  case KEY_DELETE:
  case KEY_C:
  case KEY_V: m_layoutDirty = true; break;
  case KEY_Z:
  case KEY_Y:
    if (ctrl && m_history) {
      args.key == KEY_Z ? Undo() : Redo();
      // This branch returns before the base handler runs, so it fires the key event itself.
      LaunchEvent(EventKeyDown, args);
      return;
    }
    break;
  case KEY_RETURN: InsertChar(kLineFeed); break;
  case KEY_HOME:
    if (ctrl)
      Editbox::Home(args.modifiers);
    break;
  case KEY_END:
    if (ctrl)
      Editbox::End(args.modifiers);
    break;
  case KEY_UP:
  case KEY_DOWN: {
    const int direction = args.key == KEY_UP ? -1 : 1;
    // Ctrl scrolls the view against the caret's direction and leaves the caret.
    if (!ctrl)
      MoveLines(args.modifiers, direction);
    else if (m_vertBar)
      m_vertBar->SetPosition(m_vertBar->GetPosition() - direction * LineHeight());
    break;
  }
  case KEY_PRIOR:
  case KEY_NEXT: {
    const float lineHeight = LineHeight();
    // A height of 100 with lines of 16 pages by 6 lines. A line height of zero or less gives 0,
    // which moves nothing.
    const int page = lineHeight > 0.f ? static_cast<int>(GetHeight() / lineHeight) : 0;
    MoveLines(args.modifiers, args.key == KEY_PRIOR ? -page : page);
    break;
  }
  default: break;
  }
  Editbox::OnKeyDown(args);
}

void Memo::OnMouseWheel(MouseEventArgs& args) {
  if (m_vertBar && args.wheel != 0.f)
    m_vertBar->SetPosition(m_vertBar->GetPosition() + (args.wheel < 0.f ? LineHeight() : -LineHeight()));
  Editbox::OnMouseWheel(args);
}

// ---- layout ----

void Memo::RebuildLayout() {
  aFont* font = PreparedFont();
  if (!font)
    return;
  // Cleared early, so a listener of the event below that moves the caret does not start another
  // rebuild. Without a font the flag stays set and the next update tries again.
  m_layoutDirty = false;
  std::u16string text = GetText();
  const auto kept = std::remove_if(text.begin(), text.end(), [this](char16_t c) { return !HasGlyph(c); });
  if (kept != text.end()) {
    // Characters the font cannot show leave the text; the history no longer fits it.
    text.erase(kept, text.end());
    ReplaceText(text);
    if (m_history)
      m_history->Clear();
  }
  // The selection, like the caret, must not reach past the shortened text: a copy or a
  // delete would read or erase beyond its end.
  KeepCaretInText();
  LayOut(*font);
  m_documentHeight = m_lines.empty() ? 0.f : (m_lines.size() + 1) * LineHeight();
  SetScrollDocumentSize(m_horzBar, m_longestLineWidth + FontPainter::Get()->LineHeight(*font));
  SetScrollDocumentSize(m_vertBar, m_documentHeight);
  WidgetEventArgs args(this);
  LaunchEvent(EventRebuildLayout, args);
}

// Lines follow each other without gaps, each starting where the one before ended, and a line feed
// stays as the last character of its line. That is what lets LineOf map a text position to a line.
void Memo::LayOut(aFont& font) {
  const std::u16string& text = GetText();
  m_longestLineWidth = 0.f;
  m_lines.clear();
  // Measures the line with each next character without measuring the whole line again.
  const std::unique_ptr<FontPainter::LineMeter> meter = FontPainter::Get()->NewLineMeter(font);
  Line line;
  std::size_t lastBlank = std::u16string::npos; // index in line.text
  for (std::uint32_t i = 0; i < text.size(); ++i) {
    const char16_t character = text[i];
    if (character == kLineFeed) {
      line.text += character;
      EndLine(font, line);
      meter->Reset(line.text);
      lastBlank = std::u16string::npos;
      if (i + 1 == text.size()) {
        line.end = line.start + 1; // the empty line after a closing line feed
        m_lines.push_back(line);
      }
      continue;
    }
    // The test for an empty line gives each line at least one character, however narrow the widget
    // is.
    if (m_wordWrap && !line.text.empty() && meter->WidthWith(character) >= GetWidth()) {
      std::u16string carried;
      // Breaks after the last blank and carries the begun word on: if "one two" overflows at its
      // final letter, "one " ends the line and "tw" starts the next. With no blank to break at,
      // the line is cut right here.
      if (lastBlank != std::u16string::npos && lastBlank + 1 < line.text.size()) {
        carried = line.text.substr(lastBlank + 1);
        line.text.resize(lastBlank + 1);
      }
      EndLine(font, line);
      line.text = carried;
      meter->Reset(line.text);
      lastBlank = std::u16string::npos;
    }
    line.text += character;
    meter->Append(character);
    if (character == kMemoBlank)
      lastBlank = line.text.size() - 1;
  }
  if (!line.text.empty())
    EndLine(font, line);
}

// Ends the line at its text's length and starts the next one after it.
void Memo::EndLine(aFont& font, Line& line) {
  line.end = line.start + static_cast<std::uint32_t>(line.text.size());
  m_longestLineWidth = std::max(m_longestLineWidth, TextWidth(font, line.text));
  m_lines.push_back(line);
  line = Line{line.end, line.end, {}};
}

void Memo::SetScrollDocumentSize(Scrollbar* bar, float size) {
  if (!bar || bar->GetDocumentSize() == size)
    return;
  // A bar that already had a size goes to the new end while the caret is in the last line;
  // otherwise it keeps its position. LineOf needs the new lines, so this has to run after LayOut.
  float position = bar->GetPosition();
  if (bar->GetDocumentSize() != 0.f && LineOf(m_cursor) == static_cast<int>(m_lines.size()) - 1)
    position = size;
  bar->SetDocumentSize(size);
  bar->SetPosition(position);
}

// ---- drawing ----

void Memo::Draw() {
  aFont* font = PreparedFont();
  if (!font)
    return;
  const aRect area = GetAbsoluteRect();
  // An axis without a scroll bar is not cut at the widget's edge.
  aRect clip = area;
  if (!m_horzBar) {
    clip.x = 0;
    clip.width = 0xFFFF;
  }
  if (!m_vertBar) {
    clip.y = 0;
    clip.height = 0xFFFF;
  }
  const ClipScope scope(clip);
  const float lineHeight = LineHeight();
  const float x = area.x - m_horzOffset;
  if (m_lines.empty()) {
    DrawCaret(*font, x, area.y, kLineFlags);
  } else {
    const std::size_t first = lineHeight > 0.f ? static_cast<std::size_t>(m_vertOffset / lineHeight) : 0;
    float y = 0.f;
    for (std::size_t i = first; i < m_lines.size() && y <= GetHeight(); ++i, y += lineHeight)
      DrawLine(*font, m_lines[i], i + 1 == m_lines.size(), x, area.y + y);
  }
}

void Memo::DrawLine(aFont& font, const Line& line, bool last, float x, float y) {
  FontPainter::Get()->DrawText(font, x, y, line.text, TextArgb(), kLineFlags);
  // A line's end is the next line's start, so only the last line draws a caret at its end;
  // otherwise the caret would show twice.
  if (m_cursor >= line.start && m_cursor < line.end + (last ? 1 : 0)) {
    DrawCaret(font, x + TextWidth(font, line.text.substr(0, m_cursor - line.start)), y, kLineFlags);
  }
  if (m_allowCopyPaste && HasSelection() && IsFocused() && IsEnabled()) {
    // Each line marks only its own share: a selection from 2 to 8 on a line from 0 to 5 gives 2 to
    // 5, and a line outside the selection gives an empty range.
    const std::uint32_t from = std::max(m_selectionStart, line.start);
    const std::uint32_t to = std::min(m_selectionEnd, line.end);
    if (from < to) {
      const float left = TextWidth(font, line.text.substr(0, from - line.start));
      const float width = TextWidth(font, line.text.substr(from - line.start, to - from));
      DrawFilledRect(x + left, y, width, FontPainter::Get()->LineHeight(font), m_selectionColor);
    }
  }
}

} // namespace GUI
