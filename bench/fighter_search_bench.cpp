// The hero's enemy search among 20 goblins on the minimal level host, as the hero runs it every frame in
// combat, with the heap allocations one search takes (expected: none).
#include <memory>

#include "bench_support.h"
#include "content/fighters/fighter_templates.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/level/empty_level_controller.h"

namespace {
using namespace Quorvel::Tamberlo;

constexpr int kMonsters = 20;

// The registry's result is dereferenced at once, so the id has to be registered before this is
// called.
CharacterController* Spawn(const char* id, Engine::Vector3 at) {
  Engine::SceneObject* copy =
      Engine::Instantiate(*TemplateRegistry::Get(id), at, Engine::Quaternion::Identity());
  copy->SetActive(true);
  return copy->GetComponent<CharacterController>();
}

// Registers the templates before the first Spawn, which looks them up. The returned hero belongs
// to the world built here, so the pointer must not be used after the next World::Reset.
CharacterController* BuildLevel() {
  Engine::World::Reset();
  Engine::Scenes::SetActive(Engine::Scenes::CreateEmpty("Bench"));
  auto settings = std::make_shared<GameSettings>();
  // A mask with the single bit of the fighter layer set, so it selects that layer alone.
  settings->characterCheckLayerMask = 1 << Content::kFighterLayer;
  GameSettings::SetInstance(settings);
  Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
  auto* host = Engine::SceneObject::Create("Host")->AddComponent<EmptyLevelController>();
  Content::RegisterFighterTemplates();
  Content::RegisterProjectileTemplates();
  CharacterController* hero = Spawn("hero_knight", {0, 0, 0});
  host->player = hero;
  // The goblins stand in a row on one side of the hero, 0.1 apart, from x = 0.5 to x = 2.4.
  for (int i = 0; i < kMonsters; ++i) Spawn("monster_goblin", {0.5f + 0.1f * i, 0, 0});
  // One frame runs before the hero is handed over, so its work stays outside the measured loop.
  Engine::World::RunFrame(0.02f);
  return hero;
}

void HeroEnemySearch(benchmark::State& state) {
  CharacterController* hero = BuildLevel();
  BenchSupport::allocations = 0;
  for (auto _ : state) {
    BenchSupport::counting = true;
    // Both calls fall inside one counted stretch, so the reported figure covers the pair: one
    // allocation in each would read as 2.
    benchmark::DoNotOptimize(hero->GetBestEnemy());
    benchmark::DoNotOptimize(hero->CanFindEnemy());
    BenchSupport::counting = false;
  }
  // Reads the total and clears it in one step; dividing by the iterations as doubles keeps
  // fractions visible.
  const long allocations = BenchSupport::allocations.exchange(0);
  state.counters["allocations_per_search"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  Engine::World::Reset();
}
BENCHMARK(HeroEnemySearch)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
