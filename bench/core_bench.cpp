// The engine core on its own: component look-ups by type, event raises, and whole frames of 200 objects that
// move, read their world poses, look up neighbours, raise events and run routines, with the heap allocations
// each takes in steady play (expected: none).
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench_support.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {
using namespace Engine;

// EventRaise indexes targets[10], so this must stay at 11 or more.
constexpr int kObjects = 200;

// An interface beside Component, as the UI's pointer handlers are.
class IHittable {
 public:
  virtual ~IHittable() = default;
  virtual void Hit(int amount) = 0;
};

class Health : public Component {
 public:
  Event<int> Changed;
  int value = 100;
};

class Target : public Component, public IHittable {
 public:
  void Hit(int amount) override { taken += amount; }
  int taken = 0;
};

class Arm : public Component {};

class Mover : public Component {
 public:
  float speed = 1;
  int seen = 0;

 protected:
  void OnEnable() override {
    // BuildObjects adds Health before Mover, so this look-up finds it even if OnEnable runs as
    // soon as Mover is added.
    if (auto* h = GetComponent<Health>()) h->Changed += Delegate<int>(this, &Mover::HealthChanged);
  }
  void OnDisable() override {
    // The delegate is built afresh, so removal depends on it matching the one added by its object
    // and method.
    if (auto* h = GetComponent<Health>()) h->Changed -= Delegate<int>(this, &Mover::HealthChanged);
  }
  void OnUpdate() override {
    Transform* t = GetTransform();
    t->SetLocalPosition(t->LocalPosition() + Vector3{speed * 0.001f, 0, 0});
    t->Rotate({0, 0, 1});
    // Child 0 is the arm that BuildObjects attaches after adding Mover, so no frame may run until
    // the object is complete.
    Transform* arm = t->GetChild(0);
    // Adds 0 in practice: x starts below 2 and the object creeps less than 0.003 per update. The
    // read asks for the arm's world pose just after its parent has moved and turned.
    seen += arm->Position().x > 1e9f ? 1 : 0;
    // The arm has no Health of its own, so the search has to climb to the parent. Invoke then
    // reaches this Mover's HealthChanged, which adds 1 to seen; finding the arm below adds
    // another.
    if (auto* h = arm->Object()->GetComponentInParent<Health>()) h->Changed.Invoke(1);
    // IHittable is not a Component, so the look-up has to match Target through its second base.
    if (auto* hittable = GetComponent<IHittable>()) hittable->Hit(1);
    seen += GetComponentInChildren<Arm>() != nullptr;
  }

 private:
  void HealthChanged(int delta) { seen += delta; }
};

// The loop has no exit, so the counter behind the pointer must outlive every resumption; gTicks, a
// global, does. The wait of 0.05 s is longer than two of the 0.02 s frames run here.
Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
    co_await WaitForSeconds{0.05f};
  }
}

int gTicks = 0;

// A frame system beside the objects, so the frame loop walks its system list.
class CountingSystem : public System {
 public:
  void OnAfterRoutines(float) override { ++steps; }
  int steps = 0;
};
// The world is handed this object's address, so it has to live from AddSystem to RemoveSystem.
CountingSystem gSystem;

// Starts by resetting the world, so each benchmark, and each repeated call the library makes to
// one, builds the same scene.
void BuildObjects() {
  World::Reset();
  Scenes::SetActive(Scenes::CreateEmpty("Bench"));
  for (int i = 0; i < kObjects; ++i) {
    SceneObject* o = SceneObject::Create("Fighter");
    o->GetTransform()->SetLocalPosition({0.01f * static_cast<float>(i), 0, 0});
    o->AddComponent<Health>();
    o->AddComponent<Target>();
    o->AddComponent<Mover>()->speed = 1 + 0.01f * static_cast<float>(i);
    SceneObject* arm = SceneObject::Create("Arm", o->GetTransform());
    arm->GetTransform()->SetLocalPosition({0.3f, 0.1f, 0});
    arm->AddComponent<Arm>();
    // Indices 0, 4, 8 and so on get a routine: 50 of the 200 objects, all adding to the one
    // counter.
    if (i % 4 == 0) StartRoutine(Ticker(&gTicks), o);
  }
}

// Measured with the counter on; returns allocations per iteration.
template <class F>
double CountedLoop(benchmark::State& state, F&& body) {
  BenchSupport::allocations = 0;
  for (auto _ : state) {
    // Counting is on only around the body, which leaves out allocations made by set-up and by the
    // benchmark loop itself.
    BenchSupport::counting = true;
    body();
    BenchSupport::counting = false;
  }
  // Divided as doubles so that rare allocations still show: 5 in 1000 iterations gives 0.005.
  return static_cast<double>(BenchSupport::allocations.exchange(0)) / static_cast<double>(state.iterations());
}

// CoreFrame's results for main to print: the reporter fills the time, CoreFrame the allocations.
// Both stay 0 if a filter leaves CoreFrame out.
double gFrameMs = 0;
double gFrameAllocations = 0;

void CoreFrame(benchmark::State& state) {
  BuildObjects();
  World::AddSystem(&gSystem);
  for (int i = 0; i < 60; ++i) World::RunFrame(0.02f);  // past start steps and first growth of buffers
  const double allocations = CountedLoop(state, [] { World::RunFrame(0.02f); });
  state.counters["allocations_per_frame"] = allocations;
  gFrameAllocations = allocations;
  // The library may call CoreFrame several times and each call adds the system, so each must also
  // take it out.
  World::RemoveSystem(&gSystem);
  World::Reset();
}
BENCHMARK(CoreFrame)->Unit(benchmark::kMicrosecond);

void ComponentLookups(benchmark::State& state) {
  BuildObjects();
  World::RunFrame(0.02f);
  std::vector<SceneObject*> objects;
  for (Mover* m : FindObjectsOfType<Mover>()) objects.push_back(m->Object());
  const double allocations = CountedLoop(state, [&objects] {
    for (SceneObject* o : objects) {
      // DoNotOptimize keeps the otherwise unused results alive, so the compiler cannot drop the
      // look-ups.
      benchmark::DoNotOptimize(o->GetComponent<Mover>());
      benchmark::DoNotOptimize(o->GetComponent<IHittable>());
      benchmark::DoNotOptimize(o->GetComponentInChildren<Arm>());
      benchmark::DoNotOptimize(o->GetTransform()->GetChild(0)->Object()->GetComponentInParent<Health>());
    }
  });
  state.counters["allocations"] = allocations;
  // Four look-ups on each of 200 objects make 800 per iteration. The flag scales that by the
  // iterations and divides by time: at 10 microseconds an iteration it reads 80 million per
  // second.
  state.counters["lookups"] =
      benchmark::Counter(4.0 * kObjects, benchmark::Counter::kIsIterationInvariantRate);
  World::Reset();
}
BENCHMARK(ComponentLookups)->Unit(benchmark::kMicrosecond);

void EventRaise(benchmark::State& state) {
  BuildObjects();
  World::RunFrame(0.02f);
  Event<int> e;
  std::vector<Target*> targets = FindObjectsOfType<Target>();
  // Targets 0 to 9 stay subscribed throughout; target 10 is kept back for the loop to add and
  // remove.
  for (int i = 0; i < 10; ++i) e += Delegate<int>(targets[static_cast<size_t>(i)], &Target::Hit);
  const double allocations = CountedLoop(state, [&e, &targets] {
    e.Invoke(1);
    // Subscribing and leaving again, as pooled objects do when they are switched on and off.
    e += Delegate<int>(targets[10], &Target::Hit);
    // Brings the list back to ten, so every iteration raises the event to the same number of
    // handlers.
    e -= Delegate<int>(targets[10], &Target::Hit);
  });
  state.counters["allocations"] = allocations;
  World::Reset();
}
BENCHMARK(EventRaise)->Unit(benchmark::kNanosecond);

class ReportingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Aggregates such as means are passed over. CoreFrame is registered in microseconds, so
    // dividing by 1000 gives milliseconds (250 becomes 0.25); a change of its unit or name must be
    // matched here.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.benchmark_name() == "CoreFrame")
        gFrameMs = r.GetAdjustedRealTime() / 1000.0;
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

// The standard library's stable sorts and partitions take their scratch through the non-throwing form.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (BenchSupport::counting.load(std::memory_order_relaxed))
    BenchSupport::allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which a caller of this form would take for failure, so at least one
  // byte is requested.
  return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so what remains is reported as unrecognised.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ReportingReporter reporter;
  // Must come before the two prints, whose values are set during the run.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("core frame of %d objects: %.3f ms\n", kObjects, gFrameMs);
  std::printf("core allocations per frame: %.0f (target 0)\n", gFrameAllocations);
  benchmark::Shutdown();
  return 0;
}
