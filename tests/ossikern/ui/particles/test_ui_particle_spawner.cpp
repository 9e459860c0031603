/*
 * Drives the UI particle spawner and the UI particle system through a harness and checks their
 * state frame by frame. The spawner tests share a fixture that builds the pool manager, spawner,
 * template and request; a test adjusts the request, calls Spawn and advances time with h.Step(),
 * 0.02 s a step. Live particles fill the first NumParticles() slots, so a slot index may mean
 * another particle after a step has retired one. The last two tests need no fixture: one checks
 * the value semantics of the settings records, the other the shape and depth that the particle
 * system component enforces.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/particles.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "harness/harness.h"
#include "ossikern/pool/pool_item.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"
#include "ossikern/ui/particles/ui_particle_system.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {

using SpawnData = UIParticleSpawner::SpawnData;
using AttractionSettings = UIParticleSpawner::AttractionSettings;

// A spawner in the middle of an overlay canvas, with a coin template and a resting request.
class UIParticleSpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* canvas = SceneObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    pools = SceneObject::Create("Pools")->AddComponent<PoolManager>();
    auto* spawnerObject = SceneObject::Create<RectTransform>("Spawner", canvas->GetTransform());
    // The pool manager is handed over in the callback, so the spawner has it before the first
    // Spawn needs an element.
    spawner = spawnerObject->AddComponentWith<UIParticleSpawner>(
        [this](UIParticleSpawner& s) { s.poolManager = pools; });
    coin = SceneObject::Create<RectTransform>("coin");
    coin->SetActive(false);
    coin->AddComponent<Image>();
    request = std::make_shared<SpawnData>();
    request->particleTemplate = static_cast<RectTransform*>(coin->GetTransform());
    request->speedMinMax = {0, 0};
    request->sizeOverLifetime = Curve::Constant(0, 1, 1);
    request->attractionSettings = std::make_shared<AttractionSettings>();
  }

  // Meant for i below NumParticles(): the list has a slot for every possible particle, live or
  // not.
  const UIParticleSpawner::ParticleInfo& Particle(int i) const { return *spawner->Particles()[i]; }
  RectTransform* Element(int i) const { return Particle(i).element.Get(); }

  // Declared first, so the harness exists before SetUp builds the scene and outlives the request.
  Testing::Harness h;
  PoolManager* pools = nullptr;
  UIParticleSpawner* spawner = nullptr;
  SceneObject* coin = nullptr;
  std::shared_ptr<SpawnData> request;
};

}  // namespace

TEST_F(UIParticleSpawnerTest, SpawnStopsAtAThousandLiveParticles) {
  request->count = 995;
  spawner->Spawn(request);
  EXPECT_EQ(spawner->NumParticles(), 995);
  // 995 + 10 would be 1005: five more are spawned and the other five dropped, so a request can be
  // served in part.
  request->count = 10;
  spawner->Spawn(request);
  EXPECT_EQ(spawner->NumParticles(), 1000);
  for (int i : {0, 999}) {
    EXPECT_EQ(Particle(i).index, i);
    EXPECT_EQ(Element(i)->Parent(), spawner->GetTransform());
    EXPECT_TRUE(Element(i)->Object()->ActiveSelf());
  }
}

TEST_F(UIParticleSpawnerTest, ACopiedSpawnerStartsWithoutLiveParticles) {
  request->count = 3;
  spawner->Spawn(request);
  auto* copy = Instantiate(*spawner);
  EXPECT_EQ(copy->NumParticles(), 0);
  // The copy has the full set of slots too; only its live count starts at 0. The pool manager is
  // shared with the original, not duplicated.
  EXPECT_EQ(copy->Particles().size(), static_cast<size_t>(UIParticleSpawner::kMaxParticles));
  EXPECT_EQ(copy->poolManager, pools);
}

TEST_F(UIParticleSpawnerTest, RequestsThatCannotFlySpawnNothing) {
  const struct {
    const char* name;
    // Captureless lambdas convert to this pointer, so each row carries the one change that spoils
    // a valid request.
    void (*spoil)(SpawnData&);
    const char* error;  // none: refused without a report
  } cases[] = {
      {"no template", [](SpawnData& d) { d.particleTemplate = nullptr; }, nullptr},
      {"count 0", [](SpawnData& d) { d.count = 0; }, nullptr},
      {"no attraction settings", [](SpawnData& d) { d.attractionSettings = nullptr; },
       "without attraction settings"},
      {"lifetime 0", [](SpawnData& d) { d.lifetime = 0; }, "lifetime of 0 or less"},
      {"custom start without a point", [](SpawnData& d) { d.useCustomStartPosition = true; }, "custom start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.Log().Clear();
    // Each case spoils its own copy. The copy still shares the attraction settings with the
    // request, so a row may reset the pointer but must not write through it.
    auto data = std::make_shared<SpawnData>(*request);
    c.spoil(*data);
    spawner->Spawn(data);
    EXPECT_EQ(spawner->NumParticles(), 0);
    EXPECT_TRUE(pools->pools.empty()) << "no particle was taken";
    if (c.error)
      EXPECT_TRUE(h.Log().Contains(LogLevel::Error, c.error));
    else
      EXPECT_TRUE(h.Log().Lines().empty());
  }
}

TEST_F(UIParticleSpawnerTest, ParticlesFlyOutSlowedByDamping) {
  const struct {
    float damping, distance;
  } cases[] = {{0, 2}, {1, 1.96f}, {75, -1}};  // 100 units/s for 0.02 s; damping × dt above 1 turns back
  request->speedMinMax = {100, 100};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damping);
    auto data = std::make_shared<SpawnData>(*request);
    data->damping = c.damping;
    spawner->Spawn(data);
    // Particles of earlier rows are still alive, so the new one sits in the last slot.
    const int i = spawner->NumParticles() - 1;
    // Saved before the step, because damping rewrites vel. With damping 75 the factor is 1 - 75 ×
    // 0.02 = -0.5, so the speed of 100 becomes -50 and the particle moves -1 along its old
    // direction; damping 1 gives 98 × 0.02 = 1.96.
    const Vector2 direction = Particle(i).vel / 100;
    EXPECT_NEAR(direction.Magnitude(), 1, 1e-5);
    h.Step();
    EXPECT_NEAR(Vector2::Dot(Element(i)->anchoredPosition, direction), c.distance, 1e-4);
  }
  // This time the request itself is passed, not a copy, so changing it later reaches the flying
  // particle: 1 - 25 × 0.02 = 0.5 halves its speed.
  spawner->Spawn(request);
  const int shared = spawner->NumParticles() - 1;
  request->damping = 25;
  h.Step();
  EXPECT_NEAR(Particle(shared).vel.Magnitude(), 50, 1e-3) << "damping is read from the request every frame";
}

TEST_F(UIParticleSpawnerTest, AParticleLivesUntilTheFrameAfterItsTimePassesItsLifetime) {
  request->lifetime = 0.5f;
  request->sizeOverLifetime = Curve::Linear(0, 1, 1, 3);
  spawner->Spawn(request);
  RectTransform* element = Element(0);
  h.Step();
  EXPECT_EQ(element->LocalScale().x, 1) << "the first frame uses age 0";

  // The same float steps as the spawner: the last frame's scale uses the age fraction of the frame before.
  float time = 0.02f, ageBefore = 0;
  int frames = 1;
  // Repeated float additions of 0.02 need not hit 0.5 exactly, so the loop repeats them instead of
  // assuming a frame count.
  while (!(time > 0.5f)) {
    ageBefore = time / 0.5f;
    time += 0.02f;
    ++frames;
    h.Step();
    ASSERT_EQ(spawner->NumParticles(), 1) << frames;
  }
  EXPECT_FLOAT_EQ(element->LocalScale().x, 1 + 2 * ageBefore);
  h.Step();
  EXPECT_EQ(spawner->NumParticles(), 0);
  EXPECT_TRUE(element->GetComponent<PoolItem>()->released) << "back in its pool at once";
}

TEST_F(UIParticleSpawnerTest, AttractedParticlesArriveOnTheAttractor) {
  auto* target = SceneObject::Create<RectTransform>("counter", spawner->GetTransform());
  auto* attractor = static_cast<RectTransform*>(target->GetTransform());
  attractor->anchoredPosition = {300, 200};
  // Ten seconds outlast the 30 frames allowed below, so only arrival can retire the particle.
  request->lifetime = 10;
  request->useAttraction = true;
  request->attractionSettings->attractor = attractor;
  request->attractionSettings->attractionSpeedMinMax = {2, 2};
  spawner->Spawn(request);
  RectTransform* element = Element(0);
  h.Step();
  // The strength grows by speed × time, 2 × 0.02 = 0.04, and the particle has covered that share
  // of (300, 200), which is (12, 8).
  EXPECT_NEAR(Particle(0).attractionStrength, 0.04f, 1e-6);
  EXPECT_NEAR(element->anchoredPosition.x, 12, 1e-4) << "the linear take-over moves 4 % of the way";
  EXPECT_NEAR(element->anchoredPosition.y, 8, 1e-4);
  int frames = 1;
  while (spawner->NumParticles() > 0 && frames < 30) {
    h.Step();
    ++frames;
  }
  EXPECT_LE(frames, 25) << "the strength reaches 1 after 0.5 s at the latest";
  EXPECT_EQ(spawner->NumParticles(), 0);
  EXPECT_TRUE(element->GetComponent<PoolItem>()->released);
}

TEST_F(UIParticleSpawnerTest, AnEmptySizeCurveHidesAndARetiredSlotTakesTheLastParticle) {
  request->sizeOverLifetime = Curve{};
  // One step brings the time to 0.02, already past 0.01, so the second step retires this particle
  // while the other two live on.
  request->lifetime = 0.01f;
  spawner->Spawn(request);
  auto later = std::make_shared<SpawnData>(*request);
  later->count = 2;
  later->lifetime = 1;
  spawner->Spawn(later);
  RectTransform* last = Element(2);
  h.Step();
  EXPECT_EQ(Element(0)->LocalScale(), (Vector3{0, 0, 0}));
  h.Step();  // slot 0 expires; the particle of slot 2 moves in and skips this frame
  ASSERT_EQ(spawner->NumParticles(), 2);
  EXPECT_EQ(Element(0), last);
  EXPECT_EQ(Particle(0).index, 0);
  // The moved particle missed one update and is a frame behind slot 1, which went through both
  // steps.
  EXPECT_FLOAT_EQ(Particle(0).time, 0.02f);
  EXPECT_FLOAT_EQ(Particle(1).time, 0.04f);
}

TEST(UIParticleSpawnerRecords, CompareByValuePrintEveryFieldAndCopyShallow) {
  UIParticleSpawner::AttractionSettings a, b;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_EQ(a.ToString(),
            "AttractionSettings { attractionStrength = 0, attractor = null, attractionTakeOverCurve = "
            "Curve(2 keys), "
            "attractionSpeedMinMax = (1.00, 1.00) }");
  b.attractionTakeOverCurve = Curve::Linear(0, 0, 1, 2);
  EXPECT_NE(a, b);

  SpawnData x, y;
  x.attractionSettings = std::make_shared<AttractionSettings>();
  y.attractionSettings = std::make_shared<AttractionSettings>();
  EXPECT_EQ(x, y) << "nested records compare by value";
  EXPECT_EQ(x.Hash(), y.Hash());
  // In float this product is slightly above 30, yet it prints as 30, so the text is rounded.
  y.attractionSettings->attractionStrength = 0.3f * 100;
  EXPECT_NE(x, y);
  EXPECT_NE(y.ToString().find("attractionSettings = AttractionSettings { attractionStrength = 30,"),
            std::string::npos);
  // Copying duplicates the pointer, not the settings: a change made through one record would show
  // in the other.
  const SpawnData copy = y;
  EXPECT_EQ(copy.attractionSettings, y.attractionSettings);
  EXPECT_EQ(copy, y);

  UIParticleSpawner::Settings s;
  EXPECT_EQ(s.ToString().rfind(
                "Settings { delayMinMax = (0.00, 0.00), speedMinMax = (0.00, 0.00), lifetime = 1,", 0),
            0u);
  // The expected value agrees with (3 - 1, 5 - 1) × 0.5 - (1, 0) × 2 = (-1, 2): a pull along the
  // offset less a share of the velocity.
  EXPECT_EQ(UIParticleSpawner::CalculateAttraction({1, 1, 0}, {3, 5, 0}, {1, 0, 0}, 0.5f, 2),
            (Vector2{-1, 2}));
}

TEST(UIParticleSystemTest, KeepsTheParticlesAtTheGraphicsDepth) {
  Testing::Harness h;
  auto* o = SceneObject::Create<RectTransform>("sparkles");
  // Inactive until both components are attached, so they start together; starting replaces the
  // Point shape with Circle.
  o->SetActive(false);
  o->GetTransform()->SetPosition({0, 0, 7});
  auto* system = o->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    p.shape = ParticleSystem::Shape::Point;
    p.emissionRate = 0;
    p.startLifetime = 5;
  });
  o->AddComponent<UIParticleSystem>();
  o->SetActive(true);
  EXPECT_EQ(system->shape, ParticleSystem::Shape::Circle);
  ParticleSystem::Particle p;
  // z begins at -3, away from the object's 7, so the check shows that the particle was moved to
  // that depth. With emission at 0 it stays the only particle.
  p.position = {1, 2, -3};
  p.lifetime = 5;
  system->SetParticles(std::span(&p, 1));
  h.Step();
  ParticleSystem::Particle out;
  ASSERT_EQ(system->GetParticles(std::span(&out, 1)), 1);
  EXPECT_EQ(out.position.z, 7);
}
