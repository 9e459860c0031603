// The game as its window runs it, drawn off-screen at 1080 x 1920: booted, the menu opened behind the loading
// view, Start pressed, the first level played to its first item choice, an offer dragged onto a slot, back
// to the menu, and the same road once more with everything made the first time. Prints the longest frame
// after the loading view hid: the wall time of a whole frame, its update and its drawing (a picture's first
// drawing uploads it), per moment on stderr and over all of them on the figure's line.
//
// As in the app, each frame's delta is the wall time since the last one began and frames are paced to 60 a
// second, so the loading minimum lasts as long as it does for a player and work prepared during it (on this
// thread or another) has the same time to finish.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game_bench.h"
#include "content/boot.h"
#include "content/script/scripted_player.h"
#include "engine/core/app.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "harness/harness.h"
#include "tamberlo/board/veskel_controller.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/menu/main_menu.h"
#include "tamberlo/menu/menu_adventure_view.h"

namespace {

using namespace Quorvel::Tamberlo;
using Testing::ScriptedPlayer;
using Clock = std::chrono::steady_clock;

constexpr double kGiveUpSeconds = 60;  // of wall time for each wait
constexpr double kTargetMs = 50;
constexpr auto kFrameTime = std::chrono::microseconds(1000000 / 60);

bool LoadingShown() {
  const GameManager* manager = GameManager::Instance();
  const Engine::SceneObject* view = manager ? manager->loadingView.Get() : nullptr;
  return !view || view->ActiveSelf();
}

bool Settled(const char* scene) {
  const GameManager* manager = GameManager::Instance();
  const Engine::Scene* active = Engine::Scenes::Active();
  return manager && !manager->IsChangingScene() && active && active->Name() == scene;
}

bool ChoiceOpen() {
  const LevelController* level = ScriptedPlayer::Level();
  const SelectItemController* choice = level ? level->SelectItemController() : nullptr;
  return ScriptedPlayer::Shown(choice) && !choice->buttons.empty() &&
         ScriptedPlayer::Shown(choice->buttons[0].Get());
}

// What the screen shows after a frame, for the report.
const char* Showing() {
  const Engine::Scene* active = Engine::Scenes::Active();
  if (active && active->Name() == "Level") return ChoiceOpen() ? "item choice" : "level";
  return "menu";
}

class Run {
 public:
  void Frame() {
    const auto start = Clock::now();
    Engine::World::RunFrame(std::chrono::duration<float>(start - _last).count());
    _last = start;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!LoadingShown()) {
      const std::string name = std::string(Showing()) + (round > 1 ? " again" : "");
      if (ms > kTargetMs)
        std::fprintf(stderr, "hitch bench: frame %d (%s) took %.1f ms\n", Engine::Time::FrameCount(),
                     name.c_str(), ms);
      auto it =
          std::find_if(_moments.begin(), _moments.end(), [&](const Counted& m) { return m.name == name; });
      if (it == _moments.end()) it = _moments.insert(_moments.end(), {name, 0, 0, 0});
      if (ms > it->longest) it->longest = ms, it->longestAt = it->frames;
      ++it->frames;
    }
    std::this_thread::sleep_until(start + kFrameTime);
  }

  bool FramesUntil(const std::function<bool()>& done) {
    const auto start = Clock::now();
    while (!done()) {
      if (Clock::now() - start > std::chrono::duration<double>(kGiveUpSeconds)) return false;
      Frame();
    }
    return true;
  }
  void FramesFor(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) Frame();
  }

  // A finger pressed at one point, moved in steps and lifted at another, each step in a frame of its own.
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
    Engine::Input::InjectPointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Engine::Input::InjectPointerMove(Engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
      Frame();
    }
    Engine::Input::InjectPointerUp(to);
    Frame();
  }
  void Tap(const Engine::Component* widget) {
    std::array<Engine::Vector3, 4> c;
    static_cast<const Engine::RectTransform*>(widget->GetTransform())->GetWorldCorners(c);
    const Engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    Drag(at, at, 0);
  }

  // Prints each moment and returns the longest frame of all.
  double Report() const {
    double longest = 0;
    for (const Counted& m : _moments) {
      std::fprintf(stderr, "hitch bench: %s: longest of %d frames %.1f ms (its frame %d)\n", m.name.c_str(),
                   m.frames, m.longest, m.longestAt + 1);
      longest = std::max(longest, m.longest);
    }
    return longest;
  }

  int round = 1;  // the second time through, each moment is named "... again"

 private:
  struct Counted {
    std::string name;
    double longest;
    int longestAt;  // counted from the moment's first frame
    int frames;
  };
  std::vector<Counted> _moments;
  Clock::time_point _last = Clock::now();
};

// From the menu: Start, the level to its first item choice, an offer dragged onto a slot, and back to the
// menu as the end screen's Continue would (here asked for in the middle of play). None, or what went wrong.
const char* PlayToFirstChoice(Run& run) {
  run.FramesFor(1);  // the menu's tabs settle
  const MenuAdventureView* adventure = Engine::FindObjectOfType<MenuAdventureView>();
  if (!adventure || !adventure->startButton) return "the menu has no Start";
  run.Tap(adventure->startButton.Get());
  if (!run.FramesUntil([] { return Settled("Level") && ScriptedPlayer::Level(); })) return "no level opened";
  if (!run.FramesUntil(ChoiceOpen)) return "the level offered no item choice";
  run.FramesFor(1);  // the frame slides in
  LevelController* level = ScriptedPlayer::Level();
  SelectItemController* choice = level->SelectItemController();
  const VeskelSlot* slot = level->veskel.Get()->slots.front().Get();
  std::array<Engine::Vector3, 4> card;
  choice->buttons[0]->LayoutRect()->GetWorldCorners(card);
  const Engine::Vector3 p = slot->GetTransform()->Position();
  const Engine::Vector3 finger = Engine::Camera::Main()->WorldToScreenPoint({p.x, p.y - 2, 0});
  run.Drag({(card[0].x + card[2].x) / 2, (card[0].y + card[2].y) / 2}, {finger.x, finger.y}, 8);
  if (!run.FramesUntil([choice] { return !ScriptedPlayer::Shown(choice); })) return "the choice stayed open";
  run.FramesFor(1);
  ScriptedPlayer::Manager()->LoadMenu();
  if (!run.FramesUntil([] { return Settled("Menu") && Engine::FindObjectOfType<MainMenu>(); }))
    return "the menu did not open again";
  return nullptr;
}

int Fail(const char* why) {
  std::fprintf(stderr, "hitch bench: %s\n", why);
  return 1;
}

}  // namespace

int main() {
  GameBench::Configure(GameBench::Sound::MixedUnheard);
  Testing::Harness h;  // a private data folder: a first start, without a player file
  if (!Engine::Renderer::OpenOffscreen(1080, 1920)) return Fail("no off-screen renderer");
  Run run;
  if (Content::Boot(Testing::ContentDataFolder()) != 0) return Fail("the content set has faults");

  if (!run.FramesUntil([] { return Settled("Menu") && Engine::FindObjectOfType<MainMenu>(); }))
    return Fail("the menu did not open");
  for (; run.round <= 2; ++run.round)
    if (const char* failed = PlayToFirstChoice(run)) return Fail(failed);

  run.FramesFor(1);

  const double longest = run.Report();
  std::printf("longest frame after loading: %.0f ms (target %.0f)\n", longest, kTargetMs);
  Engine::World::Reset();
  Engine::Renderer::Close();
  return 0;
}
