/*
 * Scatters sprites over an area, dims them in pulses and finally clears them away, keeping base
 * values apart from the working ones it draws. For a new swarm AddZone comes first, then Build,
 * which fills the zones' member lists, then SetPosition, which copies the base values into the
 * working ones and adds the room's position. Update turns the sprites and runs either the zones
 * or, after StartClearing, the fade and fly lists. Zones and lists hold indices into m_sprites, so
 * whatever replaces the sprites must replace these too.
 */
#include "game/SpyGame/Rooms/Puzzles/cCurveSprites.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "gfx/a_image.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kSpriteFullTurn = 2.f * std::numbers::pi_v<float>;
constexpr float kCurveRandMax = static_cast<float>(A_RAND_MAX);
// Ranges of the sprites' random looks: lowest value and span.
constexpr float kScaleLow = 1.f, kScaleSpan = 1.f;
constexpr float kAlphaLow = 0.5f, kAlphaSpan = 0.5f;
constexpr float kBrightnessLow = 0.7f, kBrightnessSpan = 0.3f;
constexpr float kTurnLow = std::numbers::pi_v<float> / 16.f, kTurnSpan = std::numbers::pi_v<float> / 16.f;
// Clearing delays: at most this many seconds.
constexpr float kFadeDelaySpan = 0.3f;
constexpr float kFlyDelaySpan = 0.6f;
// A flying sprite shrinks from 1.5 times its size at the start of its path.
constexpr float kFlyScaleFactor = 1.5f;
// No swarm has more sprites than this; a larger grid is refused.
constexpr long long kMaxSprites = 1 << 16;

// The least a saved sprite and zone take.
constexpr std::size_t kSpriteMinBytes = 2 * 4 + 3 + 4 + 19 * 4;
// Four bytes of member count, sixteen floats and two flags make 70 bytes; a sprite with an empty
// path state takes 8 + 3 + 4 + 76 = 91. Both sums follow the fields Save writes and have to change
// with them.
constexpr std::size_t kZoneMinBytes = 4 + 16 * 4 + 2;

// Maps the generator's range onto low to low + span, both ends included: kAlphaLow and kAlphaSpan
// give 0.5 to 1.
float randomIn(float low, float span) { return static_cast<float>(a_rand()) * span / kCurveRandMax + low; }

float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

std::uint32_t toArgb(float alpha, float brightness) {
  const auto channel = [](float value) {
    // The finite test is needed because clamp lets a NaN through, and casting a NaN to an integer
    // is undefined. The cast cuts off the fraction, so 0.5 gives 127, and an alpha of 0.5 at full
    // brightness gives 0x7FFFFFFF.
    return static_cast<std::uint32_t>(std::clamp(std::isfinite(value) ? value : 0.f, 0.f, 1.f) * 255.f);
  };
  const std::uint32_t grey = channel(brightness);
  return channel(alpha) << 24 | grey << 16 | grey << 8 | grey;
}

// A list of sprite indices; fails the reader on an index outside [0, limit).
void readIndices(SaveReader& in, std::vector<std::int32_t>& indices, std::size_t limit) {
  LoadIntVector(in, indices);
  // The update methods index m_sprites with these numbers unchecked, so a bad one has to be caught
  // here.
  for (const std::int32_t index : indices)
    if (index < 0 || static_cast<std::size_t>(index) >= limit)
      in.fail();
}

void writeFloats(SaveWriter& out, std::initializer_list<float> values) {
  for (const float value : values)
    out.writeFloat(value);
}

// Fails the reader on a value that is not a number.
void readFloats(SaveReader& in, std::initializer_list<float*> fields) {
  for (float* field : fields) {
    *field = in.readFloat();
    if (!std::isfinite(*field))
      in.fail();
  }
}

} // namespace

// The working fields start equal to the configured ones, and the level keeps its default of 1. The
// zone has no members until the next Build.
void cCurveSprites::AddZone(float x, float y, float radius, float pause, float start, float speed) {
  SZone zone;
  zone.configuredX = zone.x = x;
  zone.configuredY = zone.y = y;
  zone.configuredRadius = zone.radius = radius;
  zone.configuredPause = zone.pause = pause;
  zone.configuredStart = zone.start = start;
  zone.configuredSpeed = zone.speed = speed;
  m_zones.push_back(std::move(zone));
}

void cCurveSprites::Build(int cellWidth, int cellHeight, const aRect& area, int count, aImage* image) {
  // Emptied before any test, so each early return leaves no sprites and no index to an old one.
  m_sprites.clear();
  m_fadeList.clear();
  m_flyList.clear();
  for (SZone& zone : m_zones)
    zone.members.clear();
  if (cellWidth < 1 || cellHeight < 1) {
    a_log("cCurveSprites::Build(). Frame %d x %d is below one pixel: no sprites", cellWidth, cellHeight);
    return;
  }
  // Rounded up so that a cut cell still counts: a width of 100 with cells of 30 gives (100 + 29) /
  // 30 = 4 columns, the last starting at 90 and 10 wide.
  const int columns = (area.width + cellWidth - 1) / cellWidth;
  const int rows = (area.height + cellHeight - 1) / cellHeight;
  if (count <= 0 || columns == 0 || rows == 0)
    return;
  // The cast is on the first factor so that the whole product is worked out in long long, not int.
  if (static_cast<long long>(columns) * rows * count > kMaxSprites) {
    a_log("cCurveSprites::Build(). %d x %d cells of %d sprites are too many: no sprites", columns, rows, count);
    return;
  }
  const float centreX = image && image->getTextureRecord() ? image->getTextureRecord()->textureWidth * 0.5f : 0.f;
  const float centreY = image && image->getTextureRecord() ? image->getTextureRecord()->textureHeight * 0.5f : 0.f;
  for (int row = 0; row < rows; ++row) {
    const int cellY = area.y + row * cellHeight;
    const int cutHeight = std::min(cellHeight, area.y + area.height - cellY);
    for (int column = 0; column < columns; ++column) {
      const int cellX = area.x + column * cellWidth;
      // At least 1, because the column count was rounded up from this same width; the remainder
      // taken with it below therefore never divides by zero.
      const int cutWidth = std::min(cellWidth, area.x + area.width - cellX);
      for (int n = 0; n < count; ++n) {
        SSprite sprite;
        sprite.image = image;
        // The order of the draws matters: moving one gives a different swarm for the same
        // generator state.
        sprite.baseAngle = randomIn(0.f, std::numbers::pi_v<float>);
        sprite.baseScale = randomIn(kScaleLow, kScaleSpan);
        sprite.baseAlpha = randomIn(kAlphaLow, kAlphaSpan);
        sprite.baseBrightness = randomIn(kBrightnessLow, kBrightnessSpan);
        sprite.startX = static_cast<float>(cellX + a_rand() % cutWidth);
        sprite.startY = static_cast<float>(cellY + a_rand() % cutHeight);
        sprite.startCentreX = centreX;
        sprite.startCentreY = centreY;
        if (a_rand() % 2 == 0) {
          sprite.turning = true;
          sprite.turnSpeed = randomIn(kTurnLow, kTurnSpan);
          sprite.turnDirection = a_rand() % 2 == 1 ? -1.f : 1.f;
        }
        const auto index = static_cast<std::int32_t>(m_sprites.size());
        for (SZone& zone : m_zones) {
          // Both points are relative to the room, so membership holds wherever SetPosition puts
          // it. A start exactly on the radius counts as inside, and a sprite may enter several
          // zones.
          if (distance(zone.configuredX, zone.configuredY, sprite.startX, sprite.startY) <= zone.configuredRadius)
            zone.members.push_back(index);
        }
        m_sprites.push_back(std::move(sprite));
      }
    }
  }
}

void cCurveSprites::SetPosition(float roomX, float roomY) {
  // SetClearPoint changes just the configured pair; the point the sprites fly to follows here.
  m_clearX = m_configuredClearX + roomX;
  m_clearY = m_configuredClearY + roomY;
  for (SZone& zone : m_zones) {
    zone.x = zone.configuredX + roomX;
    zone.y = zone.configuredY + roomY;
    zone.level = zone.configuredLevel;
    zone.radius = zone.configuredRadius;
    zone.pause = zone.configuredPause;
    zone.start = zone.configuredStart;
    zone.speed = zone.configuredSpeed;
    zone.timer = 0.f;
    // Downwards, because the level starts at 1 and the first pulse has to dim.
    zone.direction = -1.f;
    zone.waiting = true;
    zone.pulsing = false;
  }
  for (SSprite& sprite : m_sprites) {
    sprite.x = sprite.startX + roomX;
    sprite.y = sprite.startY + roomY;
    sprite.centreX = sprite.startCentreX;
    sprite.centreY = sprite.startCentreY;
    sprite.angle = sprite.baseAngle;
    sprite.scale = sprite.baseScale;
    sprite.alpha = sprite.baseAlpha;
    sprite.brightness = sprite.baseBrightness;
    sprite.done = sprite.started = false;
    sprite.path.clear();
  }
  m_clearing = false;
}

bool cCurveSprites::Update(float dt) {
  for (SSprite& sprite : m_sprites) {
    // UpdateZones multiplies alpha in place, so it has to start from the base value at every
    // update or the dimming would pile up. During clearing alpha carries the fade from one update
    // to the next and must be left alone.
    if (!m_clearing)
      sprite.alpha = sprite.baseAlpha;
    if (!sprite.turning)
      continue;
    sprite.angle += dt * sprite.turnDirection * sprite.turnSpeed;
    if (sprite.angle < 0.f)
      sprite.angle += kSpriteFullTurn;
    else if (sprite.angle > kSpriteFullTurn)
      sprite.angle -= kSpriteFullTurn;
  }
  if (!m_clearing) {
    UpdateZones(dt);
    return false;
  }
  // Both calls are made before their results are joined; with the calls themselves inside the &&
  // the flying sprites would wait until the fading ones were done. An empty list counts as
  // finished.
  const bool faded = UpdateFading(dt);
  const bool flown = UpdateFlying(dt);
  return faded && flown;
}

void cCurveSprites::UpdateZones(float dt) {
  for (SZone& zone : m_zones) {
    zone.timer += dt;
    if (zone.waiting) {
      if (zone.start <= zone.timer) {
        zone.timer = 0.f;
        zone.waiting = false;
        zone.pulsing = true;
      }
    } else if (zone.pulsing) {
      // At a speed of 0.5 the level takes two seconds to fall from 1 to 0 and two more to return.
      // Each end turns the direction round, so the next pulse falls first again. The upper end
      // also closes the pulse, and zeroing the timer there makes the pause count from that moment.
      zone.level += dt * zone.speed * zone.direction;
      if (zone.level < 0.f) {
        zone.level = 0.f;
        zone.direction = -zone.direction;
      } else if (zone.level >= 1.f) {
        zone.level = 1.f;
        zone.direction = -zone.direction;
        zone.pulsing = false;
        zone.timer = 0.f;
      }
    } else if (zone.pause <= zone.timer) {
      zone.timer = 0.f;
      zone.pulsing = true;
    }
    // Zones that share a sprite multiply: two at level 0.5 leave it a quarter of its base alpha.
    for (const std::int32_t member : zone.members)
      m_sprites[static_cast<std::size_t>(member)].alpha *= zone.level;
  }
}

bool cCurveSprites::UpdateFading(float dt) {
  bool allDone = true;
  for (const std::int32_t index : m_fadeList) {
    SSprite& sprite = m_sprites[static_cast<std::size_t>(index)];
    if (sprite.done)
      continue;
    if (sprite.started) {
      // The step is scaled by baseAlpha, so a sprite fades in about one second whatever its alpha:
      // 0.8 falls by 0.8 per second.
      sprite.alpha -= dt * sprite.baseAlpha;
      if (sprite.alpha < 0.f) {
        sprite.alpha = 0.f;
        sprite.done = true;
      }
    } else {
      sprite.timer += dt;
      // Fading itself begins with the next update; this one just runs the delay.
      sprite.started = sprite.delay < sprite.timer;
    }
    allDone = allDone && sprite.done;
  }
  return allDone;
}

bool cCurveSprites::UpdateFlying(float dt) {
  bool allDone = true;
  for (const std::int32_t index : m_flyList) {
    SSprite& sprite = m_sprites[static_cast<std::size_t>(index)];
    if (sprite.done)
      continue;
    if (sprite.started) {
      // A result other than ADVANCE_MOVING counts as arrival. A path of 600 pixels takes two
      // seconds at kFlySpeed.
      if (sprite.path.advance(dt * kFlySpeed) != aCurve::ADVANCE_MOVING) {
        sprite.done = true;
        sprite.scale = 0.f;
        sprite.alpha = 0.f;
      } else {
        sprite.path.getPosition(sprite.x, sprite.y);
        // A sprite that starts on the clearing point has no way to go: it is gone at once.
        const float left = sprite.pathLength > 0.f
                               ? distance(sprite.x, sprite.y, m_clearX, m_clearY) / sprite.pathLength
                               : 0.f;
        // A sprite of base scale 1.2 sets off at about 1.8 and is at 0.9 halfway; it passes its
        // own size with two thirds of the way left.
        sprite.scale = sprite.baseScale * left * kFlyScaleFactor;
        sprite.alpha = left * sprite.baseAlpha;
      }
    } else {
      sprite.timer += dt;
      sprite.started = sprite.delay < sprite.timer;
    }
    allDone = allDone && sprite.done;
  }
  return allDone;
}

void cCurveSprites::StartClearing() {
  // A second run would draw new delays and bring back sprites that have already gone.
  if (m_clearing)
    return;
  m_fadeList.clear();
  m_flyList.clear();
  for (std::size_t i = 0; i < m_sprites.size(); ++i) {
    SSprite& sprite = m_sprites[i];
    // Drops what the zones dimmed, so both ways of clearing start from the base alpha.
    sprite.alpha = sprite.baseAlpha;
    sprite.done = sprite.started = false;
    sprite.timer = 0.f;
    // Base scales are drawn from 1 to 2, so about four sprites in five fade and the rest fly.
    if (sprite.baseScale > kFadeScale) {
      m_fadeList.push_back(static_cast<std::int32_t>(i));
      sprite.delay = randomIn(0.f, kFadeDelaySpan);
    } else {
      m_flyList.push_back(static_cast<std::int32_t>(i));
      sprite.path.clear();
      // Both nodes are positions on screen, so SetPosition has to have run before.
      sprite.path.addNode(sprite.x, sprite.y);
      sprite.path.addNode(m_clearX, m_clearY);
      sprite.path.reset();
      sprite.pathLength = distance(sprite.x, sprite.y, m_clearX, m_clearY);
      sprite.delay = randomIn(0.f, kFlyDelaySpan);
    }
  }
  m_clearing = true;
}

void cCurveSprites::Render() const {
  for (const SSprite& sprite : m_sprites) {
    if (sprite.done || !sprite.image)
      continue;
    // Steps back by the scaled centre: a texture 64 wide has centreX 32, so at scale 1.5 the draw
    // position lies 48 pixels left of x.
    const aVector2 position{sprite.x - sprite.centreX * sprite.scale, sprite.y - sprite.centreY * sprite.scale};
    const aVector2 scale{sprite.scale, sprite.scale};
    const aRect whole(0, 0, sprite.image->getWidth(), sprite.image->getHeight());
    sprite.image->draw(position, whole, toArgb(sprite.alpha, sprite.brightness), &scale, sprite.angle, nullptr, false);
  }
}

void cCurveSprites::Save(SaveWriter& out) const {
  out.writeInt32(static_cast<std::int32_t>(m_sprites.size()));
  std::vector<std::uint8_t> pathState;
  for (const SSprite& s : m_sprites) {
    writeFloats(out, {s.alpha, s.angle});
    out.writeBool(s.turning);
    out.writeBool(s.done);
    out.writeBool(s.started);
    // The call without a buffer gives the size and the second fills the buffer. The size goes
    // ahead of the bytes so that Load knows how far to skip.
    pathState.resize(s.path.saveState(nullptr));
    s.path.saveState(pathState.data());
    out.writeInt32(static_cast<std::int32_t>(pathState.size()));
    out.writeBytes(pathState.data(), pathState.size());
    writeFloats(out, {s.brightness, s.x, s.y, s.centreX, s.centreY, s.baseAlpha, s.baseAngle, s.baseBrightness,
                      s.baseScale, s.turnDirection, s.pathLength, s.turnSpeed, s.delay, s.timer, s.scale, s.startX,
                      s.startY, s.startCentreX, s.startCentreY});
  }
  out.writeInt32(static_cast<std::int32_t>(m_zones.size()));
  for (const SZone& z : m_zones) {
    SaveIntVector(out, z.members);
    writeFloats(out, {z.configuredX, z.configuredY, z.configuredLevel, z.configuredRadius, z.configuredPause,
                      z.configuredStart, z.configuredSpeed, z.x, z.y, z.level, z.radius, z.pause, z.start, z.speed,
                      z.timer, z.direction});
    out.writeBool(z.waiting);
    out.writeBool(z.pulsing);
  }
  writeFloats(out, {m_configuredClearX, m_configuredClearY, m_clearX, m_clearY});
  SaveIntVector(out, m_fadeList);
  SaveIntVector(out, m_flyList);
  out.writeBool(m_clearing);
}

void cCurveSprites::Load(SaveReader& in, aImage* image) {
  // Read into a fresh swarm, taken only when the whole record is sound.
  cCurveSprites fresh;
  const std::int32_t spriteCount = in.readCount(kSpriteMinBytes);
  fresh.m_sprites.resize(static_cast<std::size_t>(spriteCount));
  for (SSprite& s : fresh.m_sprites) {
    if (in.failed())
      break;
    s.image = image;
    readFloats(in, {&s.alpha, &s.angle});
    s.turning = in.readBool();
    s.done = in.readBool();
    s.started = in.readBool();
    const std::int32_t pathBytes = in.readCount(1);
    // The failed test stands first, so a bad path length never reaches the curve. loadState is
    // given the reader's current position but does not move the reader, hence the skip that
    // follows.
    if (in.failed() || !s.path.loadState(in.position(), static_cast<std::size_t>(pathBytes))) {
      in.fail();
      break;
    }
    in.skip(static_cast<std::size_t>(pathBytes));
    readFloats(in, {&s.brightness, &s.x, &s.y, &s.centreX, &s.centreY, &s.baseAlpha, &s.baseAngle, &s.baseBrightness,
                    &s.baseScale, &s.turnDirection, &s.pathLength, &s.turnSpeed, &s.delay, &s.timer, &s.scale,
                    &s.startX, &s.startY, &s.startCentreX, &s.startCentreY});
  }
  const std::size_t sprites = fresh.m_sprites.size();
  const std::int32_t zoneCount = in.failed() ? 0 : in.readCount(kZoneMinBytes);
  fresh.m_zones.resize(static_cast<std::size_t>(zoneCount));
  for (SZone& z : fresh.m_zones) {
    if (in.failed())
      break;
    // The limit is the number of sprites just read, which is why the sprites come before the zones
    // and lists in the record.
    readIndices(in, z.members, sprites);
    readFloats(in, {&z.configuredX, &z.configuredY, &z.configuredLevel, &z.configuredRadius, &z.configuredPause,
                    &z.configuredStart, &z.configuredSpeed, &z.x, &z.y, &z.level, &z.radius, &z.pause, &z.start,
                    &z.speed, &z.timer, &z.direction});
    z.waiting = in.readBool();
    z.pulsing = in.readBool();
  }
  readFloats(in, {&fresh.m_configuredClearX, &fresh.m_configuredClearY, &fresh.m_clearX, &fresh.m_clearY});
  readIndices(in, fresh.m_fadeList, sprites);
  readIndices(in, fresh.m_flyList, sprites);
  fresh.m_clearing = in.readBool();
  if (in.failed())
    return;
  *this = std::move(fresh);
}
