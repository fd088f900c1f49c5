#pragma once
// Items of one room ("Office") built as the room builds them: the test writes the room's
// layouts.list, objects.ini, items.ini and items_ext.ini into "data:", the item manager
// makes the objects and items from them, and the room's reset pair runs.
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/Objects/ObjectFixture.h"

#include <string>

namespace test {

class ItemFixture : public ObjectFixture {
protected:
  void TearDown() override {
    items.Clear();
    ObjectFixture::TearDown();
  }

  // The room's files (an empty text leaves the file out), then its items, reset.
  CSpyItemManager& build(const std::string& itemsIni, const std::string& itemsExt = "",
                         const std::string& layouts = "", const std::string& objects = "") {
    const std::pair<const char*, const std::string*> files[] = {{"room/items.ini", &itemsIni},
                                                                {"ext/items_ext.ini", &itemsExt},
                                                                {"room/layouts.list", &layouts},
                                                                {"room/objects.ini", &objects}};
    for (const auto& [file, text] : files)
      if (!text->empty())
        dir.write(file, *text);
    items.CreateItems(nullptr, kRoom, "data:room/", "data:ext/", "data:room/objects.ini", "data:room/layouts.list");
    items.ResetItems();
    return items;
  }
  CSpyItem& item(const std::string& name) {
    CSpyItem* found = items.GetItem(name);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : fallback;
  }

  CSpyItemManager items;
  CSpyItem fallback; // what a failed look-up gives the test to go on with
};

} // namespace test
