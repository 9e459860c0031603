// The veskel board with 300 pins and 30 balls in play, stepped through the game's components (board, balls
// reporting every contact, a pin-coin listener like the level host's) and in raw Box2D on the very same
// colliders. Balls that reach the exit are replaced, so both run in steady play.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "bench_support.h"

#include "content/board/board_builder.h"
#include "content/templates.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/level/empty_level_controller.h"

namespace {

using namespace Quorvel::Tamberlo;
namespace Board = Quorvel::Tamberlo::Content;

constexpr int kBalls = 30;
constexpr int kSteps = 250;  // 5 s of play per run
constexpr float kStep = 0.02f;
const Board::BoardLayout kLayout{20, 15, 0.68f, 0.45f, 5};

// BuildEngineBoard keeps the single instance in a static, and the collision handler holds a
// pointer to it, so it has to outlive every board built. `board` points into the world and is
// stale after the next World::Reset until a new board is assigned.
struct EngineBoard {
  VeskelController* board = nullptr;
  int pinCoins = 0;
};

// The allocations made within the physics step (simulation and the delivery of its contacts): a mark
// registered before the physics world and one after it take the counter's readings around it.
long physicsAllocations = 0;
// The difference between the two readings is what the step allocated: a counter at 120 before and
// 125 after adds 5. The counter moves only while BenchSupport::counting is set, so warm-up frames
// add 0.
class StepMark : public Engine::System {
 public:
  explicit StepMark(bool end) : _end(end) {}
  void OnPhysicsStep(float) override {
    const long now = BenchSupport::allocations.load();
    if (_end)
      physicsAllocations += now - _start;
    else
      _start = now;
  }

 private:
  // Static because the opening and the closing mark are two objects: one writes the reading and
  // the other subtracts it.
  static inline long _start = 0;
  bool _end;
};
StepMark stepStart(false), stepEnd(true);

// Has to run before anything else touches physics, which main ensures by calling it first. If the
// physics world were already registered, the opening mark would come after it and the pair would
// no longer enclose the step.
void MarkPhysicsStep() {
  Engine::World::AddSystem(&stepStart);
  Engine::Physics2D::Gravity();  // registers the physics world between the two marks
  Engine::World::AddSystem(&stepEnd);
}

// The collider can be null, so it is tested before its layer is read. Contacts with walls, slots
// or other balls on different layers are not counted. The ball is unused and is there for the
// event's signature.
void PayPin(EngineBoard* b, Ball*, const Engine::Collision2D& c) {
  if (c.collider && c.collider->Object()->Layer() == Board::BoardLayers::kPins) ++b->pinCoins;
}

// Each call throws away the previous world and builds a new board from the same seed, so
// iterations start alike. The returned reference is to the same object each time.
EngineBoard& BuildEngineBoard() {
  static EngineBoard b;
  Engine::World::Reset();
  Engine::Random::InitState(7);
  Engine::Scenes::SetActive(Engine::Scenes::CreateEmpty("Bench"));
  Board::RegisterTemplates();  // the reset forgot them
  GameSettings::SetInstance(std::make_shared<GameSettings>());
  Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
  Engine::SceneObject::Create("Host")->AddComponent<EmptyLevelController>();
  b.board = Board::BuildBoard(*Engine::SceneObject::Create("Board"), nullptr, kLayout);
  b.pinCoins = 0;
  // The event is static and shared by every build. Clearing it first leaves exactly one handler; a
  // second one would count each pin contact twice.
  Ball::OnCollision.Clear();
  Ball::OnCollision += Engine::Delegate<Ball*, const Engine::Collision2D&>::Bind(
      [p = &b](Ball* ball, const Engine::Collision2D& c) { PayPin(p, ball, c); });
  Engine::World::RunFrame(kStep);
  b.board->SetPlayerCanDrop(true);
  return b;
}

// Drops until 30 balls are in play; the pool hands out the ones the stage let go.
void KeepBallsInPlay(EngineBoard& b) {
  // With 27 balls live this drops 3. The balls are counted once and the loop then counts its own
  // calls, so it ends even if a drop puts no ball in play.
  for (int live = static_cast<int>(Engine::FindObjectsOfType<Ball>().size()); live < kBalls; ++live)
    b.board->DropBall();
}

// Each iteration builds a board with the clock paused, runs 150 warm-up frames (3 s at 0.02 s),
// then times 250 frames. Refills are left out of both the time and the allocation count.
void EngineBoardSteps(benchmark::State& state) {
  long allocations = 0, frames = 0;
  int pinCoins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EngineBoard& b = BuildEngineBoard();
    // Fill the board and let it reach steady play before measuring.
    for (int i = 0; i < 150; ++i) {
      if (i % 5 == 0) KeepBallsInPlay(b);
      Engine::World::RunFrame(kStep);
    }
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      // Counting covers the frame alone, so allocations made by the refill below stay out of the
      // figure.
      BenchSupport::counting = true;
      Engine::World::RunFrame(kStep);
      BenchSupport::counting = false;
      // Every 25 frames is half a second of play, which makes 10 refills per run, the first after
      // frame 0.
      if (i % 25 == 0) {
        state.PauseTiming();
        KeepBallsInPlay(b);
        state.ResumeTiming();
      }
    }
    // Overwritten by each iteration, so the counter shows the last board's contacts, those of its
    // warm-up included.
    pinCoins = b.pinCoins;
    frames += kSteps;
  }
  // Reads and zeroes in one go, so the next benchmark, or a repeat of this one, starts counting
  // from 0.
  allocations = BenchSupport::allocations.exchange(0);
  state.counters["pin_contacts"] = pinCoins;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  // With the game's contact handlers, which start routines and raise events.
  state.counters["physics_step_allocs_per_frame"] =
      frames ? static_cast<double>(physicsAllocations) / frames : 0;
  physicsAllocations = 0;
  state.SetItemsProcessed(state.iterations() * kSteps);
  Engine::World::Reset();
}
BENCHMARK(EngineBoardSteps)->Unit(benchmark::kMillisecond);

// The board's colliders, read from the built board so both sides collide with the same shapes.
struct Shape {
  // The kind decides which field holds the geometry: `radius` for a circle, `size` for a box,
  // `points` for a polygon. The others keep their defaults.
  enum Kind { Circle, Box, Polygon } kind = Circle;
  Engine::Vector2 at;
  float radius = 0;
  Engine::Vector2 size;
  std::vector<Engine::Vector2> points;
  bool sensor = false;
  float restitution = 0, friction = 0;
};
struct Layout {
  std::vector<Shape> statics;
  Engine::Vector2 drop;
  // World height under which a ball has left the board and is launched again.
  float exitBelow = 0;
  float ballRadius = 0.16f, ballRestitution = 0, ballFriction = 0, gravityScale = 1;
};

// Builds the real board, copies plain values out of it and resets the world, so the result holds
// no pointer to an engine object. Callers keep it in a function static and read it before their
// own scene exists, since this call wipes the world.
Layout ReadLayout() {
  Layout l;
  EngineBoard& b = BuildEngineBoard();
  auto base = [](Engine::Collider2D* c, Shape::Kind kind) {
    Shape s;
    s.kind = kind;
    const Engine::Vector3 p = c->GetTransform()->Position();
    // A collider at (1, 2) with offset (0, 0.5) is placed at (1, 2.5).
    s.at = Engine::Vector2{p.x, p.y} + c->Offset();
    s.sensor = c->IsTrigger();
    s.restitution = c->Bounciness();
    s.friction = c->Friction();
    return s;
  };
  for (auto* c : Engine::FindObjectsOfType<Engine::CircleCollider2D>()) {
    Shape s = base(c, Shape::Circle);
    s.radius = c->Radius();
    l.statics.push_back(s);
  }
  for (auto* c : Engine::FindObjectsOfType<Engine::BoxCollider2D>()) {
    Shape s = base(c, Shape::Box);
    s.size = c->Size();
    l.statics.push_back(s);
  }
  for (auto* c : Engine::FindObjectsOfType<Engine::PolygonCollider2D>()) {
    Shape s = base(c, Shape::Polygon);
    s.points = c->Points();
    l.statics.push_back(s);
  }
  const Engine::Vector3 drop = b.board->dropPoint->Position();
  l.drop = {drop.x, drop.y};
  // SlotBottom is relative to the board's main transform. With that at y = 0 and a slot bottom of
  // -5, balls count as out below -5.8.
  l.exitBelow = b.board->boardMain->Position().y + kLayout.SlotBottom() - 0.8f;
  // The ball's values come from its template, so no ball has to be dropped to read them. This must
  // precede the reset, which forgets the templates.
  const Engine::SceneObject* ball = TemplateRegistry::Get("ball");
  auto* collider = ball->GetComponent<Engine::CircleCollider2D>();
  l.ballRadius = collider->Radius();
  l.ballRestitution = collider->Bounciness();
  l.ballFriction = collider->Friction();
  l.gravityScale = ball->GetComponent<Engine::Rigidbody2D>()->GravityScale();
  Engine::World::Reset();
  return l;
}

// Box2D reports sensor overlaps and ball-to-ball contacts here too, so `contact_starts` covers
// more than the pin contacts counted on the engine side.
class CountingListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++begins; }
  int begins = 0;
};

void RawBox2DSteps(benchmark::State& state) {
  static const Layout layout = ReadLayout();
  int begins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The world keeps only a pointer to the listener; declared first, the listener is destroyed
    // after it.
    CountingListener listener;
    b2World world(b2Vec2(0, -9.81f));
    world.SetContactListener(&listener);
    for (const Shape& s : layout.statics) {
      b2BodyDef def;
      def.position.Set(s.at.x, s.at.y);
      b2FixtureDef fixture;
      fixture.isSensor = s.sensor;
      fixture.restitution = s.restitution;
      fixture.friction = s.friction;
      // Both shapes are declared outside the branches because the fixture definition only points
      // at one. It must live until CreateFixture, which clones it.
      b2CircleShape circle;
      b2PolygonShape polygon;
      if (s.kind == Shape::Circle) {
        circle.m_radius = s.radius;
        fixture.shape = &circle;
      } else if (s.kind == Shape::Box) {
        // SetAsBox takes half extents: a 2 by 1 box passes 1 and 0.5.
        polygon.SetAsBox(s.size.x / 2, s.size.y / 2);
        fixture.shape = &polygon;
      } else {
        std::vector<b2Vec2> points;
        for (Engine::Vector2 p : s.points) points.emplace_back(p.x, p.y);
        polygon.Set(points.data(), static_cast<int>(points.size()));
        fixture.shape = &polygon;
      }
      world.CreateBody(&def)->CreateFixture(&fixture);
    }
    b2CircleShape ballShape;
    ballShape.m_radius = layout.ballRadius;
    std::vector<b2Body*> balls;
    // Even balls leave to the left and odd ones to the right, so they do not all follow one path.
    auto launch = [&](b2Body* body, int i) {
      body->SetTransform(b2Vec2(layout.drop.x, layout.drop.y), 0);
      body->SetLinearVelocity(b2Vec2(i % 2 ? 0.25f : -0.25f, -2.5f));
    };
    for (int i = 0; i < kBalls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.gravityScale = layout.gravityScale;
      b2FixtureDef fixture;
      fixture.shape = &ballShape;
      fixture.density = 1;
      fixture.restitution = layout.ballRestitution;
      fixture.friction = layout.ballFriction;
      b2Body* body = world.CreateBody(&def);
      body->CreateFixture(&fixture);
      launch(body, i);
      // Overrides the position launch just set but keeps its velocity. Ball k starts 0.4 * k
      // lower, so ball 29 is 11.6 below the drop, and balls with a radius under 0.2 do not start
      // overlapped.
      body->SetTransform(b2Vec2(layout.drop.x, layout.drop.y - 0.4f * i), 0);
      balls.push_back(body);
    }
    for (int i = 0; i < 150; ++i) world.Step(kStep, 8, 3);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      world.Step(kStep, 8, 3);
      // Relaunching is part of the timed stretch here, and a ball goes back in the same step it is
      // found below the exit.
      for (int k = 0; k < kBalls; ++k)
        if (balls[k]->GetPosition().y < layout.exitBelow) launch(balls[k], k);
    }
    begins = listener.begins;
  }
  state.counters["contact_starts"] = begins;
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(RawBox2DSteps)->Unit(benchmark::kMillisecond);

// The same colliders and balls as plain engine components with no game on them, so what allocates is the
// physics alone: its steps, its contacts, and balls leaving at the bottom going back to their pool (switched
// off) and coming out again at the drop.
double physicsPerFrame = -1;

void EnginePhysicsSteps(benchmark::State& state) {
  static const Layout layout = ReadLayout();
  using namespace Engine;
  long frames = 0;
  physicsAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    World::Reset();
    Scenes::SetActive(Scenes::CreateEmpty("Bench"));
    for (const Shape& s : layout.statics) {
      SceneObject* o = SceneObject::Create("static");
      o->GetTransform()->SetPosition(s.at);
      Collider2D* c = nullptr;
      if (s.kind == Shape::Circle)
        c = o->AddComponentWith<CircleCollider2D>([&s](CircleCollider2D& x) { x.SetRadius(s.radius); });
      else if (s.kind == Shape::Box)
        c = o->AddComponentWith<BoxCollider2D>([&s](BoxCollider2D& x) { x.SetSize(s.size); });
      else
        c = o->AddComponentWith<PolygonCollider2D>([&s](PolygonCollider2D& x) { x.SetPoints(s.points); });
      c->SetIsTrigger(s.sensor);
      c->SetBounciness(s.restitution);
      c->SetFriction(s.friction);
    }
    std::vector<Rigidbody2D*> balls;
    // Switching the object off and on again mimics a trip through the pool. `below` spaces the
    // balls out at the start and is 0 when one is recycled.
    auto launch = [&](Rigidbody2D* rb, int i, float below) {
      rb->Object()->SetActive(false);
      rb->GetTransform()->SetPosition(Vector2{layout.drop.x, layout.drop.y - below});
      rb->SetVelocity({i % 2 ? 0.25f : -0.25f, -2.5f});
      rb->Object()->SetActive(true);
    };
    for (int i = 0; i < kBalls; ++i) {
      SceneObject* o = SceneObject::Create("ball");
      Rigidbody2D* rb =
          o->AddComponentWith<Rigidbody2D>([&](Rigidbody2D& x) { x.SetGravityScale(layout.gravityScale); });
      o->AddComponentWith<CircleCollider2D>([&](CircleCollider2D& x) {
        x.SetRadius(layout.ballRadius);
        x.SetBounciness(layout.ballRestitution);
        x.SetFriction(layout.ballFriction);
      });
      launch(rb, i, 0.4f * static_cast<float>(i));
      balls.push_back(rb);
    }
    auto recycle = [&] {
      for (int k = 0; k < kBalls; ++k)
        if (balls[k]->Position().y < layout.exitBelow) launch(balls[k], k, 0);
    };
    for (int i = 0; i < 150; ++i) {
      World::RunFrame(kStep);
      recycle();
    }
    physicsAllocations = 0;
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      BenchSupport::counting = true;
      World::RunFrame(kStep);
      // Recycling happens outside the physics step, where the two marks do not see it, so its
      // allocations are added by hand: 40 before and 43 after adds 3. Counting therefore stays on
      // until recycle returns.
      const long before = BenchSupport::allocations.load();
      recycle();
      physicsAllocations += BenchSupport::allocations.load() - before;
      BenchSupport::counting = false;
    }
    frames += kSteps;
  }
  BenchSupport::allocations = 0;
  physicsPerFrame = frames ? static_cast<double>(physicsAllocations) / frames : 0;
  physicsAllocations = 0;
  state.counters["physics_allocs_per_frame"] = physicsPerFrame;
  state.SetItemsProcessed(state.iterations() * kSteps);
  World::Reset();
}
BENCHMARK(EnginePhysicsSteps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  MarkPhysicsStep();
  // The two names must match the registered functions, or no ratio is printed. Both benchmarks
  // step 250 times per iteration, so the ratio of iteration times equals that of step times: 6 ms
  // against 2 ms prints 3.00.
  const int result = BenchSupport::RunAndPrintRatio(argc, argv, "EngineBoardSteps", "RawBox2DSteps",
                                                    "board components / raw Box2D, time per step");
  // Still -1 when EnginePhysicsSteps did not run, for example because a filter on the command line
  // left it out; the line is then omitted.
  if (physicsPerFrame >= 0) std::printf("physics allocations per frame: %.2g (target 0)\n", physicsPerFrame);
  return result;
}
