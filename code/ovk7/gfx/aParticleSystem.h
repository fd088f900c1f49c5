#pragma once
// A 2D sprite particle effect defined by a ".psys" text file. A loaded system serves as a
// template: users copy it, place and fire the copy, call update every frame and render
// when drawing. The simulation runs at the file's fixed rate whatever the frame rate;
// particles are recycled through a free list, and every system draws all its particles as
// textured quads in one batched call from the vertex and index arrays all systems share.
// Main thread only.
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class aImageManager;

class aParticleSystem {
public:
  // The most particles a system keeps alive, whatever its file says.
  static constexpr int kMaxParticles = 1000;

  enum EmitterType : std::int32_t { EMITTER_RING = 0, EMITTER_RECTANGLE = 1, EMITTER_LINE = 2 };

  // A uniform random value between min and max, both ends included.
  struct Range {
    float min = 0.f;
    float max = 0.f;
  };
  // A start and an end value; a particle begins up to `variance` of the way to the end.
  struct Ramp {
    float start = 0.f;
    float end = 0.f;
    float variance = 0.f;
  };
  struct Colour {
    float red = 1.f, green = 1.f, blue = 1.f, alpha = 1.f;
  };

  // The definition read from the file, with the file's defaults.
  struct Params {
    std::int32_t maxParticles = 100;
    std::int32_t fps = 0; // simulation steps per second; 0 or below freezes the system
    std::int32_t emitterType = EMITTER_RING;
    float emitterLife = -1.f; // 0: each fire is one burst; below 0: runs until stopped
    float emitterSize[2] = {0.f, 0.f};
    float emitterAngle = 0.f;
    std::int32_t emitPerSec = 30;
    std::int32_t blendMode = 0;
    Range spread{0.f, 6.2831855f};
    std::int32_t spreadRelative = 0;
    std::int32_t spinByDir = 0;
    Range particleLife{2.f, 3.f};
    Range gravity;
    Range wind;
    Range radialAcc;
    Range tangentialAcc;
    Range velocity{30.f, 50.f};
    Ramp spin;
    Ramp size{1.f, 0.f, 0.f};
    Colour colourStart;
    Colour colourEnd{1.f, 1.f, 1.f, 0.f};
    float colourVariance = 0.f;
    float alphaVariance = 0.f;
  };

  struct Particle {
    float birth = 0.f;
    float life = 0.f;
    aVector2 origin;
    aVector2 direction;
    float wind = 0.f;
    float gravity = 0.f;
    float tangential = 0.f;
    float radial = 0.f;
    bool spinByDir = false;
    Colour colourChange; // per second
    float spinChange = 0.f;
    float sizeChange = 0.f;
    aVector2 velocity; // pixels per second
    aVector2 position;
    Colour colour;
    float spin = 0.f;
    float size = 0.f;
    Particle* next = nullptr;
  };

  // Reads the definition; the texture is looked up in the image manager (may be null)
  // with the group. A missing file leaves the defaults (the file reader logs it). A count
  // out of its range (max_particles beyond 0..1000, fps beyond 0..1000, a negative
  // emit_per_sec) is clamped and a number that is not one (or beyond a million) set back to
  // its default, each with a log line naming the file, the key and the value.
  aParticleSystem(const std::string& fileName, aImageManager* images, const std::string& group);
  // Parameters, bounds tracking and texture of the other; no particles, emitter stopped.
  aParticleSystem(const aParticleSystem& other);
  aParticleSystem& operator=(const aParticleSystem& other);
  ~aParticleSystem();

  void setDefaults();
  // Shares the image (null: no texture); the source part is the given one or the whole image.
  void setTexture(const aImage* image, const aRect* source);
  // Multiplies every particle's alpha when drawing.
  void setAlpha(float alpha) { m_alpha = alpha; }

  // Runs as many fixed steps as dt completes; the rest waits in the accumulator.
  void update(float dt);
  void render();

  // Emitter life 0: one burst of emit_per_sec particles. Otherwise the emitter starts
  // running (unless it already runs).
  void fire();
  void fireAt(const aVector2& position);
  void stop() { m_running = false; }
  // Every particle to the free list; time, accumulator and bounds back to 0; emitter stopped.
  void killAll();
  // Moves the emitter and carries the live particles (positions and origins) along.
  void shiftTo(const aVector2& position);
  void moveTo(const aVector2& position) { shiftTo(position); }
  // Up to n particles at the emitter, within the particle limit.
  void emit(int count);

  // With tracking on, getBounds is the rectangle around all live particles after each step.
  void setBoundsTracking(bool track) { m_trackBounds = track; }
  bool isBoundsTracking() const { return m_trackBounds; }
  const aRect& getBounds() const { return m_bounds; }

  const Params& getParams() const { return m_params; }
  // For owners that rescale an effect in place (its sizes, lives and emitter).
  Params& editParams() { return m_params; }
  const std::string& getTextureName() const { return m_textureName; }
  const aImage* getTexture() const { return m_texture.get(); }
  const aRect& getTextureRect() const { return m_textureRect; }
  std::uint32_t getLiveCount() const { return m_liveCount; }
  // Live particles, newest first.
  const Particle* getParticles() const { return m_live; }
  Particle* getParticles() { return m_live; }
  float getTime() const { return m_time; }
  float getAccumulator() const { return m_accumulator; }
  bool isRunning() const { return m_running; }
  const aVector2& getPosition() const { return m_position; }

  // The particle limit of a max_particles value: 0..1000.
  static int particleLimit(int maxParticles);
  // A colour channel as a byte: 255 at or above 1, 0 at or below 0 (and for NaN), else rounded.
  static std::uint8_t channelByte(float value);

private:
  void readDefinition(const std::string& fileName, aImageManager* images, const std::string& group);
  void step(float dt);
  void emitOne(float baseAngle, float cosAngle, float sinAngle);
  Particle* takeParticle();
  void freeLive();

  Particle* m_live = nullptr;
  Particle* m_free = nullptr;
  std::deque<Particle> m_storage; // every particle ever made; stable addresses
  float m_time = 0.f;
  float m_lastEmission = 0.f;
  float m_emitterStart = 0.f;
  float m_accumulator = 0.f;
  std::uint32_t m_liveCount = 0;
  bool m_running = false;
  aVector2 m_previous;
  aVector2 m_position;
  bool m_trackBounds = false;
  aRect m_bounds;
  float m_alpha = 1.f;
  std::unique_ptr<aImage> m_texture;
  aRect m_textureRect;
  float m_u0 = 0.f, m_v0 = 0.f, m_u1 = 0.f, m_v1 = 0.f;
  Params m_params;
  std::string m_textureName;
};
