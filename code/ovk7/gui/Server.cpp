/*
 * Builds the widget tree and its resources from GUI scripts and serves the widgets as their host
 * for sounds, texts and the clip rectangle. A section header goes through beginSection, which
 * picks a type and sets the current object; parseLine then feeds that object and endSection makes
 * it convert what it was given. Open widget blocks nest through m_parentStack, with the root as
 * the outermost parent. Resources belong to maps keyed by name, where the first definition stays.
 * InitializeWidgets runs over the tree separately from the reading.
 */
#include "gui/Server.h"

#include "gfx/aGraphServer.h"
#include "gfx/aImageManager.h"
#include "gfx/a_font.h"
#include "gui/MouseCursor.h"
#include "gui/Region.h"
#include "gui/StaticText.h"
#include "gui/Style.h"
#include "gui/Widget.h"
#include "gui/WidgetFactory.h"
#include "kernel/aApplication.h"
#include "kernel/aDisplay.h"
#include "kernel/aSound.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_log.h"
#include "util/aLocaleServer.h"

namespace GUI {

namespace {

// The screen without a graphics server to ask: the game's default size.
constexpr int kDefaultScreenWidth = 1024;
constexpr int kDefaultScreenHeight = 768;

// The named object of a resource map, or null.
template <typename Map> auto findNamed(const Map& map, const std::string& name) {
  // The pointer is borrowed: the map keeps the object and must outlast its use.
  auto found = map.find(name);
  return found == map.end() ? nullptr : found->second.get();
}

// A line's value: its tokens after the first joined with single blanks.
std::string lineValue(const std::vector<std::string>& tokens) {
  // The tokens "Text", "a", "b" give "a b"; a line with a name alone gives an empty value.
  std::string value;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (i > 1)
      value += ' ';
    value += tokens[i];
  }
  return value;
}

bool isTemplateReference(const std::string& token) {
  // Three characters mean at least one between the brackets, so "<>" is refused and the name cut
  // out by beginWidget is never empty.
  return token.size() >= 3 && token.front() == '<' && token.back() == '>';
}

} // namespace

Server::Server(aImageManager* imageManager, aSoundManager* soundManager)
    : m_imageManager(imageManager), m_soundManager(soundManager) {
  // Widgets reach the server through WidgetHost, so it is installed before the first of them, the
  // root, is made.
  WidgetHost::Install(this);
  if (g_application)
    m_inputServer = g_application->getInputServer();
  int width = kDefaultScreenWidth, height = kDefaultScreenHeight;
  // The graphics server's own instance is asked first, then the application's; with neither the
  // default size stays.
  const aDisplay* display = aGraphServer::getInstance();
  if (!display && g_application)
    display = g_application->getGraphServer();
  if (display) {
    width = display->getGameWidth();
    height = display->getGameHeight();
  }
  m_clipRect = aRect(0, 0, width, height);
  m_root = WidgetFactory::GetInstance().NewWidget("Widget", "__root__");
  // SetRect, so the root hears Moved and Sized like any widget.
  m_root->SetRect(aRect(0, 0, width, height));
  // Widgets of top-level blocks become children of the current widget, which is the root whenever
  // no block is open.
  m_currentWidget = m_root.get();
  resetInputState();
}

Server::~Server() {
  // Widgets hand their sounds back and report their destruction while the host exists.
  m_root.reset();
  m_fonts.clear();
  m_templates.clear();
  m_styles.clear();
  m_regions.clear();
  m_cursors.clear();
  // Another host installed in the meantime is left in place.
  if (WidgetHost::Get() == this)
    WidgetHost::Install(nullptr);
}

void Server::InitializeWidgets() {
  // Children from the last to the first, each subtree right after its widget. Initialize
  // may run handlers that delete widgets: the waiting ones are watched, and so is the one
  // being initialised, which stays on the stack until it is done.
  std::vector<Widget*> stack{m_root.get()};
  // The texts' scroll bars found in one walk of the whole tree, not in one walk a text.
  const StaticText::ScrollBarIndex scrollBars(*m_root);
  {
    WatchedWidgets watch(*this, stack);
    while (!stack.empty()) {
      const std::size_t top = stack.size() - 1;
      if (stack[top])
        stack[top]->Initialize();
      // Read again after Initialize: the entry is null if the widget was deleted meanwhile, and
      // then there are no children to add. It is popped before the children go in, so that they
      // end up on top of the stack.
      Widget* widget = stack[top];
      stack.pop_back();
      if (widget) {
        const std::vector<Widget*>& children = widget->GetChildren();
        stack.insert(stack.end(), children.begin(), children.end());
      }
    }
  }
  resetInputState();
}

void Server::resetInputState() {
  m_focused = nullptr;
  m_mouseOver = nullptr;
  m_pressedButton = kMouseNone;
  m_lastMouseX = m_lastMouseY = 0;
  m_currentCursor = nullptr;
  m_customCursorOn = true;
  m_autoRepeatKey = -1;
}

void Server::Render() { m_root->Render(); }

// ---- script reading ----

void Server::onLoadBegin(const std::string& file) {
  a_log("GUI script '%s' parsing started", file.c_str());
  // A previous script that left blocks open must not place this one's widgets inside them.
  m_parentStack.clear();
  m_currentWidget = m_root.get();
}

void Server::onLoadEnd(const std::string& file) { a_log("GUI script '%s' parsing finished", file.c_str()); }

std::int32_t Server::beginSection(std::int32_t enclosingType, const Tokens& header) {
  if (header.empty())
    return kSectionIgnored;
  // kSectionIgnored as the enclosing type is treated as the top level, where each kind of section
  // may start. Inside a widget block only further widgets can, and a section within any other kind
  // is ignored.
  if (enclosingType == kSectionIgnored)
    return beginTopLevelSection(header);
  if (enclosingType == kSectionWidget)
    return beginWidget(header);
  return kSectionIgnored;
}

std::int32_t Server::beginTopLevelSection(const Tokens& header) {
  const std::string& word = header[0];
  if (a_iequals(word, "fontlist"))
    return kSectionFontList;
  if (a_iequals(word, "regionlist"))
    return kSectionRegionList;
  if (a_iequals(word, "style")) {
    if (header.size() < 2) {
      a_log("Server - style name not specified in section header");
      MarkLineInError();
      return kSectionIgnored;
    }
    // Must come before the assignment below, which would otherwise destroy the first style of that
    // name. The whole repeated block is ignored.
    if (m_styles.count(header[1])) {
      a_log("Server - style '%s' already exists", header[1].c_str());
      MarkLineInError();
      return kSectionIgnored;
    }
    m_currentStyle = (m_styles[header[1]] = std::make_unique<Style>()).get();
    m_currentStyle->BeginFillProperties();
    return kSectionStyle;
  }
  if (a_iequals(word, "cursor")) {
    if (header.size() < 2) {
      a_log("Server - mouse cursor name not specified in section header");
      MarkLineInError();
      return kSectionIgnored;
    }
    // The same rule as for styles: the existing cursor stays and the block is skipped.
    if (m_cursors.count(header[1])) {
      a_log("Server - mouse cursor '%s' already exists", header[1].c_str());
      MarkLineInError();
      return kSectionIgnored;
    }
    m_currentCursorFill = (m_cursors[header[1]] = std::make_unique<MouseCursor>()).get();
    m_currentCursorFill->BeginFillProperties();
    return kSectionCursor;
  }
  if (a_iequals(word, "template")) {
    if (header.size() < 2) {
      a_log("Server. Template name not specified section header");
      MarkLineInError();
      return kSectionIgnored;
    }
    if (m_templates.count(header[1])) {
      a_log("Server - template '%s' already exists", header[1].c_str());
      MarkLineInError();
      return kSectionIgnored;
    }
    // A template is only a list of names and values. Nothing checks them here; an unknown property
    // shows up when ApplyTemplate sets it on a widget, and the line in error is then that widget's
    // header.
    m_currentTemplate = &m_templates[header[1]];
    return kSectionTemplate;
  }
  // A word that is none of the above is taken as the class of a widget.
  return beginWidget(header);
}

std::int32_t Server::beginWidget(const Tokens& header) {
  std::size_t firstTemplate = 2;
  std::string name;
  // The name is optional. "Button ok <Big>" is named ok and has its templates from index 2;
  // "Button <Big>" gets a generated name, auto0007 when the counter stands at 7, and has them from
  // index 1. A name of one character also counts as missing, so it is then read as a template
  // parameter and logged as an invalid one.
  if (header.size() < 2 || header[1].size() < 2 || header[1][0] == '<') {
    name = a_format("auto%04d", m_autoNameCounter++);
    firstTemplate = 1;
  } else {
    name = header[1];
  }
  std::unique_ptr<Widget> created = WidgetFactory::GetInstance().NewWidget(header[0], name);
  // Nothing has been pushed yet, and endBlock does nothing for an ignored section, so the parent
  // stack stays balanced.
  if (!created) {
    MarkLineInError();
    return kSectionIgnored;
  }
  Widget* widget = created.release();
  // The tree owns what scripts create: deleting the root frees every widget.
  widget->SetOwnedByParent(true);
  // Remembers the enclosing widget; endBlock takes it back when this block closes. Each push
  // belongs to one return of kSectionWidget.
  m_parentStack.push_back(m_currentWidget);
  m_currentWidget->AddChild(widget);
  m_currentWidget = widget;
  // Flags are cleared before the templates are applied, so values from templates and from the
  // block's own lines both count as changed when EndFillProperties runs.
  widget->BeginFillProperties();
  // Templates first, so the block's own lines override their values.
  const std::uint64_t logged = a_logLineCount();
  for (std::size_t i = firstTemplate; i < header.size(); ++i) {
    const std::string& token = header[i];
    if (isTemplateReference(token))
      ApplyTemplate(token.substr(1, token.size() - 2), *widget);
    else
      a_log("Server - invalid template parameter %d", static_cast<int>(i - firstTemplate + 1));
  }
  // Covers the templates too: an unknown template or a property the widget lacks is only logged,
  // and the log count is how it is noticed here.
  if (a_logLineCount() != logged)
    MarkLineInError();
  return kSectionWidget;
}

void Server::endSection(std::int32_t type) {
  // The values of a block are taken at its end: what they complain about is this line's.
  const std::uint64_t logged = a_logLineCount();
  endBlock(type);
  if (a_logLineCount() != logged)
    MarkLineInError();
}

void Server::endBlock(std::int32_t type) {
  // beginTopLevelSection returns the style and cursor types only after setting the matching
  // pointer, so the pointers used here are valid for their type.
  switch (type) {
  case kSectionStyle: m_currentStyle->EndFillProperties(); break;
  case kSectionCursor: m_currentCursorFill->EndFillProperties(); break;
  case kSectionWidget:
    // Inner blocks close first, so a widget's children from the script have been filled before the
    // widget converts its own values.
    m_currentWidget->EndFillProperties();
    // The stack holds one entry per open widget block; an empty one is never popped.
    if (m_parentStack.empty()) {
      m_currentWidget = m_root.get();
      break;
    }
    m_currentWidget = m_parentStack.back();
    m_parentStack.pop_back();
    break;
  default: break;
  }
}

void Server::parseLine(std::int32_t type, const Tokens& tokens) {
  // The setters and loaders called below report trouble only by logging. Comparing the line count
  // before and after ties such a message to this script line without a return value from each of
  // them.
  const std::uint64_t logged = a_logLineCount();
  takeLine(type, tokens);
  if (a_logLineCount() != logged)
    MarkLineInError();
}

void Server::takeLine(std::int32_t type, const Tokens& tokens) {
  if (tokens.empty())
    return;
  switch (type) {
  case kSectionFontList:
    // A line with a name but no file is skipped without a message, and tokens after the second are
    // not used.
    if (tokens.size() >= 2)
      loadFont(tokens[0], tokens[1]);
    break;
  case kSectionRegionList:
    if (tokens.size() >= 2)
      loadRegion(tokens[0], tokens[1]);
    break;
  // Set only stores the text, so an unknown name is reported at this line but an unreadable number
  // not before the block ends.
  case kSectionStyle: m_currentStyle->Set(tokens[0], lineValue(tokens)); break;
  case kSectionWidget: m_currentWidget->Set(tokens[0], lineValue(tokens)); break;
  case kSectionCursor: m_currentCursorFill->Set(tokens[0], lineValue(tokens)); break;
  case kSectionTemplate: m_currentTemplate->emplace_back(tokens[0], lineValue(tokens)); break;
  default: break;
  }
}

void Server::loadFont(const std::string& name, const std::string& file) {
  // The first font stays, since widgets may already hold a pointer to it.
  if (m_fonts.count(name)) {
    a_log("Server - font with name '%s' already exists", name.c_str());
    return;
  }
  m_fonts[name] = std::make_unique<aFont>(file);
}

void Server::loadRegion(const std::string& name, const std::string& file) {
  if (m_regions.count(name)) {
    a_log("Server - region with name '%s' already exists", name.c_str());
    return;
  }
  // Kept without a mask when its bitmap cannot be read, so widgets naming it cannot be hit.
  auto region = std::make_unique<Region>();
  region->LoadFromBitmap(file);
  m_regions[name] = std::move(region);
}

// ---- resources ----

aFont* Server::GetFont(const std::string& name) {
  aFont* font = findNamed(m_fonts, name);
  if (!font)
    a_log("Server::GetFont - font '%s' not found!", name.c_str());
  return font;
}

Style* Server::GetStyle(const std::string& name) {
  Style* style = findNamed(m_styles, name);
  if (!style)
    a_log("Server::GetStyle - style '%s' not found!", name.c_str());
  return style;
}

Region* Server::GetRegion(const std::string& name) {
  Region* region = findNamed(m_regions, name);
  if (!region)
    a_log("Server::GetRegion - region '%s' not found!", name.c_str());
  return region;
}

aImage* Server::GetImage(const std::string& name) {
  // Without an image manager each image counts as not found.
  aImage* image = m_imageManager ? m_imageManager->GetImage(name, "") : nullptr;
  if (!image)
    a_log("GUI::Server::GetImage - image \"%s\" not found!", name.c_str());
  return image;
}

MouseCursor* Server::GetMouseCursor(const std::string& name) {
  MouseCursor* cursor = findNamed(m_cursors, name);
  if (!cursor)
    a_log("Server::GetMouseCursor - mouse cursor '%s' not found!", name.c_str());
  return cursor;
}

aSound* Server::NewSound(const std::string& name) {
  aSound* loaded = m_soundManager ? m_soundManager->GetSound(name, "") : nullptr;
  if (!loaded) {
    a_log("Server::NewSound - sound '%s' not found!", name.c_str());
    return nullptr;
  }
  // The manager's sound is only the pattern. Each call makes a copy that belongs to the caller,
  // who gives it back through DeleteSound.
  return new aSound(*loaded);
}

void Server::ApplyTemplate(const std::string& name, PropertySet& set) {
  auto found = m_templates.find(name);
  if (found == m_templates.end()) {
    a_log("Server::ApplyTemplate - template '%s' not found", name.c_str());
    return;
  }
  // Values are set in the order they were written, so a name that occurs twice ends with its last
  // value. Clearing the flags before and converting afterwards is left to the caller.
  for (const auto& [property, value] : found->second)
    set.Set(property, value);
}

// ---- WidgetHost ----

aRect Server::GetClipRect() {
  const aGraphServer* graphics = aGraphServer::getInstance();
  return graphics ? graphics->getClipRect() : m_clipRect;
}

void Server::SetClipRect(const aRect& rect) {
  // Has to choose the same place as GetClipRect: the graphics server when there is one, otherwise
  // the stored rectangle. Otherwise a caller that saves and restores the clip would get back a
  // different one.
  if (aGraphServer* graphics = aGraphServer::getInstance())
    graphics->setClipRect(rect);
  else
    m_clipRect = rect;
}

void Server::PlaySound(aSound* sound) {
  if (sound)
    sound->Play(false, false);
}

// The counterpart of NewSound; a null pointer is allowed, as delete ignores it.
void Server::DeleteSound(aSound* sound) { delete sound; }

bool Server::FindText(const std::string& key, std::u16string& text) {
  const aLocaleServer* locale = aLocaleServer::getInstance();
  const std::u16string* found = locale ? locale->findText(key) : nullptr;
  if (!found)
    return false;
  // Copied into the caller's string, which keeps its old content when the key is unknown or there
  // is no locale server.
  text = *found;
  return true;
}

} // namespace GUI
