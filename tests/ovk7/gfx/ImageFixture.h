#pragma once
// An application and a graphics server, so that images make their textures, and the
// pictures made for these tests at build time.
#include "GfxFixture.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"

#include <string>

namespace test {

inline std::string gfxFixture(const std::string& name) { return std::string(OVK_GFX_FIXTURES) + "/" + name; }

class ImageTest : public GfxTest {
protected:
  // Made before the server (SetUp), gone after it (TearDown).
  aApplication app;
};

} // namespace test
