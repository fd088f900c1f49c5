// Video objects: the clip in the room's "Video/" folder opened and looping from every reset,
// drawn at the zoom and stepped unless paused; without its file it shows and plays nothing.
#include "game/SpyGame/Items/Objects/CSpyObjVideo.h"
#include "ObjectFixture.h"
#include "VideoPatterns.h"

namespace {

// Squared distance of the RGB channels.
long distance(std::uint32_t a, std::uint32_t b) {
  long sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// True when the pixel shows frame i of the index clip rather than frame j.
bool showsFrame(std::uint32_t pixel, int i, int j) {
  return distance(pixel, media::indexColor(i)) < distance(pixel, media::indexColor(j));
}

class CSpyObjVideoTest : public test::ObjectFixture {
protected:
  std::unique_ptr<CSpyObjVideo> rain(const std::string& folder) {
    aOptionsFile ini;
    ini.loadText("[rain]\nX=50\nY=60\nZoomX=2\n", "objects.ini");
    auto object = std::make_unique<CSpyObjVideo>();
    object->Init("rain", test::kRoom, ini, folder);
    object->ResetToInitial();
    return object;
  }
};

TEST_F(CSpyObjVideoTest, PlaysTheRoomsClipLoopingAndStandsStillWhilePaused) {
  auto video = rain(std::string(OVK_GAME_FIXTURES) + "/");
  EXPECT_EQ(video->GetClipPath(), std::string(OVK_GAME_FIXTURES) + "/Video/rain.ogv");
  ASSERT_TRUE(video->IsPlaying());
  EXPECT_EQ(video->GetScaledWidth(), 64.f);
  EXPECT_EQ(video->GetScaledHeight(), 24.f);
  video->Update(0.f);
  auto pixel = [&] { return at(drawFrame([&] { video->Render(); }), 110, 80); };
  EXPECT_TRUE(showsFrame(pixel(), 0, 1)) << std::hex << pixel();
  video->Update(0.1f);
  EXPECT_TRUE(showsFrame(pixel(), 1, 0)) << std::hex << pixel();
  video->SetPaused(true);
  video->Update(0.1f);
  EXPECT_TRUE(showsFrame(pixel(), 1, 2)) << "paused";
  video->SetPaused(false);
  for (int i = 0; i < 3; ++i)
    video->Update(0.1f);
  EXPECT_TRUE(video->IsPlaying()) << "looping";
  EXPECT_TRUE(showsFrame(pixel(), 0, 3)) << "after the last frame the first again";

  auto copy = std::make_unique<CSpyObjVideo>();
  copy->CopyFrom(*video);
  EXPECT_FALSE(copy->IsPlaying()) << "a copy's player has opened nothing";
  copy->Play();
  EXPECT_TRUE(copy->IsPlaying()) << "it plays from the same folder";
}

TEST_F(CSpyObjVideoTest, WithoutItsFileItDrawsAndPlaysNothing) {
  auto video = rain(dir.str());
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_EQ(video->GetScaledWidth(), 0.f);
  video->Update(0.1f);
  const auto pixels = drawFrame([&] {
    video->Render();
    video->RenderIcon();
  });
  EXPECT_TRUE(test::nearRgb(at(pixels, 52, 62), 0xFF000000));
  EXPECT_FALSE(video->HasIcon());
}

} // namespace
