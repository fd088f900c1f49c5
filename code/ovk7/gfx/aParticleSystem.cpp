/*
 * Turns a text definition into a running effect: the constructor fills the parameters through the
 * key table, checks them, and looks up the texture. update cuts frame time into fixed steps; a
 * step ages and moves the live particles, measures their bounds, then emits new ones, so a new
 * particle first moves one step later. Particles are list nodes owned by the system's own storage,
 * passing between a live and a free list. render turns the live list into quads in arrays shared
 * by all systems, which exist while at least one system does.
 */
#include "gfx/aParticleSystem.h"

#include "gfx/aGraphServer.h"
#include "gfx/aImageManager.h"
#include "kernel/a_rand.h"
#include "platform/RenderDevice.h"
#include "util/aStringList.h"
#include "util/a_checked.h"
#include "util/a_string.h"

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
// Also the length of a texture name: the "%100s" in readDefinition spells the number out, so
// change both together.
constexpr std::size_t kMaxKeyLength = 100;

// The vertex and index arrays every system draws from: room for the largest system. The
// index array is filled once; each render writes its quads into the vertex array.
struct SharedBuffers {
  std::vector<platform::Vertex> vertices;
  std::vector<int> indices;

  // For 1000 particles this makes 4000 vertices and 6000 indices.
  SharedBuffers() : vertices(aParticleSystem::kMaxParticles * kVerticesPerQuad) {
    indices.reserve(aParticleSystem::kMaxParticles * kIndicesPerQuad);
    for (int quad = 0; quad < aParticleSystem::kMaxParticles; ++quad) {
      const int v = quad * kVerticesPerQuad;
      // Corners come as top-left, top-right, bottom-left, bottom-right, so the two triangles share
      // the diagonal from top-right to bottom-left. Quad 1 gets 4, 5, 6 and 5, 6, 7. The corner
      // order in render must match.
      for (int index : {v, v + 1, v + 2, v + 1, v + 2, v + 3})
        indices.push_back(index);
    }
  }
};

// Non-null exactly while g_systemCount is above 0. The count is a plain int without a lock, which
// relies on systems being made and destroyed on one thread.
std::unique_ptr<SharedBuffers> g_shared;
int g_systemCount = 0;

// Every constructor must call this once, as the destructor gives one count back; a constructor
// that skipped it would let the arrays go while other systems still draw from them.
void acquireShared() {
  if (g_systemCount++ == 0)
    g_shared = std::make_unique<SharedBuffers>();
}

void releaseShared() {
  if (--g_systemCount == 0)
    g_shared.reset();
}

// A uniform value from a to b, both ends possible.
float rnd(float a, float b) { return a + static_cast<float>(a_rand()) * (b - a) / static_cast<float>(A_RAND_MAX); }
float rnd(const aParticleSystem::Range& range) { return rnd(range.min, range.max); }

// Truncation towards zero that stays defined for values outside int and for NaN.
int truncateToInt(float value) {
  if (std::isnan(value))
    return 0;
  // The limits are tested before the cast because converting a float outside int's range is
  // undefined. 2147483520 is the largest float below 2^31; the next one up no longer fits.
  if (value <= -2147483648.f)
    return INT32_MIN;
  if (value >= 2147483520.f)
    return 2147483520;
  return static_cast<int>(value);
}

// What changes per second to reach `end` from `now` over a life; a particle without life
// never changes (it dies in its first step).
float perSecond(float end, float now, float life) { return life > 0.f ? (end - now) / life : 0.f; }

// --- the definition file ---

using Params = aParticleSystem::Params;
// A reader takes the whole line; the file's name is for the line of a refused value.
using Reader = void (*)(Params&, const char* line, const std::string& fileName);

// The word after the key, when it is an integer; none leaves the default.
template <std::int32_t Params::*Member> void readInt(Params& params, const char* line, const std::string& fileName) {
  std::vector<std::string> words;
  a_split(line, words, " \t");
  if (words.size() >= 2)
    params.*Member = a_dataIntOf<std::int32_t>(words[1], params.*Member, fileName, words[0]);
}

// "%*s" skips the key. A value that does not parse leaves the member as it was, so the default
// stands.
template <float Params::*Member> void readFloat(Params& params, const char* line, const std::string&) {
  std::sscanf(line, "%*s %f", &(params.*Member));
}

// The two numbers are stored independently: "velocity 40" sets min to 40 and leaves max at its
// default of 50.
template <aParticleSystem::Range Params::*Member>
void readRange(Params& params, const char* line, const std::string&) {
  std::sscanf(line, "%*s %f %f", &(params.*Member).min, &(params.*Member).max);
}

// Missing trailing numbers keep their values, so "size 2" starts at 2 and still ends at the
// default 0.
template <aParticleSystem::Ramp Params::*Member>
void readRamp(Params& params, const char* line, const std::string&) {
  std::sscanf(line, "%*s %f %f %f", &(params.*Member).start, &(params.*Member).end, &(params.*Member).variance);
}

// What the two numbers mean depends on the emitter type: half width and half height of a
// rectangle, the reach backwards and forwards along a line, or the two radii of a ring.
void readEmitterSize(Params& params, const char* line, const std::string&) {
  std::sscanf(line, "%*s %f %f", &params.emitterSize[0], &params.emitterSize[1]);
}

// Alpha sits in the top byte: 80ff0000 is full red at alpha 128/255, about 0.5. A six-digit value
// such as ff0000 therefore has alpha 0.
aParticleSystem::Colour colourOf(unsigned argb) {
  return {static_cast<float>((argb >> 16) & 0xFF) / 255.f, static_cast<float>((argb >> 8) & 0xFF) / 255.f,
          static_cast<float>(argb & 0xFF) / 255.f, static_cast<float>((argb >> 24) & 0xFF) / 255.f};
}

// The colours are hexadecimal and go through locals, since "%x" needs an unsigned; the count of
// values read decides which colours are replaced. The variances start from the present values, so
// a short line leaves them unchanged.
void readColour(Params& params, const char* line, const std::string&) {
  unsigned start = 0, end = 0;
  float colourVariance = params.colourVariance, alphaVariance = params.alphaVariance;
  const int read = std::sscanf(line, "%*s %x %x %f %f", &start, &end, &colourVariance, &alphaVariance);
  if (read >= 1)
    params.colourStart = colourOf(start);
  if (read >= 2)
    params.colourEnd = colourOf(end);
  params.colourVariance = colourVariance;
  params.alphaVariance = alphaVariance;
}

struct KeyRule {
  const char* key;
  Reader read;
};

// The keys of a definition file (compared with case) and how their values are read.
// "texture" is read by the system itself: it needs the image manager.
const KeyRule kKeys[] = {
    {"max_particles", readInt<&Params::maxParticles>},
    {"fps", readInt<&Params::fps>},
    {"emitter_type", readInt<&Params::emitterType>},
    {"emitter_life", readFloat<&Params::emitterLife>},
    {"emitter_size", readEmitterSize},
    {"emitter_angle", readFloat<&Params::emitterAngle>},
    {"emit_per_sec", readInt<&Params::emitPerSec>},
    {"blend_mode", readInt<&Params::blendMode>},
    {"spread", readRange<&Params::spread>},
    {"spread_relative", readInt<&Params::spreadRelative>},
    {"spin_by_dir", readInt<&Params::spinByDir>},
    {"particle_life", readRange<&Params::particleLife>},
    {"gravity", readRange<&Params::gravity>},
    {"wind", readRange<&Params::wind>},
    {"radial_acc", readRange<&Params::radialAcc>},
    {"tangential_acc", readRange<&Params::tangentialAcc>},
    {"velocity", readRange<&Params::velocity>},
    {"spin", readRamp<&Params::spin>},
    {"size", readRamp<&Params::size>},
    {"color", readColour},
};

// Simulation steps per second beyond this would make one frame's update run for ever.
constexpr std::int32_t kParticleMaxFps = 1000;
// Magnitudes of the file's numbers (pixels, seconds, radians, per-second rates): no effect
// needs more, and none of them may be "nan".
constexpr float kMostMagnitude = 1e6f;

// Values of the file that would be clamped or could not be used are logged, with the file
// and the key, and replaced: counts clamped, other numbers set back to their defaults.
void checkDefinition(Params& params, const std::string& fileName) {
  // These bounds keep the later arithmetic in range: the particle count fits the shared arrays,
  // and the step rate limits the work of one update.
  params.maxParticles = static_cast<std::int32_t>(
      a_clampedInt(params.maxParticles, 0, aParticleSystem::kMaxParticles, fileName, "max_particles"));
  params.fps = static_cast<std::int32_t>(a_clampedInt(params.fps, 0, kParticleMaxFps, fileName, "fps"));
  params.emitPerSec =
      static_cast<std::int32_t>(a_clampedInt(params.emitPerSec, 0, INT32_MAX, fileName, "emit_per_sec"));
  const Params defaults;
  // Both halves of a pair are checked on their own, under the same key. "velocity nan 80" puts min
  // back to 30 and keeps max at 80.
  const struct {
    const char* key;
    float* value;
    float fallback;
  } numbers[] = {
      {"emitter_life", &params.emitterLife, defaults.emitterLife},
      {"emitter_size", &params.emitterSize[0], defaults.emitterSize[0]},
      {"emitter_size", &params.emitterSize[1], defaults.emitterSize[1]},
      {"emitter_angle", &params.emitterAngle, defaults.emitterAngle},
      {"spread", &params.spread.min, defaults.spread.min},
      {"spread", &params.spread.max, defaults.spread.max},
      {"particle_life", &params.particleLife.min, defaults.particleLife.min},
      {"particle_life", &params.particleLife.max, defaults.particleLife.max},
      {"gravity", &params.gravity.min, defaults.gravity.min},
      {"gravity", &params.gravity.max, defaults.gravity.max},
      {"wind", &params.wind.min, defaults.wind.min},
      {"wind", &params.wind.max, defaults.wind.max},
      {"radial_acc", &params.radialAcc.min, defaults.radialAcc.min},
      {"radial_acc", &params.radialAcc.max, defaults.radialAcc.max},
      {"tangential_acc", &params.tangentialAcc.min, defaults.tangentialAcc.min},
      {"tangential_acc", &params.tangentialAcc.max, defaults.tangentialAcc.max},
      {"velocity", &params.velocity.min, defaults.velocity.min},
      {"velocity", &params.velocity.max, defaults.velocity.max},
      {"spin", &params.spin.start, defaults.spin.start},
      {"spin", &params.spin.end, defaults.spin.end},
      {"spin", &params.spin.variance, defaults.spin.variance},
      {"size", &params.size.start, defaults.size.start},
      {"size", &params.size.end, defaults.size.end},
      {"size", &params.size.variance, defaults.size.variance},
      {"color", &params.colourVariance, defaults.colourVariance},
      {"color", &params.alphaVariance, defaults.alphaVariance},
  };
  for (const auto& number : numbers)
    *number.value =
        a_checkedFloat(*number.value, -kMostMagnitude, kMostMagnitude, number.fallback, fileName, number.key);
}

// The first word of the line; "" when there is none or it is longer than a key may be.
std::string firstWord(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t\r\n\v\f");
  if (start == std::string::npos)
    return {};
  const std::size_t end = line.find_first_of(" \t\r\n\v\f", start);
  const std::size_t length = (end == std::string::npos ? line.size() : end) - start;
  return length > kMaxKeyLength ? std::string() : line.substr(start, length);
}

} // namespace

// Defaults must be in place before reading, because the readers overwrite just the values a line
// supplies.
aParticleSystem::aParticleSystem(const std::string& fileName, aImageManager* images, const std::string& group) {
  acquireShared();
  setDefaults();
  readDefinition(fileName, images, group);
}

// Starts from an empty system and then assigns. Copying member by member would leave the list
// pointers aimed at particles in the other system's storage.
aParticleSystem::aParticleSystem(const aParticleSystem& other) {
  acquireShared();
  setDefaults();
  *this = other;
}

aParticleSystem& aParticleSystem::operator=(const aParticleSystem& other) {
  // Without this test, setTexture would free the very image it is about to copy, and the live
  // particles would be dropped.
  if (this == &other)
    return *this;
  m_params = other.m_params;
  m_textureName = other.m_textureName;
  m_trackBounds = other.m_trackBounds;
  setTexture(other.m_texture.get(), &other.m_textureRect);
  // The particles go to this system's own free list. Position, alpha and clock are not taken from
  // the other system.
  freeLive();
  return *this;
}

aParticleSystem::~aParticleSystem() {
  m_texture.reset();
  releaseShared();
}

// Leaves particles, clock, position and bounds tracking alone; killAll deals with the particles
// and the clock.
void aParticleSystem::setDefaults() {
  m_params = Params{};
  m_running = false;
  m_texture.reset();
  m_textureRect = aRect();
  m_u0 = m_v0 = m_u1 = m_v1 = 0.f;
  m_alpha = 1.f;
  m_textureName.clear();
}

// Lines apply in file order, so a repeated key overrides the earlier one, and unknown keys are
// ignored. The range check runs once at the end, on the final values.
void aParticleSystem::readDefinition(const std::string& fileName, aImageManager* images, const std::string& group) {
  const aStringList lines(fileName);
  for (const std::string& line : lines.getLines()) {
    const std::string key = firstWord(line);
    if (key == "texture") {
      char name[kMaxKeyLength + 1] = {};
      if (std::sscanf(line.c_str(), "%*s %100s", name) != 1)
        continue;
      // The name is kept even without an image manager, so an owner can still ask for it through
      // getTextureName.
      m_textureName = name;
      if (images)
        setTexture(images->GetImage(m_textureName, group), nullptr);
      continue;
    }
    for (const KeyRule& rule : kKeys) {
      if (key == rule.key) {
        rule.read(m_params, line.c_str(), fileName);
        break;
      }
    }
  }
  checkDefinition(m_params, fileName);
}

// The system holds its own aImage copy. The image passed must not be the one this system's
// getTexture returns, because that copy is released first.
void aParticleSystem::setTexture(const aImage* image, const aRect* source) {
  m_texture.reset();
  if (!image)
    return;
  m_texture = std::make_unique<aImage>(*image);
  m_textureRect = source ? *source : aRect(0, 0, image->getWidth(), image->getHeight());
  const aTextureRecord* record = image->getTextureRecord();
  const float textureWidth = record ? record->textureWidth : 0.f;
  const float textureHeight = record ? record->textureHeight : 0.f;
  // Without a texture record or a usable size there is nothing to divide by, so the coordinates
  // stay 0.
  if (textureWidth <= 0.f || textureHeight <= 0.f) {
    m_u0 = m_v0 = m_u1 = m_v1 = 0.f;
    return;
  }
  // Pixels become fractions of the texture: a 64x64 part at (64, 0) of a 256x128 texture gives u
  // from 0.25 to 0.5 and v from 0 to 0.5.
  m_u0 = m_textureRect.x / textureWidth;
  m_v0 = m_textureRect.y / textureHeight;
  m_u1 = (m_textureRect.x + m_textureRect.width) / textureWidth;
  m_v1 = (m_textureRect.y + m_textureRect.height) / textureHeight;
}

int aParticleSystem::particleLimit(int maxParticles) {
  return maxParticles < 0 ? 0 : (maxParticles > kMaxParticles ? kMaxParticles : maxParticles);
}

std::uint8_t aParticleSystem::channelByte(float value) {
  if (value >= 1.f)
    return 255;
  // Written as a negated comparison so that NaN also ends up here, not in the cast below.
  if (!(value > 0.f))
    return 0;
  // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
  return static_cast<std::uint8_t>(value * 255.f + 0.5f);
}

void aParticleSystem::update(float dt) {
  // A rate of 0 or below has no step length: the system stands still.
  if (m_params.fps <= 0) {
    // Drops the waiting time, so that raising the rate later through editParams does not release a
    // backlog of steps.
    m_accumulator = 0.f;
    return;
  }
  // A time that is not a number (or endless) would stay in the sum and stop every later step.
  if (!std::isfinite(dt))
    return;
  // At 50 steps per second a step is 0.02 s; a dt of 0.05 runs two steps and leaves about 0.01 for
  // the next call.
  const float stepSeconds = 1.f / static_cast<float>(m_params.fps);
  m_accumulator += dt;
  while (m_accumulator >= stepSeconds) {
    // The clock moves before the step, so ages measured inside it include the step being run.
    m_time += stepSeconds;
    step(stepSeconds);
    const float rest = m_accumulator - stepSeconds;
    // A sum so large that a step no longer changes it could never be worked off: drop it.
    m_accumulator = rest < m_accumulator ? rest : 0.f;
  }
}

void aParticleSystem::step(float dt) {
  float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
  // Points at the pointer that leads to the current particle, either m_live or the previous
  // particle's next. Unlinking is then one assignment, with no special case for the head.
  Particle** link = &m_live;
  while (Particle* p = *link) {
    // The negated form also removes a particle whose life is NaN. A life of 0 or below ends here
    // before any movement.
    if (!(p->life > m_time - p->birth)) {
      *link = p->next;
      p->next = m_free;
      m_free = p;
      --m_liveCount;
      continue;
    }
    // The direction is the unit vector from origin to particle left by the previous step. Radial
    // acceleration acts along it and tangential at a right angle: for (1, 0) the tangential push
    // goes to (0, 1), down the screen.
    const float radial = dt * p->radial, tangential = dt * p->tangential;
    p->velocity.x += p->direction.x * radial;
    p->velocity.y += p->direction.y * radial;
    p->velocity.x += -p->direction.y * tangential;
    p->velocity.y += p->direction.x * tangential;
    p->velocity.x += dt * p->wind;
    p->velocity.y += dt * p->gravity;
    p->colour.red += dt * p->colourChange.red;
    p->colour.green += dt * p->colourChange.green;
    p->colour.blue += dt * p->colourChange.blue;
    p->colour.alpha += dt * p->colourChange.alpha;
    p->size += dt * p->sizeChange;
    // Uses the velocity just updated above; moving this earlier would change the path of every
    // effect with acceleration.
    p->position.x += dt * p->velocity.x;
    p->position.y += dt * p->velocity.y;
    const float dx = p->position.x - p->origin.x, dy = p->position.y - p->origin.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A particle exactly on its origin has no direction of its own, so it keeps the last one and
    // avoids a division by zero.
    if (length != 0.f)
      p->direction = {dx / length, dy / length};
    p->spin = p->spinByDir ? std::atan2(p->velocity.y, p->velocity.x) : p->spin + dt * p->spinChange;
    if (m_trackBounds) {
      minX = std::min(minX, p->position.x);
      minY = std::min(minY, p->position.y);
      maxX = std::max(maxX, p->position.x);
      maxY = std::max(maxY, p->position.y);
    }
    link = &p->next;
  }

  // The rectangle encloses particle centres, not their drawn size, and is taken before this step's
  // emission.
  if (m_trackBounds && m_liveCount > 0)
    m_bounds = aRect(truncateToInt(minX), truncateToInt(minY), truncateToInt(maxX - minX), truncateToInt(maxY - minY));
  else
    m_bounds = aRect();

  if (m_running && m_params.emitterLife != 0.f) {
    if (m_params.emitPerSec > 0) {
      const float perSec = static_cast<float>(m_params.emitPerSec);
      // Whole particles are emitted and the fraction is carried over. At 50 per second and a step
      // of 0.05 s, 2.5 are due: 2 are emitted, m_lastEmission advances by 0.04 s, and the
      // remaining 0.01 s counts towards the next step. Particles refused by the limit are not made
      // up later.
      const int count = truncateToInt((m_time - m_lastEmission) * perSec);
      m_lastEmission += static_cast<float>(count) / perSec;
      emit(count);
    } else {
      // Keeps up with the clock while nothing is emitted, so a rate raised later does not produce
      // a burst for the idle time.
      m_lastEmission = m_time;
    }
    // Tested after emitting, so the step in which the emitter's life runs out still emits. A
    // negative life never gets here.
    if (m_params.emitterLife > 0.f && m_params.emitterLife <= m_time - m_emitterStart)
      m_running = false;
  }
  // From here on the emitter counts as unmoved until the next shiftTo; emit reads the difference
  // as its direction of travel.
  m_previous = m_position;
}

// A recycled particle still holds its old values, so emitOne must set every field. Growing the
// deque at its end leaves existing particles in place, which the list pointers depend on. The
// caller raises m_liveCount.
aParticleSystem::Particle* aParticleSystem::takeParticle() {
  Particle* p = m_free;
  if (p) {
    m_free = p->next;
  } else {
    m_storage.emplace_back();
    p = &m_storage.back();
  }
  p->next = m_live;
  m_live = p;
  return p;
}

void aParticleSystem::emit(int count) {
  // Limited again here because editParams can change maxParticles after the file was checked, and
  // render's vertex array has room for no more than kMaxParticles.
  const std::uint32_t limit = static_cast<std::uint32_t>(particleLimit(m_params.maxParticles));
  // Relative spread points backwards along the emitter's movement: moving right gives atan2 = 0,
  // plus pi, so particles leave to the left. An emitter that has not moved also gets pi.
  const float baseAngle =
      m_params.spreadRelative ? std::atan2(m_position.y - m_previous.y, m_position.x - m_previous.x) + kPi : 0.f;
  float cosAngle = 1.f, sinAngle = 0.f;
  if (m_params.emitterType != EMITTER_RING) {
    cosAngle = std::cos(m_params.emitterAngle);
    sinAngle = std::sin(m_params.emitterAngle);
  }
  for (int i = 0; i < count && m_liveCount < limit; ++i)
    emitOne(baseAngle, cosAngle, sinAngle);
}

void aParticleSystem::emitOne(float baseAngle, float cosAngle, float sinAngle) {
  const Params& d = m_params;
  Particle& p = *takeParticle();
  p.birth = m_time;
  p.life = rnd(d.particleLife);
  p.radial = rnd(d.radialAcc);
  p.tangential = rnd(d.tangentialAcc);
  p.wind = rnd(d.wind);
  p.gravity = rnd(d.gravity);

  // With size 10 to 0 and variance 0.5, a particle starts between 10 and 5. The rate is worked out
  // from that actual start: 8 with a life of 2 s shrinks by 4 per second and reaches 0 as the life
  // ends.
  p.size = d.size.start + (d.size.end - d.size.start) * rnd(0.f, d.size.variance);
  p.sizeChange = perSecond(d.size.end, p.size, p.life);

  // One factor serves red, green and blue, which keeps the start colour on the straight blend
  // between the two given colours; alpha draws its own.
  const float k = rnd(0.f, d.colourVariance);
  p.colour.red = d.colourStart.red + (d.colourEnd.red - d.colourStart.red) * k;
  p.colour.green = d.colourStart.green + (d.colourEnd.green - d.colourStart.green) * k;
  p.colour.blue = d.colourStart.blue + (d.colourEnd.blue - d.colourStart.blue) * k;
  p.colour.alpha = d.colourStart.alpha + (d.colourEnd.alpha - d.colourStart.alpha) * rnd(0.f, d.alphaVariance);
  p.colourChange = {
      perSecond(d.colourEnd.red, p.colour.red, p.life), perSecond(d.colourEnd.green, p.colour.green, p.life),
      perSecond(d.colourEnd.blue, p.colour.blue, p.life), perSecond(d.colourEnd.alpha, p.colour.alpha, p.life)};

  const float angle = rnd(d.spread) + baseAngle;
  p.direction = {std::cos(angle), std::sin(angle)};
  const float speed = rnd(d.velocity);
  p.velocity = {p.direction.x * speed, p.direction.y * speed};

  p.spinByDir = d.spinByDir != 0;
  p.spin = p.spinByDir ? std::atan2(p.direction.y, p.direction.x)
                       : d.spin.start + (d.spin.end - d.spin.start) * rnd(0.f, d.spin.variance);
  p.spinChange = perSecond(d.spin.end, p.spin, p.life);

  const float width = d.emitterSize[0], height = d.emitterSize[1];
  // The sizes are half extents, turned by the emitter angle: 20 and 10 at angle 0 cover 40 by 20
  // pixels around the emitter. Each particle's origin is its own starting point.
  if (d.emitterType == EMITTER_RECTANGLE) {
    const float a = rnd(-width, width);
    const float b = rnd(-height, height);
    p.position = {m_position.x - cosAngle * a + sinAngle * b, m_position.y - sinAngle * a - cosAngle * b};
    p.origin = p.position;
  } else if (d.emitterType == EMITTER_LINE) {
    // The line runs from -width to +height along the emitter angle, so sizes 30 and 50 reach 30
    // pixels back and 50 forward.
    const float a = rnd(-width, height);
    p.position = {m_position.x + cosAngle * a, m_position.y + sinAngle * a};
    p.origin = p.position;
  } else {
    // Ring, and any unknown type: the particle starts at a radius between the two sizes, along its
    // own direction of flight. Its origin is the emitter, so radial and tangential acceleration
    // work around the centre.
    const float r = rnd(width, height);
    p.position = {m_position.x + r * p.direction.x, m_position.y + r * p.direction.y};
    p.origin = m_position;
  }
  ++m_liveCount;
}

void aParticleSystem::fire() {
  if (m_params.emitterLife == 0.f) {
    // A burst takes the rate as a plain count and does not set the emitter running.
    emit(m_params.emitPerSec);
  } else if (!m_running) {
    m_running = true;
    // Both marks start at the present time, so no emission is owed for the time before firing.
    m_emitterStart = m_lastEmission = m_time;
  }
}

void aParticleSystem::fireAt(const aVector2& position) {
  // Setting both positions hides the jump from relative spread. Live particles stay where they
  // are, unlike with shiftTo.
  m_previous = m_position = position;
  fire();
}

// Relinks the particles without releasing memory; m_storage keeps them for reuse.
void aParticleSystem::freeLive() {
  while (Particle* p = m_live) {
    m_live = p->next;
    p->next = m_free;
    m_free = p;
  }
  m_liveCount = 0;
}

// Births are measured on m_time, so the clock may return to 0 only once no particle is live. The
// emitter stops as well, because its time marks would lie ahead of the clock until fire sets them
// again.
void aParticleSystem::killAll() {
  freeLive();
  m_time = 0.f;
  m_accumulator = 0.f;
  m_running = false;
  m_bounds = aRect();
}

// Origins move with the positions, so the direction and distance from origin to particle, and with
// them the accelerations, are unaffected.
void aParticleSystem::shiftTo(const aVector2& position) {
  const float dx = position.x - m_position.x, dy = position.y - m_position.y;
  for (Particle* p = m_live; p; p = p->next) {
    p->position.x += dx;
    p->position.y += dy;
    p->origin.x += dx;
    p->origin.y += dy;
  }
  m_previous = m_position;
  m_position = position;
}

void aParticleSystem::render() {
  aGraphServer* server = aGraphServer::getInstance();
  if (!m_texture || !m_texture->hasTexture() || m_liveCount == 0 || !server || !server->getSprite() || !g_shared)
    return;
  // Writing starts at the front of the shared array, so the contents last just until another
  // system renders. The limit in emit keeps the live particles within it.
  platform::Vertex* out = g_shared->vertices.data();
  const float halfWidth = m_textureRect.width * 0.5f, halfHeight = m_textureRect.height * 0.5f;
  // Corners in the order top-left, top-right, bottom-left, bottom-right: the sign of the
  // cosine and sine terms of x and y for each, and its texture coordinates.
  const struct { float cx, sy; } kCorners[4] = {{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}};
  const float us[4] = {m_u0, m_u1, m_u0, m_u1}, vs[4] = {m_v0, m_v0, m_v1, m_v1};
  for (const Particle* p = m_live; p; p = p->next) {
    // Size is a scale folded into the rotation: a 32x16 part at size 2 and spin 0 is drawn 64 by
    // 32 pixels, centred on the particle.
    const float c = std::cos(p->spin) * p->size, s = std::sin(p->spin) * p->size;
    const std::uint8_t r = channelByte(p->colour.red), g = channelByte(p->colour.green),
                       b = channelByte(p->colour.blue), a = channelByte(p->colour.alpha * m_alpha);
    for (int corner = 0; corner < 4; ++corner) {
      const float ax = kCorners[corner].cx * halfWidth, ay = kCorners[corner].sy * halfHeight;
      platform::Vertex& v = *out++;
      v.x = p->position.x + c * ax - s * ay;
      v.y = p->position.y + s * ax + c * ay;
      v.r = r;
      v.g = g;
      v.b = b;
      v.a = a;
      v.u = us[corner];
      v.v = vs[corner];
    }
  }
  const int quads = static_cast<int>(m_liveCount);
  // The blend mode belongs to the graph server, so it is put back after drawing for whatever is
  // drawn next.
  const std::int32_t previousBlend = server->getBlendMode();
  server->setBlendMode(m_params.blendMode);
  // The index array is laid out quad by quad, so its front part fits any count: 3 particles use 12
  // vertices and the first 18 indices.
  server->getSprite()->drawTriangles(m_texture->getTextureRecord()->texture.get(), g_shared->vertices.data(),
                                     quads * kVerticesPerQuad, g_shared->indices.data(), quads * kIndicesPerQuad);
  server->setBlendMode(previousBlend);
}
