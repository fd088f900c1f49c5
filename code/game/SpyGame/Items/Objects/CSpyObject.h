#pragma once
// A drawable object of a room: a picture, animation, caption or effect that items show and
// rooms move, fade and animate. It knows its name, room and folder, its initial placement
// from its section of the room's object files, and its current placement (position, zoom,
// angle, rotation centre), colour and alpha; it draws itself, tests whether a screen point
// hits it, draws itself as an inventory icon, and saves and restores its current state.
//
// The plain kind "object" is an invisible rectangle; the other kinds derive from it. The
// room's object manager creates every object by its class name and owns it; items and rooms
// hold plain pointers. Main thread only.
#include "game/SaveLoadEntity.h"
#include "gfx/a_image.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

class aOptionsFile;

class CSpyObject : public SaveLoadEntity {
public:
  // A screen rectangle cut to 16 bits.
  struct Rect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
  };

  // The bytes of the object record every kind starts its record with.
  static constexpr std::size_t kRecordBytes = 38;

  CSpyObject();
  ~CSpyObject() override;

  static std::string GetClassStaticName() { return "object"; }
  static CSpyObject* Create();

  // ---- virtual operations, in their fixed order ----
  // The 38-byte object record (no setter is called); a kind's record continues after it.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Name, room, folder, placement, size, initial values, colour, alpha and icon mode of the
  // other (not paused); kinds add what they share with an object of their own kind.
  virtual void CopyFrom(const CSpyObject& other);
  virtual std::string GetClassName() const { return GetClassStaticName(); }
  // Stores name, room and folder, then reads the object keys of the ini file's current
  // section; kinds read their own keys and resources afterwards.
  virtual void Init(const std::string& name, const std::string& room, const aOptionsFile& ini,
                    const std::string& folder);
  virtual void Render() {}
  // Drawn over every object's Render (captions).
  virtual void RenderOverlay() {}
  virtual bool HasIcon() const { return false; }
  virtual void RenderIcon() {}
  virtual void Update(float dt) {}
  // Never with alpha click 255; the plain object inside its turned rectangle, the picture kinds
  // by their pixels (alpha click 0: anywhere in the rectangle).
  virtual bool HitTest(int x, int y) const;
  // Everything current back to its initial value, through the kind's own setters, then Play.
  virtual void ResetToInitial();
  virtual aVector2 GetPosition() const { return m_Position; }
  virtual aVector2 GetInitialPosition() const { return m_InitialPosition; }
  // The setters below keep what the object record holds within what its reader takes: places
  // and the pivot within 16-bit pixels, factors within 0..1000, the angle and alpha numbers
  // (DataRange::Hold), however far a room's offset, zoom or arithmetic moves them.
  virtual void SetPosition(const aVector2& position);
  virtual float GetAngle() const { return m_Angle; }
  virtual void SetAngle(float radians);
  virtual aVector2 GetPivot() const { return m_Pivot; }
  // The rotation centre relative to the position, in unscaled pixels.
  virtual void SetPivot(float x, float y);
  virtual aVector2 GetZoom() const { return m_Zoom; }
  virtual aVector2 GetInitialZoom() const { return m_InitialZoom; }
  // Negative factors become 0, and none goes past 1000. With keepCentre the object grows or
  // shrinks about its centre; a coordinate whose new factor is 0 keeps its position.
  virtual void SetZoom(const aVector2& zoom, bool keepCentre);
  virtual std::uint32_t GetColor() const { return m_Color; }
  virtual std::uint32_t GetInitialColor() const { return m_InitialColor; }
  virtual void SetColor(std::uint32_t argb) { m_Color = argb; }
  // Outside 0..1 logs a soft assertion; the value is kept (one that is no number is held).
  virtual void SetAlpha(float newAlpha);
  virtual float GetAlpha() const { return m_Alpha; }
  virtual float GetScaledWidth() const;
  virtual float GetScaledHeight() const;
  // (position + 0.55, scaled size + 0.55), each truncated toward zero and kept within 16 bits.
  virtual Rect GetRect() const;
  virtual void SetIconMode(bool iconMode) { m_IconMode = iconMode; }
  virtual bool IsIconMode() const { return m_IconMode; }
  virtual void SetText(const std::u16string& text) {}
  virtual std::u16string GetText() const { return {}; }
  virtual void Play() {}
  // A paused object is not updated and does not play.
  virtual void SetPaused(bool paused) { m_Paused = paused; }
  virtual bool IsPlaying() const { return false; }
  virtual std::uint8_t GetAlphaClick() const { return m_AlphaClick; }

  // ---- other operations ----
  // The screen point in the object's unrotated frame, the exact inverse of drawing turned by
  // the angle about the pivot: with the rectangle's corner (cx0, cy0), the centre
  // c = pivot x zoom + corner and d = point - c, the result is
  // (c.x + cos a d.x - sin a d.y, c.y + sin a d.x + cos a d.y), truncated toward zero.
  std::pair<int, int> ToLocalPoint(const Rect& corner, int x, int y) const;
  // A plain object without ini file: placed, sized, zoom (1, 1), opaque white, alpha click 1.
  void InitEmpty(const std::string& name, const std::string& room, const aVector2& position, std::uint32_t width,
                 std::uint32_t height);

  const std::string& GetName() const { return m_Name; }
  void SetName(const std::string& name) { m_Name = name; }
  const std::string& GetRoomName() const { return m_RoomName; }
  const std::string& GetFolder() const { return m_Folder; }
  void SetInitialPosition(const aVector2& position) { m_InitialPosition = position; }
  void SetInitialColor(std::uint32_t argb) { m_InitialColor = argb; }
  // The unscaled size of the plain kind.
  std::uint32_t GetWidth() const { return m_Width; }
  std::uint32_t GetHeight() const { return m_Height; }
  std::int32_t GetBlendMode() const { return m_BlendMode; }
  bool IsPaused() const { return m_Paused; }

  // The colour drawn: the colour with its alpha byte multiplied by the alpha (kept in 0..255).
  std::uint32_t GetDrawColor() const { return ScaleAlpha(m_Color, m_Alpha); }
  // A colour whose alpha byte is multiplied by the alpha, truncated and kept in 0..255.
  static std::uint32_t ScaleAlpha(std::uint32_t argb, float alpha);

  // A number key whose whole value must be a number (blanks around it allowed); a missing
  // key gives the default quietly, a value that is no finite number gives it with a log line
  // naming the object and its files, and one outside [minimum, maximum] is clamped with one.
  static float ReadNumber(const aOptionsFile& ini, const std::string& key, float defaultValue,
                          const std::string& objectName, float minimum = -std::numeric_limits<float>::max(),
                          float maximum = std::numeric_limits<float>::max());

protected:
  // A word of a format key and its value.
  struct FormatWord {
    const char* word;
    std::int32_t value;
  };
  // The value of the word in the table, compared exactly; the fallback for any other word.
  template <std::size_t N>
  static std::int32_t FormatFromWord(const std::string& word, const FormatWord (&table)[N], std::int32_t fallback) {
    for (const FormatWord& entry : table)
      if (word == entry.word)
        return entry.value;
    return fallback;
  }
  // An ARGB key read with "%x"; opaque white when it is missing or no hexadecimal number.
  static std::uint32_t ReadColor(const aOptionsFile& ini, const std::string& key);

  // A probe offset of the pixel hit rule.
  struct Probe {
    int dx, dy;
  };
  // The five probes of the image kinds: the point, then above, below, left and right of it.
  static constexpr Probe kImageProbes[] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  // The one probe of the animation kinds.
  static constexpr Probe kAnimationProbes[] = {{0, 0}};

  // True when the local point lies in the rectangle (right and bottom edges excluded).
  static bool Contains(const Rect& rect, const std::pair<int, int>& point);
  // The pixel hit rule of the picture kinds: for each probe in order whose local point lies in
  // the rectangle, alpha click 0 hits and 255 misses at once; otherwise the picture's pixel
  // under it (pixelAt (x, y) in picture pixels) hits when its alpha byte reaches the alpha
  // click. The icon is read unscaled and as it is; the main picture at the zoom, its alpha
  // scaled by the colour's.
  template <std::size_t N, class PixelAt>
  bool HitPixels(int x, int y, const Probe (&probes)[N], bool icon, PixelAt pixelAt) const;
  // An extent of the picture shown: unscaled in icon mode, else times the zoom's factor.
  float ShownExtent(float extent, float zoomFactor) const { return IsIconMode() ? extent : extent * zoomFactor; }

  // Kinds that override the key (particle effects are never hit) set it after Init.
  void SetAlphaClick(std::uint8_t alphaClick) { m_AlphaClick = alphaClick; }
  // The zoom itself, without the kind's scaling (a particle effect copied afresh from its
  // template is at zoom 1 whatever the object showed before).
  void StoreZoom(const aVector2& zoom) { m_Zoom = zoom; }
  // Caption kinds take their unscaled size from their own keys or their picture.
  void SetUnscaledSize(std::uint32_t width, std::uint32_t height) {
    m_Width = width;
    m_Height = height;
  }

private:
  std::string m_Name;
  std::string m_RoomName;
  std::string m_Folder; // the room's data folder, with its trailing separator
  aVector2 m_InitialPosition;
  std::uint32_t m_Width = 0;
  std::uint32_t m_Height = 0;
  aVector2 m_InitialZoom{1.f, 1.f};
  std::uint32_t m_InitialColor = 0xFFFFFFFF;
  std::uint8_t m_AlphaClick = 1;
  std::int32_t m_BlendMode = 0;

  aVector2 m_Position;
  aVector2 m_Zoom{1.f, 1.f};
  std::uint32_t m_Color = 0xFFFFFFFF;
  float m_Alpha = 1.f;
  float m_Angle = 0.f;
  aVector2 m_Pivot;
  bool m_IconMode = false;
  bool m_Paused = false;
};

template <std::size_t N, class PixelAt>
bool CSpyObject::HitPixels(int x, int y, const Probe (&probes)[N], bool icon, PixelAt pixelAt) const {
  const Rect rect = GetRect();
  const aVector2 scale = icon ? aVector2{1.f, 1.f} : m_Zoom;
  for (const Probe& probe : probes) {
    const std::pair<int, int> local = ToLocalPoint(rect, x + probe.dx, y + probe.dy);
    if (!Contains(rect, local))
      continue;
    if (m_AlphaClick == 0)
      return true;
    if (m_AlphaClick == 255)
      return false;
    const std::uint32_t pixel = pixelAt(a_truncTo<int>((local.first - rect.x) / static_cast<double>(scale.x)),
                                        a_truncTo<int>((local.second - rect.y) / static_cast<double>(scale.y)));
    std::uint32_t alpha = pixel >> 24;
    if (!icon)
      alpha = static_cast<std::uint32_t>(static_cast<float>(m_Color >> 24) / 255.f * static_cast<float>(alpha));
    if (alpha >= m_AlphaClick)
      return true;
  }
  return false;
}
