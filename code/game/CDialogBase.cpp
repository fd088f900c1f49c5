/*
 * Wraps one GUI window and turns its widgets' events into a number that the owner polls.
 * FindWindow has to come first, because the button and part lookups search inside m_Window; Create
 * then hides the dialog. BindResult files a result under the widget's name, and when the event
 * fires OnResultEvent copies it into m_State. Tearing down disconnects widgets still in the GUI
 * tree and detaches the dialog's own handlers, so a late event cannot reach a dead dialog through
 * them.
 */
#include "game/CDialogBase.h"

#include "game/CResManager.h"
#include "gui/Server.h"
#include "gui/StaticImage.h"
#include "gui/Widget.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

namespace {

// Walks the tree by pointer only, so a widget that no longer exists is never touched.
bool isInTree(const GUI::Widget* root, const GUI::Widget* widget) {
  if (root == widget)
    return true;
  for (const GUI::Widget* child : root->GetChildren())
    if (isInTree(child, widget))
      return true;
  return false;
}

} // namespace

// Calls back into the dialog until the dialog is gone: a widget that outlives the dialog (or
// was out of the tree when the dialog unsubscribed) then fires into nothing.
class CDialogBase::Handler : public GUI::Subscriber {
public:
  explicit Handler(std::function<bool(const GUI::EventArgs&)> call) : m_call(std::move(call)) {}
  bool call(const GUI::EventArgs& args) override { return m_call ? m_call(args) : false; }
  // An event may still share ownership of this handler after the dialog drops it. With the call
  // emptied, a late event just gets false.
  void Detach() { m_call = nullptr; }

private:
  std::function<bool(const GUI::EventArgs&)> m_call;
};

CDialogBase::~CDialogBase() { UnsubscribeAll(); }

// Null both when there is no host and when the host is not a GUI::Server, so callers test the
// result.
GUI::Server* CDialogBase::GetGui() { return dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get()); }

void CDialogBase::LogMissing(const char* name) const {
  if (!m_Script)
    a_log("CDialogBase: widget \"%s\" not found", name);
  else if (m_Window)
    a_log("CDialogBase: widget \"%s\" not found (GUI script \"%s\", window \"%s\")", name, m_Script,
          m_Window->GetName().c_str());
  else
    a_log("CDialogBase: widget \"%s\" not found (GUI script \"%s\")", name, m_Script);
}

GUI::Widget* CDialogBase::FindUnderRoot(const char* name) const {
  GUI::Server* gui = GetGui();
  GUI::Widget* root = gui ? gui->GetRoot() : nullptr;
  GUI::Widget* widget = root ? root->FindChild(name, true) : nullptr;
  if (!widget)
    LogMissing(name);
  return widget;
}

GUI::Widget* CDialogBase::FindInWindow(const char* name) const {
  // Without a window each lookup fails and is logged like any missing widget.
  GUI::Widget* widget = m_Window ? m_Window->FindChild(name, true) : nullptr;
  if (!widget)
    LogMissing(name);
  return widget;
}

void CDialogBase::FindWindow(const char* name) {
  m_Window = FindUnderRoot(name);
  if (!m_Window)
    return;
  m_Window->SetNotifyRender(true);
  // This uses up the window's single result slot: a later BindResult on the window, or on a widget
  // of the same name, is refused.
  BindResult(m_Window, GUI::Widget::EventBeginRender, kShown);
}

GUI::Widget* CDialogBase::FindNeeded(const char* name) {
  GUI::Widget* part = FindInWindow(name);
  // Once set, the flag stays set, so finding later parts does not make the dialog whole again.
  m_PartMissing = m_PartMissing || !part;
  return part;
}

GUI::Widget* CDialogBase::BindButton(const char* name, std::int32_t result) {
  GUI::Widget* button = FindNeeded(name);
  // A missing button needs no test here, since BindResult refuses null.
  BindResult(button, GUI::Widget::EventClick, result);
  return button;
}

bool CDialogBase::IsWindowAlive() const {
  GUI::Server* gui = GetGui();
  // m_Window may dangle if the GUI was torn down first, so its address is searched for in the tree
  // and never dereferenced.
  return m_Window && gui && gui->GetRoot() && isInTree(gui->GetRoot(), m_Window);
}

std::u16string CDialogBase::GetLocalizedText(const std::string& key, const std::string& section) {
  const CResManager* resources = aSingleton<CResManager>::getSingleton();
  std::u16string text = resources ? resources->GetText(key, section) : std::u16string();
  // An empty text counts as missing, as does an absent resource manager: the key Title then reads
  // "String 'Title' not found!".
  if (text.empty())
    text = u"String '" + a_utf8ToWide(key) + u"' not found!";
  return text;
}

void CDialogBase::SetTextNow(GUI::Widget* widget, const std::u16string& text) {
  if (!widget)
    return;
  widget->SetText(text);
  widget->Update(0.f);
}

void CDialogBase::SetWidgetImage(GUI::Widget* widget, const aImage* image) {
  if (auto* picture = dynamic_cast<GUI::StaticImage*>(widget))
    picture->SetImage(image, nullptr);
}

void CDialogBase::Create() {
  if (m_State != kNotCreated)
    return;
  // The state must leave kNotCreated first, because Hide returns early in that state and the
  // window would stay visible.
  m_State = kHidden;
  Hide();
}

void CDialogBase::Show() {
  ShowInPlace();
  // ShowInPlace does not report whether it did anything, so the state is tested again.
  if (m_State != kNotCreated && m_Window)
    m_Window->BringToFront();
}

void CDialogBase::ShowInPlace() {
  if (m_State == kNotCreated)
    return;
  if (m_Window) {
    // Each appearance and the hiding that ends it are logged once, for whoever follows the
    // game from its log.
    if (!m_Appeared || !m_Window->IsVisible(true))
      a_log("Dialog '%s' shown", m_Window->GetName().c_str());
    m_Appeared = true;
    m_Window->SetVisible(true);
  }
  if (GUI::Server* gui = GetGui())
    gui->SetMouseOverWidget(nullptr);
  m_State = kShown;
}

void CDialogBase::Hide() {
  if (m_State == kNotCreated)
    return;
  if (m_Window) {
    if (m_Appeared)
      a_log("Dialog '%s' hidden", m_Window->GetName().c_str());
    m_Appeared = false;
    m_Window->SetVisible(false);
  }
  m_State = kHidden;
}

// Asks the window rather than m_State, which may hold a button's result while the window is still
// on screen.
bool CDialogBase::IsShown() const { return m_Window && m_Window->IsVisible(true); }

aRect CDialogBase::GetRect() const { return m_Window ? m_Window->GetRect() : aRect(); }

GUI::SubscriberPtr CDialogBase::MakeHandler(std::function<bool(const GUI::EventArgs&)> call) {
  auto handler = std::make_shared<Handler>(std::move(call));
  // The dialog keeps its own reference so that UnsubscribeAll can detach the handler even when the
  // widget is gone.
  m_Handlers.push_back(handler);
  return handler;
}

CDialogBase::Binding& CDialogBase::Record(GUI::Widget* widget) {
  // Bindings are keyed by name: widgets with equal names share one entry, which gathers the
  // connections of both and points to the latest widget.
  Binding& binding = m_Bindings[widget->GetName()];
  binding.widget = widget;
  return binding;
}

bool CDialogBase::BindResult(GUI::Widget* widget, const std::string& eventName, std::int32_t result) {
  if (!widget)
    return false;
  auto found = m_Bindings.find(widget->GetName());
  // An entry made only by SubscribeEvent still has kNoResult and may take a result now.
  if (found != m_Bindings.end() && found->second.result != kNoResult)
    return false;
  Binding& binding = Record(widget);
  GUI::SubscriberPtr handler = MakeHandler([this](const GUI::EventArgs& args) { return OnResultEvent(args); });
  binding.connections.push_back({widget, widget->SubscribeEvent(eventName, handler)});
  binding.result = result;
  return true;
}

void CDialogBase::SubscribeCall(GUI::Widget* widget, const std::string& eventName,
                                std::function<bool(const GUI::EventArgs&)> call) {
  SubscribeEvent(widget, eventName, MakeHandler(std::move(call)));
}

void CDialogBase::SubscribeEvent(GUI::Widget* widget, const std::string& eventName, GUI::SubscriberPtr subscriber) {
  if (!widget)
    return;
  Binding& binding = Record(widget);
  binding.connections.push_back({widget, widget->SubscribeEvent(eventName, std::move(subscriber))});
}

bool CDialogBase::OnResultEvent(const GUI::EventArgs& args) {
  const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
  if (!widgetArgs || !widgetArgs->widget)
    return false;
  // The sender is matched by name. If a button "Ok" was bound to 5, its click finds that entry and
  // m_State becomes 5. Results share the number range of State, so a result of 1 or 2 would read
  // as hidden or shown.
  auto found = m_Bindings.find(widgetArgs->widget->GetName());
  if (found == m_Bindings.end() || found->second.result == kNoResult)
    return false;
  m_State = found->second.result;
  return true;
}

// Connections of widgets that are gone went with their events; only those still in the
// live GUI tree are disconnected.
void CDialogBase::UnsubscribeAll() {
  GUI::Server* gui = GetGui();
  const GUI::Widget* root = gui ? gui->GetRoot() : nullptr;
  for (auto& [name, binding] : m_Bindings)
    for (const Connection& connection : binding.connections)
      if (root && isInTree(root, connection.widget))
        GUI::Disconnect(connection.record);
  m_Bindings.clear();
  // Covers handlers from MakeHandler only. A subscriber passed straight to SubscribeEvent is
  // disconnected above but not detached.
  for (const auto& handler : m_Handlers)
    handler->Detach();
  m_Handlers.clear();
}
