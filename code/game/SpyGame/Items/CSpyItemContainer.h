#pragma once
// The item kind "Container": a click-use shows the items of its ContainerShow list and hides
// those of its ContainerHide list (a box that opens on what it holds). Items in the inventory
// are left alone; listed texts that name no item are logged at each reset and passed over.
#include "game/SpyGame/Items/CSpyItem.h"

#include <string>
#include <vector>

class CSpyItemContainer : public CSpyItem {
public:
  static std::string GetClassStaticName() { return "Container"; }
  static CSpyItem* Create();

  std::string GetClassName() const override { return GetClassStaticName(); }
  // The item keys, then ContainerShow and ContainerHide (item texts).
  void OneTimeInit(const aOptionsFile& ini) override;
  void Reset() override;
  bool ClickUse() override;
  void CopyFrom(const CSpyItem& other) override;

  const std::vector<std::string>& GetContainerShow() const { return m_ContainerShow; }
  const std::vector<std::string>& GetContainerHide() const { return m_ContainerHide; }

private:
  // Each list, its key and the visibility a click-use gives its items, in that order.
  struct List {
    const char* key;
    std::vector<std::string> CSpyItemContainer::*items;
    bool visible;
  };
  static const List kLists[];

  std::vector<std::string> m_ContainerShow;
  std::vector<std::string> m_ContainerHide;
};
