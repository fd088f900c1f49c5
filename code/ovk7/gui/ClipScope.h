#pragma once
// Narrows the graphics server's clip rectangle to a widget area for the drawing inside a
// scope and restores the earlier one at its end. Without a widget host nothing is clipped.
#include "gui/WidgetHost.h"
#include "kernel/a_types.h"

namespace GUI {

class ClipScope {
public:
  explicit ClipScope(const aRect& area) : m_host(WidgetHost::Get()) {
    if (!m_host)
      return;
    m_saved = m_host->GetClipRect();
    m_host->SetClipRect(m_saved.intersection(area));
  }
  ~ClipScope() {
    if (m_host)
      m_host->SetClipRect(m_saved);
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

private:
  WidgetHost* m_host;
  aRect m_saved;
};

} // namespace GUI
