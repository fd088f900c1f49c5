#pragma once
// GUI tests that need images: an application and a graphics server on the offscreen
// renderer, a widget host that hands out the images made here by name, and styles filled
// from property lines.
#include "FakeWidgetHost.h"
#include "gfx/a_image.h"
#include "gui/Style.h"
#include "kernel/aApplication.h"
#include "ovk7/gfx/GfxFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

using Properties = std::vector<std::pair<std::string, std::string>>;

class GuiImageTest : public GfxTest {
protected:
  // A blank image painted pixel by pixel, known to the host under the name.
  aImage* makeImage(const std::string& name, int width, int height,
                    const std::function<std::uint32_t(int x, int y)>& paint) {
    auto image = std::make_unique<aImage>(width, height);
    aImage::LockInfo info;
    EXPECT_TRUE(image->lock(info, nullptr, false));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        info.SetColorAt(x, y, paint(x, y));
    image->unlock();
    aImage* raw = image.get();
    host.images[name] = raw;
    images.push_back(std::move(image));
    return raw;
  }
  aImage* solidImage(const std::string& name, int width, int height, std::uint32_t argb) {
    return makeImage(name, width, height, [argb](int, int) { return argb; });
  }

  // A style filled with the properties, known to the host under the name.
  GUI::Style* makeStyle(const std::string& name, const Properties& properties) {
    auto style = std::make_unique<GUI::Style>();
    style->BeginFillProperties();
    for (const auto& [property, value] : properties)
      style->Set(property, value);
    style->EndFillProperties();
    GUI::Style* raw = style.get();
    host.styles[name] = raw;
    styles.push_back(std::move(style));
    return raw;
  }

  // Made before the graphics server (SetUp) and gone after it (TearDown).
  aApplication app;
  FakeWidgetHost host;
  std::vector<std::unique_ptr<aImage>> images;
  std::vector<std::unique_ptr<GUI::Style>> styles;

  void TearDown() override {
    styles.clear();
    images.clear();
    GfxTest::TearDown();
  }
};

} // namespace test
