// The game's entry point: opens the window, builds the first scene and runs the frame loop until the player
// closes the window.
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "engine/world.h"

namespace {
volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) {
  g_quit = 1;
}

using namespace Engine;

// Counts presses on its button and shows the count on its label.
class ClickCounter : public Component, public IPointerClickHandler {
 public:
  Ref<Text> label;
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override {
    ++clicks;
    if (label) label->text = "Clicked " + FormatNumber(clicks) + (clicks == 1 ? " time" : " times");
  }
  void VisitRefs(RefVisitor& v) override { v(label); }
};

void BuildEngineScene(Scene&) {
  auto* cameraObject = SceneObject::Create("Main Camera");
  cameraObject->GetTransform()->SetPosition({0, 0, -10});
  cameraObject->AddComponentWith<Camera>([](Camera& c) {
    c.isMain = true;
    c.orthographicSize = 9.6f;
    c.backgroundColor = Color::FromHex(0x1d2b53);
  });

  auto* ball = SceneObject::Create("Ball");
  ball->GetTransform()->SetPosition({0, 2, 0});
  ball->AddComponentWith<SpriteRenderer>([](SpriteRenderer& s) {
    s.sprite = Sprite::Create(Texture::FilledCircle(256, Color::FromHex(0xffa300)), 100);
  });

  auto* canvasObject = SceneObject::Create<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponentWith<CanvasScaler>([](CanvasScaler& s) { s.matchWidthOrHeight = 0.5f; });

  auto* labelObject = SceneObject::Create<RectTransform>("Label", canvasObject->GetTransform());
  auto* labelRect = static_cast<RectTransform*>(labelObject->GetTransform());
  labelRect->anchorMin = labelRect->anchorMax = {0.5f, 0.3f};
  labelRect->sizeDelta = {900, 120};
  Text* label = labelObject->AddComponentWith<Text>([](Text& t) {
    t.text = "Press the button";
    t.fontSize = 64;
    t.alignment = TextAnchor::MiddleCenter;
  });

  auto* buttonObject = SceneObject::Create<RectTransform>("Button", canvasObject->GetTransform());
  auto* buttonRect = static_cast<RectTransform*>(buttonObject->GetTransform());
  buttonRect->anchorMin = buttonRect->anchorMax = {0.5f, 0.15f};
  buttonRect->sizeDelta = {600, 180};
  buttonObject->AddComponentWith<Image>([](Image& i) {
    i.sprite = Sprite::Create(Texture::RoundedRect(600, 180, 60, Color::FromHex(0x00e436)), 1);
  });
  buttonObject->AddComponentWith<ClickCounter>([label](ClickCounter& c) { c.label = label; });
}
}  // namespace

int main() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (!Renderer::OpenWindow("Tamberlo")) return 1;
  EventSystem::Instance();
  Scenes::Register("Engine", BuildEngineScene);
  Scenes::Load("Engine");
  Time::SetTargetFrameRate(60);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_quit && !Input::QuitRequested()) {
    const auto frameStart = Clock::now();
    World::RunFrame(std::chrono::duration<float>(frameStart - last).count());
    last = frameStart;
    const auto frameTime = std::chrono::microseconds(1000000 / std::max(1, Time::TargetFrameRate()));
    std::this_thread::sleep_until(frameStart + frameTime);
  }
  World::Quit();
  Renderer::Close();
  return 0;
}
