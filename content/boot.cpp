/*
 * Starts the game and keeps two pieces of state for it: the loaded content and a queue of work to
 * do behind the loading view. Boot registers templates, loads the content, registers the scenes
 * and loads the boot scene, whose builder creates the loading view, the managers and finally the
 * game manager. Scene code adds work through the Prepare functions, and the LoadingWork component
 * on the view takes it from the queue one piece per frame. Both states are emptied when the
 * engine's world resets.
 */
#include "content/boot.h"

#include <deque>
#include <functional>
#include <utility>

#include "content/art/draw.h"
#include "content/art/palette.h"
#include "content/art/ui_parts.h"
#include "content/level/level_scene.h"
#include "content/menu/menu_scene.h"
#include "content/sounds/sounds.h"
#include "content/status/status_report.h"
#include "content/templates.h"
#include "engine/core/curve.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/sound/sound_manager.h"
#include "ossikern/time/time_controller_manager.h"
#include "ossikern/ui/ui_manager.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/flow/game_manager.h"

namespace Quorvel::Tamberlo::Content {

namespace {

// The static flag registers the reset only once, on the first call. A reset assigns an empty
// library in place, so references handed out earlier still point to the same object but find it
// empty.
ContentLibrary& Loaded() {
  static ContentLibrary library;
  [[maybe_unused]] static const bool reset = Engine::World::OnReset([] { library = {}; });
  return library;
}

// Work runs in the order it was asked for. `askedInFrame` holds the frame of the latest request,
// and -1 stands for no request yet.
struct Preparation {
  std::deque<std::function<void()>> pieces;
  int askedInFrame = -1;
};

Preparation& Prepared() {
  static Preparation preparation;
  [[maybe_unused]] static const bool reset = Engine::World::OnReset([] { preparation = {}; });
  return preparation;
}

// Does the pieces asked for while its loading view shows, one a frame. The frame that asked (the one that
// built a scene) is long enough already.
class LoadingWork : public Engine::Component {
 protected:
  void OnUpdate() override {
    Preparation& p = Prepared();
    // Three pieces asked for in frame 10 run in frames 11, 12 and 13. A further request in a later
    // frame moves the mark, but an update that has already run its piece loses nothing by that.
    if (p.pieces.empty() || Engine::Time::FrameCount() == p.askedInFrame) return;
    // The piece leaves the queue before it runs, because it may add further pieces or hide the
    // view, which clears the queue; it must not be destroyed while running.
    std::function<void()> piece = std::move(p.pieces.front());
    p.pieces.pop_front();
    piece();
  }
  // Drops what is left when the view hides, so old work does not run at the next loading.
  void OnDisable() override { Prepared().pieces.clear(); }
};

// The loading backdrop, drawn at half the reference size and stretched: a dusk gradient, a glow behind the
// title, and a ball falling onto a little peg board.
std::shared_ptr<Engine::Sprite> LoadingBackdrop() {
  using namespace Art;
  return CachedSprite("loading_backdrop", [] {
    constexpr float kW = 540, kH = 960;
    Picture p{static_cast<int>(kW), static_cast<int>(kH)};
    p.Draw(Shape::RoundedRect({kW / 2, kH / 2}, {kW / 2, kH / 2}, 0),
           Fill::Vertical(0, Palette::Hex(0x120E24), kH, Palette::Hex(0x3A2F6B)));
    const Engine::Vector2 glow{kW / 2, 640};
    p.Draw(Shape::Circle(glow, 300),
           Fill::Radial(glow, 300, Palette::Hex(0x7A6AD8, 0.35f), Palette::Hex(0x7A6AD8, 0)));
    for (int row = 0; row < 5; ++row) {
      // Heights count upwards, so the rows widen downwards: two pins at 400, then one more per
      // row, to six at 176.
      const int count = row + 2;
      for (int i = 0; i < count; ++i) {
        const Shape pin = Shape::Circle({kW / 2 + (i - (count - 1) * 0.5f) * 72, 400 - row * 56.0f}, 9);
        p.DrawShadow(pin, {0, -3}, 3);
        p.DrawShaded(pin, Palette::kPin, 2.5f);
      }
    }
    for (int i = -2; i <= 2; ++i) {
      const Shape slot = Shape::RoundedRect({kW / 2 + i * 86.0f, 100}, {38, 30}, 10);
      p.DrawOutlined(slot, Fill::Vertical(70, Palette::Darker(Palette::kSlot, 0.3f), 130, Palette::kSlot),
                     2.5f);
    }
    const Engine::Vector2 ball{kW / 2 + 22, 450};
    // The trail runs from far to near, so the nearer, stronger ghost covers the fainter one:
    // radius 12 at alpha 0.15 first, then radius 14 at 0.3.
    for (int ghost = 2; ghost >= 1; --ghost)
      p.Draw(Shape::Circle({ball.x - ghost * 6.0f, ball.y + ghost * 24.0f}, 16 - ghost * 2.0f),
             Palette::kBall.WithAlpha(0.3f / ghost));
    p.DrawGlow(Shape::Circle(ball, 18), Palette::kBall.WithAlpha(0.5f), 18);
    p.DrawShaded(Shape::Circle(ball, 18), Palette::kBall, 3);
    return p.ToSprite();
  });
}

// Above every other canvas; its full-screen image takes every pointer hit while it is shown.
Engine::SceneObject* BuildLoadingView() {
  Engine::SceneObject* view = Engine::SceneObject::Create<Engine::RectTransform>("LoadingView");
  view->AddComponentWith<Engine::Canvas>([](Engine::Canvas& c) { c.sortingOrder = 1000; });
  view->AddComponent<Engine::CanvasScaler>();
  // Placed on the view itself, so that its updates and its clearing follow the view being shown
  // and hidden.
  view->AddComponent<LoadingWork>();

  Ui::Picture(Ui::Fill("Blocker", view->GetTransform()), LoadingBackdrop(), Engine::Color::White(), true);
  Ui::Label(Ui::Rect("Title", view->GetTransform(), {1000, 240}, {0, 320}), 170, Art::Palette::kCoin, 10)
      ->text = "Tamberlo";
  Ui::Label(Ui::Rect("Label", view->GetTransform(), {800, 90}, {0, 130}), 48)->text = "Loading...";
  return view;
}

void BuildBoot(Engine::Scene&) {
  Engine::SceneObject* loadingView = BuildLoadingView();

  Engine::SceneObject::Create("TimeControllerManager")->AddComponent<Ossikern::TimeControllerManager>();

  Engine::SceneObject* sound = Engine::SceneObject::Create("SoundManager");
  // The pool is added first because the sound manager is given a pointer to it.
  auto* soundPool = sound->AddComponent<Ossikern::PoolManager>();
  sound->AddComponentWith<Ossikern::SoundManager>(
      [soundPool](Ossikern::SoundManager& s) { s.poolManager = soundPool; });

  // Pop-ins (the coin pop-ups) overshoot a little and settle; without keys they would stay at their start
  // size.
  Engine::SceneObject::Create("UiManager")->AddComponentWith<Ossikern::UiManager>([](Ossikern::UiManager& m) {
    // The curve starts at 0, peaks at 1.12 at 0.6 of the way and ends at 1.
    m.popCurve = Engine::Curve({{0, 0, 0, 3}, {0.6f, 1.12f, 0, 0}, {1, 1, 0, 0}});
  });

  // Created after the time, sound and UI managers, so they already exist when it starts by itself.
  Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([loadingView](GameManager& m) {
    m.gameSettingsAsset = Loaded().settings;
    m.autostart = true;
    m.loadingView = loadingView;
  });
  AddStatusReportIfAsked();
}

}  // namespace

void PrepareWhileLoading(std::function<void()> piece) {
  Preparation& p = Prepared();
  // The queue accepts work at any time; pieces added while no loading view is active wait for the
  // next one.
  p.pieces.push_back(std::move(piece));
  p.askedInFrame = Engine::Time::FrameCount();
}

void PrepareTemplate(std::string id) {
  // The id moves into the closure because the piece runs in a later frame. Registration is checked
  // then, not now, and the result of Get is ignored since only the making matters.
  PrepareWhileLoading([id = std::move(id)] {
    if (TemplateRegistry::IsRegistered(id)) TemplateRegistry::Get(id);
  });
}

void PrepareSprite(std::string id) {
  PrepareWhileLoading([id = std::move(id)] {
    if (TemplateRegistry::IsSpriteRegistered(id)) TemplateRegistry::GetSprite(id);
  });
}

int Boot(const std::string& dataFolder) {
  RegisterTemplates();
  // Has to come before the boot scene is loaded, because BuildBoot hands these settings to the
  // game manager.
  Loaded() = ContentLoader::Load(dataFolder);
  Engine::Scenes::Register("Boot", &BuildBoot);
  Engine::Scenes::Register("Menu", &BuildMenu);
  Engine::Scenes::Register("Level", &BuildLevelScene);
  Engine::Scenes::Load("Boot");
  // Once the loading view is up, the sounds are made beside the frames that build the menu.
  SynthesizeAhead();
  return Loaded().errors;
}

// Before Boot has run, this is an empty library.
const ContentLibrary& Library() {
  return Loaded();
}

}  // namespace Quorvel::Tamberlo::Content
