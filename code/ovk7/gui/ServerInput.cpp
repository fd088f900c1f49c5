// GUI::Server: per-frame input routing, keyboard focus, the widget under the mouse and the
// GUI mouse cursor.
#include "gui/MouseCursor.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aInputServer.h"
#include "kernel/aMouseClaims.h"
#include "platform/KeyCodes.h"
#include "platform/LockKeys.h"

#include <algorithm>
#include <utility>

namespace GUI {

namespace {

using enum platform::KeyCode;

struct CharKey {
  bool shift;
  std::uint8_t key;
};

// clang-format off
// The US-English layout: one entry per printable ASCII character from 32 (blank) to 126
// ("~"), in character order. Keypad keys are not used.
constexpr CharKey kCharKeys[] = {
  {false, KEY_SPACE},      {true, KEY_1},          {true, KEY_APOSTROPHE}, {true, KEY_3},        // ' ' ! " #
  {true, KEY_4},           {true, KEY_5},          {true, KEY_7},          {false, KEY_APOSTROPHE}, // $ % & '
  {true, KEY_9},           {true, KEY_0},          {true, KEY_8},          {true, KEY_EQUALS},   // ( ) * +
  {false, KEY_COMMA},      {false, KEY_MINUS},     {false, KEY_PERIOD},    {false, KEY_SLASH},   // , - . /
  {false, KEY_0}, {false, KEY_1}, {false, KEY_2}, {false, KEY_3}, {false, KEY_4},                 // 0 .. 4
  {false, KEY_5}, {false, KEY_6}, {false, KEY_7}, {false, KEY_8}, {false, KEY_9},                 // 5 .. 9
  {true, KEY_SEMICOLON},   {false, KEY_SEMICOLON}, {true, KEY_COMMA},      {false, KEY_EQUALS},  // : ; < =
  {true, KEY_PERIOD},      {true, KEY_SLASH},      {true, KEY_2},                                // > ? @
  {true, KEY_A}, {true, KEY_B}, {true, KEY_C}, {true, KEY_D}, {true, KEY_E}, {true, KEY_F},       // A .. F
  {true, KEY_G}, {true, KEY_H}, {true, KEY_I}, {true, KEY_J}, {true, KEY_K}, {true, KEY_L},       // G .. L
  {true, KEY_M}, {true, KEY_N}, {true, KEY_O}, {true, KEY_P}, {true, KEY_Q}, {true, KEY_R},       // M .. R
  {true, KEY_S}, {true, KEY_T}, {true, KEY_U}, {true, KEY_V}, {true, KEY_W}, {true, KEY_X},       // S .. X
  {true, KEY_Y}, {true, KEY_Z},                                                                   // Y Z
  {false, KEY_LBRACKET},   {false, KEY_BACKSLASH}, {false, KEY_RBRACKET},  {true, KEY_6},        // [ \ ] ^
  {true, KEY_MINUS},       {false, KEY_GRAVE},                                                   // _ `
  {false, KEY_A}, {false, KEY_B}, {false, KEY_C}, {false, KEY_D}, {false, KEY_E}, {false, KEY_F}, // a .. f
  {false, KEY_G}, {false, KEY_H}, {false, KEY_I}, {false, KEY_J}, {false, KEY_K}, {false, KEY_L}, // g .. l
  {false, KEY_M}, {false, KEY_N}, {false, KEY_O}, {false, KEY_P}, {false, KEY_Q}, {false, KEY_R}, // m .. r
  {false, KEY_S}, {false, KEY_T}, {false, KEY_U}, {false, KEY_V}, {false, KEY_W}, {false, KEY_X}, // s .. x
  {false, KEY_Y}, {false, KEY_Z},                                                                 // y z
  {true, KEY_LBRACKET},    {true, KEY_BACKSLASH},  {true, KEY_RBRACKET},   {true, KEY_GRAVE},    // { | } ~
};
// clang-format on
static_assert(std::size(kCharKeys) == 95, "one entry per printable ASCII character");

constexpr char kFirstPrintable = ' ';

bool isKeyDown(int state) { return state == A_KEY_PRESSED || state == A_KEY_HELD; }

// Shift, Ctrl, Alt and Caps Lock as they stood at the press; Num and Scroll Lock are the frame's.
std::int32_t modifiersAt(const aInputServer::KeyPress& press, std::int32_t frameModifiers) {
  std::int32_t modifiers = frameModifiers & ~(kHotkeyModifierMask | kModCapsLock);
  if (press.shift)
    modifiers |= kModShift;
  if (press.ctrl)
    modifiers |= kModCtrl;
  if (press.alt)
    modifiers |= kModAlt;
  if (press.capsLock)
    modifiers |= kModCapsLock;
  return modifiers;
}

std::uint64_t nanoseconds(float seconds) {
  return seconds > 0.f ? static_cast<std::uint64_t>(static_cast<double>(seconds) * 1e9 + 0.5) : 0;
}

// The chain from the topmost ancestor down to the widget; empty for null.
std::vector<Widget*> chainTo(Widget* widget) {
  std::vector<Widget*> chain;
  for (Widget* up = widget; up; up = up->GetParent())
    chain.push_back(up);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

} // namespace

void Server::WidgetDestroyed(Widget* widget) {
  m_focused = nullptr;
  m_mouseOver = nullptr;
  for (std::vector<Widget*>* list : m_watchedLists)
    std::replace(list->begin(), list->end(), widget, static_cast<Widget*>(nullptr));
}

bool Server::isEffectivelyEnabled(const Widget* widget) { return widget && widget->IsEnabled(false); }

std::int32_t Server::GetKeyModifiers() const { return KeyModifiersOf(m_inputServer); }

std::int32_t Server::KeyModifiersOf(const aInputServer* input) {
  std::int32_t modifiers = 0;
  if (input) {
    const auto down = [input](int key) { return isKeyDown(input->getKeyState(key)); };
    if (down(KEY_LSHIFT) || down(KEY_RSHIFT))
      modifiers |= kModShift;
    if (down(KEY_LMENU) || down(KEY_RMENU))
      modifiers |= kModAlt;
    if (down(KEY_LCONTROL) || down(KEY_RCONTROL))
      modifiers |= kModCtrl;
  }
  const platform::LockKeys locks = platform::lockKeys();
  if (locks.capsLock)
    modifiers |= kModCapsLock;
  if (locks.numLock)
    modifiers |= kModNumLock;
  if (locks.scrollLock)
    modifiers |= kModScrollLock;
  return modifiers;
}

char Server::KeyToChar(std::int32_t key, std::int32_t modifiers) {
  const bool shift = (modifiers & kModShift) != 0;
  for (std::size_t i = 0; i < std::size(kCharKeys); ++i) {
    if (kCharKeys[i].key != key || kCharKeys[i].shift != shift)
      continue;
    char character = static_cast<char>(kFirstPrintable + i);
    if (modifiers & kModCapsLock) {
      if (character >= 'a' && character <= 'z')
        character = static_cast<char>(character - 'a' + 'A');
      else if (character >= 'A' && character <= 'Z')
        character = static_cast<char>(character - 'A' + 'a');
    }
    return character;
  }
  return 0;
}

MouseEventArgs Server::mouseArgs(Widget* widget) const {
  MouseEventArgs args;
  args.widget = widget;
  args.modifiers = m_frameModifiers;
  args.button = m_pressedButton;
  args.wheel = m_frameWheel;
  args.x = m_lastMouseX - widget->GetAbsoluteX();
  args.y = m_lastMouseY - widget->GetAbsoluteY();
  args.dx = m_frameDx;
  args.dy = m_frameDy;
  return args;
}

KeybEventArgs Server::keybArgs(std::int32_t key, std::int32_t modifiers) const {
  KeybEventArgs args;
  args.widget = m_focused;
  args.modifiers = modifiers;
  args.key = key;
  args.character = KeyToChar(key, modifiers);
  return args;
}

void Server::Update(float dt) {
  int x = 0, y = 0;
  if (m_inputServer)
    m_inputServer->getMousePos(x, y);
  m_frameDx = x - m_lastMouseX;
  m_frameDy = y - m_lastMouseY;
  m_lastMouseX = x;
  m_lastMouseY = y;
  m_frameModifiers = GetKeyModifiers();
  m_frameWheel = m_inputServer ? static_cast<float>(m_inputServer->getMouseWheel()) / 120.f : 0.f;

  // A press goes to the widget under the pointer where the press finds it, also when the
  // pointer moved there within the same frame (a quick click on a slow frame).
  if (m_pressedButton == kMouseNone && firstButtonDown() != kMouseNone)
    updateMouseOver(x, y);
  routeMouseButtons();
  routeKeys();
  autoRepeat();
  updateMouseOver(x, y);
  if (isEffectivelyEnabled(m_mouseOver) && (m_frameDx != 0 || m_frameDy != 0)) {
    MouseEventArgs args = mouseArgs(m_mouseOver);
    m_mouseOver->OnMouseMove(args);
  }
  if (isEffectivelyEnabled(m_mouseOver) && m_frameWheel != 0.f) {
    MouseEventArgs args = mouseArgs(m_mouseOver);
    m_mouseOver->OnMouseWheel(args);
  }
  m_root->Update(dt);
}

std::int32_t Server::firstButtonDown() const {
  if (m_inputServer)
    for (std::int32_t button = kMouseLeft; button < kMouseNone; ++button)
      if (isKeyDown(m_inputServer->getMouseButtonState(button)))
        return button;
  return kMouseNone;
}

void Server::updateMouseOver(int x, int y) {
  // While a button is held the widget that got the press keeps the moves and the release.
  if (m_pressedButton != kMouseNone)
    return;
  Widget* hovered = m_root->GetWidgetAt(x - m_root->GetAbsoluteX(), y - m_root->GetAbsoluteY(), true, true);
  SetMouseOverWidget(isEffectivelyEnabled(hovered) ? hovered : nullptr);
}

void Server::routeMouseButtons() {
  if (!m_inputServer)
    return;
  if (m_pressedButton == kMouseNone) {
    // One button at a time: the first of left, right, middle that is down.
    const std::int32_t button = firstButtonDown();
    if (button == kMouseNone)
      return;
    m_pressedButton = button;
    startRepeat(-1, m_inputServer->mouseButtonHeldSince(button).value_or(m_inputServer->getReadTime()));
    if (isEffectivelyEnabled(m_mouseOver)) {
      // The press is the widget's to its release: the screen under the GUI never takes it.
      a_claimMouseButton(*m_inputServer, button);
      m_mouseOver->RaiseOnClick();
      MouseEventArgs args = mouseArgs(m_mouseOver);
      m_mouseOver->OnMouseDown(args);
    }
    return;
  }
  if (isKeyDown(m_inputServer->getMouseButtonState(m_pressedButton)))
    return;
  if (isEffectivelyEnabled(m_mouseOver)) {
    MouseEventArgs args = mouseArgs(m_mouseOver);
    m_mouseOver->OnMouseUp(args);
  }
  m_pressedButton = kMouseNone;
}

void Server::routeKeys() {
  if (!m_inputServer)
    return;
  // The keys pressed since the last frame go out first, in the order they were typed and with
  // the modifiers of their own moment, so a word typed within one frame arrives whole.
  std::array<bool, aInputServer::kKeyCount> pressedInOrder{};
  if (m_pressedButton == kMouseNone) {
    for (const aInputServer::KeyPress& press : m_inputServer->getKeyPresses()) {
      pressedInOrder[static_cast<std::size_t>(press.key)] = true;
      pressKey(press.key, modifiersAt(press, m_frameModifiers), press.timeNs);
    }
  }
  for (std::int32_t key = 0; key < aInputServer::kKeyCount; ++key) {
    const bool down = isKeyDown(m_inputServer->getKeyState(key));
    std::uint8_t& latch = m_keyLatches[static_cast<std::size_t>(key)];
    if (down && !latch && m_pressedButton == kMouseNone && !pressedInOrder[static_cast<std::size_t>(key)]) {
      // Held across a change of focus or a mouse button's hold: a fresh press now.
      pressKey(key, m_frameModifiers, m_inputServer->getReadTime());
    } else if (latch && !down) {
      latch = 0;
      if (m_autoRepeatKey == key)
        m_autoRepeatKey = -1;
      // A key whose press a hotkey took still sends its release to the focused widget.
      if (isEffectivelyEnabled(m_focused)) {
        KeybEventArgs args = keybArgs(key, m_frameModifiers);
        m_focused->OnKeyUp(args);
      }
    }
  }
}

void Server::pressKey(std::int32_t key, std::int32_t modifiers, std::uint64_t timeNs) {
  m_keyLatches[static_cast<std::size_t>(key)] = 1;
  startRepeat(key, timeNs);
  if (!m_root->ProcessHotkey(key, modifiers) && isEffectivelyEnabled(m_focused)) {
    KeybEventArgs args = keybArgs(key, modifiers);
    m_focused->OnKeyDown(args);
  }
}

void Server::startRepeat(std::int32_t key, std::uint64_t pressNs) {
  m_autoRepeatKey = key;
  m_repeatFromNs = pressNs;
  m_repeatStarted = false;
}

void Server::autoRepeat() {
  const bool mouse = m_pressedButton != kMouseNone;
  if (!m_inputServer || (!mouse && m_autoRepeatKey < 0))
    return;
  Widget* target = mouse ? m_mouseOver : m_focused;
  if (!isEffectivelyEnabled(target))
    return;
  // Repeats count on the wall clock from the press, and only while the key or button is
  // still down: a short press never repeats, however long the frame it fell in, and a long
  // frame gives at most one repeat.
  if (!(mouse ? m_inputServer->mouseButtonHeldSince(m_pressedButton) : m_inputServer->keyHeldSince(m_autoRepeatKey)))
    return;
  const std::uint64_t now = m_inputServer->getReadTime();
  const std::uint64_t waited = now > m_repeatFromNs ? now - m_repeatFromNs : 0;
  if (!m_repeatStarted) {
    if (waited < nanoseconds(target->GetAutoRepeatDelay()))
      return;
    m_repeatStarted = true;
    m_repeatFromNs = now;
  } else {
    const std::uint64_t rate = nanoseconds(target->GetAutoRepeatRate());
    if (waited < rate)
      return;
    m_repeatFromNs += rate;
  }
  if (mouse) {
    if (!target->GetMouseAutoRepeat())
      return;
    MouseEventArgs args = mouseArgs(target);
    if (target->HitTest(args.x, args.y))
      target->OnMouseDown(args);
    return;
  }
  // Hotkeys are not consulted for repeats.
  KeybEventArgs args = keybArgs(m_autoRepeatKey, m_frameModifiers);
  target->OnKeyDown(args);
}

void Server::SetFocus(Widget* widget) {
  if (widget && !widget->CanFocus())
    return;
  std::vector<Widget*> incoming{widget};
  WatchedWidgets watch(*this, incoming);
  // The old focus is let go before it hears so: a FocusLost handler that moves the focus
  // itself (by hiding its window, say) must not make it lose the focus twice.
  if (Widget* old = std::exchange(m_focused, nullptr)) {
    WidgetEventArgs args(old);
    old->OnFocusLost(args);
  }
  // A widget a handler focused meanwhile gives way to this call and hears that it did.
  if (Widget* interim = std::exchange(m_focused, nullptr)) {
    WidgetEventArgs args(interim);
    interim->OnFocusLost(args);
  }
  // Null when a handler destroyed the widget.
  m_focused = incoming.front();
  m_autoRepeatKey = -1;
  // Keys still held are delivered to the new focus as fresh presses.
  m_keyLatches.fill(0);
  if (m_focused) {
    WidgetEventArgs args(m_focused);
    m_focused->OnFocusGain(args);
  }
}

void Server::SetMouseOverWidget(Widget* widget) {
  if (widget == m_mouseOver)
    return;
  std::vector<Widget*> oldChain = chainTo(m_mouseOver);
  std::vector<Widget*> newChain = chainTo(widget);
  WatchedWidgets watchOld(*this, oldChain);
  WatchedWidgets watchNew(*this, newChain);
  std::size_t common = 0;
  while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common])
    ++common;
  for (std::size_t i = common; i < oldChain.size(); ++i) {
    if (Widget* leaving = oldChain[i]) {
      WidgetEventArgs args(leaving);
      leaving->OnMouseLeave(args);
    }
  }
  for (std::size_t i = common; i < newChain.size(); ++i) {
    if (Widget* entering = newChain[i]) {
      WidgetEventArgs args(entering);
      entering->OnMouseEnter(args);
    }
  }
  m_mouseOver = newChain.empty() ? nullptr : newChain.back();
}

void Server::SetMouseCursor(const std::string& name) {
  if (name.empty())
    return;
  MouseCursor* cursor = GetMouseCursor(name);
  if (!cursor || cursor == m_currentCursor)
    return;
  if (m_customCursorOn) {
    if (m_currentCursor)
      m_currentCursor->Show(false);
    cursor->Show(true);
  }
  m_currentCursor = cursor;
}

void Server::EnableCustomCursor(bool on) {
  if (on == m_customCursorOn)
    return;
  m_customCursorOn = on;
  if (on && m_currentCursor)
    m_currentCursor->Show(true);
  else if (m_inputServer)
    m_inputServer->setSystemCursor(platform::SystemCursor::Arrow);
}

} // namespace GUI
