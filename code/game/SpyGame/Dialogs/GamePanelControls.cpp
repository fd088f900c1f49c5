/*
 * Looks a panel control up by name on each call and passes one switch on to it; SetEnabled and
 * SetVisible leave the logging to Find and do nothing on null.
 */
#include "game/SpyGame/Dialogs/GamePanelControls.h"

#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/a_log.h"

namespace {

constexpr const char* kPanelWindow = "SpyGameInterface";

} // namespace

namespace GamePanelControls {

GUI::Widget* Find(const char* name) {
  const GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  // No GUI server, no root and no window all end in the same null and the same log line.
  GUI::Widget* window = gui && gui->GetRoot() ? gui->GetRoot()->FindChild(kPanelWindow, true) : nullptr;
  GUI::Widget* control = window ? window->FindChild(name, true) : nullptr;
  if (!control)
    a_log("GamePanelControls: widget \"%s\" not found in \"%s\"", name, kPanelWindow);
  return control;
}

void SetEnabled(const char* name, bool enabled) {
  if (GUI::Widget* control = Find(name))
    control->SetEnabled(enabled);
}

void SetVisible(const char* name, bool visible) {
  if (GUI::Widget* control = Find(name))
    control->SetVisible(visible);
}

} // namespace GamePanelControls
