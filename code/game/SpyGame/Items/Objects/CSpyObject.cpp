/*
 * Keeps two sets of values for one object: the initial ones, filled by Init or InitEmpty, and the
 * current ones, which the setters change. Init and InitEmpty leave the current set alone, so
 * ResetToInitial has to push the initial values through the setters before they take effect.
 * Position, pivot, zoom, angle and alpha pass DataRange::Hold under the same ranges LoadSelf reads
 * them with. A hit test takes the whole-pixel rectangle, turns the screen point back into the
 * unrotated frame and compares the two there.
 */
#include "game/SpyGame/Items/Objects/CSpyObject.h"

#include "game/DataRanges.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_checked.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const bool kSpyObjectRegistered = aObjFactory<CSpyObject>::RegisterClass<CSpyObject>();

// A rotated point lands on a whole pixel only up to float noise; within this distance of
// one it counts as that pixel, so a quarter turn maps whole pixels onto whole pixels.
constexpr double kPixelSnap = 1e-3;

double Truncated(double value) {
  const double nearest = std::round(value);
  return std::fabs(value - nearest) < kPixelSnap ? nearest : std::trunc(value);
}

} // namespace

CSpyObject::CSpyObject() = default;
CSpyObject::~CSpyObject() = default;

CSpyObject* CSpyObject::Create() { return new CSpyObject(); }

float CSpyObject::ReadNumber(const aOptionsFile& ini, const std::string& key, float defaultValue,
                             const std::string& objectName, float minimum, float maximum) {
  if (!ini.hasKey(key))
    return defaultValue;
  const std::string text = ini.getString(key, "");
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // strtod skips leading blanks itself, so only the trailing ones are stepped over here.
  while (*end == ' ' || *end == '\t')
    ++end;
  // Rejects empty text (end stays at begin), trailing characters as in "1.5x", and "inf" or "nan",
  // which strtod accepts. The size is checked while the value is still a double: 1e39 is finite
  // there but too large for the float cast below.
  const bool number =
      end != begin && *end == '\0' && std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
  const std::string where = ini.getName().empty() ? std::string() : " in '" + ini.getName() + "'";
  if (!number) {
    a_log("CSpyObject::Init(). Object '%s'%s: %s '%s' is not a number, %g is used", objectName.c_str(), where.c_str(),
          key.c_str(), text.c_str(), static_cast<double>(defaultValue));
    return defaultValue;
  }
  return a_clampedFloat(static_cast<float>(value), minimum, maximum, defaultValue,
                        "CSpyObject::Init(). Object '" + objectName + "'" + where, key);
}

void CSpyObject::Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                      const std::string& folder) {
  m_Name = name;
  m_RoomName = room;
  m_Folder = folder;
  // Places and sizes meet the 16-bit rectangles they are hit-tested and drawn in.
  m_InitialPosition = {static_cast<float>(DataRange::Clamped(ini, "X", ini.getIntValue("X"), DataRange::kPosition)),
                       static_cast<float>(DataRange::Clamped(ini, "Y", ini.getIntValue("Y"), DataRange::kPosition))};
  m_Width = static_cast<std::uint32_t>(DataRange::Clamped(ini, "Width", ini.getInt("Width", 0), DataRange::kSize));
  m_Height = static_cast<std::uint32_t>(DataRange::Clamped(ini, "Height", ini.getInt("Height", 0), DataRange::kSize));
  // The range is what a byte holds; 256 cast unclamped would wrap to 0, which HitPixels takes as a
  // hit anywhere in the rectangle.
  m_AlphaClick =
      static_cast<std::uint8_t>(DataRange::Clamped(ini, "AlphaClick", ini.getInt("AlphaClick", 1), {0.f, 255.f}));
  // A zoom below 0 draws as 0; one past the range would overflow the sizes it scales.
  m_InitialZoom = {ReadNumber(ini, "ZoomX", 1.f, name, DataRange::kZoom.minimum, DataRange::kZoom.maximum),
                   ReadNumber(ini, "ZoomY", 1.f, name, DataRange::kZoom.minimum, DataRange::kZoom.maximum)};
  m_InitialColor = ReadColor(ini, "Color");
  m_BlendMode = ini.getInt("BlendMode", 0);
}

// Sets no folder and takes the position unchecked; SetPosition holds it in range when
// ResetToInitial applies it.
void CSpyObject::InitEmpty(const std::string& name, const std::string& room, const aVector2& position,
                           std::uint32_t width, std::uint32_t height) {
  m_Name = name;
  m_RoomName = room;
  m_InitialPosition = position;
  m_Width = width;
  m_Height = height;
  m_InitialZoom = {1.f, 1.f};
  m_InitialColor = 0xFFFFFFFF;
  m_AlphaClick = 1;
  m_BlendMode = 0;
}

void CSpyObject::CopyFrom(const CSpyObject& other) {
  m_Name = other.m_Name;
  m_RoomName = other.m_RoomName;
  // A copy shows in the other's room, so it finds its files (a video's clip) in its folder.
  m_Folder = other.m_Folder;
  m_InitialPosition = other.m_InitialPosition;
  m_Width = other.m_Width;
  m_Height = other.m_Height;
  m_InitialZoom = other.m_InitialZoom;
  m_InitialColor = other.m_InitialColor;
  m_AlphaClick = other.m_AlphaClick;
  m_BlendMode = other.m_BlendMode;
  // The current values are assigned directly, so no setter a kind overrides runs. The pause flag
  // is left out: the target keeps its own.
  m_Position = other.m_Position;
  m_Zoom = other.m_Zoom;
  m_Color = other.m_Color;
  m_Alpha = other.m_Alpha;
  m_Angle = other.m_Angle;
  m_Pivot = other.m_Pivot;
  m_IconMode = other.m_IconMode;
}

// Eight floats, one 32-bit colour and two flag bytes make the 38 bytes of kRecordBytes. LoadSelf
// reads the fields in this same order, so a change here needs the same change there and in the
// constant.
void CSpyObject::SaveSelf(SaveLoadSystem&, SaveWriter& out) {
  for (float value : {m_Position.x, m_Position.y, m_Zoom.x, m_Zoom.y})
    out.writeFloat(value);
  out.writeUInt32(m_Color);
  for (float value : {m_Alpha, m_Angle, m_Pivot.x, m_Pivot.y})
    out.writeFloat(value);
  out.writeBool(m_IconMode);
  out.writeBool(m_Paused);
}

void CSpyObject::LoadSelf(SaveLoadSystem&, SaveReader& in) {
  // Under the setters' rule: a record holding anything else is damaged.
  const auto place = [&in] { return DataRange::ReadSaved(in, DataRange::kPosition); };
  const auto zoomFactor = [&in] { return DataRange::ReadSaved(in, DataRange::kZoom); };
  // Braces evaluate their elements from left to right, so x is read before y; the arguments of an
  // ordinary call would have no fixed order.
  const aVector2 position{place(), place()};
  const aVector2 zoom{zoomFactor(), zoomFactor()};
  const std::uint32_t color = in.readUInt32();
  const float alpha = DataRange::ReadSaved(in, DataRange::kNumber);
  const float angle = DataRange::ReadSaved(in, DataRange::kNumber);
  const aVector2 pivot{place(), place()};
  const bool iconMode = in.readBool();
  const bool paused = in.readBool();
  if (in.failed())
    return; // a cut or damaged record changes nothing
  m_Position = position;
  m_Zoom = zoom;
  m_Color = color;
  m_Alpha = alpha;
  m_Angle = angle;
  m_Pivot = pivot;
  m_IconMode = iconMode;
  m_Paused = paused;
}

float CSpyObject::GetScaledWidth() const { return static_cast<float>(m_Width) * m_Zoom.x; }
float CSpyObject::GetScaledHeight() const { return static_cast<float>(m_Height) * m_Zoom.y; }

// Adding 0.55 before truncating rounds positive values to the nearest pixel or so: 10.5 gives 11
// and 10.4 gives 10.
CSpyObject::Rect CSpyObject::GetRect() const {
  return {a_truncTo<std::int16_t>(m_Position.x + 0.55), a_truncTo<std::int16_t>(m_Position.y + 0.55),
          a_truncTo<std::int16_t>(GetScaledWidth() + 0.55), a_truncTo<std::int16_t>(GetScaledHeight() + 0.55)};
}

std::pair<int, int> CSpyObject::ToLocalPoint(const Rect& corner, int x, int y) const {
  // Without rotation the point goes back untouched, with no trip through floating point.
  if (m_Angle == 0.f)
    return {x, y};
  const double cx = static_cast<double>(m_Pivot.x) * m_Zoom.x + corner.x;
  const double cy = static_cast<double>(m_Pivot.y) * m_Zoom.y + corner.y;
  const double dx = x - cx, dy = y - cy;
  const double c = std::cos(static_cast<double>(m_Angle)), s = std::sin(static_cast<double>(m_Angle));
  // With the centre at (10, 10) and a quarter turn, the point (12, 10) has d = (2, 0) and lands on
  // (10, 12). The cosine of a float quarter turn is not exactly 0, so x can come out just under
  // 10; Truncated keeps it from dropping to 9.
  return {a_truncTo<int>(Truncated(cx + c * dx - s * dy)), a_truncTo<int>(Truncated(cy + s * dx + c * dy))};
}

// A rectangle at x 10 with width 5 holds 10 to 14, and one of width 0 holds nothing. The 16-bit
// sums are computed as int, so they do not overflow.
bool CSpyObject::Contains(const Rect& rect, const std::pair<int, int>& point) {
  return rect.x <= point.first && point.first < rect.x + rect.width && rect.y <= point.second &&
         point.second < rect.y + rect.height;
}

bool CSpyObject::HitTest(int x, int y) const {
  if (m_AlphaClick == 255)
    return false;
  // One rectangle serves as both the corner of the rotation and the bounds of the test, so the two
  // agree to the pixel.
  const Rect rect = GetRect();
  return Contains(rect, ToLocalPoint(rect, x, y));
}

void CSpyObject::SetPosition(const aVector2& position) { m_Position = DataRange::Hold(position, DataRange::kPosition); }

void CSpyObject::SetAngle(float radians) { m_Angle = DataRange::Hold(radians, DataRange::kNumber); }

void CSpyObject::SetPivot(float x, float y) { m_Pivot = DataRange::Hold(aVector2{x, y}, DataRange::kPosition); }

void CSpyObject::SetZoom(const aVector2& zoom, bool keepCentre) {
  const aVector2 old = m_Zoom;
  // The shift below uses the held factor, not the one passed in, so it matches the size the object
  // really gets.
  m_Zoom = DataRange::Hold(zoom, DataRange::kZoom);
  if (!keepCentre)
    return;
  // The unscaled size is the scaled one over the new factor; a factor of 0 leaves nothing
  // to derive it from, so that coordinate stays.
  aVector2 position = GetPosition();
  // At width 100, going from zoom 1 to 2 gives 200 / 2 * 0.5 * 1 = 50: the left edge moves 50 to
  // the left and the centre stays. The virtual GetScaledWidth is used instead of m_Width so that a
  // kind with its own size is centred by that size.
  if (m_Zoom.x != 0.f)
    position.x -= GetScaledWidth() / m_Zoom.x * 0.5f * (m_Zoom.x - old.x);
  if (m_Zoom.y != 0.f)
    position.y -= GetScaledHeight() / m_Zoom.y * 0.5f * (m_Zoom.y - old.y);
  SetPosition(position);
}

void CSpyObject::SetAlpha(float newAlpha) {
  A_ASSERT_AT(newAlpha >= 0 && newAlpha <= 1.f, "code/game/spygame/items/objects/SpyObject.cpp", 90);
  m_Alpha = DataRange::Hold(newAlpha, DataRange::kNumber);
}

std::uint32_t CSpyObject::ScaleAlpha(std::uint32_t argb, float alpha) {
  const double scaled = static_cast<double>(argb >> 24) * alpha;
  // The comparison is false for a negative product and for NaN, so both give 0, and the upper
  // bound is applied before the cast, which is undefined for values that do not fit. Alpha byte
  // 0x80 at 0.5 becomes 0x40; 200 at 2.0 stops at 255.
  const std::uint32_t byte = scaled > 0.0 ? static_cast<std::uint32_t>(std::min(scaled, 255.0)) : 0u;
  return (argb & 0x00FFFFFFu) | byte << 24;
}

std::uint32_t CSpyObject::ReadColor(const aOptionsFile& ini, const std::string& key) {
  unsigned int color = 0;
  // Empty text makes sscanf return EOF, not 1, and so gives white. The digits fill the value from
  // the right: "FF0000" has alpha byte 0, and opaque red needs "FFFF0000".
  return std::sscanf(ini.getString(key, "").c_str(), "%x", &color) == 1 ? color : 0xFFFFFFFF;
}

void CSpyObject::ResetToInitial() {
  SetPosition(m_InitialPosition);
  SetColor(m_InitialColor);
  SetAlpha(1.f);
  // The position set above is already the initial one, so the zoom must not shift it to keep a
  // centre.
  SetZoom(m_InitialZoom, false);
  SetIconMode(false);
  SetAngle(0.f);
  // Taken after the zoom: the centre of the object as it now shows.
  SetPivot(GetScaledWidth() * 0.5f, GetScaledHeight() * 0.5f);
  Play();
  SetPaused(false);
}
