#include "engine/core/world.h"

#include <algorithm>
#include <vector>

#include "engine/core/internal/lifecycle.h"
#include "engine/core/internal/scene_registry.h"
#include "engine/core/internal/scheduler.h"
#include "engine/core/time.h"

namespace Engine {
namespace {
constexpr double kFixedStep = 0.02;
constexpr float kMaxDelta = 0.3333f;

struct Clock {
  float delta = 0;
  double gameTime = 0;
  double accumulator = 0;
  int frame = 0;
  int targetFrameRate = -1;
  bool inFixed = false;
};
Clock& C() {
  static Clock c;
  return c;
}
// Walked by index without a copy: a system added during a walk waits for the next one, and one removed
// during it is skipped from then on (it may be gone); its place is closed once no walk is running.
struct SystemList {
  std::vector<System*> items;
  int walking = 0;
  bool removed = false;
};
SystemList& Systems() {
  static SystemList systems;
  return systems;
}
template <class F>
void ForSystems(F&& f) {
  SystemList& list = Systems();
  ++list.walking;
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i)
    if (System* s = list.items[i]) f(*s);
  if (--list.walking == 0 && list.removed) {
    std::erase(list.items, nullptr);
    list.removed = false;
  }
}
// Never destroyed, and made on first use: stores register during static initialization, in any order.
std::vector<void (*)()>& Resets() {
  static auto* resets = new std::vector<void (*)()>();
  return *resets;
}
[[maybe_unused]] const bool kReset = World::OnReset([] {
  ForSystems([](System& s) { s.OnReset(); });
  C() = Clock{};
});
}  // namespace

namespace Time {
float DeltaTime() {
  return C().inFixed ? static_cast<float>(kFixedStep) : C().delta;
}
float FrameDeltaTime() {
  return C().delta;
}
float FixedDeltaTime() {
  return static_cast<float>(kFixedStep);
}
float GameTime() {
  return static_cast<float>(C().gameTime);
}
double GameTimeAsDouble() {
  return C().gameTime;
}
int FrameCount() {
  return C().frame;
}
int TargetFrameRate() {
  return C().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
  C().targetFrameRate = fps;
}
}  // namespace Time

namespace World {

void RunFrame(float deltaSeconds) {
  Clock& c = C();
  ++c.frame;
  c.delta = std::clamp(deltaSeconds, 0.0f, kMaxDelta);
  c.gameTime += c.delta;

  SceneRegistry::ProcessPending();
  ForSystems([](System& s) { s.OnInput(); });

  Lifecycle::RunStarts();
  c.accumulator += c.delta;
  // A frame of 0.02f is a hair short of 0.02 s: the shortfall must not pile up into a lost step.
  while (c.accumulator >= kFixedStep - 1e-6) {
    c.accumulator = std::max(c.accumulator - kFixedStep, 0.0);
    c.inFixed = true;
    Lifecycle::Run(Lifecycle::Step::FixedUpdate);
    ForSystems([](System& s) { s.OnPhysicsStep(static_cast<float>(kFixedStep)); });
    c.inFixed = false;
  }

  Lifecycle::RunStarts();
  Lifecycle::Run(Lifecycle::Step::Update);
  Scheduler::Step();
  ForSystems([&c](System& s) { s.OnAfterRoutines(c.delta); });
  Lifecycle::Run(Lifecycle::Step::LateUpdate);

  Scheduler::Sweep();
  Lifecycle::RunDestruction();
  ForSystems([](System& s) { s.OnDraw(); });
  Scheduler::RunEndOfFrame();
  Scheduler::Sweep();
  Lifecycle::Compact();
}

void AddSystem(System* system) {
  auto& v = Systems().items;
  if (system && std::find(v.begin(), v.end(), system) == v.end()) v.push_back(system);
}
void RemoveSystem(System* system) {
  SystemList& list = Systems();
  auto it = std::find(list.items.begin(), list.items.end(), system);
  if (it == list.items.end() || !system) return;
  if (list.walking > 0) {
    *it = nullptr;
    list.removed = true;
  } else {
    list.items.erase(it);
  }
}

void Quit() {
  SceneRegistry::QuitAll();
  Reset();
}

void Reset() {
  SceneRegistry::DestroyAll();
  Lifecycle::RunDestruction();
  // By index: a step may bring up a store that registers now.
  for (size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

bool OnReset(void (*reset)()) {
  Resets().push_back(reset);
  return true;
}

bool InDestruction() {
  return Lifecycle::InDestruction();
}

}  // namespace World

ActivationBatch::ActivationBatch() {
  Lifecycle::OpenBatch();
}
ActivationBatch::~ActivationBatch() {
  Lifecycle::CloseBatch();
}

}  // namespace Engine
