// The plain drawable object: its keys, the 16-bit rectangle, the rotated point and
// rectangle hit, zoom about the centre, the reset, the alpha check and its 38-byte record.
#include "ObjectFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// Checks the base object that the other kinds build on, from reading its keys to writing and
// loading its record. Objects come either from ini text through makeObject, where key parsing and
// its log lines matter, or from plain(), which sets place and size directly. Both need
// ResetToInitial before the current place, zoom and pivot are used, and plain() calls it itself.
// Several tests are tables of cases that compare results with exact values, and the last ones tie
// the setters' limits to those the record reader accepts.
class CSpyObjectTest : public test::ObjectFixture {
protected:
  std::unique_ptr<CSpyObject> plain(float x, float y, std::uint32_t width, std::uint32_t height) {
    auto object = std::make_unique<CSpyObject>();
    object->InitEmpty("panel", test::kRoom, {x, y}, width, height);
    // The reset puts the pivot at the scaled centre, for example 2.5, 2.5 for a 5 x 5 object;
    // later tests rely on that.
    object->ResetToInitial();
    return object;
  }
};

TEST_F(CSpyObjectTest, KeysTheirDefaultsAndNumbersThatAreNone) {
  // Good and bad values are mixed in one section, so a refused key is also shown not to disturb
  // its neighbours.
  auto object = makeObject(
      "object", "panel", "X=12\nY=-7\nWidth=30\nHeight=-4\nAlphaClick=300\nZoomX= 2.5 \nColor=80ff0000\nBlendMode=1\n");
  EXPECT_EQ(object->GetInitialPosition().x, 12.f);
  EXPECT_EQ(object->GetInitialPosition().y, -7.f);
  EXPECT_EQ(object->GetWidth(), 30u);
  EXPECT_EQ(object->GetHeight(), 0u) << "a negative size is none";
  EXPECT_EQ(object->GetAlphaClick(), 255) << "kept within a byte";
  EXPECT_EQ(object->GetInitialZoom().x, 2.5f) << "blanks around a number are allowed";
  EXPECT_EQ(object->GetInitialZoom().y, 1.f);
  EXPECT_EQ(object->GetInitialColor(), 0x80FF0000u);
  EXPECT_EQ(object->GetBlendMode(), 1);
  // Comparing the whole log proves that the other keys, the padded " 2.5 " among them, caused no
  // line.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"objects.ini [panel]: Height = -4 is not a number in 0..32767, 0 used",
                                                   "objects.ini [panel]: AlphaClick = 300 is not a number in 0..255, "
                                                   "255 used"}));

  auto defaults = makeObject("object", "bare", "Width=1\n");
  EXPECT_TRUE(log.contains("aOptionsFile. Cannot find key \"X\" in current section!"))
      << "X and Y are required: " << log.raw();
  EXPECT_EQ(defaults->GetInitialPosition().x, 0.f);
  EXPECT_EQ(defaults->GetAlphaClick(), 1);
  EXPECT_EQ(defaults->GetInitialColor(), 0xFFFFFFFFu);

  struct Case {
    // Six values that are not usable numbers take the default zoom of 1: trailing letters, a word,
    // nan, inf, a value too large for a float, and nothing at all. The last row is a good value
    // for contrast.
    const char* value;
    float zoom;
  } cases[] = {{"2x", 1.f}, {"abc", 1.f}, {"nan", 1.f}, {"inf", 1.f}, {"1e40", 1.f}, {"", 1.f}, {"0.25", 0.25f}};
  for (const Case& c : cases) {
    log.clear();
    auto zoomed = makeObject("object", "z", std::string("X=0\nY=0\nZoomY=") + c.value + "\n");
    EXPECT_EQ(zoomed->GetInitialZoom().y, c.zoom) << c.value;
    // The good value differs from the default, so a zoom of exactly 1 marks the rows where a line
    // must have been logged.
    EXPECT_EQ(log.contains("is not a number"), c.zoom == 1.f) << c.value << ": " << log.raw();
  }
}

// A place or size that is no integer is refused (0 used), one past what a 16-bit rectangle
// holds is held at its end; either with a line naming the file, the object, the key and the
// value. A filing cabinet moved to 0,0 by a stray "1e39" at least says so.
TEST_F(CSpyObjectTest, PlacesAndSizesThatAreNoIntegersOrPastSixteenBitsAreLogged) {
  // There are two stages. A value that does not read as a 32-bit integer becomes 0, which includes
  // 2147483648, one past the largest. One that does is then held to its range, so 40000 becomes
  // 32767 and -40000 becomes -32768.
  struct Case {
    const char* keys;
    float x;
    std::uint32_t width;
    const char* line;
  } cases[] = {
      {"X=1e39\nY=5\nWidth=7\n", 0.f, 7, "X = 1e39 is not an integer in -2147483648..2147483647, 0 used"},
      {"X=nan\nY=5\nWidth=7\n", 0.f, 7, "X = nan is not an integer in -2147483648..2147483647, 0 used"},
      {"X=-40000\nY=5\nWidth=7\n", -32768.f, 7, "X = -40000 is not a number in -32768..32767, -32768 used"},
      {"X=3\nY=5\nWidth=12abc\n", 3.f, 0, "Width = 12abc is not an integer in -2147483648..2147483647, 0 used"},
      {"X=3\nY=5\nWidth=2147483648\n", 3.f, 0,
       "Width = 2147483648 is not an integer in -2147483648..2147483647, 0 used"},
      {"X=3\nY=5\nWidth=40000\n", 3.f, 32767, "Width = 40000 is not a number in 0..32767, 32767 used"},
  };
  for (const Case& c : cases) {
    log.clear();
    auto object = makeObject("object", "cabinet", c.keys);
    EXPECT_EQ(object->GetInitialPosition().x, c.x) << c.keys;
    // Y stays 5 in each row, so a bad X or Width must not affect the key beside it.
    EXPECT_EQ(object->GetInitialPosition().y, 5.f) << c.keys;
    EXPECT_EQ(object->GetWidth(), c.width) << c.keys;
    EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("objects.ini [cabinet]: ") + c.line}) << c.keys;
  }
}

TEST_F(CSpyObjectTest, RectangleAddsAlmostAHalfAndCutsTowardZeroWithinSixteenBits) {
  // About 0.5556 is added before the fraction is cut off: 10.4 gives 10.96 and so 10, 20.46 gives
  // 21.02 and so 21, 99.5 gives 100.06 and so 100. The cut goes toward zero, so -3.7 gives -3.14
  // and then -3, where rounding down would give -4.
  struct Case {
    float x, y, zoomX, zoomY;
    CSpyObject::Rect rect;
  } cases[] = {
      {10.4f, 20.46f, 0.5f, 0.4f, {10, 21, 100, 0}}, // 199 x 0.5 = 99.5, 1 x 0.4 = 0.4
      {-3.7f, 0.f, 1.f, 1.f, {-3, 0, 199, 1}},
      // The place is held to 16 bits as it is set (-32768 + 0.55 cuts to -32767), the size as it is cut.
      {1e9f, -1e9f, 1e9f, 1.f, {32767, -32767, 32767, 1}},
      {std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f, 1.f, {0, 0, 199, 1}},
  };
  for (const Case& c : cases) {
    auto object = plain(c.x, c.y, 199, 1);
    // Passing false keeps the place as given; zooming about the centre would move it and spoil the
    // expected x and y.
    object->SetZoom({c.zoomX, c.zoomY}, false);
    const CSpyObject::Rect rect = object->GetRect();
    EXPECT_EQ(rect.x, c.rect.x) << c.x;
    EXPECT_EQ(rect.y, c.rect.y) << c.y;
    EXPECT_EQ(rect.width, c.rect.width) << c.zoomX;
    EXPECT_EQ(rect.height, c.rect.height) << c.zoomY;
  }
}

TEST_F(CSpyObjectTest, AQuarterTurnAboutTheCornerIsHitWhereItShows) {
  auto object = plain(100.f, 50.f, 40, 10);
  // The reset left the pivot at the centre, 20, 5. Moving it to the corner makes the turn easy to
  // follow by hand.
  object->SetPivot(0.f, 0.f);
  object->SetAngle(std::numbers::pi_v<float> / 2.f);
  const CSpyObject::Rect corner = object->GetRect();
  // x' = cx - dy, y' = cy + dx about the corner (100, 50).
  for (const auto& [x, y] : {std::pair{103, 45}, {95, 52}, {100, 50}, {130, 90}}) {
    // The hit test turns the point back instead of turning the rectangle. The point 105, 30
    // becomes 100 - (30 - 50) = 120 and 50 + (105 - 100) = 55, inside the unturned 100 to 139 by
    // 50 to 59. The point 120, 52 becomes 98, 70, which is outside.
    const auto local = object->ToLocalPoint(corner, x, y);
    EXPECT_EQ(local.first, 100 - (y - 50)) << x << "," << y;
    EXPECT_EQ(local.second, 50 + (x - 100)) << x << "," << y;
  }
  // Turned counter-clockwise on screen, the 40 x 10 bar stands upwards from its corner.
  EXPECT_TRUE(object->HitTest(105, 30)) << "above the corner";
  EXPECT_TRUE(object->HitTest(101, 12));
  EXPECT_FALSE(object->HitTest(120, 52)) << "where it lay before the turn";
  EXPECT_FALSE(object->HitTest(105, 55)) << "below the corner";
  // The point missed while turned is hit again once the angle is 0, so the misses above came from
  // the turn.
  object->SetAngle(0.f);
  EXPECT_TRUE(object->HitTest(120, 52));
}

TEST_F(CSpyObjectTest, AlphaClickZeroHitsTheRectangleAndTwoFiftyFiveNothing) {
  auto object = makeObject("object", "panel", "X=10\nY=10\nWidth=20\nHeight=5\nAlphaClick=0\n");
  object->ResetToInitial();
  EXPECT_TRUE(object->HitTest(10, 10));
  // The last column and row that hit are 10 + 20 - 1 = 29 and 10 + 5 - 1 = 14.
  EXPECT_TRUE(object->HitTest(29, 14));
  EXPECT_FALSE(object->HitTest(30, 14)) << "right edge excluded";
  EXPECT_FALSE(object->HitTest(29, 15)) << "bottom edge excluded";
  auto locked = makeObject("object", "panel", "X=10\nY=10\nWidth=20\nHeight=5\nAlphaClick=255\n");
  locked->ResetToInitial();
  EXPECT_FALSE(locked->HitTest(15, 12));
}

TEST_F(CSpyObjectTest, ZoomNeverGoesBelowZeroAndKeepsTheCentreWhereItCan) {
  auto object = plain(100.f, 100.f, 40, 20);
  // A negative factor is held at 0 on its own axis, while the other axis still takes its value.
  object->SetZoom({-1.f, 2.f}, false);
  EXPECT_EQ(object->GetZoom().x, 0.f);
  EXPECT_EQ(object->GetZoom().y, 2.f);
  EXPECT_EQ(object->GetScaledWidth(), 0.f);

  auto centred = plain(100.f, 100.f, 40, 20);
  // The centre is 120, 110. At 80 x 10 the corner that keeps it there is 120 - 40 = 80 and 110 - 5
  // = 105.
  centred->SetZoom({2.f, 0.5f}, true);
  EXPECT_FLOAT_EQ(centred->GetPosition().x, 80.f) << "40 wide grows by 40 about its centre";
  EXPECT_FLOAT_EQ(centred->GetPosition().y, 105.f);
  // At a factor of 0 the size vanishes, but the corner stays at 80, 105 instead of moving to the
  // centre.
  centred->SetZoom({0.f, 0.f}, true);
  EXPECT_FLOAT_EQ(centred->GetPosition().x, 80.f) << "a factor of 0 leaves the coordinate";
  EXPECT_FLOAT_EQ(centred->GetPosition().y, 105.f);
}

TEST_F(CSpyObjectTest, ResetPutsThePivotAtTheScaledCentreAndPlays) {
  auto object = makeObject("object", "panel", "X=5\nY=6\nWidth=40\nHeight=20\nZoomX=0.5\nColor=80102030\n");
  // These setters move the object away from its starting state first, so the checks after the
  // reset cannot pass by chance.
  object->SetAlpha(0.25f);
  object->SetAngle(1.f);
  object->SetIconMode(true);
  object->SetPaused(true);
  object->ResetToInitial();
  EXPECT_EQ(object->GetPosition().x, 5.f);
  EXPECT_EQ(object->GetColor(), 0x80102030u);
  EXPECT_EQ(object->GetAlpha(), 1.f);
  EXPECT_EQ(object->GetAngle(), 0.f);
  EXPECT_FALSE(object->IsIconMode());
  EXPECT_FALSE(object->IsPaused());
  // Half of the scaled size, not of the raw one: 40 x 0.5 / 2 = 10 across and 20 x 1 / 2 = 10
  // down.
  EXPECT_EQ(object->GetPivot().x, 10.f);
  EXPECT_EQ(object->GetPivot().y, 10.f);
}

TEST_F(CSpyObjectTest, AlphaOutsideItsRangeIsLoggedAndKeptAndDrawsWithinAByte) {
  auto object = plain(0.f, 0.f, 1, 1);
  object->SetColor(0x80FFFFFF);
  object->SetAlpha(0.5f);
  // The colour's own alpha is multiplied by the object's: 0x80 x 0.5 = 0x40, with red, green and
  // blue untouched.
  EXPECT_EQ(object->GetDrawColor(), 0x40FFFFFFu);
  EXPECT_TRUE(log.lines().empty());
  // The range check logs but does not stop the value. It is stored as 3, and the limit is applied
  // when the draw colour is made: 128 x 3 = 384 is held at 255, and -1 later gives 0.
  object->SetAlpha(3.f);
  EXPECT_TRUE(log.contains("CSpyObject::SetAlpha: newAlpha >= 0 && newAlpha <= 1.f "
                           "(code/game/spygame/items/objects/SpyObject.cpp, line 90)"))
      << log.raw();
  EXPECT_EQ(object->GetAlpha(), 3.f);
  EXPECT_EQ(object->GetDrawColor(), 0xFFFFFFFFu);
  object->SetAlpha(-1.f);
  EXPECT_EQ(object->GetDrawColor(), 0x00FFFFFFu);
}

TEST_F(CSpyObjectTest, RecordIsThirtyEightBytesAndACutOneChangesNothing) {
  auto object = plain(10.f, 20.f, 5, 5);
  object->SetColor(0x80112233);
  object->SetAlpha(0.5f);
  // Different values for the two pivot axes, like those for x and y of the place, would show up
  // fields written in the wrong order.
  object->SetPivot(2.5f, 0.f);
  object->SetIconMode(true);
  // Floats are stored as four bytes, low byte first: 10 is 0x41200000. The sizes add up to 8 + 8 +
  // 4 + 8 + 8 + 2 = 38 bytes.
  const std::vector<std::uint8_t> expected = {0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0xA0, 0x41, // position 10, 20
                                              0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, // zoom 1, 1
                                              0x33, 0x22, 0x11, 0x80,                         // colour
                                              0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, // alpha 0.5, angle 0
                                              0x00, 0x00, 0x20, 0x40, 0x00, 0x00, 0x00, 0x00, // pivot 2.5, 0
                                              0x01, 0x00};                                    // icon mode, paused
  const std::vector<std::uint8_t> bytes = recordOf(*object);
  ASSERT_EQ(bytes.size(), CSpyObject::kRecordBytes);
  EXPECT_EQ(bytes, expected);

  auto copy = plain(0.f, 0.f, 5, 5);
  // Paused beforehand, so loading has to clear the flag as well as set others.
  copy->SetPaused(true);
  ASSERT_TRUE(load(*copy, bytes));
  EXPECT_EQ(recordOf(*copy), expected);

  auto untouched = plain(1.f, 2.f, 5, 5);
  const std::vector<std::uint8_t> before = recordOf(*untouched);
  // One byte short, all fields but the paused flag are still complete. The reader must therefore
  // check the whole record before it changes the object.
  EXPECT_FALSE(load(*untouched, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)));
  EXPECT_EQ(recordOf(*untouched), before);
}

// A saved place or zoom is held to the ranges the data's own are, and every other number of
// the record must be one: anything else marks the record damaged, and nothing of it is taken.
TEST_F(CSpyObjectTest, ARecordWithAPlaceOrZoomPastTheDataRangesOrNoNumberIsRefused) {
  auto saved = plain(10.f, 20.f, 5, 5);
  const std::vector<std::uint8_t> good = recordOf(*saved);
  // Byte offsets into the layout spelled out in the test above. The colour at 16 has no case, as
  // any 32 bits make a colour.
  constexpr std::size_t kPositionX = 0, kPositionY = 4, kZoomX = 8, kZoomY = 12, kAlpha = 20, kAngle = 24,
                        kPivotX = 28;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Refused values sit just past a limit (32768, 1001) or far beyond it, and accepted ones exactly
  // on it (-32768, 0, 1000). Alpha has to be finite but not within 0 to 1, because SetAlpha keeps
  // a value such as 3 and a saved game may hold it.
  const struct {
    const char* what;
    std::size_t at;
    float value;
    bool taken;
  } cases[] = {
      {"a huge place", kPositionX, 1e30f, false},     {"a place past 16 bits", kPositionY, 32768.f, false},
      {"a place that is no number", kPositionX, nan, false}, {"a huge zoom", kZoomX, 1e30f, false},
      {"a zoom past the data's", kZoomY, 1001.f, false}, {"a negative zoom", kZoomX, -0.5f, false},
      {"an infinite alpha", kAlpha, std::numeric_limits<float>::infinity(), false},
      {"an angle that is no number", kAngle, nan, false}, {"a huge pivot", kPivotX, -1e30f, false},
      {"the farthest place", kPositionX, -32768.f, true}, {"zoom 0", kZoomX, 0.f, true},
      {"the largest zoom", kZoomY, 1000.f, true},       {"an alpha the game keeps", kAlpha, 3.f, true},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    // Patches a single float in an otherwise good record, so a refusal can be blamed on that field
    // alone.
    std::memcpy(&bytes[c.at], &c.value, 4);
    auto object = plain(1.f, 2.f, 5, 5);
    const std::vector<std::uint8_t> before = recordOf(*object);
    EXPECT_EQ(load(*object, bytes), c.taken) << c.what;
    // An accepted record must be written back byte for byte; a refused one must leave the object
    // exactly as it was.
    EXPECT_EQ(recordOf(*object), c.taken ? bytes : before) << c.what;
  }
}

// Whatever moves an object (its room's place in the room view, a zoom, a puzzle's arithmetic)
// keeps its place and pivot within 16-bit pixels, its zoom within 0..1000 and its angle a
// number: the record it writes is always one its reader takes.
TEST_F(CSpyObjectTest, WhateverMovesItTheRecordItWritesReadsBack) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row moves the object in one way and lists the place, zoom and pivot it should end with.
  // Values past a limit stop there, infinities included, so 32767 + 179 becomes 32767 and -inf
  // becomes -32768, while a NaN place becomes 0. What a row does not move keeps its starting
  // value: place 10, 20, zoom 1 and pivot 2.5.
  const struct {
    const char* what;
    std::function<void(CSpyObject&)> move;
    aVector2 place, zoom, pivot;
  } cases[] = {
      {"carried past the screen's edges by its room", [](CSpyObject& o) { o.SetPosition({32767.f + 179.f, -40000.f}); },
       {32767.f, -32768.f}, {1.f, 1.f}, {2.5f, 2.5f}},
      {"placed at no number", [&](CSpyObject& o) { o.SetPosition({nan, -inf}); }, {0.f, -32768.f}, {1.f, 1.f},
       {2.5f, 2.5f}},
      {"zoomed past the largest factor", [&](CSpyObject& o) { o.SetZoom({5000.f, inf}, false); }, {10.f, 20.f},
       {1000.f, 1000.f}, {2.5f, 2.5f}},
      {"turned about a centre past 16 bits", [](CSpyObject& o) { o.SetPivot(1e9f, -3e5f); }, {10.f, 20.f}, {1.f, 1.f},
       {32767.f, -32768.f}},
  };
  for (const auto& c : cases) {
    auto object = plain(10.f, 20.f, 5, 5);
    c.move(*object);
    // Applied in each case on top of its move. The reader refuses a NaN angle, so the load at the
    // end passes only if SetAngle did not keep it.
    object->SetAngle(nan);
    EXPECT_EQ(object->GetPosition().x, c.place.x) << c.what;
    EXPECT_EQ(object->GetPosition().y, c.place.y) << c.what;
    EXPECT_EQ(object->GetZoom().x, c.zoom.x) << c.what;
    EXPECT_EQ(object->GetZoom().y, c.zoom.y) << c.what;
    EXPECT_EQ(object->GetPivot().x, c.pivot.x) << c.what;
    EXPECT_EQ(object->GetPivot().y, c.pivot.y) << c.what;
    // A fresh object reads the record, so the result does not depend on the state of the one that
    // wrote it.
    auto fresh = plain(1.f, 2.f, 5, 5);
    EXPECT_TRUE(load(*fresh, recordOf(*object))) << c.what;
  }
}

} // namespace
