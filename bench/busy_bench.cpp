// A stress figure: the first level's encounter held at a load well beyond what play produces. The game is
// booted from the content set and the first level's encounter is under way with the hero, the wave's
// monsters (at least 20, none of which can die), 30 balls on the board, 50 shots re-fired at those monsters
// as each one ends, 1000 UI particles (a burst kept full over the HUD, which no level spawns) and the HUD,
// stepped headless at 1/60 s. The shots' hits never end a monster, so they pay coins without pause: about
// nine hundred coin popups are in flight at once, where the played first level has at most about
// twenty (bench/level_frame_bench.cpp measures play). Prints the CPU time and heap allocations per steady
// frame, first with drawing off, then drawn off-screen at 1080 x 1920. `--where` also prints the call sites
// that allocate; `--no-drawing` stops after the undrawn frames.
//
// The moment is kept steady: the wave has spawned all its monsters before the measure, and every frame the
// shots, balls and particles that ended are fired, dropped and spawned again as the game itself would,
// inside the measured frame.
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "allocation_sites.h"
#include "bench_support.h"
#include "game_bench.h"
#include "content/art/ui_parts.h"
#include "content/boot.h"
#include "content/content_fixture.h"
#include "content/menu/menu_art.h"
#include "engine/core/app.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/character/projectile.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/hud/coin_popup_item.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/level_controller.h"
#include "tamberlo/level/stages/level_encounter_state_controller.h"
#include "tamberlo/progress/game_data.h"

namespace {

using namespace Quorvel::Tamberlo;
namespace Ossikern = Quorvel::Ossikern;

constexpr float kDelta = 1.0f / 60;
constexpr int kMonsters = 20;
constexpr int kBalls = 30;
constexpr int kShots = 50;
constexpr int kParticles = Ossikern::UIParticleSpawner::kMaxParticles;
constexpr float kUndying = 1e9f;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string MakeDataFolder() {
  const auto base = std::filesystem::temp_directory_path() / "tamberlo-bench";
  std::filesystem::create_directories(base);
  std::string pattern = (base / "busy-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Unkillable: the moment never ends by a death.
void MakeUndying(CharacterController& c) {
  c.baseStats.maxHealth = kUndying;
  c.UpdateStats();
  c.SetHealth(c.MaxHealth());
}

bool Alive(const Engine::Component* c) {
  return c && c->Object()->ActiveInHierarchy();
}

class BusyMoment {
 public:
  // Boots the game, opens the first level and waits until its first encounter takes drops, then fills the
  // moment. False, with the reason printed, when the game does not get there.
  bool Build() {
    Engine::World::Reset();
    Engine::Random::InitState(12345);
    Engine::Files::SetPrivateDataFolder(_dataFolder);  // a first start, without a player file
    Engine::Scenes::SetActive(Engine::Scenes::CreateEmpty("Bench"));
    if (Content::Boot(ContentDataFolder()) != 0) return Fail("the content set has faults");
    if (!StepUntil([] { return Engine::Scenes::GetByName("Menu") && !Manager()->IsChangingScene(); }))
      return Fail("the menu did not open");
    GameData::SetDidShowDropTutorial(true);  // the tutorial would stop the level clock
    Manager()->LoadLevel();
    if (!StepUntil([] { return LevelControllerBase::Current() && !Manager()->IsChangingScene(); }))
      return Fail("the level did not open");
    _level = dynamic_cast<LevelController*>(LevelControllerBase::Current());
    if (!_level) return Fail("the level has no level host");
    const bool ready = StepUntil([&] {
      // The moment needs no item placed: the choice is closed as it opens.
      if (SelectItemController* choice = _level->SelectItemController(); Alive(choice))
        choice->Object()->SetActive(false);
      return _level->stateMachine->currentState.AsComponent() == _level->encounterState.Get() &&
             _level->veskel->PlayerCanDrop();
    });
    if (!ready) return Fail("the first encounter did not start");
    if (!_level->PlayerHero()) return Fail("the level has no hero");
    MakeUndying(*_level->PlayerHero());
    _monster = _level->StageSettings()->encounter.wave.spawns.at(0).character;
    _shotTemplate = Engine::Ref<Engine::SceneObject>(TemplateRegistry::Get("projectile_arrow"));
    BuildParticles();
    // The wave's own monsters come on its schedule: the moment is steady once the last of them is in.
    auto* encounter = dynamic_cast<LevelEncounterStateController*>(_level->encounterState.Get());
    if (!encounter) return Fail("the level has no encounter state");
    for (int i = 0; i < 60 * 60 && !encounter->spawnQueue.empty(); ++i) Frame();
    if (!encounter->spawnQueue.empty()) return Fail("the wave did not finish spawning");
    for (int i = 0; i < 120; ++i) Frame();  // the last monsters arrive and the board fills
    return true;
  }

  // One frame of the moment, with what ended started again.
  void Frame() {
    Keep();
    Engine::World::RunFrame(kDelta);
  }

  const std::string& DataFolder() const { return _dataFolder; }

  int Particles() const { return _spawner ? _spawner->NumParticles() : 0; }

  int Monsters() {
    int n = 0;
    for (const Engine::Ref<CharacterController>& c : _level->AllCharacters().AsSpan()) n += c && !c->isPlayer;
    return n;
  }

 private:
  static GameManager* Manager() { return GameManager::Instance(); }
  static bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 60 * 60 && !done(); ++i) Engine::World::RunFrame(kDelta);
    return done();
  }
  static bool Fail(const char* why) {
    std::fprintf(stderr, "busy bench: %s\n", why);
    return false;
  }

  void Keep() {
    CharacterController* hero = _level->PlayerHero();
    for (const Engine::Ref<CharacterController>& c : _level->AllCharacters().AsSpan())
      if (CharacterController* f = c.Get(); f && f->MaxHealth() < kUndying / 2) MakeUndying(*f);
    if (hero && hero->Health() < kUndying / 2) hero->SetHealth(hero->MaxHealth());
    for (int n = Monsters(); n < kMonsters; ++n) {
      const Engine::Vector3 p = hero->GetTransform()->Position();
      if (CharacterController* m = _level->SpawnEnemy(_monster, {p.x + 4 + 0.3f * n, p.y}, 0))
        MakeUndying(*m);
    }
    for (Engine::Ref<Ball>& ball : _balls)
      if (!Alive(ball.Get())) ball = _level->veskel->DropBall();
    for (size_t i = 0; i < _shots.size(); ++i)
      if (!Alive(_shots[i].Get())) Fire(static_cast<int>(i));
    if (Ossikern::UIParticleSpawner* spawner = _spawner.Get();
        spawner && spawner->NumParticles() < kParticles) {
      _burst->count = kParticles - spawner->NumParticles();
      spawner->Spawn(_burst);
    }
  }

  // A straight shot of the hero's towards the monsters, from a spread of heights so they stay in flight.
  void Fire(int i) {
    CharacterController* hero = _level->PlayerHero();
    Projectile* shot = _level->PoolManager()->Get<Projectile>(_shotTemplate);
    if (!shot || !hero) return;
    const Engine::Vector3 p = hero->GetTransform()->Position();
    shot->GetTransform()->SetPosition(p + Engine::Vector3{0.5f, 0.3f + 0.04f * static_cast<float>(i), 0});
    shot->speed = 6;
    shot->direction = {1, 0};
    shot->hitData = {};
    shot->hitData.source = hero;
    shot->hitData.damage = 1;
    shot->Object()->SetActive(true);
    _shots[i] = shot;
  }

  // Coins bursting over the HUD, as the reward bursts do, from the level pool.
  void BuildParticles() {
    Ossikern::CanvasHelper* popups = _level->coinPopupCanvas.Get();
    Engine::Transform* canvas = popups ? popups->GetTransform() : nullptr;
    Engine::RectTransform* area = Content::Ui::Rect("Bursts", canvas, {1080, 1920});
    Engine::RectTransform* coin = Content::Ui::Rect("BurstCoin", area, {48, 48});
    Content::Ui::Picture(coin, Content::Art::MenuIconSprite(Content::Art::MenuIcon::Coin));
    coin->Object()->SetActive(false);
    _spawner = area->Object()->AddComponentWith<Ossikern::UIParticleSpawner>(
        [&](Ossikern::UIParticleSpawner& s) { s.poolManager = _level->PoolManager(); });
    _burst = std::make_shared<Ossikern::UIParticleSpawner::SpawnData>();
    _burst->particleTemplate = coin;
    _burst->speedMinMax = {100, 400};
    _burst->lifetime = 1.5f;
    _burst->sizeOverLifetime = Engine::Curve::Linear(0, 1, 1, 0.5f);
    _burst->damping = 0.5f;
    _burst->attractionSettings = std::make_shared<Ossikern::UIParticleSpawner::AttractionSettings>();
  }

  std::string _dataFolder = MakeDataFolder();
  LevelController* _level = nullptr;
  TemplateRef<CharacterController> _monster;
  Engine::Ref<Engine::SceneObject> _shotTemplate;
  std::array<Engine::Ref<Ball>, kBalls> _balls;
  std::array<Engine::Ref<Projectile>, kShots> _shots;
  Engine::Ref<Ossikern::UIParticleSpawner> _spawner;
  std::shared_ptr<Ossikern::UIParticleSpawner::SpawnData> _burst;
};

struct Measure {
  double ms = 0;
  double allocations = 0;
};

// The warm-up lets pools and buffers reach their size; rare peaks (critical hits at once) take seconds.
Measure Steady(BusyMoment& moment, int warmUp, int frames, bool where) {
  for (int i = 0; i < warmUp; ++i) moment.Frame();
  BenchSupport::allocations = 0;
  AllocationSites::recording = where;
  double cpu = 0;
  for (int i = 0; i < frames; ++i) {
    const double start = CpuSeconds();
    BenchSupport::counting = true;
    moment.Frame();
    BenchSupport::counting = false;
    cpu += CpuSeconds() - start;
  }
  AllocationSites::recording = false;
  return {cpu * 1000 / frames, static_cast<double>(BenchSupport::allocations.exchange(0)) / frames};
}

// Whole counts as they are; a fraction is shown, so a rare allocation does not read as none.
std::string Count(double perFrame) {
  char text[32];
  std::snprintf(text, sizeof text, perFrame == static_cast<long>(perFrame) ? "%.0f" : "%.2f", perFrame);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const GameBench::Switches switches = GameBench::ReadSwitches(argc, argv);
  const bool where = switches.where, drawing = switches.drawing;
  GameBench::Configure();
  if (where) {
    AllocationSites::Install();
  }

  BusyMoment moment;
  if (!moment.Build()) return 1;
  struct Cleanup {
    std::string folder;
    ~Cleanup() {
      Engine::World::Reset();
      std::filesystem::remove_all(folder);
    }
  } cleanup{moment.DataFolder()};
  constexpr int kFrames = 600;
  const Measure plain = Steady(moment, 60 * 30, kFrames, where);
  std::fprintf(stderr, "busy moment: %d monsters, %zu coin popups and %d UI particles in flight\n",
               moment.Monsters(), Engine::FindObjectsOfType<CoinPopupItem>().size(), moment.Particles());
  std::printf("busy frame: %.2f ms (target 0.25)\n", plain.ms);
  std::printf("allocations per frame: %s (target 0)\n", Count(plain.allocations).c_str());
  if (where) AllocationSites::Print(kFrames, 40);

  if (!drawing) return 0;
  Engine::Renderer::OpenOffscreen(1080, 1920);
  constexpr int kDrawnFrames = 120;
  const Measure drawn = Steady(moment, 60, kDrawnFrames, where);
  std::printf("drawing frame: %.1f ms (target 8)\n", drawn.ms);
  std::printf("drawing allocations per frame: %s (target 0)\n", Count(drawn.allocations).c_str());
  if (where) AllocationSites::Print(kDrawnFrames, 40);
  Engine::Renderer::Close();
  return 0;
}
