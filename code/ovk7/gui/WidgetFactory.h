#pragma once
// Creates widgets by class name ("window", "editbox" ...), compared without regard to case.
// Each widget class registers its creator here; a name can be registered once.
#include "gui/Widget.h"
#include "util/a_string.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace GUI {

class WidgetFactory {
public:
  using Creator = std::function<std::unique_ptr<Widget>(const std::string& name)>;

  // The one factory, created at the first use with the library's classes registered.
  static WidgetFactory& GetInstance();

  // A new widget of the class with that name; null (logged) for an unknown class.
  std::unique_ptr<Widget> NewWidget(const std::string& className, const std::string& widgetName) const;
  // False, keeping the first creator, when the class name is taken.
  bool Register(const std::string& className, Creator creator);
  bool IsRegistered(const std::string& className) const { return m_creators.count(className) != 0; }

private:
  WidgetFactory();

  std::map<std::string, Creator, aLessNoCase> m_creators;
};

} // namespace GUI
