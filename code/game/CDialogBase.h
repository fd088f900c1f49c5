#pragma once
// The base of every game dialog: one window of the loaded GUI scripts, shown and hidden, whose
// bound widget events write a result code into the dialog's state. The owner polls the state
// each frame; the window's next render (through a "BeginRender" binding) or Show sets it back
// to shown, so a result lasts until then.
#include "gui/EventSet.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aImage;

namespace GUI {
class Server;
class Widget;
} // namespace GUI

class CDialogBase {
public:
  enum State : std::int32_t { kNotCreated = 0, kHidden = 1, kShown = 2 };
  // The result of widgets that are bound for nothing.
  static constexpr std::int32_t kNoResult = -1;

  CDialogBase() = default;
  // Unsubscribes every handler the dialog attached.
  virtual ~CDialogBase();
  CDialogBase(const CDialogBase&) = delete;
  CDialogBase& operator=(const CDialogBase&) = delete;

  // Only when not created: hidden (through the overridable Hide). Derived dialogs find their
  // widgets first, then call it.
  virtual void Create();
  // Unless not created: the window visible and in front, no widget under the mouse; shown.
  virtual void Show();
  // The window's own visibility flag; false without a window.
  virtual bool IsShown() const;
  // Unless not created: the window invisible; hidden.
  virtual void Hide();
  virtual std::int32_t GetState() const { return m_State; }
  // The window's area rectangle; empty without a window.
  virtual aRect GetRect() const;

  // Makes the widget's event set the state to the result. A widget holds one result
  // binding: a second one is refused (false) and changes nothing. A null widget is refused.
  bool BindResult(GUI::Widget* widget, const std::string& eventName, std::int32_t result);
  // Subscribes one of the dialog's own handlers to the widget's event; it is unsubscribed with
  // the dialog. A null widget is skipped.
  void SubscribeEvent(GUI::Widget* widget, const std::string& eventName, GUI::SubscriberPtr subscriber);
  // Subscribes a call that runs until the dialog lets it go: an owner that is no dialog
  // keeps a dialog base for its widget events and so never hears a widget it outlived.
  void SubscribeCall(GUI::Widget* widget, const std::string& eventName,
                     std::function<bool(const GUI::EventArgs&)> call);
  // The state becomes the result bound to the sender's name; false when it has none.
  bool OnResultEvent(const GUI::EventArgs& args);
  // Unsubscribes every kept connection from its live widget and forgets the bindings.
  void UnsubscribeAll();

  // The GUI script that should define the dialog's window: the log names it with every part
  // of the window found missing. Unset, a missing part is named alone.
  void SetScript(const char* script) { m_Script = script; }
  // The window and every button the dialog binds were found. A dialog that is not whole may
  // never answer, so its owner goes on without it.
  bool IsWhole() const { return m_Window != nullptr && !m_PartMissing; }

  // The localized text of the key in the section, or "String '<key>' not found!".
  static std::u16string GetLocalizedText(const std::string& key, const std::string& section);
  // The widget takes the text and lays it out at once; nothing for a null widget.
  static void SetTextNow(GUI::Widget* widget, const std::u16string& text);
  // A static image shows the image (null: none); other widgets are left alone.
  static void SetWidgetImage(GUI::Widget* widget, const aImage* image);

protected:
  // The live GUI server, or null (nothing is logged).
  static GUI::Server* GetGui();
  // The GUI root's descendant of that name; null, logged, when there is none.
  GUI::Widget* FindUnderRoot(const char* name) const;
  // The window's descendant of that name; null, logged, when there is none.
  GUI::Widget* FindInWindow(const char* name) const;
  // The usual start of a game dialog's creation: the window found under the GUI root, told
  // to notify its rendering, and each render setting the state back to shown.
  void FindWindow(const char* name);
  // The window's descendant of that name reports the result when clicked; logged when missing.
  GUI::Widget* BindButton(const char* name, std::int32_t result);
  // The window's descendant of that name, without which the dialog cannot answer: a missing
  // one is logged and leaves the dialog not whole.
  GUI::Widget* FindNeeded(const char* name);
  // The window still lies in the live GUI tree (it may be gone before the dialog).
  bool IsWindowAlive() const;
  // Show without bringing the window in front: it stands where it stood among the others.
  void ShowInPlace();

  // A handler that calls a member of the dialog until the dialog lets it go.
  template <typename T>
  void Subscribe(GUI::Widget* widget, const char* eventName, bool (T::*method)(const GUI::EventArgs&)) {
    T* self = static_cast<T*>(this);
    SubscribeCall(widget, eventName, [self, method](const GUI::EventArgs& args) { return (self->*method)(args); });
  }

  GUI::Widget* m_Window = nullptr;
  std::int32_t m_State = kNotCreated;
  bool m_Appeared = false; // shown since it was last hidden (for the log)

private:
  class Handler;
  struct Connection {
    GUI::Widget* widget; // the widget whose event holds the connection
    GUI::EventConnection* record;
  };
  struct Binding {
    std::int32_t result = kNoResult;
    GUI::Widget* widget = nullptr;
    std::vector<Connection> connections;
  };

  GUI::SubscriberPtr MakeHandler(std::function<bool(const GUI::EventArgs&)> call);
  void LogMissing(const char* name) const;
  Binding& Record(GUI::Widget* widget);

  const char* m_Script = nullptr;
  bool m_PartMissing = false; // a part it needs to answer was not found
  std::map<std::string, Binding> m_Bindings;
  std::vector<std::shared_ptr<Handler>> m_Handlers;
};
