/*
 * Shows the help window with one personage's box visible and the others hidden.
 */
#include "game/SpyGame/Dialogs/CDialogHelpPers.h"

#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/a_log.h"

void CDialogHelpPers::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("PersonagesHelp");
  BindButton("Continue", kContinue);
  CDialogBase::Create();
}

void CDialogHelpPers::ShowForPersonage(const std::string& name) {
  bool known = false;
  for (const char* personage : kPersonages)
    known = known || name == personage;
  // An unknown name leaves before any box changes, so a page already open stays as it is.
  if (!known)
    return;
  // The boxes are searched from the GUI root, not from this dialog's window.
  const GUI::Server* gui = GetGui();
  for (const char* personage : kPersonages) {
    const std::string box = std::string(personage) + "Box";
    // A case need not have every personage: a box its scripts lack is skipped.
    if (GUI::Widget* widget = gui && gui->GetRoot() ? gui->GetRoot()->FindChild(box, true) : nullptr)
      widget->SetVisible(name == personage);
    else
      a_log("CDialogHelpPers::ShowForPersonage(). Widget '%s' not found", box.c_str());
  }
  Show();
}
