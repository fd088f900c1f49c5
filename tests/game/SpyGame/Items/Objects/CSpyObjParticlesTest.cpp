// Particle objects: never hit, five seconds simulated at every reset, the effect scaled to
// the zoom in full at every reset and relative to the zoom before between resets, and an
// object whose template is missing.
#include "game/SpyGame/Items/Objects/CSpyObjParticles.h"
#include "ObjectFixture.h"
#include "gfx/aParticleSystem.h"

#include <cmath>

namespace {

// Checks particle objects against a small template that SetUp writes to disk and loads for the
// test room as "dust", the name the objects are then created under. The dust() helper resets each
// object before handing it over, so a test starts with an effect that is already simulated and
// scaled. The zoom test reads four template values back through scaled() and compares them as one
// vector.
class CSpyObjParticlesTest : public test::ObjectFixture {
protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    dir.write("fx/dust.psys", "max_particles 100\nfps 20\nemitter_type 1\nemitter_life -1\nemitter_size 20 10\n"
                              "emit_per_sec 10\nparticle_life 2 3\nvelocity 5 5\nsize 1 2 0.5\n");
    resources->GetParticleManager().LoadFile("data:fx/", "dust", test::kRoom);
    log.clear();
  }
  std::unique_ptr<CSpyObjParticles> dust(const std::string& keys) {
    auto object = makeObject<CSpyObjParticles>("particles", "dust", "X=100\nY=200\n" + keys);
    object->ResetToInitial();
    return object;
  }
  // Size start, emitter width and height, shortest life.
  static std::vector<float> scaled(const CSpyObjParticles& object) {
    // Size and shortest life follow ZoomX, the emitter's width ZoomX and its height ZoomY: the
    // template's 1, 20, 10, 2 at zoom 2 x 3 become 2, 40, 30, 4.
    const aParticleSystem::Params& params = object.GetSystem()->getParams();
    return {params.size.start, params.emitterSize[0], params.emitterSize[1], params.particleLife.min};
  }
};

TEST_F(CSpyObjParticlesTest, NeverHitAndFlowingFromTheFirstFrame) {
  auto object = dust("AlphaClick=0\n");
  EXPECT_EQ(object->GetAlphaClick(), 255) << "whatever the key says";
  const aParticleSystem* system = object->GetSystem();
  ASSERT_NE(system, nullptr);
  EXPECT_NEAR(system->getTime(), 5.f, 0.06f) << "five seconds at once";
  // Ten particles a second living two to three seconds leave about 20 to 30 alive, so 10 is a
  // loose lower limit.
  EXPECT_GT(system->getLiveCount(), 10u);
  EXPECT_TRUE(object->IsPlaying());
  const aRect bounds = system->getBounds();
  ASSERT_GT(bounds.width, 0);
  EXPECT_EQ(object->GetScaledWidth(), static_cast<float>(bounds.width));
  EXPECT_FALSE(object->HitTest(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2));

  object->SetPosition({300.f, 400.f});
  EXPECT_EQ(system->getPosition().x, 300.f) << "the emitter follows";
  const float time = system->getTime();
  object->SetPaused(true);
  object->Update(1.f);
  EXPECT_EQ(system->getTime(), time);
  object->SetPaused(false);
  object->Update(1.f);
  EXPECT_GT(system->getTime(), time);
}

TEST_F(CSpyObjParticlesTest, EveryResetScalesTheFreshEffectByTheWholeZoom) {
  auto object = dust("ZoomX=2\nZoomY=3\n");
  const std::vector<float> zoomed = {2.f, 40.f, 30.f, 4.f};
  EXPECT_EQ(scaled(*object), zoomed) << "first reset";
  // Scaling by the change of zoom would be wrong here: the zoom stays 2 x 3, a factor of 1, and
  // the fresh effect would come out at template size.
  object->ResetToInitial();
  EXPECT_EQ(scaled(*object), zoomed) << "second reset, the object still at zoom 2 x 3";

  // The pointer is read again after SetZoom, so the zoom has to rescale living particles in place.
  const aParticleSystem::Particle* particle = object->GetSystem()->getParticles();
  ASSERT_NE(particle, nullptr);
  const float size = particle->size, life = particle->life;
  object->SetZoom({1.f, 1.f}, false);
  EXPECT_EQ(scaled(*object), (std::vector<float>{1.f, 20.f, 10.f, 2.f})) << "relative to the zoom before";
  EXPECT_FLOAT_EQ(particle->size, size * 0.5f);
  EXPECT_FLOAT_EQ(particle->life, life * 0.5f);

  // Going from 0 to 2 would divide by 0, and 0 times infinity is NaN; the values must stay 0
  // instead.
  object->SetZoom({0.f, 0.f}, false);
  object->SetZoom({2.f, 2.f}, false);
  for (float value : scaled(*object))
    EXPECT_EQ(value, 0.f) << "nothing to scale from a zoom of 0, and no NaN";
  object->ResetToInitial();
  EXPECT_EQ(scaled(*object), zoomed) << "a reset makes it whole again";
}

TEST_F(CSpyObjParticlesTest, CopiesHaveTheirOwnSystemAndAMissingTemplateLeavesNone) {
  auto object = dust("");
  // No template is called "other", so a system found in the copy later can come from CopyFrom
  // alone.
  auto copy = makeObject<CSpyObjParticles>("particles", "other", "X=0\nY=0\n");
  copy->CopyFrom(*object);
  EXPECT_EQ(copy->GetTemplate(), object->GetTemplate());
  ASSERT_NE(copy->GetSystem(), nullptr);
  EXPECT_NE(copy->GetSystem(), object->GetSystem());

  EXPECT_TRUE(log.contains("CParticleManager. Cannot find particle: other : Office")) << log.raw();
  auto missing = makeObject<CSpyObjParticles>("particles", "smoke", "X=0\nY=0\n");
  EXPECT_EQ(missing->GetSystem(), nullptr);
  // With no system, each of these calls has to do nothing rather than follow a null pointer.
  missing->ResetToInitial();
  missing->Update(1.f);
  missing->Render();
  EXPECT_FALSE(missing->IsPlaying());
  EXPECT_FALSE(missing->HitTest(0, 0));
  EXPECT_EQ(missing->GetScaledWidth(), 0.f);
}

} // namespace
