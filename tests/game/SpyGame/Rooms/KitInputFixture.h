#pragma once
// An application with a fake screen and an input server on a manual source, the lock keys
// pinned: a frame sets the keys that are down and reads them.
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/LockKeys.h"
#include "support/FakeDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace test {

class KitInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    app.setGraphServer(&display);
    platform::setLockKeysForTest(&locks);
    input = std::make_unique<aInputServer>(&source);
  }
  void TearDown() override {
    input.reset();
    platform::setLockKeysForTest(nullptr);
    app.setGraphServer(nullptr);
  }

  // One frame of input with exactly these keys down.
  void frame(std::initializer_list<std::uint8_t> down) {
    // A key down in this frame and the last stays down (released in between, it would be a new
    // press); the others go down in the order given.
    for (int key = 0; key < aInputServer::kKeyCount; ++key)
      if (std::find(down.begin(), down.end(), key) == down.end())
        source.setKey(static_cast<std::uint8_t>(key), false);
    for (const std::uint8_t key : down)
      source.setKey(key, true);
    input->update();
  }

  aApplication app;
  FakeDisplay display;
  platform::LockKeys locks;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
};

} // namespace test
