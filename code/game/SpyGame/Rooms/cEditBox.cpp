/*
 * Takes keyboard input into one-line texts shown by room items. A frame's input is bracketed:
 * BeginKeys keeps the text as it stands, the typed keys and then the held key's repeat are edited
 * into it, and EndKeys hands it to the item only if it differs. A lone box runs these steps in its
 * own Update; the manager runs them itself, so that it can close one box and open another when the
 * focus moves in mid-frame. The text holds one byte per character, which makes the cursor a byte
 * index.
 */
#include "game/SpyGame/Rooms/cEditBox.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/Objects/CSpyObjText.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "gfx/a_font.h"
#include "gui/StaticText.h"
#include "kernel/aSound.h"
#include "platform/KeyCodes.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

using enum platform::KeyCode;

// These are plain ASCII ranges, so bytes above 127 cannot be typed, though SetText can still put
// them in the text.
bool IsTypeable(std::uint8_t ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ' ||
         ch == '-' || ch == '.';
}

// Where a text object puts its text inside the item along one axis.
enum class Alignment { None, Start, Centre, End };

// kFormatWidth starts at the left border like kFormatLeft. A format not listed gives None, which
// means offset 0 without the border.
Alignment HorzAlignment(std::int32_t format) {
  switch (format) {
  case GUI::StaticText::kFormatCenter:
    return Alignment::Centre;
  case GUI::StaticText::kFormatLeft:
  case GUI::StaticText::kFormatWidth:
    return Alignment::Start;
  case GUI::StaticText::kFormatRight:
    return Alignment::End;
  default:
    return Alignment::None;
  }
}

Alignment VertAlignment(std::int32_t format) {
  switch (format) {
  case GUI::StaticText::kFormatCenter:
    return Alignment::Centre;
  case GUI::StaticText::kFormatTop:
    return Alignment::Start;
  case GUI::StaticText::kFormatBottom:
    return Alignment::End;
  default:
    return Alignment::None;
  }
}

// The offset of content of that size from the item's edge: after the border, centred
// (without the border), or ending at the border.
float AlignedOffset(Alignment alignment, float space, float content, std::int32_t border) {
  // With space 200, content 50 and border 4 the offsets are 4 for Start, 75 for Centre and 146 for
  // End.
  switch (alignment) {
  case Alignment::Start:
    return static_cast<float>(border);
  case Alignment::Centre:
    return space / 2 - content / 2;
  case Alignment::End:
    return space - content - static_cast<float>(border);
  default:
    return 0.f;
  }
}

// Null both for a null item and for an item whose main object is no text object, so callers need a
// single test.
CSpyObjText* TextObjectOf(const CSpyItem* item) {
  return item ? dynamic_cast<CSpyObjText*>(item->GetMainObject()) : nullptr;
}

} // namespace

void cEditBox::Call(const GUI::SubscriberPtr& callback) {
  if (!callback)
    return;
  GUI::EventArgs args;
  callback->call(args);
}

void cEditBox::Attach(CSpyItem* textItem, aSound* typingSound) {
  m_Item = textItem;
  // The box's flag is pushed to the item, so attaching to a box that was never shown hides the
  // item.
  if (m_Item)
    m_Item->SetVisible(m_Visible);
  // Without a text object or a font the caret keeps the scale and colour it had.
  if (const CSpyObjText* text = TextObjectOf(m_Item)) {
    if (const aFont* font = text->GetFont()) {
      m_CaretScale = text->GetFontScale();
      m_CaretColor = font->getColor();
    }
  }
  m_TypingSound = typingSound;
}

void cEditBox::SetVisible(bool visible) {
  if (m_Item)
    m_Item->SetVisible(visible);
  m_Visible = visible;
}

void cEditBox::SetText(const std::string& text) {
  // Only the blink phase is carried over, so a repeat begun on the old text is not continued into
  // the new one.
  m_Keys.SetState(m_Keys.GetBlinkPhase(), 0.f, 0.f, -1);
  // The maximum length is not applied here: a longer text stays whole, and typing is refused until
  // it is short enough.
  m_Text = text;
  m_Cursor = 0;
  if (m_Item)
    m_Item->SetText(a_cp1251ToWide(m_Text));
}

// When the Enter callback calls this in mid-frame, EndKeys later compares an empty text with an
// empty m_TextBefore and does nothing. Left at an old "bob", m_TextBefore would make the emptying
// look like typing.
std::string cEditBox::TakeText() {
  std::string taken = m_Text;
  SetText(std::string());
  // Within a frame's keys, what is typed after the look-up is all the frame changes.
  m_TextBefore.clear();
  return taken;
}

void cEditBox::SetMaxLength(std::uint16_t maxLength) {
  m_MaxLength = maxLength;
  // The cursor already lies within the text, so limiting it to the maximum is enough: "abcdef"
  // with cursor 5 and a maximum of 3 becomes "abc" with cursor 3.
  m_Cursor = std::min<std::int32_t>(m_Cursor, maxLength);
  if (m_Text.size() > maxLength)
    m_Text.resize(maxLength);
}

bool cEditBox::IsKeyFired(int key) {
  if (!m_Keys.IsKeyFired(key))
    return false;
  if (m_Editable)
    return true;
  Call(m_OnLockedKey);
  return false;
}

void cEditBox::BeginKeys(float dt) {
  // Kept for a hidden box too, so that EndKeys does not compare with the text of an earlier frame.
  m_TextBefore = m_Text;
  if (m_Visible)
    m_Keys.Update(dt);
}

bool cEditBox::FirePress(int key) {
  // The repeater hears of the press before the lock is looked at, on a locked box as well.
  m_Keys.Press(key);
  if (m_Editable)
    return true;
  Call(m_OnLockedKey);
  return false;
}

void cEditBox::TakeKey(const TypedKey& typed) {
  // The visibility test comes first, so a hidden box drops the key before the repeater or the
  // locked-key callback is reached.
  if (m_Visible && FirePress(typed.scanCode))
    HandleKey(typed);
}

int cEditBox::FireRepeat() {
  if (!m_Visible)
    return -1;
  const int key = m_Keys.TakeRepeat();
  // A negative key means no repeat and goes back as it is, so that the locked-key callback runs
  // only for a real one.
  if (key < 0 || m_Editable)
    return key;
  Call(m_OnLockedKey);
  return -1;
}

void cEditBox::HandleKey(const TypedKey& typed) {
  const auto length = static_cast<std::int32_t>(m_Text.size());
  switch (typed.scanCode) {
  case KEY_RIGHT: m_Cursor = std::min(m_Cursor + 1, length); return;
  case KEY_LEFT: m_Cursor = std::max(m_Cursor - 1, 0); return;
  case KEY_HOME: m_Cursor = 0; return;
  case KEY_END: m_Cursor = length; return;
  case KEY_BACK:
    // In "abc" with cursor 2 this takes the "b" and leaves "ac" with cursor 1; at cursor 0 there
    // is nothing to take.
    if (m_Cursor > 0 && m_Cursor <= length) {
      m_Text.erase(static_cast<std::size_t>(m_Cursor - 1), 1);
      --m_Cursor;
    }
    return;
  case KEY_DELETE:
    // The character after the cursor goes and the cursor stays: "abc" with cursor 2 becomes "ab".
    // At the end of the text nothing happens.
    if (m_Cursor >= 0 && m_Cursor < length)
      m_Text.erase(static_cast<std::size_t>(m_Cursor), 1);
    return;
  case KEY_RETURN:
  // The callback may replace the text or move the focus, so nothing of the box is used after it
  // here.
  case KEY_NUMPADENTER: Call(m_OnEnter); return;
  default: break;
  }
  const std::uint8_t ch = ScanCodeToChar(typed.scanCode, typed.modifiers);
  if (!IsTypeable(ch) || m_Text.size() >= m_MaxLength)
    return;
  // Clamped because insert throws on a position past the end. Typing "x" into "ab" at cursor 1
  // gives "axb" with cursor 2.
  const auto at = static_cast<std::size_t>(std::clamp<std::int32_t>(m_Cursor, 0, length));
  m_Text.insert(at, 1, static_cast<char>(ch));
  m_Cursor = static_cast<std::int32_t>(at) + 1;
}

void cEditBox::EndKeys() {
  // Whole texts are compared, so a letter typed and erased within one frame touches neither item
  // nor sound, and three letters in one frame play the sound once.
  if (!m_Item || m_Text == m_TextBefore)
    return;
  m_Item->SetText(a_cp1251ToWide(m_Text));
  if (m_TypingSound)
    m_TypingSound->Play(false, false);
}

void cEditBox::Update(float dt) {
  if (!m_Visible)
    return;
  BeginKeys(dt);
  for (const TypedKey& typed : GetTypedKeys())
    TakeKey(typed);
  // FireRepeat has already fired the key, so it goes straight to HandleKey; TakeKey would press it
  // anew. A repeat has no typed entry of its own and takes the modifiers held now.
  if (const int repeated = FireRepeat(); repeated >= 0)
    HandleKey({repeated, GetKeyModifiers()});
  EndKeys();
}

void cEditBox::RenderCaret() {
  if (!m_Visible || m_Cursor < 0 || m_Keys.GetBlinkPhase() <= 0.f)
    return;
  const CSpyObjText* text = TextObjectOf(m_Item);
  aFont* font = text ? text->GetFont() : nullptr;
  if (!font)
    return;
  std::int32_t horzFormat = 0, vertFormat = 0, horzBorder = 0, vertBorder = 0;
  text->GetTextFormat(horzFormat, vertFormat, horzBorder, vertBorder);
  const float textScale = text->GetFontScale();
  const std::uint32_t textColor = font->getColor();
  // The font belongs to the text object, so the text's scale is set before anything is measured,
  // and its colour and scale are put back after the caret is drawn.
  font->setSize(textScale);
  font->setColor(m_CaretColor);
  const float caretScale = m_CaretScale == kTextFontScale ? textScale : m_CaretScale;

  const aVector2 position = m_Item->GetPosition();
  const auto itemWidth = static_cast<float>(m_Item->GetWidth());
  const auto itemHeight = static_cast<float>(m_Item->GetHeight());
  float beforeWidth = 0.f, wholeWidth = 0.f, unusedHeight = 0.f;
  font->getTextSize(beforeWidth, unusedHeight,
                    m_Text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(m_Cursor), m_Text.size())));
  font->getTextSize(wholeWidth, unusedHeight, m_Text);
  // The alignment needs the width of the whole text, the caret only that before the cursor. For an
  // item at x 100, 200 wide, with centred text 80 wide and 30 of it before the cursor, x is 100 +
  // 30 + 60 = 190.
  const float x = position.x + beforeWidth + AlignedOffset(HorzAlignment(horzFormat), itemWidth, wholeWidth, horzBorder);
  const auto glyphHeight = static_cast<float>(font->getCharRect(m_CaretChar).height);
  // A caret larger than the text grows evenly up and down: glyph height 20, text scale 1 and caret
  // scale 1.5 raise it by 5, half of the 10 it gains.
  const float y = position.y - glyphHeight * (caretScale - textScale) / 2 +
                  AlignedOffset(VertAlignment(vertFormat), itemHeight, glyphHeight, vertBorder);
  font->setSize(caretScale);
  font->drawText(x, y, std::string(1, static_cast<char>(m_CaretChar)), kCaretDrawFlags);
  font->setColor(textColor);
  font->setSize(textScale);
}

// The typing sound and the two callbacks are not written; a loaded box keeps those it has.
void cEditBox::Save(SaveWriter& out, const CRoomBase*) const {
  out.writeByte(m_CaretChar);
  out.writeFloat(m_CaretScale);
  out.writeInt32(static_cast<std::int32_t>(m_CaretColor));
  WriteItemRef(out, m_Item);
  out.writeString(m_Text);
  out.writeInt32(m_Cursor);
  out.writeInt32(m_Keys.GetTrackedKey());
  out.writeFloat(m_Keys.GetBlinkPhase());
  out.writeFloat(m_Keys.GetRepeatCountdown());
  out.writeFloat(m_Keys.GetFirstDelayCountdown());
  out.writeBool(m_Visible);
  out.writeBool(m_Editable);
  // The cast back in Load restores lengths above 32767: 40000 is written as -25536 and read as
  // 40000 again.
  out.writeInt16(static_cast<std::int16_t>(m_MaxLength));
}

void cEditBox::Load(SaveReader& in, const CItemRefLoader& loader) {
  const std::uint8_t caretChar = in.readByte();
  const float caretScale = in.readFloat();
  const auto caretColor = static_cast<std::uint32_t>(in.readInt32());
  CSpyItem* item = loader.LoadItemRef(in);
  std::string text = in.readString();
  in.readInt32(); // cursor and tracked key: the text is set anew below, which clears them
  in.readInt32();
  const float blinkPhase = in.readFloat();
  in.readFloat(); // both countdowns: cleared with the text
  in.readFloat();
  const bool visible = in.readBool();
  const bool editable = in.readBool();
  const auto maxLength = static_cast<std::uint16_t>(in.readInt16());
  if (!std::isfinite(caretScale) || !std::isfinite(blinkPhase))
    in.fail();
  if (in.failed())
    return;
  m_CaretChar = caretChar;
  m_CaretScale = caretScale;
  m_CaretColor = caretColor;
  m_Item = item;
  m_Visible = visible;
  m_Editable = editable;
  m_MaxLength = maxLength;
  // SetText keeps the blink phase it finds and writes to m_Item, so both must be the loaded ones
  // before it is called.
  m_Keys.SetState(blinkPhase, 0.f, 0.f, -1);
  SetText(text);
}

void cEditBoxManager::Reset() {
  m_Focused = nullptr;
  // Visibility, maximum length, sound and callbacks stay as they are.
  for (cEditBox& box : m_Boxes) {
    box.SetText("");
    box.SetEditable(true);
  }
}

cEditBox& cEditBoxManager::AddBox(CSpyItem* textItem, bool resetItem) {
  if (resetItem && textItem)
    textItem->Reset();
  // A list keeps its elements in place, so m_Focused and references returned earlier stay valid
  // when a box is added; a growing vector would break them.
  cEditBox& box = m_Boxes.emplace_back();
  box.Attach(textItem, nullptr);
  box.SetVisible(true);
  return box;
}

void cEditBoxManager::SetFocus(const CSpyItem* textItem) {
  for (cEditBox& box : m_Boxes) {
    if (box.GetItem() == textItem) {
      m_Focused = &box;
      return;
    }
  }
}

void cEditBoxManager::SetOnEnter(const GUI::SubscriberPtr& callback) {
  // Reaches the boxes that exist now; one added later starts without a callback.
  for (cEditBox& box : m_Boxes)
    box.SetOnEnter(callback);
}

void cEditBoxManager::SetTypingSound(aSound* sound) {
  for (cEditBox& box : m_Boxes)
    box.SetTypingSound(sound);
}

void cEditBoxManager::FocusNext() {
  auto focused =
      std::find_if(m_Boxes.begin(), m_Boxes.end(), [this](const cEditBox& box) { return &box == m_Focused; });
  // From the last box the increment reaches the end and wraps to the first. Without a focus the
  // search itself gives the end, nothing is incremented and the focus stays null.
  if (focused != m_Boxes.end() && ++focused == m_Boxes.end())
    focused = m_Boxes.begin();
  m_Focused = focused == m_Boxes.end() ? nullptr : &*focused;
}

void cEditBoxManager::Update(float dt) {
  if (!m_Focused)
    return;
  // The box between its BeginKeys and EndKeys, which can differ from m_Focused once a key or
  // callback has moved the focus.
  cEditBox* begun = m_Focused;
  begun->BeginKeys(dt);
  // The focus a key moved (Tab, or a room's Enter callback) takes the keys typed after it.
  const auto followFocus = [this, &begun] {
    if (m_Focused == begun)
      return;
    begun->EndKeys();
    begun = m_Focused;
    // The frame's time went to the box focused first, so the one taking over gets a step of 0
    // seconds.
    if (begun)
      begun->BeginKeys(0.f);
  };
  for (const TypedKey& typed : GetTypedKeys()) {
    // A Tab fires on the box it leaves, then reaches the box it focuses as any key does.
    if (typed.scanCode == platform::KEY_TAB && m_Focused->FirePress(typed.scanCode))
      FocusNext();
    // The locked-key callback may have changed the focus too, so it is tested again before the key
    // is handed on. Returning is complete here, as followFocus has ended the old box.
    followFocus();
    if (!m_Focused)
      return;
    m_Focused->TakeKey(typed);
    followFocus();
    if (!m_Focused)
      return;
  }
  const int repeated = m_Focused->FireRepeat();
  // Unlike a typed Tab, a repeated one is not passed on to the box it focuses.
  if (repeated == platform::KEY_TAB)
    FocusNext();
  else if (repeated >= 0)
    m_Focused->HandleKey({repeated, GetKeyModifiers()});
  followFocus();
  // Null when the last key's callback cleared the focus; that box was ended by followFocus.
  if (begun)
    begun->EndKeys();
}

void cEditBoxManager::RenderCaret() {
  if (m_Focused)
    m_Focused->RenderCaret();
}

void cEditBoxManager::Save(SaveWriter& out, const CRoomBase* room) const {
  std::int32_t focusedPosition = 0, position = 0;
  for (const cEditBox& box : m_Boxes) {
    ++position;
    box.Save(out, room);
    if (&box == m_Focused)
      focusedPosition = position;
  }
  // The number of boxes is not written, so the same boxes must exist before Load for the records
  // to line up.
  out.writeInt32(focusedPosition);
}

void cEditBoxManager::Load(SaveReader& in, const CItemRefLoader& loader) {
  for (cEditBox& box : m_Boxes)
    box.Load(in, loader);
  const std::int32_t focusedPosition = in.readInt32();
  if (in.failed())
    return;
  m_Focused = nullptr;
  // 0 is no focus; a position past the boxes (or below 0) names a box that does not exist.
  if (focusedPosition < 0 || static_cast<std::size_t>(focusedPosition) > m_Boxes.size()) {
    in.fail();
    return;
  }
  // Positions count from 1: with the second box focused Save writes 2, and one step from the front
  // finds it.
  if (focusedPosition > 0)
    m_Focused = &*std::next(m_Boxes.begin(), focusedPosition - 1);
}
