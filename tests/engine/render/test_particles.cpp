/*
 * Checks a particle system's burst, emission rate, gravity, buffer limit and world-space
 * simulation through its public calls. The fixture configures a one-shot burst while adding the
 * component, so particles exist before any frame is stepped. Tests wanting other settings first
 * empty the system with Stop(true), change the fields, then call Play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/particles.h"
#include "engine/core/transform.h"
#include "harness/harness.h"

using namespace Engine;

namespace {
struct ParticleFixture : ::testing::Test {
  Testing::Harness h;
  ParticleSystem* ps = nullptr;
  ParticleFixture() {
    ps = SceneObject::Create("sparks")->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
      p.emissionRate = 0;
      p.burstCount = 20;
      p.startLifetime = 0.5f;
      p.startSpeed = {1, 2};
      p.radius = 0.5f;
      p.looping = false;
      p.duration = 1;
    });
  }
  std::vector<ParticleSystem::Particle> Live() {
    std::vector<ParticleSystem::Particle> out(ParticleSystem::kMaxParticles);
    // The buffer starts at full capacity so every live particle fits, then shrinks to the count
    // returned.
    out.resize(ps->GetParticles(out));
    return out;
  }
};
}  // namespace

TEST_F(ParticleFixture, ParticleBurstStartsInsideTheCircleAndExpires) {
  EXPECT_TRUE(ps->IsPlaying());  // plays when enabled
  ASSERT_EQ(ps->ParticleCount(), 20);
  for (const auto& p : Live()) {
    EXPECT_LE(Vector2(p.position).Magnitude(), 0.5f + 1e-4f);
    EXPECT_GE(p.velocity.Magnitude(), 1 - 1e-4f);
    EXPECT_LE(p.velocity.Magnitude(), 2 + 1e-4f);
    // Circle emission flies outward.
    EXPECT_GE(Vector2::Dot(p.position, p.velocity), -1e-5f);
  }
  // Age 0.3 is under the 0.5 lifetime; the next step makes it 0.6, and the last takes the system
  // to 1.1, past its duration of 1.
  h.StepSeconds(0.3f);
  EXPECT_EQ(ps->ParticleCount(), 20);
  h.StepSeconds(0.3f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  h.StepSeconds(0.5f);
  EXPECT_FALSE(ps->IsPlaying());  // one cycle, not looping
}

TEST_F(ParticleFixture, ParticleEmissionRateGravityAndTheBufferLimit) {
  // The fixture's 20 particles must go first, or they would upset the count of about 100.
  ps->Stop(true);
  ps->burstCount = 0;
  ps->emissionRate = 100;
  ps->gravity = 10;
  ps->startSpeed = 0;
  ps->startLifetime = 100;
  ps->looping = true;
  ps->Play();
  h.StepSeconds(1);
  EXPECT_NEAR(ps->ParticleCount(), 100, 1);
  const auto live = Live();
  EXPECT_LT(live.front().velocity.y, -9);  // the oldest has fallen for about a second
  ps->Emit(5000);
  EXPECT_EQ(ps->ParticleCount(), ParticleSystem::kMaxParticles);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), ParticleSystem::kMaxParticles);  // stopping lets them live on
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleFixture, ParticleWorldSpaceParticlesStayBehindAMovingEmitter) {
  ps->Stop(true);
  ps->simulationSpace = ParticleSystem::Space::World;
  ps->startSpeed = 0;
  ps->GetTransform()->SetPosition({5, 0, 0});
  // The burst is emitted here at x = 5, before the move, so positions stay within the 0.5 radius
  // of 5.
  ps->Play();
  ps->GetTransform()->SetPosition({50, 0, 0});
  for (const auto& p : Live()) EXPECT_NEAR(p.position.x, 5, 0.51f);
  std::vector<ParticleSystem::Particle> moved = Live();
  for (auto& p : moved) p.position.z = 7;
  // Live returns copies, so edits reach the system only through this call.
  ps->SetParticles(moved);
  EXPECT_FLOAT_EQ(Live()[3].position.z, 7);
}
