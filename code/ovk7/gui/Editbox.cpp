/*
 * Turns routed key presses into edits of the widget's text and draws the result with selection and
 * caret. A key passes through EditByKey to an editing method, and typed or pasted characters all
 * go through InsertChar, which applies the filter and the limit. Edits swap the text silently
 * through ReplaceText and then announce it themselves with FireTextChanged. The caret and the
 * selection are separate indices into the text, so each edit must update both. Scrolling is worked
 * out after the key has been handled, from the final caret position, and Draw uses that stored
 * offset.
 */
#include "gui/Editbox.h"

#include "gfx/aGDI.h"
#include "gfx/a_font.h"
#include "gui/ClipScope.h"
#include "gui/FontPainter.h"
#include "kernel/a_log.h"
#include "platform/Clipboard.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardLayout.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace GUI {

using enum platform::KeyCode;

namespace {

// Only this character separates words for the Ctrl keys; a tab or a punctuation mark counts as
// part of a word.
constexpr char16_t kBlank = u' ';

// The keypad digit keys give their digits whatever the Num Lock state.
constexpr std::pair<std::uint8_t, char> kKeypadDigits[] = {
    {KEY_NUMPAD0, '0'}, {KEY_NUMPAD1, '1'}, {KEY_NUMPAD2, '2'}, {KEY_NUMPAD3, '3'}, {KEY_NUMPAD4, '4'},
    {KEY_NUMPAD5, '5'}, {KEY_NUMPAD6, '6'}, {KEY_NUMPAD7, '7'}, {KEY_NUMPAD8, '8'}, {KEY_NUMPAD9, '9'},
};

// US characters and the letters on the same keys of the Russian layout, pair by pair.
constexpr char16_t kUsKeys[] = u"QWERTYUIOPASDFGHJKLZXCVBNM"
                               u"qwertyuiopasdfghjklzxcvbnm"
                               u"~`{}[]:;<>,."
                               u"\"'@#$^&*|/?";
// Each character must keep the index of its partner in kUsKeys: q is at index 26 there and so is й
// here. A character added to one table alone shifts all later pairs.
constexpr char16_t kCyrillicKeys[] = u"ЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ"
                                     u"йцукенгшщзфывапролдячсмить"
                                     u"ЁёХЪхъЖжБЮбю"
                                     u"Ээ\"№;:?*/.,";
// std::size counts the terminating NUL as well, hence 76 for 75 pairs.
static_assert(std::size(kUsKeys) == 76 && std::size(kCyrillicKeys) == 76, "75 pairs");

// The other case of a basic Latin or Cyrillic letter (U+0410..U+044F, Ё and ё), or the
// character itself. Cyrillic capitals and small letters lie 0x20 apart, but from Р on the
// capitals already have bit 0x20 set, so the case is changed by adding and subtracting.
char16_t ToUpper(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0x0430 && c <= 0x044F))
    return static_cast<char16_t>(c - 0x20);
  // ё lies outside the regular block: subtracting 0x20 from U+0451 would give U+0431, the letter
  // б, so it has its own case here and in ToLower.
  return c == 0x0451 ? char16_t{0x0401} : c;
}

char16_t ToLower(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0x0410 && c <= 0x042F))
    return static_cast<char16_t>(c + 0x20);
  return c == 0x0401 ? char16_t{0x0451} : c;
}

} // namespace

// Sets the default character set and ties each property name to its slot. The slots are only
// storage: EndFillProperties copies the changed ones into the working members.
Editbox::Editbox(const std::string& name) : Widget(name) {
  for (int code = 32; code <= 127; ++code)
    m_allowed[code] = true;
  for (int code = 192; code <= 253; ++code)
    m_allowed[code] = true;
  AddProperty("Centered", &m_slots.centered);
  AddProperty("MaxLength", &m_slots.maxLength);
  AddProperty("Charset", &m_slots.charset);
  AddProperty("CharCase", &m_slots.charCase);
  AddProperty("NormalTextColor", &m_slots.normalTextColor);
  AddProperty("DisabledTextColor", &m_slots.disabledTextColor);
  AddProperty("CursorOnTime", &m_slots.cursorOnTime);
  AddProperty("CursorOffTime", &m_slots.cursorOffTime);
  AddProperty("CursorChar", &m_slots.cursorChar);
  AddProperty("CursorColor", &m_slots.cursorColor);
  AddProperty("SelectionColor", &m_slots.selectionColor);
  AddProperty("AllowCopyPaste", &m_slots.allowCopyPaste);
  AddProperty("ForceIntXY", &m_slots.forceIntXY);
  AddProperty("AllowCyrillic", &m_slots.allowCyrillic);
  AddEvent(EventPositionChanged);
  AddEvent(EventEditboxFull);
}

Editbox::~Editbox() = default;

// Applies just the slots that were changed, so a property left out keeps the member's default from
// the header.
void Editbox::EndFillProperties() {
  Widget::EndFillProperties();
  const Slots& s = m_slots;
  if (s.maxLength.IsChanged())
    m_maxLength = s.maxLength.AsInt();
  if (s.cursorOnTime.IsChanged())
    m_caretOnTime = s.cursorOnTime.AsFloat();
  if (s.cursorOffTime.IsChanged())
    m_caretOffTime = s.cursorOffTime.AsFloat();
  // An empty value has no first character to take, so the earlier caret character stays. Only the
  // first byte of a longer value is used.
  if (s.cursorChar.IsChanged() && !s.cursorChar.GetValue().empty())
    m_caretChar = s.cursorChar.GetValue()[0];
  if (s.cursorColor.IsChanged())
    m_caretColor = Color::FromArgb(s.cursorColor.AsHex());
  if (s.charset.IsChanged()) {
    // A given set replaces the default one instead of extending it. The bytes are read as unsigned
    // because a plain char above 127 could be negative and index before the array.
    m_allowed.fill(false);
    for (unsigned char code : s.charset.GetValue())
      m_allowed[code] = true;
  }
  if (s.charCase.IsChanged()) {
    const std::string& word = s.charCase.GetValue();
    // Any word other than upper or lower, in whatever case it is written, leaves the letters as
    // typed.
    m_charCase = a_iequals(word, "upper") ? kUpperCase : a_iequals(word, "lower") ? kLowerCase : kCaseUnchanged;
  }
  if (s.normalTextColor.IsChanged())
    m_normalTextColor = Color::FromArgb(s.normalTextColor.AsHex());
  if (s.disabledTextColor.IsChanged())
    m_disabledTextColor = Color::FromArgb(s.disabledTextColor.AsHex());
  if (s.centered.IsChanged())
    m_centered = s.centered.AsBool();
  if (s.selectionColor.IsChanged())
    m_selectionColor = Color::FromArgb(s.selectionColor.AsHex());
  if (s.allowCopyPaste.IsChanged())
    m_allowCopyPaste = s.allowCopyPaste.AsBool();
  if (s.forceIntXY.IsChanged())
    m_textFlags = s.forceIntXY.AsBool() ? std::uint32_t{aFont::SNAP_TO_PIXELS} : 0u;
  if (s.allowCyrillic.IsChanged())
    m_allowCyrillic = s.allowCyrillic.AsBool();
}

// ---- filtering and editing ----

char16_t Editbox::FilterChar(char16_t character) const {
  // The case rule runs before the set is consulted, so with upper case and a set of "ABC" a typed
  // a becomes A and is accepted.
  if (m_charCase == kUpperCase)
    character = ToUpper(character);
  else if (m_charCase == kLowerCase)
    character = ToLower(character);
  // The table has 256 entries, so this test also keeps the index below within range.
  if (character > 255)
    return character;
  return m_allowed[character] ? character : 0;
}

// The limit is tested before anything changes, so a refused character leaves text, selection and
// caret untouched. After that come the removal of the selection, the insertion, the notification
// and the caret step, in that order.
bool Editbox::InsertChar(char16_t character) {
  character = FilterChar(character);
  // A character dropped by the filter counts as handled, so Paste goes on: with the default set a
  // line break in the pasted text is skipped and the rest still arrives.
  if (!character)
    return true;
  // With no length limit the width decides. The probe includes the caret character so that the
  // caret still fits behind the last letter: in a box 100 wide, text of 90, a caret of 4 and a new
  // letter of 8 make 102, which is refused. Without a font nothing can be measured and the
  // character is accepted.
  if (m_maxLength == 0) {
    if (aFont* font = PreparedFont()) {
      std::u16string probe = GetText();
      probe += static_cast<char16_t>(static_cast<unsigned char>(m_caretChar));
      probe += character;
      if (TextWidth(*font, probe) > GetWidth())
        return false;
    }
  } else if (GetText().size() >= static_cast<std::size_t>(std::max(m_maxLength, 0))) {
    // A negative limit is treated as 0 by the max above, and since no text is shorter than that,
    // every character is refused.
    return false;
  }
  DeleteSelection();
  // The text is read again because DeleteSelection has changed it and run the change handlers,
  // which may have set another text; the caret is clamped for the same reason before it serves as
  // an insert position.
  std::u16string text = GetText();
  m_cursor = std::min<std::uint32_t>(m_cursor, static_cast<std::uint32_t>(text.size()));
  text.insert(text.begin() + m_cursor, character);
  ReplaceText(text);
  FireTextChanged();
  // This must follow ReplaceText, as SetCursor clamps to the current length: for c typed at the
  // end of "ab", position 3 exists only once the text is "abc".
  SetCursor(m_cursor + 1);
  SetSelection(m_cursor, m_cursor);
  return true;
}

// A position at or past the end does nothing, and a count that reaches beyond the end is cut by
// std::u16string::erase. The caret and the selection are left to the caller.
void Editbox::Erase(std::uint32_t position, std::uint32_t count) {
  std::u16string text = GetText();
  if (position >= text.size())
    return;
  text.erase(position, count);
  ReplaceText(text);
}

void Editbox::DeleteSelection() {
  if (!HasSelection())
    return;
  // The start is kept in a local because SetSelection overwrites the member. The selection is
  // collapsed before the caret moves, so a PositionChanged handler no longer sees the removed
  // range.
  const std::uint32_t start = m_selectionStart;
  Erase(start, m_selectionEnd - start);
  SetSelection(start, start);
  SetCursor(start);
  FireTextChanged();
}

// Each accepted character is a full insertion with its own notifications. With a limit of 5 and
// the text "abc", pasting "xyz" inserts x and y and stops at z.
void Editbox::Paste() {
  for (char16_t character : GetClipboardText())
    if (!InsertChar(character))
      break;
}

void Editbox::SetCursor(std::uint32_t position) {
  position = std::min<std::uint32_t>(position, static_cast<std::uint32_t>(GetText().size()));
  // An unchanged position raises no event, so callers may set the caret without checking first.
  if (position == m_cursor)
    return;
  m_cursor = position;
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

void Editbox::SetSelection(std::uint32_t a, std::uint32_t b) {
  m_selectionStart = std::min(a, b);
  m_selectionEnd = std::max(a, b);
}

// Relies on the caret's present position, so callers must ask for the anchor before they move the
// caret. With selection 2..5 and the caret on 2 the anchor is 5.
std::uint32_t Editbox::SelectionAnchor() const {
  return m_cursor == m_selectionStart ? m_selectionEnd : m_selectionStart;
}

void Editbox::Home(std::int32_t modifiers) {
  const std::uint32_t anchor = SelectionAnchor();
  SetCursor(0);
  SetSelection((modifiers & kModShift) ? anchor : 0, 0);
}

void Editbox::End(std::int32_t modifiers) {
  const std::uint32_t anchor = SelectionAnchor();
  const auto length = static_cast<std::uint32_t>(GetText().size());
  SetCursor(length);
  SetSelection((modifiers & kModShift) ? anchor : length, length);
}

// The clamp comes first because the loops read the character before the position. In "one two"
// position 7 leads to 4, and position 4 skips the blank and leads to 0.
std::uint32_t Editbox::PreviousWordStart(std::uint32_t position) const {
  const std::u16string& text = GetText();
  position = std::min<std::uint32_t>(position, static_cast<std::uint32_t>(text.size()));
  while (position > 0 && text[position - 1] == kBlank)
    --position;
  while (position > 0 && text[position - 1] != kBlank)
    --position;
  return position;
}

// Skips the rest of the current word and then the blanks behind it, so in "one two" position 0
// leads to 4.
std::uint32_t Editbox::NextWordStart(std::uint32_t position) const {
  const std::u16string& text = GetText();
  while (position < text.size() && text[position] != kBlank)
    ++position;
  while (position < text.size() && text[position] == kBlank)
    ++position;
  return std::min<std::uint32_t>(position, static_cast<std::uint32_t>(text.size()));
}

// ---- keys ----

void Editbox::OnKeyDown(KeybEventArgs& args) {
  // The edit comes first because AdjustScroll measures the text up to the new caret. The KeyDown
  // event goes out last, when text, caret and scroll offset are already updated.
  EditByKey(args);
  RestartCaret();
  AdjustScroll();
  LaunchEvent(EventKeyDown, args);
}

void Editbox::EditByKey(const KeybEventArgs& args) {
  const bool ctrl = (args.modifiers & kModCtrl) != 0;
  switch (args.key) {
  case KEY_BACK: Backspace(ctrl); return;
  case KEY_DELETE: DeleteForward(ctrl); return;
  case KEY_LEFT: MoveLeft(args); return;
  case KEY_RIGHT: MoveRight(args); return;
  case KEY_HOME: Home(args.modifiers); return;
  case KEY_END: End(args.modifiers); return;
  default:
    // A Ctrl combination that is no clipboard shortcut, or any while copy and paste are off, is
    // still offered as typing with whatever character the event carries.
    if (!ClipboardShortcut(args))
      TypeCharacter(args);
  }
}

void Editbox::Backspace(bool wordWise) {
  if (HasSelection()) {
    DeleteSelection();
    return;
  }
  if (m_cursor == 0)
    return;
  // With the caret at 7 in "one two", a word-wise step counts 7 - 4 = 3 characters and leaves "one
  // ".
  const std::uint32_t count = wordWise ? m_cursor - PreviousWordStart(m_cursor) : 1;
  const std::uint32_t position = m_cursor - count;
  SetCursor(position);
  SetSelection(position, position);
  Erase(position, count);
  FireTextChanged();
}

void Editbox::DeleteForward(bool wordWise) {
  if (HasSelection()) {
    DeleteSelection();
    return;
  }
  if (m_cursor >= GetText().size())
    return;
  // The caret stays where it is and the text closes up to it: at 0 in "one two" a word-wise step
  // removes 4 characters, the blank included, and leaves "two".
  const std::uint32_t count = wordWise ? NextWordStart(m_cursor) - m_cursor : 1;
  Erase(m_cursor, count);
  FireTextChanged();
}

void Editbox::MoveLeft(const KeybEventArgs& args) {
  // At the start the caret stays: there is no position before 0.
  const std::uint32_t target =
      (args.modifiers & kModCtrl) ? PreviousWordStart(m_cursor) : (m_cursor > 0 ? m_cursor - 1 : 0);
  SetCursor(target);
  // Without Shift the selection collapses at the new caret. With Shift the caret becomes one end
  // of the range: caret 3 with nothing selected moves to 2 and selects 2..3.
  if (!(args.modifiers & kModShift))
    SetSelection(m_cursor, m_cursor);
  else if (m_cursor != 0 && m_cursor >= m_selectionStart)
    SetSelection(m_selectionStart, m_cursor);
  else
    SetSelection(m_cursor, m_selectionEnd);
}

void Editbox::MoveRight(const KeybEventArgs& args) {
  // One past the end needs no test here, because SetCursor clamps it to the text length.
  const std::uint32_t target = (args.modifiers & kModCtrl) ? NextWordStart(m_cursor) : m_cursor + 1;
  SetCursor(target);
  if (!(args.modifiers & kModShift))
    SetSelection(m_cursor, m_cursor);
  else if (m_cursor != GetText().size() && m_selectionEnd >= m_cursor)
    SetSelection(m_cursor, m_selectionEnd);
  else
    SetSelection(m_selectionStart, m_cursor);
}

// Returns true for a recognised shortcut even when it changed nothing, so that its letter is not
// typed into the box afterwards.
bool Editbox::ClipboardShortcut(const KeybEventArgs& args) {
  if (!m_allowCopyPaste || !(args.modifiers & kModCtrl))
    return false;
  switch (args.key) {
  case KEY_A: {
    const auto length = static_cast<std::uint32_t>(GetText().size());
    SetSelection(0, length);
    SetCursor(length);
    return true;
  }
  case KEY_C: CopyToClipboard(SelectedText()); return true;
  case KEY_X:
    // Without a selection there is nothing to cut; the text stays as it is.
    if (HasSelection()) {
      CopyToClipboard(SelectedText());
      DeleteSelection();
    }
    return true;
  case KEY_V: Paste(); return true;
  default: return false;
  }
}

void Editbox::TypeCharacter(const KeybEventArgs& args) {
  // The detour through unsigned char keeps codes above 127 within 128..255; a negative char would
  // otherwise widen to a value near 0xFFFF and slip past the character table.
  char16_t character = static_cast<unsigned char>(args.character);
  for (const auto& [key, digit] : kKeypadDigits)
    if (args.key == key)
      character = static_cast<char16_t>(digit);
  if (!character)
    return;
  // Keypad digits come through the mapping unchanged, since the US table holds no digits.
  if (m_allowCyrillic && !platform::keyboardLayoutIsUsEnglish())
    character = MapToCyrillic(character);
  InsertChar(character);
}

char16_t Editbox::MapToCyrillic(char16_t usCharacter) {
  for (std::size_t i = 0; i + 1 < std::size(kUsKeys); ++i)
    if (kUsKeys[i] == usCharacter)
      return kCyrillicKeys[i];
  return usCharacter;
}

// Moves the text only as far as needed to keep the caret visible. In a box 100 wide with 120 of
// text before a caret of 5, the offset becomes 100 - 120 - 5 = -25. If the caret then goes back to
// 10, -25 + 10 is negative and the offset becomes -10. In between it stays, so the text does not
// jump at each key. It never rises above 0.
void Editbox::AdjustScroll() {
  aFont* font = PreparedFont();
  if (!font)
    return;
  const float caretWidth = TextWidth(*font, std::u16string(1, static_cast<unsigned char>(m_caretChar)));
  const float before = TextWidth(*font, GetText().substr(0, m_cursor));
  if (m_scrollOffset + before + caretWidth > GetWidth())
    m_scrollOffset = GetWidth() - before - caretWidth;
  else if (m_scrollOffset + before < 0.f)
    m_scrollOffset = -before;
}

// ---- focus, caret and notifications ----

void Editbox::OnFocusGain(WidgetEventArgs& args) {
  const auto length = static_cast<std::uint32_t>(GetText().size());
  if (m_allowCopyPaste)
    SetSelection(0, length);
  RestartCaret();
  SetCursor(length);
  Widget::OnFocusGain(args);
}

void Editbox::UpdateSelf(float dt) {
  if (IsFocused()) {
    const float cycle = m_caretOnTime + m_caretOffTime;
    // The timer wraps within one on and off cycle: with 0.7 each, 1.3 plus a step of 0.2 wraps to
    // 0.1 and the caret shows again. A cycle of zero or less leaves the caret lit, and fmod is not
    // called with a zero divisor.
    m_caretTimer = cycle > 0.f ? std::fmod(m_caretTimer + dt, cycle) : 0.f;
    m_caretShown = cycle > 0.f ? m_caretTimer < m_caretOnTime : true;
  }
  Widget::UpdateSelf(dt);
}

void Editbox::RestartCaret() {
  m_caretTimer = 0.f;
  m_caretShown = true;
}

void Editbox::OnTextChanged(WidgetEventArgs& args) {
  // Notifications raised while ReplaceText runs end here. The editing methods call FireTextChanged
  // once the flag is down.
  if (m_silentTextChange)
    return;
  // A text set from outside may be shorter than the caret and the selection were made for:
  // they are kept within it, so the next key edits where the player sees the caret.
  KeepCaretInText();
  Widget::OnTextChanged(args);
}

void Editbox::KeepCaretInText() {
  const auto length = static_cast<std::uint32_t>(GetText().size());
  // Written directly rather than through SetCursor, so this correction raises no PositionChanged.
  m_cursor = std::min(m_cursor, length);
  SetSelection(std::min(m_selectionStart, length), std::min(m_selectionEnd, length));
}

void Editbox::ReplaceText(const std::u16string& text) {
  m_silentTextChange = true;
  SetText(text);
  m_silentTextChange = false;
}

std::u16string Editbox::SelectedText() const {
  const std::u16string& text = GetText();
  // substr throws when its start lies beyond the text, hence the test; a length running past the
  // end is merely cut.
  if (m_selectionStart >= text.size())
    return {};
  return text.substr(m_selectionStart, m_selectionEnd - m_selectionStart);
}

void Editbox::FireTextChanged() {
  WidgetEventArgs args(this);
  OnTextChanged(args);
}

void Editbox::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }
void Editbox::OnEditboxFull(WidgetEventArgs& args) { LaunchEvent(EventEditboxFull, args); }

// ---- clipboard ----

bool Editbox::WriteClipboard(const void* bytes, std::size_t size, std::uint32_t format) {
  if (!bytes && size)
    return false;
  static const char kNothing[2] = {};
  if (!bytes)
    bytes = kNothing; // no bytes: an empty text
  std::string utf8;
  if (format == kClipboardUnicodeText) {
    // An odd last byte is dropped by the division. The bytes are copied because the caller's
    // buffer need not be aligned for 16-bit units. The text then ends at its first NUL, or at its
    // full size when it has none.
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), bytes, text.size() * 2);
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    utf8 = a_wideToUtf8(text);
  } else if (format == kClipboardText) {
    std::string text(static_cast<const char*>(bytes), size);
    text.resize(std::strlen(text.c_str()));
    utf8 = a_wideToUtf8(a_cp1251ToWide(text));
  } else {
    return false;
  }
  return platform::clipboard().setText(utf8);
}

bool Editbox::CopyToClipboard(const std::u16string& text) {
  // The size counts the terminating NUL, which WriteClipboard cuts off again: "ab" is passed as 6
  // bytes and stored as two characters.
  return WriteClipboard(text.c_str(), (text.size() + 1) * sizeof(char16_t), kClipboardUnicodeText);
}

std::u16string Editbox::GetClipboardText() {
  // Another program's text: standard UTF-8, so that characters beyond 16 bits arrive as
  // surrogate pairs and a bad byte as U+FFFD rather than as a wrong letter or a cut text.
  // A NUL ends the text, as it ends a clipboard text on the desktop.
  std::string text = platform::clipboard().getText();
  text.resize(std::strlen(text.c_str()));
  return a_toWide(text, kCodePageUtf8);
}

// ---- drawing ----

aFont* Editbox::PreparedFont() const {
  // Measuring and drawing both take their font from here, so Prepare has run with this box's font
  // size before any width is used.
  aFont* font = GetFont(true);
  if (font) {
    FontPainter::Get()->Prepare(*font, GetFontSize(true));
  }
  return font;
}

float Editbox::TextWidth(aFont& font, const std::u16string& text) const {
  float width = 0.f, height = 0.f;
  FontPainter::Get()->TextSize(font, text, width, height);
  return width;
}

std::uint32_t Editbox::TextArgb() const { return ColorArgb(IsEnabled() ? m_normalTextColor : m_disabledTextColor); }

std::uint32_t Editbox::ColorArgb(const Color& color) const {
  Color faded = color;
  // Fades a copy, so the stored colour keeps its own alpha: 0x80 in a widget at alpha 0.5 is drawn
  // with 0x40.
  faded.a *= GetAlpha();
  return faded.ToArgb();
}

void Editbox::DrawFilledRect(float x, float y, float width, float height, const Color& color) {
  // Created at the first filled rectangle and then kept, so a box that never shows a selection
  // does without one.
  if (!m_gdi)
    m_gdi = std::make_unique<aGDI>();
  m_gdi->setColor(ColorArgb(color));
  m_gdi->drawRect(x, y, width, height, true);
}

void Editbox::DrawCaret(aFont& font, float x, float y, std::uint32_t flags) {
  if (!IsFocused() || !IsEnabled() || !m_caretShown)
    return;
  FontPainter::Get()->DrawText(font, x, y, std::u16string(1, static_cast<unsigned char>(m_caretChar)),
                               ColorArgb(m_caretColor), flags);
}

void Editbox::Draw() {
  aFont* font = PreparedFont();
  if (!font)
    return;
  const aRect area = GetAbsoluteRect();
  // Must live until the end of the method: scrolled text starts left of the box or runs past its
  // right edge, and the clip cuts it there.
  const ClipScope clip(area);
  const std::u16string& text = GetText();
  float textWidth = 0.f, textHeight = 0.f;
  FontPainter::Get()->TextSize(*font, text, textWidth, textHeight);
  const float y = std::trunc(area.y + (GetHeight() - textHeight) / 2);
  // Centring applies while the text is unscrolled; a negative offset places it from the left edge
  // so that the caret stays in view. Truncation puts the text on whole pixels.
  const float x = std::trunc((m_centered && m_scrollOffset >= 0.f) ? area.x + (GetWidth() - textWidth) / 2
                                                                   : area.x + m_scrollOffset);
  // Drawn before the text so that the letters lie on top of the highlight. Its left edge is the
  // width of the text before the selection.
  if (m_allowCopyPaste && HasSelection() && IsFocused() && IsEnabled()) {
    const float from = TextWidth(*font, text.substr(0, std::min<std::size_t>(m_selectionStart, text.size())));
    const float width = TextWidth(*font, SelectedText());
    DrawFilledRect(x + from, y, width, FontPainter::Get()->LineHeight(*font), m_selectionColor);
  }
  FontPainter::Get()->DrawText(*font, x, y, text, TextArgb(), m_textFlags);
  DrawCaret(*font, x + TextWidth(*font, text.substr(0, m_cursor)), y, m_textFlags);
}

} // namespace GUI
