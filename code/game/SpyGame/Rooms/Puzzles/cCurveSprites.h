#pragma once
// The gas of the motel room: copies of one small image scattered over the room on a grid of
// cells, each with its own angle, size, transparency and brightness, half of them turning.
// Pulse zones dim and brighten the sprites around their points while the gas stands. Once
// clearing starts, the large sprites fade where they are and the others fly straight to the
// clearing point, shrinking and fading; Update reports when the last one has gone. A member
// of the room: positioned with it, saved in its record. Main thread only.
#include "gfx/aCurve.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <vector>

class aImage;
class SaveReader;
class SaveWriter;

class cCurveSprites {
public:
  struct SSprite {
    aImage* image = nullptr; // borrowed
    float startX = 0.f, startY = 0.f; // relative to the room
    float startCentreX = 0.f, startCentreY = 0.f;
    float baseAngle = 0.f;      // radians, 0..pi
    float baseScale = 1.f;      // 1..2
    float baseAlpha = 1.f;      // 0.5..1
    float baseBrightness = 1.f; // 0.7..1, for red, green and blue
    float x = 0.f, y = 0.f;     // on screen
    float centreX = 0.f, centreY = 0.f;
    float angle = 0.f, scale = 1.f, alpha = 1.f, brightness = 1.f;
    bool turning = false;
    float turnSpeed = 0.f;     // radians per second
    float turnDirection = 0.f; // +1, -1, or 0 when not turning
    bool done = false;         // cleared away
    bool started = false;      // its clearing delay has passed
    aCurve path;               // straight to the clearing point
    float pathLength = 0.f;
    float delay = 0.f; // seconds before it starts clearing
    float timer = 0.f;
  };

  struct SZone {
    std::vector<std::int32_t> members; // sprites whose start lies within the radius
    float configuredX = 0.f, configuredY = 0.f;
    float configuredLevel = 1.f, configuredRadius = 0.f, configuredPause = 0.f, configuredStart = 0.f,
          configuredSpeed = 0.f;
    float x = 0.f, y = 0.f;
    float level = 1.f; // multiplies the members' alpha
    float radius = 0.f, pause = 0.f, start = 0.f, speed = 0.f;
    float timer = 0.f;
    float direction = -1.f;
    bool waiting = true; // before its first pulse
    bool pulsing = false;
  };

  // Speed of a flying sprite, pixels per second.
  static constexpr float kFlySpeed = 300.f;
  // Sprites larger than this fade where they are; the others fly.
  static constexpr float kFadeScale = 1.2f;

  // A zone at a point relative to the room: it holds full level for start seconds, falls to 0
  // and rises back to 1 at speed per second, holds for pause seconds and repeats. Zones are
  // added before Build.
  void AddZone(float x, float y, float radius, float pause, float start, float speed);
  // Replaces the sprites: count sprites in every cell of cellWidth x cellHeight over the area
  // (cells at the right and bottom edges cut to it), drawn from the project's generator, and
  // each entered in the zones that hold its start. A cell size below 1 is logged and makes
  // no sprites.
  void Build(int cellWidth, int cellHeight, const aRect& area, int count, aImage* image);
  // Relative to the room.
  void SetClearPoint(float x, float y) {
    m_configuredClearX = x;
    m_configuredClearY = y;
  }
  // Places every sprite and zone at the room position and puts them back at their start;
  // clearing stops.
  void SetPosition(float roomX, float roomY);
  // Turning, zone pulses while the gas stands, the clearing while it clears. True once
  // clearing has begun and every sprite has gone.
  bool Update(float dt);
  // Sends every sprite on its way; nothing while already clearing.
  void StartClearing();
  void Render() const;

  // The record of the sprites (each with its path state), the zones, the clearing points, the
  // fade and fly lists and the clearing flag.
  void Save(SaveWriter& out) const;
  // Reads the whole record before it changes anything; every sprite gets the image given. A
  // cut record, a path state the curve refuses, or a zone member, fade or fly index outside
  // the loaded sprites fails the reader and leaves the swarm as it was.
  void Load(SaveReader& in, aImage* image);

  const std::vector<SSprite>& GetSprites() const { return m_sprites; }
  const std::vector<SZone>& GetZones() const { return m_zones; }
  const std::vector<std::int32_t>& GetFadeList() const { return m_fadeList; }
  const std::vector<std::int32_t>& GetFlyList() const { return m_flyList; }
  bool IsClearing() const { return m_clearing; }
  float GetClearX() const { return m_clearX; }
  float GetClearY() const { return m_clearY; }

private:
  void UpdateZones(float dt);
  // Both return true when every listed sprite is done.
  bool UpdateFading(float dt);
  bool UpdateFlying(float dt);

  std::vector<SSprite> m_sprites;
  std::vector<SZone> m_zones;
  float m_configuredClearX = 0.f, m_configuredClearY = 0.f;
  float m_clearX = 0.f, m_clearY = 0.f;
  std::vector<std::int32_t> m_fadeList;
  std::vector<std::int32_t> m_flyList;
  bool m_clearing = false;
};
