// Particle systems: the definition file, fixed stepping and its guard, bursts, emitter
// life, the particle cap, motion, bounds, moving the emitter, copies, and drawing. Every
// test seeds the 15-bit generator, so the particles are the same on every run.
#include "ImageFixture.h"

#include "gfx/aParticleSystem.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>

namespace test {
namespace {

// Googletest builds a fresh fixture object per test, so the temporary directory and the captured
// log start anew and nothing carries over from one test to the next.
class ParticleTest : public ::testing::Test {
protected:
  // Reseeding here, before the test body, keeps the random draws independent of which tests ran
  // earlier or were filtered out.
  void SetUp() override { a_srand(12345); }

  // A system read from a definition written for the test.
  std::unique_ptr<aParticleSystem> make(const std::string& definition) {
    // The file name is fixed, so a second make() in the same test writes to the path the first one
    // used. The null argument stands where an image manager would go, which is why texture names
    // are kept but no texture is loaded.
    return std::make_unique<aParticleSystem>(dir.write("effect.psys", definition), nullptr, "");
  }
  // Walks the intrusive list from its head into a vector of raw pointers. The system still owns
  // the particles, so the pointers must not outlive it, and values read through them change with
  // later updates.
  static std::vector<const aParticleSystem::Particle*> particles(const aParticleSystem& system) {
    std::vector<const aParticleSystem::Particle*> out;
    for (const auto* p = system.getParticles(); p; p = p->next)
      out.push_back(p);
    return out;
  }

  TempDir dir;
  LogCapture log;
};

TEST_F(ParticleTest, DefinitionKeysAreReadWithTheirFormatsAndOtherLinesIgnored) {
  auto system = make("# a comment line\n"
                     "max_particles 250\nfps 40\nemitter_type 1\nemitter_life 2.5\nemitter_size 3 4\n"
                     "emitter_angle 0.5\nemit_per_sec 12\nblend_mode 257\nspread 1 2\nspread_relative 1\n"
                     "spin_by_dir 1\nparticle_life 0.5 0.75\ngravity -1 1\nwind 2 3\nradial_acc 4 5\n"
                     "tangential_acc 6 7\nvelocity 8 9\nspin 0.1 0.2 0.3\nsize 2 3 0.5\n"
                     "color 80FF0000 000000FF 0.25 0.75\n"
                     "FPS 99\nvelocity\n" // keys compare with case; a key without values changes nothing
                     "unknown_key 5\n"
                     "texture spark\n");
  const aParticleSystem::Params& p = system->getParams();
  EXPECT_EQ(p.maxParticles, 250);
  EXPECT_EQ(p.fps, 40);
  // The file holds the plain number 1; this pins which enumerator it stands for, so reordering the
  // enum would break existing definitions.
  EXPECT_EQ(p.emitterType, aParticleSystem::EMITTER_RECTANGLE);
  EXPECT_FLOAT_EQ(p.emitterLife, 2.5f);
  EXPECT_FLOAT_EQ(p.emitterSize[0], 3.f);
  EXPECT_FLOAT_EQ(p.emitterSize[1], 4.f);
  EXPECT_FLOAT_EQ(p.emitterAngle, 0.5f);
  EXPECT_EQ(p.emitPerSec, 12);
  EXPECT_EQ(p.blendMode, 257);
  EXPECT_FLOAT_EQ(p.spread.max, 2.f);
  EXPECT_EQ(p.spreadRelative, 1);
  EXPECT_EQ(p.spinByDir, 1);
  EXPECT_FLOAT_EQ(p.particleLife.min, 0.5f);
  EXPECT_FLOAT_EQ(p.gravity.min, -1.f);
  EXPECT_FLOAT_EQ(p.wind.max, 3.f);
  EXPECT_FLOAT_EQ(p.radialAcc.min, 4.f);
  EXPECT_FLOAT_EQ(p.tangentialAcc.max, 7.f);
  EXPECT_FLOAT_EQ(p.velocity.min, 8.f);
  EXPECT_FLOAT_EQ(p.velocity.max, 9.f);
  // Three values are read as start, end and variance, so 0.3 is the third of "0.1 0.2 0.3". Size
  // uses the same order, hence its end of 3 below.
  EXPECT_FLOAT_EQ(p.spin.variance, 0.3f);
  EXPECT_FLOAT_EQ(p.size.end, 3.f);
  // Colours are hexadecimal AARRGGBB: 80FF0000 gives alpha 0x80 = 128, or 128/255, and full red,
  // while 000000FF gives alpha 0 and full blue. The two numbers after them are the colour and
  // alpha variances.
  EXPECT_FLOAT_EQ(p.colourStart.red, 1.f);
  EXPECT_FLOAT_EQ(p.colourStart.alpha, 128.f / 255.f);
  EXPECT_FLOAT_EQ(p.colourEnd.blue, 1.f);
  EXPECT_FLOAT_EQ(p.colourEnd.alpha, 0.f);
  EXPECT_FLOAT_EQ(p.colourVariance, 0.25f);
  EXPECT_FLOAT_EQ(p.alphaVariance, 0.75f);
  EXPECT_EQ(system->getTextureName(), "spark");
  EXPECT_EQ(system->getTexture(), nullptr) << "no image manager, no texture";

  // An empty file keeps the defaults.
  const auto defaults = make("");
  const aParticleSystem::Params& d = defaults->getParams();
  EXPECT_EQ(d.maxParticles, 100);
  EXPECT_EQ(d.fps, 0);
  EXPECT_FLOAT_EQ(d.emitterLife, -1.f);
  EXPECT_EQ(d.emitPerSec, 30);
  // 2 pi as a float, so by default particles may leave in a full circle.
  EXPECT_FLOAT_EQ(d.spread.max, 6.2831855f);
  EXPECT_FLOAT_EQ(d.particleLife.max, 3.f);
  EXPECT_FLOAT_EQ(d.velocity.min, 30.f);
  EXPECT_FLOAT_EQ(d.size.start, 1.f);
  EXPECT_FLOAT_EQ(d.colourEnd.alpha, 0.f);
  EXPECT_FLOAT_EQ(d.colourEnd.red, 1.f);
}

TEST_F(ParticleTest, FixedStepsRunAtTheFileRateAndAZeroOrNegativeRateFreezes) {
  // With an emitter life of 0, fire() releases emit_per_sec particles at once, so three exist
  // before the first step and live through both steps.
  auto system = make("fps 20\nemitter_life 0\nemit_per_sec 3\nvelocity 10 10\n");
  system->fire();
  system->update(0.12f);
  EXPECT_FLOAT_EQ(system->getTime(), 0.1f) << "two steps of 0.05 s";
  // The remainder is carried, not dropped: 0.12 - 2 * 0.05 = 0.02.
  EXPECT_NEAR(system->getAccumulator(), 0.02f, 1e-6f);
  for (const auto* p : particles(*system))
    EXPECT_NEAR(std::hypot(p->position.x, p->position.y), 1.f, 1e-5f) << "10 px/s for 0.1 s";

  // 0.02 + 0.031 = 0.051, just over one step of 0.05. The extra millisecond keeps float rounding
  // from leaving the sum a hair short of the step.
  system->update(0.031f);
  EXPECT_FLOAT_EQ(system->getTime(), 0.15f) << "the carried 0.02 s completes a step";

  // A rate of 0 stands still; a negative one must not loop forever.
  for (const char* fps : {"fps 0\n", "fps -5\n"}) {
    SCOPED_TRACE(fps);
    auto frozen = make(std::string(fps) + "emitter_life 0\nemit_per_sec 2\n");
    frozen->fire();
    const auto before = particles(*frozen);
    // Copied by value, because the pointers in "before" lead to the live particles and would show
    // the new position after the update.
    const aVector2 at = before.front()->position;
    frozen->update(1.f);
    EXPECT_EQ(frozen->getTime(), 0.f);
    // Time must not pile up while the system is frozen, so the accumulator stays at 0 and not at
    // the 1 s passed in.
    EXPECT_EQ(frozen->getAccumulator(), 0.f);
    EXPECT_EQ(frozen->getLiveCount(), 2u);
    EXPECT_EQ(before.front()->position.x, at.x);
  }
}

TEST_F(ParticleTest, TimesTooLargeOrNotANumberNeitherHangNorStopTheSystem) {
  auto system = make("fps 50\nemitter_life 0\nemit_per_sec 1\nparticle_life 1e30 1e30\n");
  system->fire();
  // At 50 steps a second, 1e9 s would mean 5e10 steps, and subtracting a step from infinity never
  // brings it down. NaN would spoil the accumulator, since each later comparison with it is false.
  for (const float dt : {std::nanf(""), INFINITY, 1e9f, 1e30f}) {
    SCOPED_TRACE(dt);
    system->update(dt); // returns
    EXPECT_TRUE(std::isfinite(system->getAccumulator()));
    EXPECT_LT(system->getAccumulator(), 1.f);
    const float time = system->getTime();
    // One normal step of 1/50 s. The clock must also have stayed small enough to register it: near
    // 1e9 neighbouring floats are 64 apart, so adding 0.02 would change nothing.
    system->update(0.02f);
    EXPECT_GT(system->getTime(), time) << "a normal frame still steps";
  }
}

// Hostile values were clamped silently; a huge rate made one update step for ever.
TEST_F(ParticleTest, ValuesOutOfRangeAreLoggedWithTheFileAndClampedOrDefaulted) {
  auto system = make("max_particles 100000\nfps 2000000000\nemit_per_sec -5\nemitter_size nan 1e30\n"
                     "size 1 inf 0\nvelocity 10 20\n");
  const std::string file = dir.str() + "effect.psys";
  const aParticleSystem::Params& params = system->getParams();
  // Integers out of range take the nearer end of their range: 100000 becomes 1000 and -5 becomes
  // 0. The floats below behave differently and fall back to 0, so 1e30 does not become 1e6.
  EXPECT_EQ(params.maxParticles, aParticleSystem::kMaxParticles);
  EXPECT_EQ(params.fps, 1000);
  EXPECT_EQ(params.emitPerSec, 0);
  EXPECT_EQ(params.emitterSize[0], 0.f);
  EXPECT_EQ(params.emitterSize[1], 0.f);
  EXPECT_EQ(params.size.end, 0.f);
  EXPECT_EQ(params.velocity.max, 20.f) << "numbers in range stay";
  // The whole text is compared, including the file path in front, so changing the wording, a limit
  // or the number format of the log line means changing these rows too.
  for (const char* line : {": max_particles = 100000 is not a number in 0..1000, 1000 used",
                           ": fps = 2000000000 is not a number in 0..1000, 1000 used",
                           ": emit_per_sec = -5 is not a number in 0..2147483647, 0 used",
                           ": emitter_size = nan is not a number in -1e+06..1e+06, 0 used",
                           ": size = inf is not a number in -1e+06..1e+06, 0 used"})
    EXPECT_TRUE(log.contains(file + line)) << line;
  // About 1000 steps of 0.001 s. The tolerance is one step, because accumulated rounding can push
  // the last step into the next update.
  system->update(1.f);
  EXPECT_NEAR(system->getTime(), 1.f, 1e-3f);
}

TEST_F(ParticleTest, BurstsRespectTheParticleLimit) {
  // The limit is text because it is pasted into the definition as written. In the second row the
  // first burst makes 7 and the next has room for 3 of its 7, giving 10; in the third, 600 + 600
  // stops at 1000.
  const struct {
    const char* maxParticles;
    int emitPerSec;
    int fires;
    std::uint32_t live;
  } rows[] = {
      {"100", 7, 2, 14},      // each fire adds a burst at once
      {"10", 7, 2, 10},       // the cap
      {"5000", 600, 2, 1000}, // never more than 1000
      {"-3", 7, 1, 0},        // a negative limit allows none
      {"10", -4, 1, 0},       // a negative burst adds nothing
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.maxParticles);
    auto system = make(std::string("fps 10\nemitter_life 0\nmax_particles ") + row.maxParticles + "\nemit_per_sec " +
                       std::to_string(row.emitPerSec) + "\n");
    for (int i = 0; i < row.fires; ++i)
      system->fire();
    EXPECT_EQ(system->getLiveCount(), row.live);
    // The counter and the linked list are checked separately, since a burst cut short by the cap
    // could leave them disagreeing.
    EXPECT_EQ(particles(*system).size(), row.live);
    EXPECT_FALSE(system->isRunning()) << "a burst never starts the emitter";
  }
  EXPECT_EQ(aParticleSystem::particleLimit(5000), 1000);
  EXPECT_EQ(aParticleSystem::particleLimit(-1), 0);
}

TEST_F(ParticleTest, ARunningEmitterEmitsAtItsRateForItsLifeThenStops) {
  // Frames of 0.025 s do not line up with steps of 0.02 s, so some updates run one step and others
  // two. The particle life of 2.5 s outlasts the emitter's 2 s, so no particle dies before the
  // emitted total is counted.
  auto system = make("fps 50\nemitter_life 2\nemit_per_sec 10\nparticle_life 2.5 2.5\n");
  system->fire();
  EXPECT_TRUE(system->isRunning());
  EXPECT_EQ(system->getLiveCount(), 0u) << "a running emitter emits in the steps";
  for (int frame = 0; frame < 40; ++frame) // 1 s
    system->update(0.025f);
  EXPECT_NEAR(system->getLiveCount(), 10, 1);
  for (int frame = 0; frame < 44; ++frame) // to 2.1 s
    system->update(0.025f);
  EXPECT_FALSE(system->isRunning());
  const std::uint32_t emitted = system->getLiveCount();
  // 2 s at 10 per second is 20, with one either way for rounding at the start and end of the
  // emitter's life.
  EXPECT_GE(emitted, 19u);
  EXPECT_LE(emitted, 21u);
  system->fire(); // restarts at the current time
  EXPECT_TRUE(system->isRunning());
  // No update runs between fire() and stop(), so the restart adds no particles and the later count
  // can only fall.
  system->stop();
  // 84 + 24 = 108 frames, or 2.7 s. Particles born in the first 0.2 s have passed their 2.5 s by
  // then, while those born near 2 s still have well over a second left.
  for (int frame = 0; frame < 24; ++frame) // to 2.7 s: the first particles reach their life
    system->update(0.025f);
  EXPECT_LT(system->getLiveCount(), emitted) << "particles finish their lives after the emitter stopped";
  EXPECT_GT(system->getLiveCount(), 0u);
}

TEST_F(ParticleTest, AParticleDiesInTheStepThatReachesItsLife) {
  // A step of 0.25 s is exact in binary, so four steps add up to exactly 1 s. This pins that a
  // particle dies when its age reaches its life, not one step after.
  auto system = make("fps 4\nemitter_life 0\nemit_per_sec 1\nparticle_life 1 1\n");
  system->fire();
  for (int stepIndex = 1; stepIndex <= 3; ++stepIndex) {
    system->update(0.25f);
    EXPECT_EQ(system->getLiveCount(), 1u) << "step " << stepIndex;
  }
  system->update(0.25f);
  EXPECT_EQ(system->getLiveCount(), 0u);
  EXPECT_EQ(system->getParticles(), nullptr);
  system->fire();
  EXPECT_EQ(system->getLiveCount(), 1u) << "the dead particle is reused";
}

TEST_F(ParticleTest, ParticlesMoveFadeAndShrinkUnderTheirAccelerations) {
  // Direction (1, 0) at birth: radial acceleration pushes along x, gravity along y.
  auto system = make("fps 4\nemitter_life 0\nemit_per_sec 1\nspread 0 0\nvelocity 0 0\nparticle_life 2 2\n"
                     "radial_acc 8 8\ngravity 4 4\nsize 1 0 0\ncolor FFFFFFFF 0000FF00 0 0\n");
  system->fireAt({10.f, 20.f});
  system->update(0.25f);
  const aParticleSystem::Particle& p = *system->getParticles();
  // One step of 0.25 s: 8 * 0.25 = 2 along x and 4 * 0.25 = 1 along y. The position then moves by
  // the new velocity, 2 * 0.25 = 0.5 and 1 * 0.25 = 0.25; moving before accelerating would leave
  // it at (10, 20).
  EXPECT_FLOAT_EQ(p.velocity.x, 2.f);
  EXPECT_FLOAT_EQ(p.velocity.y, 1.f);
  EXPECT_FLOAT_EQ(p.position.x, 10.5f);
  EXPECT_FLOAT_EQ(p.position.y, 20.25f);
  const float length = std::hypot(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(p.direction.x, 0.5f / length) << "direction points from the origin to the particle";
  EXPECT_FLOAT_EQ(p.direction.y, 0.25f / length);
  // Three more steps bring the age to 1 s, half the life, so values are midway from start to end:
  // size 1 to 0 gives 0.5, and green, 1 at both ends, stays 1.
  system->update(0.75f); // 1 s of a 2 s life
  EXPECT_FLOAT_EQ(p.size, 0.5f);
  EXPECT_FLOAT_EQ(p.colour.alpha, 0.5f);
  EXPECT_FLOAT_EQ(p.colour.red, 0.5f);
  EXPECT_FLOAT_EQ(p.colour.green, 1.f);
  EXPECT_FLOAT_EQ(p.colour.blue, 0.5f);
}

TEST_F(ParticleTest, EmittersPlaceParticlesInTheirShapes) {
  // Each check receives the position relative to the emitter. The lambdas capture nothing, which
  // lets them convert to plain function pointers.
  const struct {
    const char* definition;
    bool (*inside)(float x, float y);
  } rows[] = {
      {"emitter_type 0\nemitter_size 5 9\n",
       [](float x, float y) {
         // For type 0 the two sizes are the inner and outer radius of a ring.
         const float r = std::hypot(x, y);
         return r >= 5.f - 1e-3f && r <= 9.f + 1e-3f;
       }},
      {"emitter_type 1\nemitter_size 6 2\nemitter_angle 0.5\n",
       [](float x, float y) { // back into the unrotated rectangle: |a| <= 6, |b| <= 2
         // The sizes are half extents. Both rotated coordinates come out negated, which does not
         // matter because the rectangle is symmetric and their absolute values are tested.
         const float c = std::cos(0.5f), s = std::sin(0.5f);
         const float a = -(c * x + s * y), b = s * x - c * y;
         return std::fabs(a) <= 6.f + 1e-3f && std::fabs(b) <= 2.f + 1e-3f;
       }},
      {"emitter_type 2\nemitter_size 3 7\nemitter_angle 0.5\n",
       [](float x, float y) { // on the line through the emitter, from -3 to 7 along the angle
         // Here the sign matters, since the line reaches 3 back and 7 forward. The far end (7c,
         // 7s) gives along = 7 and across = 0.
         const float c = std::cos(0.5f), s = std::sin(0.5f);
         const float along = c * x + s * y, across = -s * x + c * y;
         return along >= -3.f - 1e-3f && along <= 7.f + 1e-3f && std::fabs(across) < 1e-3f;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.definition);
    // The limit is raised along with the burst, because the default of 100 would cut the 200
    // particles in half.
    auto system = make(std::string("emitter_life 0\nemit_per_sec 200\nmax_particles 200\n") + row.definition);
    system->fireAt({100.f, 50.f});
    ASSERT_EQ(system->getLiveCount(), 200u);
    float spreadX = 0.f;
    for (const auto* p : particles(*system)) {
      EXPECT_TRUE(row.inside(p->position.x - 100.f, p->position.y - 50.f)) << p->position.x << ", " << p->position.y;
      spreadX = std::max(spreadX, std::fabs(p->position.x - 100.f));
    }
    // Without this, particles all placed at the centre would still pass the rectangle and line
    // checks.
    EXPECT_GT(spreadX, 2.f) << "particles are spread over the shape";
  }
}

TEST_F(ParticleTest, BoundsEncloseTheLiveParticlesWhileTracked) {
  auto system = make("fps 4\nemitter_life 0\nemit_per_sec 1\nvelocity 0 0\nparticle_life 0.6 0.6\n");
  system->setBoundsTracking(true);
  system->fireAt({10.f, 20.f});
  system->fireAt({30.7f, 50.2f});
  system->update(0.25f);
  // The last two numbers are width and height in whole pixels: 30.7 - 10 gives 20 and 50.2 - 20
  // gives 30, with the fractions dropped.
  EXPECT_EQ(system->getBounds(), aRect(10, 20, 20, 30));
  system->update(0.5f); // both die
  EXPECT_EQ(system->getBounds(), aRect(0, 0, 0, 0));

  system->setBoundsTracking(false);
  system->fire();
  system->update(0.25f);
  EXPECT_EQ(system->getBounds(), aRect(0, 0, 0, 0)) << "untracked";

  // The particle fired while tracking was off is 0.5 s old after the next update, still under its
  // 0.6 s life, so killAll() has a live particle and bounds to clear.
  system->setBoundsTracking(true);
  system->update(0.25f);
  system->killAll();
  EXPECT_EQ(system->getBounds(), aRect(0, 0, 0, 0));
  EXPECT_EQ(system->getTime(), 0.f);
  EXPECT_EQ(system->getLiveCount(), 0u);
}

TEST_F(ParticleTest, MovingTheEmitterCarriesParticlesAndTurnsRelativeSpread) {
  auto system = make("fps 10\nemitter_life 0\nemit_per_sec 1\nvelocity 5 5\nspread 0 0\nspread_relative 1\n"
                     "particle_life 9 9\n");
  system->fireAt({0.f, 0.f});
  const auto* first = system->getParticles();
  const aVector2 before = first->position;
  // Position and origin both shift by the emitter's movement, so the particle keeps its place
  // relative to the emitter.
  system->moveTo({0.f, 20.f});
  EXPECT_FLOAT_EQ(first->position.y, before.y + 20.f);
  EXPECT_FLOAT_EQ(first->origin.y, 20.f);
  // The movement (0, 20) has the angle pi/2; adding pi turns it to 3 pi/2, which is the direction
  // (0, -1). The new particle goes to the head of the list, so getParticles() returns it.
  system->fire();
  const auto* second = system->getParticles();
  ASSERT_NE(second, first);
  EXPECT_NEAR(second->direction.y, -1.f, 1e-6f) << "points away from the movement (to +y)";
  EXPECT_NEAR(second->position.y, 20.f, 1e-5f);
  system->update(0.1f); // the step forgets the movement
  system->fire();
  EXPECT_NEAR(system->getParticles()->direction.x, -1.f, 1e-6f) << "no movement: pi from atan2(0, 0)";
}

TEST_F(ParticleTest, ACopyKeepsTheDefinitionButNotTheParticlesOrTheEmitter) {
  auto base = make("fps 10\nemitter_life 5\nemit_per_sec 20\nmax_particles 30\ntexture spark\n");
  base->setBoundsTracking(true);
  base->fireAt({5.f, 5.f});
  // Half a second at 20 per second gives about 10 particles, below the limit of 30, with the
  // emitter still running, so the copy has both to leave behind.
  base->update(0.5f);
  ASSERT_GT(base->getLiveCount(), 0u);

  aParticleSystem copy(*base);
  EXPECT_EQ(copy.getLiveCount(), 0u);
  EXPECT_FALSE(copy.isRunning());
  EXPECT_EQ(copy.getTime(), 0.f);
  EXPECT_EQ(copy.getParams().maxParticles, 30);
  EXPECT_EQ(copy.getTextureName(), "spark");
  EXPECT_TRUE(copy.isBoundsTracking());

  // Assigning over a live system drops its particles; they are reused afterwards.
  auto other = make("fps 10\nemitter_life 0\nemit_per_sec 8\n");
  other->fire();
  // These addresses are kept to compare after the assignment. Eight particles are freed and three
  // emitted, so the spare ones suffice and no new address should appear.
  const auto old = particles(*other);
  *other = *base;
  EXPECT_EQ(other->getLiveCount(), 0u);
  EXPECT_EQ(other->getParticles(), nullptr);
  EXPECT_EQ(other->getParams().emitPerSec, 20);
  other->emit(3);
  for (const auto* p : particles(*other))
    EXPECT_NE(std::find(old.begin(), old.end(), p), old.end()) << "freed particles are reused";
}

class ParticleDrawTest : public ImageTest {
protected:
  void SetUp() override {
    // The override replaces the base version, so the base setup must be called explicitly, and
    // first, before the image is created.
    ImageTest::SetUp();
    a_srand(7);
    image.createBlank(8, 8);
    aImage::LockInfo info;
    // A fatal failure in SetUp makes googletest skip the test body, so no test draws from an image
    // that was not filled.
    ASSERT_TRUE(image.lock(info, nullptr, false));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        info.SetColorAt(x, y, x < 4 ? 0xFFFF0000 : 0xFF0000FF); // red left half, blue right
    image.unlock();
  }
  aParticleSystem make(const std::string& definition) {
    return aParticleSystem(dir.write("d.psys", definition), nullptr, "");
  }

  TempDir dir;
  aImage image;
};

TEST_F(ParticleDrawTest, ParticlesAreTexturedQuadsOfTheSourceSizeTimesSize) {
  aParticleSystem system = make("emitter_life 0\nemit_per_sec 1\nvelocity 0 0\nspread 0 0\nsize 2 2 0\n"
                                "color FFFFFFFF FFFFFFFF 0 0\nblend_mode 1\n");
  // Selecting the red half makes a wrong source rectangle visible: blue would appear, or the quad
  // would be 16 pixels wide instead of 8.
  const aRect leftHalf(0, 0, 4, 8);
  system.setTexture(&image, &leftHalf);
  EXPECT_EQ(system.getTexture()->getData(), image.getData()) << "shares the image";
  system.fireAt({32.f, 24.f});

  server->setBlendMode(aGraphServer::BLEND_ALPHA);
  beginWith(0xFF000000);
  server->setLinearFiltering(false); // the frame begins with linear filtering
  // No update runs before drawing, so the particle is drawn exactly where it was fired, with its
  // starting size and colour.
  system.render();
  EXPECT_EQ(server->getBlendMode(), aGraphServer::BLEND_ALPHA) << "the blend mode is restored";
  server->endScene();
  // 4 x 8 source at size 2: 8 x 16 pixels around (32, 24), all red.
  EXPECT_TRUE(nearRgb(pixelAt(28, 16), 0xFFFF0000));
  // The quad covers x from 32 - 4 = 28 to 35 and y from 24 - 8 = 16 to 31. This is its last pixel;
  // the three checks after it lie one pixel outside the left, right and top edges.
  EXPECT_TRUE(nearRgb(pixelAt(35, 31), 0xFFFF0000));
  EXPECT_TRUE(nearRgb(pixelAt(27, 24), 0xFF000000));
  EXPECT_TRUE(nearRgb(pixelAt(36, 24), 0xFF000000));
  EXPECT_TRUE(nearRgb(pixelAt(32, 15), 0xFF000000));

  // Global alpha 0 hides it; no texture draws nothing.
  system.setAlpha(0.f);
  // A new frame on black, so the quad from the previous frame cannot be mistaken for this one's
  // result.
  beginWith(0xFF000000);
  system.render();
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(32, 24), 0xFF000000));
  // Alpha goes back to 1 so that the missing texture alone accounts for the empty frame.
  system.setAlpha(1.f);
  system.setTexture(nullptr, nullptr);
  beginWith(0xFF000000);
  system.render();
  server->endScene();
  EXPECT_TRUE(nearRgb(pixelAt(32, 24), 0xFF000000));
}

TEST(aParticleSystemBytes, ChannelsConvertToBytesWithClampingAndRounding) {
  // 0.5 * 255 = 127.5 rounds to 128, where truncation would give 127, and 0.998 * 255 = 254.49
  // stays 254. NaN and infinity need handling before the conversion, because turning them into an
  // integer is undefined in C++.
  const struct {
    float value;
    int byte;
  } rows[] = {{-0.5f, 0}, {0.f, 0}, {NAN, 0}, {0.5f, 128}, {0.998f, 254}, {1.f, 255}, {INFINITY, 255}};
  for (const auto& row : rows)
    EXPECT_EQ(aParticleSystem::channelByte(row.value), row.byte) << row.value;
}

} // namespace
} // namespace test
