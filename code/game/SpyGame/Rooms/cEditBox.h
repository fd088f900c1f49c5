#pragma once
// One-line text fields of the terminal puzzles. A box owns the typed text (Windows-1251),
// the insertion cursor, the key repeat and the caret blink; a text item of the room shows
// the text and the box draws the caret on top. The manager holds a room's boxes, routes the
// keyboard to the focused one and moves the focus with Tab. Both are members of their room,
// updated, drawn and saved from its operations.
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/cAutoRepeater.h"
#include "gui/EventSet.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aSound;

class cEditBox {
public:
  static constexpr std::uint8_t kDefaultCaret = '|';
  static constexpr std::uint16_t kDefaultMaxLength = 30;
  // The caret scale that stands for the text's own font scale.
  static constexpr float kTextFontScale = -1.f;
  // The flags the caret is drawn with.
  static constexpr std::uint32_t kCaretDrawFlags = 16;

  cEditBox() = default;
  virtual ~cEditBox() = default;

  // The record: byte caret character, float caret scale, int32 caret colour, the item
  // reference, the text and NUL, int32 cursor, int32 tracked key, floats blink phase, repeat
  // countdown and first-delay countdown, bytes visible and editable, uint16 maximum length.
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // Reads the record, then SetText of the loaded text: the cursor is 0, no key is tracked and
  // the item shows the text. A damaged record fails the reader and changes nothing.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);

  // Binds the box to the item (whose visibility becomes the box's), takes the caret's scale
  // and colour from the font of the item's text object, and keeps the typing sound.
  void Attach(CSpyItem* textItem, aSound* typingSound);
  void SetVisible(bool visible);
  // Replaces the text, cursor 0, no key tracked, no countdown; the item shows it.
  void SetText(const std::string& text);
  // The text for a look-up (a name or a password checked against the room's records), and the
  // box empty for the next one whatever the look-up answers: a room reads what it looks up
  // this way, so a name typed after a look-up never joins the one before. The emptying is no
  // typing: it plays no typing sound.
  std::string TakeText();
  // Cuts a longer text and pulls the cursor back; the item is not told.
  void SetMaxLength(std::uint16_t maxLength);
  void SetEditable(bool editable) { m_Editable = editable; }
  // The caret drawn at this font scale and colour in place of those Attach took from the item.
  void SetCaretLook(float scale, std::uint32_t colour) {
    m_CaretScale = scale;
    m_CaretColor = colour;
  }
  // The caret's ARGB colour in place of the one the item's font gave it.
  void SetCaretColor(std::uint32_t argb) { m_CaretColor = argb; }
  void SetTypingSound(aSound* sound) { m_TypingSound = sound; }
  void SetOnEnter(GUI::SubscriberPtr callback) { m_OnEnter = std::move(callback); }
  void SetOnLockedKey(GUI::SubscriberPtr callback) { m_OnLockedKey = std::move(callback); }

  // The key was pressed since the previous frame, or repeats. On a box that is not editable a
  // fired key calls the locked-key callback instead and gives false.
  bool IsKeyFired(int key);
  // While visible: the repeat and blink run on, then every key typed since the previous frame
  // is handled in the order typed, each with the Shift and Caps Lock of its own press: cursor
  // moves, Backspace, Delete, Enter, and letters, digits, blank, "-" and "."; then the held
  // key's repeat. A change of the text goes to the item and plays the typing sound.
  void Update(float dt);
  // The caret character after the text before the cursor, placed as the text object lays
  // out the text, while visible and in the blink's shown half.
  void RenderCaret();

  const std::string& GetText() const { return m_Text; }
  std::int32_t GetCursor() const { return m_Cursor; }
  CSpyItem* GetItem() const { return m_Item; }
  bool IsVisible() const { return m_Visible; }
  bool IsEditable() const { return m_Editable; }
  std::uint16_t GetMaxLength() const { return m_MaxLength; }
  float GetBlinkPhase() const { return m_Keys.GetBlinkPhase(); }
  int GetTrackedKey() const { return m_Keys.GetTrackedKey(); }
  float GetCaretScale() const { return m_CaretScale; }
  std::uint32_t GetCaretColor() const { return m_CaretColor; }

private:
  friend class cEditBoxManager;

  static void Call(const GUI::SubscriberPtr& callback);
  // A frame's keys begin: the text as it stands is kept to compare with at the end, and while
  // visible the repeat and blink run on.
  void BeginKeys(float dt);
  // A typed key fires through the repeater: true on an editable box; on one that is not, the
  // locked-key callback runs and the result is false.
  bool FirePress(int key);
  // A typed key fired and handled, while the box is visible.
  void TakeKey(const TypedKey& typed);
  // The held key's repeat of this frame, fired as a press is; -1 when none (or locked).
  int FireRepeat();
  // A fired key: a cursor move, an edit, Enter, or a character the box takes, inserted when
  // there is room.
  void HandleKey(const TypedKey& typed);
  // A frame's keys end: a text that changed goes to the item, with the typing sound.
  void EndKeys();

  std::uint8_t m_CaretChar = kDefaultCaret;
  float m_CaretScale = kTextFontScale;
  std::uint32_t m_CaretColor = 0;
  CSpyItem* m_Item = nullptr;
  std::string m_Text;
  std::int32_t m_Cursor = 0;
  cAutoRepeater m_Keys; // tracked key, blink phase and both countdowns
  bool m_Visible = false;
  bool m_Editable = true;
  std::uint16_t m_MaxLength = kDefaultMaxLength;
  aSound* m_TypingSound = nullptr;
  GUI::SubscriberPtr m_OnEnter;
  GUI::SubscriberPtr m_OnLockedKey;
  std::string m_TextBefore; // the text as the frame's keys found it
};

class cEditBoxManager {
public:
  cEditBoxManager() = default;
  virtual ~cEditBoxManager() = default;

  // No focus; every box empty and editable.
  virtual void Reset();
  // Every box's record in order, then int32 the focused box's 1-based position (0: none).
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // Into the boxes that exist, in the same order. A position of 0 leaves no focus; one past
  // the boxes or below 0, like any damaged record, fails the reader and leaves no focus.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);

  // A new box at the end, bound to the item (reset to its ini state first when asked) and
  // shown. The focus stays.
  cEditBox& AddBox(CSpyItem* textItem, bool resetItem);
  // The box bound to the item takes the focus; nothing changes when there is none.
  void SetFocus(const CSpyItem* textItem);
  void SetOnEnter(const GUI::SubscriberPtr& callback);
  void SetTypingSound(aSound* sound);
  // The keys typed since the previous frame go to the focused box in the order typed; Tab
  // moves the focus to the next box (from the last to the first), and the keys typed after it
  // go there. Boxes without focus are not updated.
  void Update(float dt);
  void RenderCaret();

  cEditBox* GetFocused() const { return m_Focused; }
  std::list<cEditBox>& GetBoxes() { return m_Boxes; }

private:
  void FocusNext();

  std::list<cEditBox> m_Boxes;
  cEditBox* m_Focused = nullptr;
};
