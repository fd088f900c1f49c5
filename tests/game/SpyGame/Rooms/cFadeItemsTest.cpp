// Fading item sets on plain items of a small test room: fades in and out with their ends,
// default direction and speed, Remove, a zero step, and the record with its references.
#include "game/SpyGame/Rooms/cFadeItems.h"

#include "KitRoomFixture.h"
#include "game/SaveLoadEntity.h"

#include <algorithm>

namespace {

// Checks how a set of fading items changes one coin's alpha and visibility, and how the set is
// saved. Each test works on the coin that SetUp makes in the fixture's room. Add puts it into the
// set, Update moves its alpha by speed times dt, and the coin leaves when a step would pass 0 or
// 1, or on Remove. Times and speeds are fractions that floats hold exactly, so alphas are compared
// without a tolerance.
class cFadeItemsTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    coin = plainItem("COIN", 10.f, 10.f, 8, 8);
    ASSERT_NE(coin, nullptr);
  }
  // Alphas after each update of dt, until the item leaves the set (at most 20 updates).
  std::vector<float> run(float dt) {
    std::vector<float> alphas;
    // Membership is tested before each update, so the last alpha listed is the one the item keeps
    // after leaving the set. The cap stops a fade that never ends from hanging the test.
    for (int i = 0; i < 20 && fades.Contains(coin); ++i) {
      fades.Update(dt);
      alphas.push_back(coin->GetAlpha());
    }
    return alphas;
  }
  CSpyItem* coin = nullptr;
  cFadeItems fades;
};

TEST_F(cFadeItemsTest, FadesRunFromTheCurrentAlphaAndEndOneUpdatePastTheLimit) {
  struct Case {
    const char* what;
    bool visible;
    float alpha;
    int direction;
    float duration;
    float dt;
    // One alpha per update. Fading in over 2 s with dt 0.5 adds 0.25 each time; a hidden item
    // starts from 0, whatever its alpha was. Reaching 1 does not end the fade, so a further update
    // repeats the 1.
    std::vector<float> alphas;
    bool visibleAfter;
  } cases[] = {
      {"in over 2 s from hidden", false, 0.75f, cFadeItems::kFadeIn, 2.f, 0.5f, {0.25f, 0.5f, 0.75f, 1.f, 1.f}, true},
      {"in from a visible half alpha", true, 0.5f, cFadeItems::kFadeIn, 2.f, 0.5f, {0.75f, 1.f, 1.f}, true},
      {"out over 0.25 s ends hidden at alpha 1", true, 1.f, cFadeItems::kFadeOut, 0.25f, 0.125f, {0.5f, 0.f, 1.f},
       false},
      {"the default direction and speed", true, 1.f, cFadeItems::kDefaultDirection, 0.f, 0.5f, {0.5f, 0.f, 1.f},
       false},
  };
  for (const Case& c : cases) {
    // The case before left its own visibility and alpha on the coin, so both are set anew.
    coin->SetVisible(c.visible);
    coin->SetAlpha(c.alpha, true);
    ASSERT_TRUE(fades.Add(coin, c.direction, c.duration)) << c.what;
    EXPECT_TRUE(coin->IsVisible()) << c.what;
    fades.Update(0.f);
    EXPECT_TRUE(fades.Contains(coin)) << "a zero step ends nothing: " << c.what;
    EXPECT_EQ(run(c.dt), c.alphas) << c.what;
    EXPECT_EQ(coin->IsVisible(), c.visibleAfter) << c.what;
  }
  EXPECT_FALSE(fades.Add(nullptr, cFadeItems::kFadeIn, 1.f));
}

TEST_F(cFadeItemsTest, RemoveLeavesTheItemOpaqueWhereItIsAndAddingAgainKeepsTheAlpha) {
  fades.Add(coin, cFadeItems::kFadeOut, 1.f);
  fades.Update(0.5f);
  fades.Add(coin, cFadeItems::kFadeIn, 4.f);
  EXPECT_EQ(coin->GetAlpha(), 0.5f) << "a new direction, not a new alpha";
  // 4 s means 0.25 a second, so one second lifts 0.5 to 0.75.
  fades.Update(1.f);
  EXPECT_EQ(coin->GetAlpha(), 0.75f);
  EXPECT_TRUE(fades.Remove(coin));
  EXPECT_EQ(coin->GetAlpha(), 1.f);
  EXPECT_TRUE(coin->IsVisible());
  EXPECT_FALSE(fades.Remove(coin)) << "no longer fading";
  EXPECT_FALSE(fades.Remove(nullptr));
}

TEST_F(cFadeItemsTest, SavesItsDefaultsAndItemsAndDropsReferencesThatNoLongerResolve) {
  std::vector<std::uint8_t> empty;
  SaveWriter emptyOut(empty, 1024);
  fades.Save(emptyOut, room);
  EXPECT_EQ(empty.size(), cFadeItems::kEmptySaveBytes);

  CSpyItem* cup = plainItem("CUP", 0.f, 0.f, 4, 4);
  fades.SetDefaults(0.5f, false);
  fades.Add(coin, cFadeItems::kFadeOut, 4.f);
  // Duration 0 asks for the default speed, as in the table of fades above.
  fades.Add(cup, cFadeItems::kFadeIn, 0.f);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  fades.Save(out, room);

  cFadeItems loaded;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in, loader);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded.GetDefaultSpeed(), 0.5f);
  EXPECT_FALSE(loaded.IsDefaultFadeOut());
  ASSERT_EQ(loaded.GetCount(), 2u);
  // The loader resolves the saved name to the same item, so the coin's pointer finds its entry; 4
  // s was stored as speed 1 / 4.
  EXPECT_EQ(loaded.GetItems().at(coin).speed, 0.25f);
  EXPECT_TRUE(loaded.GetItems().at(coin).fadeOut);
  EXPECT_FALSE(loaded.GetItems().at(cup).fadeOut);

  // The cup's name no longer names an item: its entry is read and dropped.
  std::vector<std::uint8_t> renamed = bytes;
  // Changing one letter keeps the record's length, so what follows the name still reads correctly.
  const std::string cupName = "CUP";
  const auto at = std::search(renamed.begin(), renamed.end(), cupName.begin(), cupName.end());
  ASSERT_NE(at, renamed.end());
  *at = 'X';
  cFadeItems partial;
  SaveReader renamedIn(renamed.data(), renamed.data() + renamed.size());
  partial.Load(renamedIn, loader);
  EXPECT_FALSE(renamedIn.failed());
  EXPECT_EQ(partial.GetCount(), 1u);
  EXPECT_TRUE(partial.Contains(coin));

  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  SaveReader cutIn(cut.data(), cut.data() + cut.size());
  partial.Load(cutIn, loader);
  EXPECT_TRUE(cutIn.failed());
  // This set held the coin from the load before, so a failed load leaves it empty rather than as
  // it was.
  EXPECT_EQ(partial.GetCount(), 0u);
}

} // namespace
