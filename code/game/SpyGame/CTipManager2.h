#pragma once
// The second tip balloon, the window "balloon2" with its text "text": no buttons; any press
// of the left mouse button closes it. Its counters are not saved: they start as in a new
// game whenever the tips file is read.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CTipManagerBase.h"
#include "util/a_singleton.h"

class CTipManager2 : public CTipManagerBase, public SaveLoadEntity, public aSingleton<CTipManager2> {
public:
  CTipManager2();
  ~CTipManager2() override;

  // Finds the balloon and its text, then reads the tips file.
  void Init(const std::string& path);

  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override {}
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override {}

protected:
  std::int32_t ExtraHeight(bool) const override { return 0; }
  bool CloseOnInput() override;
};
