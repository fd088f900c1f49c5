/*
 * Holds two lists of item texts and, when a click-use is accepted, changes the visibility of the
 * items they name. The texts are looked up afresh at each reset and click, so no item pointers are
 * kept here.
 */
#include "game/SpyGame/Items/CSpyItemContainer.h"

#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

namespace {

const bool kSpyItemContainerRegistered = aObjFactory<CSpyItem>::RegisterClass<CSpyItemContainer>();

} // namespace

const CSpyItemContainer::List CSpyItemContainer::kLists[] = {
    {"ContainerShow", &CSpyItemContainer::m_ContainerShow, true},
    {"ContainerHide", &CSpyItemContainer::m_ContainerHide, false},
};

CSpyItem* CSpyItemContainer::Create() { return new CSpyItemContainer(); }

void CSpyItemContainer::OneTimeInit(const aOptionsFile& ini) {
  CSpyItem::OneTimeInit(ini);
  for (const List& list : kLists)
    if (ini.hasKey(list.key)) {
      (this->*list.items).clear();
      ini.getList(list.key, this->*list.items);
    }
}

void CSpyItemContainer::Reset() {
  CSpyItem::Reset();
  // Checked here and not in OneTimeInit, because items listed later in the room's files do not
  // exist yet at that point.
  for (const List& list : kLists)
    for (const std::string& text : this->*list.items)
      if (!HasItemByPath(text))
        a_log("CSpyItemContainer. Item '%s' - not exist item '%s' in %s", Path().ToString().c_str(), text.c_str(),
              list.key);
}

bool CSpyItemContainer::ClickUse() {
  if (!CSpyItem::ClickUse())
    return false;
  // Show runs before hide, so an item named in both lists ends hidden.
  for (const List& list : kLists)
    for (const std::string& text : this->*list.items)
      if (HasItemByPath(text)) {
        CSpyItem* item = GetItemByPath(text);
        if (!item->IsInInventory())
          item->SetVisible(list.visible);
      }
  return true;
}

void CSpyItemContainer::CopyFrom(const CSpyItem& other) {
  CSpyItem::CopyFrom(other);
  // A source of another kind leaves both lists as they were.
  if (const auto* container = dynamic_cast<const CSpyItemContainer*>(&other)) {
    m_ContainerShow = container->m_ContainerShow;
    m_ContainerHide = container->m_ContainerHide;
  }
}
