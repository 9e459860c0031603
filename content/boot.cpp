#include "content/boot.h"

#include "content/level/level_scene.h"
#include "content/menu/menu_scene.h"
#include "content/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/curve.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "ossikern/pool_manager.h"
#include "ossikern/sound_manager.h"
#include "ossikern/time_controller_manager.h"
#include "ossikern/ui/ui_manager.h"
#include "tamberlo/game_manager.h"

namespace Quorvel::Tamberlo::Content {

namespace {

ContentLibrary& Loaded() {
  static ContentLibrary library;
  [[maybe_unused]] static const bool reset = Engine::World::OnReset([] { library = {}; });
  return library;
}

// Above every other canvas; its full-screen image takes every pointer hit while it is shown.
Engine::SceneObject* BuildLoadingView() {
  Engine::SceneObject* view = Engine::SceneObject::Create<Engine::RectTransform>("LoadingView");
  view->AddComponentWith<Engine::Canvas>([](Engine::Canvas& c) { c.sortingOrder = 1000; });
  view->AddComponent<Engine::CanvasScaler>();

  Engine::SceneObject* blocker =
      Engine::SceneObject::Create<Engine::RectTransform>("Blocker", view->GetTransform());
  static_cast<Engine::RectTransform*>(blocker->GetTransform())->Stretch();
  blocker->AddComponentWith<Engine::Image>([](Engine::Image& image) {
    image.color = Engine::Color::FromHex(0x1B1530);
    image.raycastTarget = true;
  });

  Engine::SceneObject* label =
      Engine::SceneObject::Create<Engine::RectTransform>("Label", view->GetTransform());
  auto* rect = static_cast<Engine::RectTransform*>(label->GetTransform());
  rect->sizeDelta = {800, 120};
  label->AddComponentWith<Engine::Text>([](Engine::Text& text) {
    text.text = "Loading...";
    text.fontSize = 64;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
  });
  return view;
}

void BuildBoot(Engine::Scene&) {
  Engine::SceneObject* loadingView = BuildLoadingView();

  Engine::SceneObject::Create("TimeControllerManager")->AddComponent<Ossikern::TimeControllerManager>();

  Engine::SceneObject* sound = Engine::SceneObject::Create("SoundManager");
  auto* soundPool = sound->AddComponent<Ossikern::PoolManager>();
  sound->AddComponentWith<Ossikern::SoundManager>(
      [soundPool](Ossikern::SoundManager& s) { s.poolManager = soundPool; });

  // Pop-ins (the coin pop-ups) overshoot a little and settle; without keys they would stay at their start
  // size.
  Engine::SceneObject::Create("UiManager")->AddComponentWith<Ossikern::UiManager>([](Ossikern::UiManager& m) {
    m.popCurve = Engine::Curve({{0, 0, 0, 3}, {0.6f, 1.12f, 0, 0}, {1, 1, 0, 0}});
  });

  Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([loadingView](GameManager& m) {
    m.gameSettingsAsset = Loaded().settings;
    m.autostart = true;
    m.loadingView = loadingView;
  });
}

}  // namespace

int Boot(const std::string& dataFolder) {
  RegisterTemplates();
  Loaded() = ContentLoader::Load(dataFolder);
  Engine::Scenes::Register("Boot", &BuildBoot);
  Engine::Scenes::Register("Menu", &BuildMenu);
  Engine::Scenes::Register("Level", &BuildLevelScene);
  Engine::Scenes::Load("Boot");
  return Loaded().errors;
}

const ContentLibrary& Library() {
  return Loaded();
}

}  // namespace Quorvel::Tamberlo::Content
