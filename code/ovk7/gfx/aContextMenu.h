#pragma once
// A small popup menu of a developer tool: items by id with a text and a kind, the listed
// entries laid out one under the other. All menus share one TrueType font, made by the
// first menu and released by the last. Nothing in the game opens, draws or answers a menu;
// it is built and laid out only. Main thread only.
#include "gfx/aGDI.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class aContextMenu {
public:
  enum ItemKind : std::uint8_t {
    KIND_PLAIN = 0,
    KIND_CHECK = 1,
    KIND_RADIO = 2,
    KIND_SUBMENU = 3,
  };
  // What SetItemValue sets.
  enum ValueKind : int {
    VALUE_ENABLED = 0,
    VALUE_CHECKED = 1,
    VALUE_DATA = 2,
  };
  // Ends the id list of Show.
  static constexpr int kEndOfList = -1;
  static constexpr const char* kFontName = "ContextMenuFont";
  static constexpr const char* kFontFace = "Arial";
  static constexpr int kFontHeight = 16;

  struct Item {
    std::string text; // UTF-8
    std::uint8_t kind = KIND_PLAIN;
    const aContextMenu* submenu = nullptr;
  };
  struct Entry {
    std::int32_t id = 0;
    bool enabled = true;
    bool checked = false;
    std::int32_t data = 0;
    const aContextMenu* submenu = nullptr;
    float y = 0.f;
  };

  // The first menu logs a missing application, graphics server or input server and makes
  // the shared font.
  aContextMenu();
  // The last menu releases the shared font.
  ~aContextMenu();
  aContextMenu(const aContextMenu&) = delete;
  aContextMenu& operator=(const aContextMenu&) = delete;

  // Every (id, text) becomes a plain item without submenu. Bounds of 0 x 0 take the screen size.
  void Build(const std::map<int, std::string>& texts, int separatorId, int boundsWidth, int boundsHeight);
  void SetItemKind(int id, std::uint8_t kind);
  // The item becomes a submenu item opening the menu.
  void SetSubmenu(int id, const aContextMenu* menu);
  // Lists the items of the ids (up to kEndOfList, if given) and lays them out: entries from
  // y = 4 a line height apart (0.6 of the font height after a separator), the height 4 below
  // the last, the width the longest text's plus twice the font height plus 8.
  void Show(std::initializer_list<int> ids);
  // On the listed entry of the id: enabled, checked (a radio item checked unchecks the rest
  // of its run of radio entries) or data. Nothing for an id that is not listed.
  void SetItemValue(int id, int what, int value);

  const std::vector<Entry>& GetEntries() const { return m_entries; }
  const Item* GetItem(int id) const;
  float GetWidth() const { return m_width; }
  float GetHeight() const { return m_height; }
  int GetBoundsWidth() const { return m_boundsWidth; }
  int GetBoundsHeight() const { return m_boundsHeight; }
  int GetHoveredEntry() const { return m_hovered; }
  int GetOpenedEntry() const { return m_opened; }
  // The shared font's height and line height (height + height / 5).
  static int GetFontHeight() { return s_fontHeight; }
  static int GetLineHeight() { return s_lineHeight; }
  static int GetInstanceCount() { return s_instanceCount; }

private:
  static void createFont(const char* face, int height);
  static float textWidth(const std::string& utf8);
  bool isRadio(std::size_t entry) const;
  void checkRadio(std::size_t entry);

  static int s_instanceCount;
  static int s_fontHeight;
  static int s_lineHeight;

  std::map<int, Item> m_items;
  int m_separatorId = 255;
  int m_boundsWidth = 0;
  int m_boundsHeight = 0;
  std::vector<Entry> m_entries;
  float m_width = 0.f;
  float m_height = 0.f;
  int m_hovered = -1;
  int m_opened = -1;
  aGDI m_gdi;
};
