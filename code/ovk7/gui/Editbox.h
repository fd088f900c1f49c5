#pragma once
// The one-line text entry: a focusable widget that edits its text from the keys the GUI
// server routes to the focused widget, with a blinking caret drawn as a character, a
// selection, a length or width limit, a character filter and case, word-wise Ctrl keys,
// copy, cut and paste through the desktop clipboard, and an optional map from US keys to
// Cyrillic letters.
#include "gui/Color.h"
#include "gui/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class aGDI;

namespace GUI {

class Editbox : public Widget {
public:
  static constexpr const char* EventPositionChanged = "PositionChanged";
  static constexpr const char* EventEditboxFull = "EditboxFull";

  // Clipboard formats of WriteClipboard: Windows-1251 text and UTF-16 text.
  enum ClipboardFormat : std::uint32_t { kClipboardText = 1, kClipboardUnicodeText = 13 };
  enum CharCase : std::int32_t { kUpperCase = 0, kLowerCase = 1, kCaseUnchanged = 2 };

  explicit Editbox(const std::string& name);
  ~Editbox() override;

  void EndFillProperties() override;
  std::string GetClassName() const override { return "Editbox"; }
  bool IsKindOf(const std::string& className) const override { return className == "Editbox"; }
  void Draw() override;
  // Blinks the caret while focused.
  void UpdateSelf(float dt) override;
  bool CanFocus() const override { return true; }
  // Selects everything when copy and paste are allowed, shows the caret and puts it at the end.
  void OnFocusGain(WidgetEventArgs& args) override;
  // Edits by the key (see the table in Editbox.cpp), then shows the caret, keeps it in view
  // and fires "KeyDown".
  void OnKeyDown(KeybEventArgs& args) override;
  // A change made through ReplaceText fires nothing; any other (SetText) keeps the caret and
  // the selection within the new text first.
  void OnTextChanged(WidgetEventArgs& args) override;

  // ---- appended virtual operations ----
  // Clamped to the text length; OnPositionChanged when it moved.
  virtual void SetCursor(std::uint32_t position);
  // True when the character was taken or dropped by the filter; false when the box is full
  // (the length limit, or with none the width of the box), also when a selection would
  // have made room.
  virtual bool InsertChar(char16_t character);
  // Removes count characters at position; no notification.
  virtual void Erase(std::uint32_t position, std::uint32_t count);
  // The clipboard's text, character by character, until one is refused.
  virtual void Paste();
  // Caret to the start or the end; with Shift the selection runs to it from the anchor (the
  // end of the old selection the caret was not on), otherwise it collapses there.
  virtual void Home(std::int32_t modifiers);
  virtual void End(std::int32_t modifiers);
  virtual void OnPositionChanged(WidgetEventArgs& args);
  virtual void OnEditboxFull(WidgetEventArgs& args);

  // Stores the ordered pair.
  void SetSelection(std::uint32_t a, std::uint32_t b);
  void DeleteSelection();
  bool HasSelection() const { return m_selectionStart != m_selectionEnd; }
  // The character after the case rule, or 0 when the character set refuses it. Codes above
  // 255 are always allowed.
  char16_t FilterChar(char16_t character) const;

  // The desktop clipboard. Formats other than the two text formats are refused.
  static bool WriteClipboard(const void* bytes, std::size_t size, std::uint32_t format);
  static bool CopyToClipboard(const std::u16string& text);
  static std::u16string GetClipboardText();
  // The letter on the same key of the Russian layout for a US character; others unchanged.
  static char16_t MapToCyrillic(char16_t usCharacter);

  std::uint32_t GetCursor() const { return m_cursor; }
  std::uint32_t GetSelectionStart() const { return m_selectionStart; }
  std::uint32_t GetSelectionEnd() const { return m_selectionEnd; }
  float GetScrollOffset() const { return m_scrollOffset; }
  bool IsCaretShown() const { return m_caretShown; }
  std::int32_t GetMaxLength() const { return m_maxLength; }
  void SetMaxLength(std::int32_t length) { m_maxLength = length; }
  bool GetAllowCopyPaste() const { return m_allowCopyPaste; }
  void SetAllowCopyPaste(bool allow) { m_allowCopyPaste = allow; }
  bool GetAllowCyrillic() const { return m_allowCyrillic; }
  std::int32_t GetCharCase() const { return m_charCase; }
  bool IsCharAllowed(std::uint8_t code) const { return m_allowed[code]; }
  char GetCaretChar() const { return m_caretChar; }

protected:
  // Replaces the text without TextChanged (the caller notifies when it should).
  virtual void ReplaceText(const std::u16string& text);
  // Pulls the caret and both ends of the selection back into the text after it shrank.
  void KeepCaretInText();
  // The selected part of the text, empty when the selection lies past its end.
  std::u16string SelectedText() const;
  // Starts of the word before and after a position: blanks are skipped, then the word.
  std::uint32_t PreviousWordStart(std::uint32_t position) const;
  std::uint32_t NextWordStart(std::uint32_t position) const;
  // The end of the selection the caret is not on.
  std::uint32_t SelectionAnchor() const;
  // The own font sized to the own font size, or null: the edit box never inherits its font.
  aFont* PreparedFont() const;
  float TextWidth(aFont& font, const std::u16string& text) const;
  void FireTextChanged();
  // The caret shows at once and restarts its blink.
  void RestartCaret();
  // The colour with its alpha multiplied by the widget's.
  std::uint32_t ColorArgb(const Color& color) const;
  // The normal text colour while effectively enabled, else the disabled one.
  std::uint32_t TextArgb() const;
  void DrawFilledRect(float x, float y, float width, float height, const Color& color);
  // The caret character when the box is focused, effectively enabled and the caret is shown.
  void DrawCaret(aFont& font, float x, float y, std::uint32_t flags);

  std::uint32_t m_cursor = 0;
  std::uint32_t m_selectionStart = 0;
  std::uint32_t m_selectionEnd = 0;
  float m_scrollOffset = 0.f;
  float m_caretTimer = 0.f;
  bool m_caretShown = false;
  char m_caretChar = '|';
  float m_caretOnTime = 0.7f;
  float m_caretOffTime = 0.7f;
  bool m_centered = false;
  std::int32_t m_maxLength = 0;
  std::array<bool, 256> m_allowed{};
  std::int32_t m_charCase = kCaseUnchanged;
  Color m_normalTextColor = Color::FromArgb(0xFFFFFFFF);
  Color m_disabledTextColor = Color::FromArgb(0xFF808080);
  Color m_caretColor = Color::FromArgb(0xFFFFFFFF);
  Color m_selectionColor = Color::FromArgb(0x800000FF);
  bool m_allowCopyPaste = false;
  std::uint32_t m_textFlags = 16;
  bool m_allowCyrillic = false;

  // Set while ReplaceText runs.
  bool m_silentTextChange = false;

private:
  void EditByKey(const KeybEventArgs& args);
  void Backspace(bool wordWise);
  void DeleteForward(bool wordWise);
  void MoveLeft(const KeybEventArgs& args);
  void MoveRight(const KeybEventArgs& args);
  // Ctrl+A, C, X, V; false for other keys.
  bool ClipboardShortcut(const KeybEventArgs& args);
  void TypeCharacter(const KeybEventArgs& args);
  void AdjustScroll();

  struct Slots {
    Property centered, maxLength, charset, charCase, normalTextColor, disabledTextColor, cursorOnTime, cursorOffTime,
        cursorChar, cursorColor, selectionColor, allowCopyPaste, forceIntXY, allowCyrillic;
  } m_slots;

  std::unique_ptr<aGDI> m_gdi;
};

} // namespace GUI
