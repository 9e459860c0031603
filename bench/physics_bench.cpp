// 200 balls falling through 300 pins onto a floor, stepped through the engine's components and in raw Box2D.
#include <box2d/box2d.h>

#include <vector>

#include "bench_support.h"
#include "engine/physics/physics.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {
constexpr int kSteps = 250;  // 5 s: the balls fall through the whole field and pile up
constexpr float kStep = 0.02f;
constexpr float kPinRadius = 0.05f, kBallRadius = 0.1f, kFriction = 0.4f;

// size is the full width and height, not half of it.
struct Wall {
  Engine::Vector2 center, size;
};
struct Layout {
  std::vector<Engine::Vector2> pins, balls;
  std::vector<Wall> walls{{{0, -1}, {12, 0.2f}}, {{-5.6f, 5}, {0.2f, 20}}, {{5.6f, 5}, {0.2f, 20}}};
  Layout() {
    // Pins stand 0.5 apart and odd rows shift by 0.25, half a gap, so a ball that drops between
    // two pins meets one in the next row. The last pin of an odd row is at -4.75 + 9.5 + 0.25 =
    // 5.0, clear of the right wall's inner face at 5.5.
    for (int row = 0; row < 15; ++row)
      for (int col = 0; col < 20; ++col)
        pins.push_back({-4.75f + col * 0.5f + (row % 2) * 0.25f, row * 0.5f});
    // Balls start above the top pin row at y 7, spaced 0.45 by 0.3 with a diameter of 0.2, so none
    // overlap at first. The 0.01 shift per row keeps them out of exact columns.
    for (int row = 0; row < 10; ++row)
      for (int col = 0; col < 20; ++col) balls.push_back({-4.5f + col * 0.45f + row * 0.01f, 8 + row * 0.3f});
  }
};
const Layout kLayout;

void BuildEngineScene() {
  using namespace Engine;
  // Drops the scene of the previous iteration, so each one starts from the same layout.
  World::Reset();
  Scenes::SetActive(Scenes::CreateEmpty("Bench"));
  for (Vector2 p : kLayout.pins) {
    SceneObject* pin = SceneObject::Create("pin");
    pin->GetTransform()->SetPosition(p);
    pin->AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(kPinRadius); });
  }
  for (const Wall& w : kLayout.walls) {
    SceneObject* wall = SceneObject::Create("wall");
    wall->GetTransform()->SetPosition(w.center);
    wall->AddComponentWith<BoxCollider2D>([&w](BoxCollider2D& c) { c.SetSize(w.size); });
  }
  for (Vector2 p : kLayout.balls) {
    SceneObject* ball = SceneObject::Create("ball");
    ball->GetTransform()->SetPosition(p);
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(kBallRadius); });
  }
}

void EngineComponents(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Building, and with it the teardown of the last scene, stays outside the timed part.
    BuildEngineScene();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) Engine::World::RunFrame(kStep);
  }
  Engine::World::Reset();
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(EngineComponents)->Unit(benchmark::kMillisecond);

// Counts contact starts the way the engine's listener sees them, so both sides do comparable work.
class CountingListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++begins; }
  int begins = 0;
};

// The world keeps only a pointer to the listener, so the listener must outlive it. One fixture
// definition serves all bodies, because CreateFixture copies the shape it points to.
std::unique_ptr<b2World> BuildRawWorld(CountingListener& listener) {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  world->SetContactListener(&listener);
  b2FixtureDef fixture;
  fixture.density = 1;
  fixture.friction = kFriction;
  b2CircleShape pinShape;
  pinShape.m_radius = kPinRadius;
  for (Engine::Vector2 p : kLayout.pins) {
    b2BodyDef def;
    def.position.Set(p.x, p.y);
    fixture.shape = &pinShape;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  for (const Wall& w : kLayout.walls) {
    b2BodyDef def;
    def.position.Set(w.center.x, w.center.y);
    b2PolygonShape box;
    // SetAsBox takes half extents: the 12 by 0.2 floor is passed as 6 and 0.1.
    box.SetAsBox(w.size.x / 2, w.size.y / 2);
    fixture.shape = &box;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  b2CircleShape ballShape;
  ballShape.m_radius = kBallRadius;
  for (Engine::Vector2 p : kLayout.balls) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    fixture.shape = &ballShape;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  return world;
}

void RawBox2D(benchmark::State& state) {
  int begins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CountingListener listener;
    std::unique_ptr<b2World> world = BuildRawWorld(listener);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Step(kStep, 8, 3);
    state.PauseTiming();
    // Overwritten each iteration, so the counter reports the last run's contacts. Freeing the
    // world is kept off the clock too.
    begins = listener.begins;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["contact_starts"] = begins;
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(RawBox2D)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // BENCHMARK registered the two functions under these names, so renaming a function means
  // changing its string here.
  return BenchSupport::RunAndPrintRatio(argc, argv, "EngineComponents", "RawBox2D", "engine/raw Box2D", 1.1);
}
