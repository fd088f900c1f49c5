/*
 * Keeps menu items by id and turns a list of ids into entries, each with its own y, from which the
 * menu's size follows. Build fills the items, Show makes the entries from them, and SetItemValue
 * changes entries only, so another Show puts enabled, checked and data back to their defaults. The
 * font, its heights and the instance count are shared by all menus and kept up by the constructor
 * and destructor.
 */
#include "gfx/aContextMenu.h"

#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "kernel/aDisplay.h"
#include "kernel/a_log.h"
#include "platform/TrueTypeFont.h"

#include <algorithm>

namespace {

constexpr float kTopMargin = 4.f;
constexpr float kBottomMargin = 4.f;
constexpr float kSeparatorLines = 0.6f; // a separator's share of the font height
constexpr float kSideMargin = 8.f;

// Written by the graphics server (again after a device reset) while the font exists.
platform::TrueTypeFont* g_font = nullptr;
// The server that holds the font's record (it may hold one that failed to open).
aGraphServer* g_fontServer = nullptr;

void releaseFont() {
  // The font is deleted only on the server that got the request; if that one has been replaced or
  // is gone, its pointer is just forgotten.
  if (g_fontServer && g_fontServer == aGraphServer::getInstance())
    g_fontServer->deleteFont(aContextMenu::kFontName);
  g_fontServer = nullptr;
}

// Characters, not bytes, of a UTF-8 text.
std::size_t characterCount(const std::string& utf8) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a two-byte letter counts
  // once.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

int aContextMenu::s_instanceCount = 0;
int aContextMenu::s_fontHeight = 0;
int aContextMenu::s_lineHeight = 0;

aContextMenu::aContextMenu() {
  if (s_instanceCount == 0) {
    if (!g_application)
      a_log("aContextMenu. Error, aApplication object not created!");
    else if (!g_application->getGraphServer())
      a_log("aContextMenu. Error, aGraphServer object not created!");
    else if (!g_application->getInputServer())
      a_log("aContextMenu. Error, aInputServer object not created!");
    // Runs even after an error was logged, because the heights it sets are needed for the layout
    // with or without a server.
    createFont(kFontFace, kFontHeight);
  }
  ++s_instanceCount;
}

aContextMenu::~aContextMenu() {
  if (--s_instanceCount == 0)
    releaseFont();
}

void aContextMenu::createFont(const char* face, int height) {
  aGraphServer* server = aGraphServer::getInstance();
  s_fontHeight = height;
  // Integer division: a height of 16 gives 16 + 3 = 19.
  s_lineHeight = height + height / 5;
  if (!server)
    return;
  aFontDescription description;
  description.faceName = face;
  description.height = height;
  description.weight = 400;
  server->createFont(kFontName, &description, &g_font);
  g_fontServer = server;
}

float aContextMenu::textWidth(const std::string& utf8) {
  platform::TextPixels pixels;
  if (!g_font || !g_font->render(utf8, pixels))
    return 0.f;
  return static_cast<float>(pixels.width);
}

void aContextMenu::Build(const std::map<int, std::string>& texts, int separatorId, int boundsWidth,
                         int boundsHeight) {
  // Replaces items with the same id, including their kind and submenu; items under other ids stay,
  // so SetItemKind and SetSubmenu belong after Build.
  for (const auto& [id, text] : texts)
    m_items[id] = Item{text, KIND_PLAIN, nullptr};
  m_separatorId = separatorId;
  m_boundsWidth = boundsWidth;
  m_boundsHeight = boundsHeight;
  if (boundsWidth == 0 && boundsHeight == 0 && g_application && g_application->getGraphServer()) {
    m_boundsWidth = g_application->getGraphServer()->getGameWidth();
    m_boundsHeight = g_application->getGraphServer()->getGameHeight();
  }
}

const aContextMenu::Item* aContextMenu::GetItem(int id) const {
  const auto found = m_items.find(id);
  return found == m_items.end() ? nullptr : &found->second;
}

void aContextMenu::SetItemKind(int id, std::uint8_t kind) { m_items[id].kind = kind; }

void aContextMenu::SetSubmenu(int id, const aContextMenu* menu) {
  Item& item = m_items[id];
  item.kind = KIND_SUBMENU;
  item.submenu = menu;
}

void aContextMenu::Show(std::initializer_list<int> ids) {
  m_entries.clear();
  float y = kTopMargin;
  const std::string* longest = nullptr;
  std::size_t longestCount = 0;
  for (const int id : ids) {
    if (id == kEndOfList)
      break;
    // An id without an item gets an empty one here and is still listed. Adding to a std::map does
    // not move its other elements, so the pointer in longest stays valid.
    const Item& item = m_items[id];
    const std::size_t count = characterCount(item.text);
    if (!longest || count > longestCount) {
      longest = &item.text;
      longestCount = count;
    }
    Entry entry;
    entry.id = id;
    entry.submenu = item.submenu;
    entry.y = y;
    m_entries.push_back(entry);
    // The step depends on the entry just placed. With the font height 16, a plain item, a
    // separator and a plain item lie at y = 4, 23 and 32 (the separator takes 9, cut from 9.6),
    // and the menu is 32 + 19 + 4 = 55 high.
    y += id == m_separatorId ? static_cast<float>(static_cast<int>(kSeparatorLines * static_cast<float>(s_fontHeight)))
                             : static_cast<float>(s_lineHeight);
  }
  m_height = y + kBottomMargin;
  // Only the text with the most characters is rendered for its width; 100 pixels give 100 + 32 + 8
  // = 140.
  m_width = (longest ? textWidth(*longest) : 0.f) + 2.f * static_cast<float>(s_fontHeight) + kSideMargin;
}

void aContextMenu::SetItemValue(int id, int what, int value) {
  const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
  if (entry == m_entries.end())
    return;
  switch (what) {
  case VALUE_ENABLED:
    entry->enabled = value != 0;
    break;
  case VALUE_CHECKED:
    // Only checking goes through the group; unchecking a radio entry clears it alone and can leave
    // its group with none checked.
    if (value != 0 && isRadio(static_cast<std::size_t>(entry - m_entries.begin())))
      checkRadio(static_cast<std::size_t>(entry - m_entries.begin()));
    else
      entry->checked = value != 0;
    break;
  case VALUE_DATA:
    entry->data = value;
    break;
  default:
    break;
  }
}

bool aContextMenu::isRadio(std::size_t entry) const {
  const auto item = m_items.find(m_entries[entry].id);
  return item != m_items.end() && item->second.kind == KIND_RADIO;
}

// The radio entries next to each other form one group: all of it is unchecked, then the entry checked.
void aContextMenu::checkRadio(std::size_t entry) {
  std::size_t groupEnd = entry + 1;
  while (groupEnd < m_entries.size() && isRadio(groupEnd))
    ++groupEnd;
  // Goes down from the group's end until an entry is not a radio. For plain, radio, radio, radio
  // with entry 2 checked, groupEnd is 4 and entries 3, 2 and 1 are cleared. The test before the
  // decrement lets index 0 be handled without the unsigned index wrapping into an access.
  for (std::size_t i = groupEnd; i-- > 0 && isRadio(i);)
    m_entries[i].checked = false;
  m_entries[entry].checked = true;
}
