/*
 * Maps class names to functions that construct the matching GUI element, so a widget can be built
 * from a name held as text. The first GetInstance call runs the constructor, which fills the table
 * through Register; NewWidget then looks up a name and runs its creator. Classes added later go
 * through the same Register into the same table.
 */
#include "gui/WidgetFactory.h"

#include "gui/Checkbox.h"
#include "gui/Editbox.h"
#include "gui/ImageButton.h"
#include "gui/Listbox.h"
#include "gui/Memo.h"
#include "gui/Menu.h"
#include "gui/OptionButton.h"
#include "gui/RadioButton.h"
#include "gui/Scrollbar.h"
#include "gui/Shape.h"
#include "gui/Slider.h"
#include "gui/Spinner.h"
#include "gui/StaticAnim.h"
#include "gui/StaticImage.h"
#include "gui/StaticText.h"
#include "gui/StyleButton.h"
#include "gui/Tooltip.h"
#include "gui/Window.h"
#include "kernel/a_log.h"

namespace GUI {

namespace {

// Gives each class a creator of the same signature; the result converts to a Widget pointer, whose
// virtual destructor still destroys the whole T.
template <typename T> std::unique_ptr<Widget> create(const std::string& name) { return std::make_unique<T>(name); }

} // namespace

WidgetFactory& WidgetFactory::GetInstance() {
  // Built once, on the first call, even when several threads arrive together.
  static WidgetFactory factory;
  return factory;
}

WidgetFactory::WidgetFactory() {
  // The library's classes in their registration order.
  Register("checkbox", &create<Checkbox>);
  Register("editbox", &create<Editbox>);
  Register("imagebutton", &create<ImageButton>);
  Register("listbox", &create<Listbox>);
  Register("mainmenu", &create<MainMenu>);
  Register("menuitem", &create<MenuItem>);
  Register("optionbutton", &create<OptionButton>);
  Register("popupmenu", &create<PopupMenu>);
  Register("radiobutton", &create<RadioButton>);
  Register("scrollbar", &create<Scrollbar>);
  Register("shape", &create<Shape>);
  Register("slider", &create<Slider>);
  Register("spinner", &create<Spinner>);
  Register("staticanim", &create<StaticAnim>);
  Register("staticimage", &create<StaticImage>);
  Register("statictext", &create<StaticText>);
  Register("stylebutton", &create<StyleButton>);
  Register("tooltip", &create<Tooltip>);
  Register("widget", &create<Widget>);
  Register("window", &create<Window>);
  Register("memo", &create<Memo>);
}

std::unique_ptr<Widget> WidgetFactory::NewWidget(const std::string& className, const std::string& widgetName) const {
  auto found = m_creators.find(className);
  if (found == m_creators.end()) {
    a_log("WidgetFactory::NewWidget - cannot create widget '%s' of unregistered class '%s'", widgetName.c_str(),
          className.c_str());
    return nullptr;
  }
  std::unique_ptr<Widget> widget = found->second(widgetName);
  // A registered creator may itself return null, which reaches the caller without a log line.
  if (widget)
    a_log("Created new %s '%s'", widget->GetClassName().c_str(), widget->GetName().c_str());
  return widget;
}

bool WidgetFactory::Register(const std::string& className, Creator creator) {
  // Names differing only in case collide: with "window" present, adding "Window" inserts nothing
  // and gives false.
  return m_creators.emplace(className, std::move(creator)).second;
}

} // namespace GUI
