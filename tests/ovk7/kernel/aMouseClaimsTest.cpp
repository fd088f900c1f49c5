// A claimed press reads as up to the layers under the one that took it, its release included,
// and only that press: the next one, even in the frame right after the release, is theirs.
#include "kernel/aMouseClaims.h"

#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "support/FakeDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class aMouseClaims : public ::testing::Test {
protected:
  void SetUp() override {
    app.setGraphServer(&display);
    input = std::make_unique<aInputServer>(&source);
    source.placeCursor(100, 100);
  }

  aApplication app;
  test::FakeDisplay display;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
};

// A frame: the left button as the player holds it, the read, a claim by a layer over the
// others when it takes the press, then both views of the button.
struct ClaimStep {
  bool down;
  bool claim;
  int raw;
  int unclaimed;
};

TEST_F(aMouseClaims, AClaimedPressReadsAsUpToItsReleaseAndNoFurther) {
  const ClaimStep steps[] = {
      {true, true, A_KEY_PRESSED, A_KEY_UP},    // taken by the layer above
      {true, false, A_KEY_HELD, A_KEY_UP},      // held: still taken
      {false, false, A_KEY_RELEASED, A_KEY_UP}, // its release is taken too
      {true, false, A_KEY_PRESSED, A_KEY_PRESSED}, // pressed again at once: a new press
      {false, false, A_KEY_RELEASED, A_KEY_RELEASED},
      {false, true, A_KEY_UP, A_KEY_UP},        // a button that is up cannot be claimed
      {true, false, A_KEY_PRESSED, A_KEY_PRESSED},
      {true, true, A_KEY_HELD, A_KEY_UP},       // a press held as another layer takes over
      {false, false, A_KEY_RELEASED, A_KEY_UP},
      {false, false, A_KEY_UP, A_KEY_UP},
      {true, false, A_KEY_PRESSED, A_KEY_PRESSED},
  };
  int index = 0;
  for (const ClaimStep& step : steps) {
    source.setButton(0, step.down);
    input->update();
    if (step.claim)
      a_claimMouseButtonsDown(*input);
    EXPECT_EQ(input->getMouseButtonState(0), step.raw) << "step " << index;
    EXPECT_EQ(a_unclaimedMouseButtonState(*input, 0), step.unclaimed) << "step " << index;
    EXPECT_EQ(a_unclaimedMouseButtonState(*input, 1), A_KEY_UP) << "step " << index;
    ++index;
  }
}

TEST_F(aMouseClaims, AnotherInputServersClaimsAreNotItsOwn) {
  source.setButton(0, true);
  input->update();
  a_claimMouseButton(*input, 0);
  platform::ManualInputSource otherSource;
  otherSource.placeCursor(100, 100);
  otherSource.setButton(0, true);
  aInputServer other(&otherSource);
  other.update();
  EXPECT_EQ(a_unclaimedMouseButtonState(other, 0), A_KEY_PRESSED);
  EXPECT_EQ(a_unclaimedMouseButtonState(*input, 0), A_KEY_UP);
  EXPECT_EQ(a_unclaimedMouseButtonState(*input, 5), A_KEY_UP) << "no such button";
}

} // namespace
