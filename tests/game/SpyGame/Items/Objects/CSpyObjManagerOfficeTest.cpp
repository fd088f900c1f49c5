// The demo case's office as the game builds it: the rooms manager adds the room from the
// program folder, the resource manager loads its lists, the object manager makes its objects
// from the room's files, and frames show a picture, the clock's pendulum and the record
// where the scene's manifest places them, the caption, the wrapped note, the rain and the
// dust where they belong.
#include "game/SpyGame/DemoOfficeFixture.h"
#include "game/SpyGame/Items/Objects/CSpyObjManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjParticles.h"
#include "game/SpyGame/Items/Objects/CSpyObjText.h"
#include "gfx/aParticleSystem.h"
#include "gui/StaticText.h"
#include "ovk7/gfx/GfxFixture.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the object manager on the demo office's real data and judges the result mostly by pixels.
// The fixture's SetUp builds the room anew for each test and leaves the objects in their initial
// state. Tests look objects up by name, render a chosen few over black, and reduce the frame to
// the extent and number of matching pixels, which they compare with object rectangles, the
// manifest or a second frame. Nothing advances between frames unless a test calls Update, so two
// frames differ only by what the test changed.
constexpr int kWidth = test::DemoOfficeFixture::kWidth;

// Where pixels of a frame differ from the background, within an area.
struct Drawn {
  // The extent starts inverted, so the first matching pixel sets all four sides. With no match it
  // stays inverted and satisfies checks such as "left is at least" and "right is at most"; check
  // count as well.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

class CSpyObjManagerOffice : public test::DemoOfficeFixture {
protected:
  void SetUp() override {
    // A skip leaves SetUp at once and the test body does not run, but TearDown still does, so it
    // must cope with a program that was never started.
    if (!demoHas("GameData/_Locations/Rooms/Office/room.ini"))
      GTEST_SKIP() << "the demo data is not built";
    // A fatal failure inside a helper returns only from that helper; the wrapper ends SetUp too,
    // before office is used.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    resources->GetImageManager().AddListToTask("images:Particles/_images.list", "Particles", "");
    // The common click mark and sounds every room takes.
    resources->GetImageManager().AddListToTask("images:_images.list", "", "");
    resources->GetSoundManager().AddListToTask("sounds:_sounds.list", "", "~SFX~");
    ASSERT_NO_FATAL_FAILURE(addOffice(fonts.str() + "Nightingale/Office/"));
    office->AfterLoadInit(nullptr, nullptr);
    objects.CreateObjects(office->GetObjectsIniPath(), office->GetLayoutsListPath(), "Office", office->GetDataFolder());
    // The walk uses a cursor held by the manager itself, so walks over the same manager cannot be
    // nested.
    for (objects.BeginIteration(); !objects.IsIterationEnd(); objects.NextObject())
      objects.GetCurrentObject()->ResetToInitial();
  }
  void TearDown() override {
    // The manager is a member and would otherwise keep its objects until the fixture's destructor,
    // after the base TearDown has run.
    objects.Clear();
    DemoOfficeFixture::TearDown();
  }

  // One frame of the objects over black: their pictures first, then their texts (unless not).
  std::vector<std::uint32_t> frame(std::initializer_list<const char*> names, bool overlays = true) {
    // The base name is spelled out because this overload hides the base's frame. Names must exist
    // in the room: GetObject gives null for an unknown one, and the result is used unchecked.
    return DemoOfficeFixture::frame([&] {
      for (const char* name : names)
        objects.GetObject(name)->Render();
      for (const char* name : names)
        if (overlays)
          objects.GetObject(name)->RenderOverlay();
    });
  }
  // The pixels inside the rectangle for which the test holds.
  template <class Test>
  static Drawn find(const std::vector<std::uint32_t>& pixels, const CSpyObject::Rect& area, Test test) {
    Drawn drawn;
    // The area is clipped to the frame, so a rectangle reaching over an edge does not index
    // outside the pixel array.
    for (int y = std::max<int>(area.y, 0); y < std::min(area.y + area.height, 768); ++y)
      for (int x = std::max<int>(area.x, 0); x < std::min(area.x + area.width, kWidth); ++x)
        if (test(pixels[static_cast<std::size_t>(y) * kWidth + x])) {
          drawn.left = std::min(drawn.left, x);
          drawn.top = std::min(drawn.top, y);
          drawn.right = std::max(drawn.right, x);
          drawn.bottom = std::max(drawn.bottom, y);
          ++drawn.count;
        }
    return drawn;
  }
  // Only red and blue are compared, so green has no say in what counts as dark.
  static bool dark(std::uint32_t pixel) { return ((pixel >> 16) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80; }
  // Alpha is masked off because the empty background is opaque black, 0xFF000000, not zero.
  static bool lit(std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; }

  CSpyObjManager objects;
};

TEST_F(CSpyObjManagerOffice, TheRoomsFilesMakeItsObjectsWithoutAComplaint) {
  EXPECT_EQ(office->GetState(), CRoomBase::kInitialised);
  EXPECT_EQ(office->GetWidth(), 845);
  objects.BeginIteration();
  EXPECT_EQ(objects.GetCurrentObject()->GetName(), "background");
  objects.NextObject();
  EXPECT_EQ(objects.GetCurrentObject()->GetName(), "rain") << "placed right after the background";
  // HasObject does not log, so a missing name is reported here without adding a "Cannot find" line
  // of its own to the log searched below.
  for (const char* name :
       {"cup", "hat_shadow", "coin", "desk_top", "clock", "record", "plate", "note", "dust", "smoke"})
    EXPECT_TRUE(objects.HasObject(name)) << name;
  EXPECT_TRUE(objects.GetObject("coin")->HasIcon());
  EXPECT_EQ(objects.GetObject("clock")->GetClassName(), "animation");
  EXPECT_EQ(objects.GetObject("record")->GetClassName(), "adv_animation");
  EXPECT_EQ(objects.GetObject("plate")->GetClassName(), "strline");
  EXPECT_EQ(objects.GetObject("note")->GetClassName(), "text");
  EXPECT_EQ(objects.GetObject("rain")->GetClassName(), "video");
  EXPECT_EQ(objects.GetObject("dust")->GetClassName(), "particles");
  // The log still holds the lines written during SetUp, when the objects were made, so complaints
  // from creation are found here.
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("Cannot find"), std::string::npos) << line;
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("Not find class"), std::string::npos) << line;
}

TEST_F(CSpyObjManagerOffice, PicturesAndAnimationsAreDrawnWhereTheSceneSays) {
  boost::property_tree::ptree scene;
  boost::property_tree::read_json(std::string(OVK_SCENE_MANIFESTS) + "/Office.json", scene);
  // Each object with its picture in the manifest.
  for (const auto& [objectName, pictureName] :
       {std::pair{"cup", "CUP"}, {"hat_shadow", "HAT_SHADOW"}, {"clock", "CLOCK"}, {"record", "RECORD"}}) {
    SCOPED_TRACE(objectName);
    const boost::property_tree::ptree& place = scene.get_child(pictureName);
    const int x = place.get<int>("x"), y = place.get<int>("y"), w = place.get<int>("w"), h = place.get<int>("h");
    CSpyObject* object = objects.GetObject(objectName);
    const CSpyObject::Rect rect = object->GetRect();
    EXPECT_EQ(rect.x, x);
    EXPECT_EQ(rect.y, y);
    // The manifest gives the size of a single frame, also for the animated objects, so the
    // rectangle must not cover a whole sheet of frames.
    EXPECT_EQ(rect.width, w) << "one frame";
    EXPECT_EQ(rect.height, h);
    // The first frame of the picture, over black, as it should show.
    const aImage* picture = resources->GetImageManager().GetImage(pictureName, "Office");
    ASSERT_NE(picture, nullptr);
    const auto pixels = frame({objectName});
    int near = 0;
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        // Reading from 0,0 over w x h takes the first frame from the top left corner of the
        // picture.
        const std::uint32_t source = picture->getPixel(px, py), alpha = source >> 24;
        std::uint32_t expected = 0xFF000000;
        // Over black, blending leaves channel x alpha / 255: a channel of 200 at alpha 128 becomes
        // 100.
        for (int shift = 0; shift < 24; shift += 8)
          expected |= (((source >> shift) & 0xFF) * alpha / 255) << shift;
        near += test::nearRgb(pixels[static_cast<std::size_t>(y + py) * kWidth + x + px], expected) ? 1 : 0;
      }
    // Up to 5 percent may differ. For a 100 x 50 frame the limit is 4750, so at least 4751 pixels
    // must match.
    EXPECT_GT(near, w * h * 95 / 100) << near << " of " << w * h;
    // The 20 columns to the right of the frame must stay black; drawing more of the picture than
    // one frame would light them.
    EXPECT_EQ(find(pixels,
                   {static_cast<std::int16_t>(x + w), static_cast<std::int16_t>(y), 20, static_cast<std::int16_t>(h)},
                   lit)
                  .count,
              0)
        << "nothing beside it";
  }
  CSpyObject* desk = objects.GetObject("desk_top");
  EXPECT_EQ(desk->GetClassName(), "object");
  EXPECT_TRUE(desk->HitTest(400, 600)) << "the plain spot over the desk";
  EXPECT_FALSE(desk->HitTest(400, 700));
  EXPECT_TRUE(objects.GetObject("cup")->HitTest(197, 600));
  EXPECT_TRUE(objects.GetObject("clock")->IsPlaying());
  EXPECT_TRUE(objects.GetObject("record")->IsPlaying()) << "its file starts it";
}

TEST_F(CSpyObjManagerOffice, CaptionAndWrappedNoteAreDrawnOnTheirPlaces) {
  CSpyObject* plate = objects.GetObject("plate");
  EXPECT_EQ(plate->GetText(), u"MAREN");
  // The cast is unchecked and relies on the note being of class "text", which the first test
  // verifies.
  const auto* note = static_cast<CSpyObjText*>(objects.GetObject("note"));
  EXPECT_EQ(note->GetText(), u"Vera Lind rang twice. The Lamplight Club, eleven sharp. Bring the lamp.");
  EXPECT_GE(note->GetWidget()->GetLineCount(), 5u) << "wrapped to the sheet's width";

  // The texts are what the overlays add to the pictures.
  const auto pictures = frame({"plate", "note"}, false);
  // Same objects and same state as the frame before, with the overlays added, so a pixel that
  // differs belongs to a text.
  const auto pixels = frame({"plate", "note"});
  auto text = [&](const CSpyObject::Rect& rect) {
    Drawn drawn;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
        // The pixel must also be dark, so pale edges of the letters are not counted and do not
        // widen the measured extent.
        if (!test::nearRgb(pixels[at], pictures[at]) && dark(pixels[at])) {
          drawn.left = std::min(drawn.left, x);
          drawn.top = std::min(drawn.top, y);
          drawn.right = std::max(drawn.right, x);
          drawn.bottom = std::max(drawn.bottom, y);
          ++drawn.count;
        }
      }
    return drawn;
  };
  const CSpyObject::Rect plateRect = plate->GetRect();
  const Drawn caption = text(plateRect);
  EXPECT_GT(caption.count, 20) << "the caption's letters on the plate";
  // Letters from column 110 to 189 have their middle at 149.5, which fits a plate 100 wide
  // starting at 100, whose middle is 150.
  EXPECT_NEAR((caption.left + caption.right) / 2.0, plateRect.x + plateRect.width / 2.0, 3.0) << "centred";
  const CSpyObject::Rect noteRect = note->GetRect();
  const Drawn typed = text(noteRect);
  // This count also guards the border checks below, which an empty result would pass.
  EXPECT_GT(typed.count, 100);
  EXPECT_GE(typed.left, noteRect.x + 6) << "inside the sheet's borders";
  EXPECT_LE(typed.right, noteRect.x + noteRect.width - 6);
  EXPECT_GT(typed.bottom - typed.top, 30) << "several lines";
}

TEST_F(CSpyObjManagerOffice, RainChangesFromFrameToFrameAndDustStaysInItsBox) {
  CSpyObject* rain = objects.GetObject("rain");
  // A stopped video would give two equal frames, so the comparison below needs it playing.
  ASSERT_TRUE(rain->IsPlaying());
  EXPECT_EQ(rain->GetScaledWidth(), 110.f);
  rain->Update(0.f);
  const auto before = frame({"rain"});
  rain->Update(0.5f);
  const auto after = frame({"rain"});
  const CSpyObject::Rect pane = rain->GetRect();
  EXPECT_GT(find(before, pane, lit).count, pane.width * pane.height / 2) << "the pane shows the street";
  int changed = 0;
  // Unlike find, this loop does not clip, so the pane has to lie wholly within the frame.
  for (int y = pane.y; y < pane.y + pane.height; ++y)
    for (int x = pane.x; x < pane.x + pane.width; ++x)
      changed += before[static_cast<std::size_t>(y) * kWidth + x] != after[static_cast<std::size_t>(y) * kWidth + x];
  EXPECT_GT(changed, 50) << "the rain falls";

  const auto* dust = static_cast<CSpyObjParticles*>(objects.GetObject("dust"));
  ASSERT_NE(dust->GetSystem(), nullptr);
  // The dust has had no Update in this test, so these particles must already be there after SetUp.
  EXPECT_GT(dust->GetSystem()->getLiveCount(), 10u);
  // The box of the live particles the system keeps (its hit box), around the lamp's cone.
  const aRect box = dust->GetSystem()->getBounds();
  EXPECT_EQ(dust->GetScaledWidth(), static_cast<float>(box.width));
  EXPECT_GE(box.x, 300);
  EXPECT_LE(box.x + box.width, 640);
  const auto pixels = frame({"dust"});
  // A mote is drawn as a texture of at most 16 pixels around its place in the box.
  const CSpyObject::Rect screen{0, 0, kWidth, 768};
  const Drawn motes = find(pixels, screen, lit);
  // With no mote drawn, the inverted extent would pass all four bounds below; this check is what
  // rules that out.
  EXPECT_GT(motes.count, 0);
  // Half of a 16 pixel texture may stick out past a mote's place: with the box starting at 300,
  // drawing may begin at 292.
  EXPECT_GE(motes.left, box.x - 8);
  EXPECT_LE(motes.right, box.x + box.width + 8);
  EXPECT_GE(motes.top, box.y - 8);
  EXPECT_LE(motes.bottom, box.y + box.height + 8);
}

} // namespace
