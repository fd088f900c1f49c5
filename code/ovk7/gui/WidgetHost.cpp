/*
 * Keeps one global, non-owning pointer to the current host, null until Install.
 */
#include "gui/WidgetHost.h"

namespace GUI {

namespace {
WidgetHost* g_host = nullptr;
} // namespace

WidgetHost* WidgetHost::Get() { return g_host; }

void WidgetHost::Install(WidgetHost* host) { g_host = host; }

} // namespace GUI
