// A HUD canvas of about 40 elements (rows and a column under layout groups, fitted labels, bars, a masked
// panel of buttons) with 1000 UI particles, stepped at 1/60 s with the pointer moving over the buttons and
// tapping now and then: a still frame and a frame where one number changes, with drawing off and with
// off-screen drawing at 1080 × 1920. Each run prints ms and allocations per frame.
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/particles.h"
#include "engine/render/render.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace Engine;

constexpr float kDelta = 1.0f / 60;
constexpr int kFrames = 120;

// A button that takes every pointer notice, so the event system runs its whole path.
class Tap : public Component,
            public IPointerDownHandler,
            public IPointerClickHandler,
            public IPointerMoveHandler {
 public:
  int notices = 0;
  void OnPointerDown(PointerEventData&) override { ++notices; }
  void OnPointerClick(PointerEventData&) override { ++notices; }
  void OnPointerMove(PointerEventData&) override { ++notices; }
};

RectTransform* Rect(SceneObject* o) {
  return static_cast<RectTransform*>(o->GetTransform());
}

SceneObject* Node(const char* name, Transform* parent, Vector2 size) {
  SceneObject* o = SceneObject::Create<RectTransform>(name, parent);
  Rect(o)->sizeDelta = size;
  return o;
}

Text* Label(Transform* parent, const std::string& value, bool fitted) {
  SceneObject* o = Node("label", parent, {160, 50});
  auto* t = o->AddComponent<Text>();
  t->text = value;
  t->fontSize = 32;
  t->outlineWidth = 2;
  if (fitted) {
    auto* f = o->AddComponent<ContentSizeFitter>();
    f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  }
  return t;
}

struct Hud {
  std::vector<Text*> numbers;  // set every frame, as game code does
  Text* changing = nullptr;
  std::vector<Tap*> buttons;
};

Hud BuildHud() {
  Hud hud;
  SceneObject* root = SceneObject::Create<RectTransform>("canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  Transform* canvas = root->GetTransform();
  const auto icon = Sprite::Create(Texture::FilledCircle(64, Color::White()));

  // Top bar: a row of icon + number pairs, each pair a fitted row of its own.
  SceneObject* bar = Node("bar", canvas, {0, 120});
  Rect(bar)->anchorMin = {0, 1};
  Rect(bar)->anchorMax = {1, 1};
  Rect(bar)->pivot = {0.5f, 1};
  bar->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
  auto* row = bar->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 20;
  row->childForceExpandWidth = false;
  for (int i = 0; i < 5; ++i) {
    SceneObject* pair = Node("pair", bar->GetTransform(), {200, 100});
    auto* inner = pair->AddComponent<HorizontalLayoutGroup>();
    inner->childControlWidth = inner->childControlHeight = true;
    inner->childForceExpandWidth = false;
    pair->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Node("icon", pair->GetTransform(), {64, 64})->AddComponent<Image>()->sprite = icon;
    hud.numbers.push_back(Label(pair->GetTransform(), FormatNumber(1000 * i), false));
  }
  // A column of stat lines on the left.
  SceneObject* column = Node("stats", canvas, {360, 800});
  Rect(column)->anchoredPosition = {-340, 200};
  auto* col = column->AddComponent<VerticalLayoutGroup>();
  col->spacing = 8;
  col->childForceExpandHeight = false;
  for (int i = 0; i < 8; ++i) hud.numbers.push_back(Label(column->GetTransform(), FormatNumber(i * 7), true));
  // Health and progress bars, a radial cooldown.
  for (int i = 0; i < 6; ++i) {
    SceneObject* back = Node("bar back", canvas, {600, 30});
    Rect(back)->anchoredPosition = {0, -300.0f - 50 * i};
    back->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
    SceneObject* fill = Node("bar fill", back->GetTransform(), {0, 0});
    Rect(fill)->Stretch();
    auto* image = fill->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.1f + 0.15f * i);
  }
  SceneObject* cooldown = Node("cooldown", canvas, {160, 160});
  Rect(cooldown)->anchoredPosition = {380, -700};
  auto* radial = cooldown->AddComponent<Image>();
  radial->sprite = icon;
  radial->type = Image::Type::Filled;
  radial->SetFillAmount(0.6f);
  // A masked panel with a grid of slots.
  SceneObject* panel = Node("panel", canvas, {700, 300});
  Rect(panel)->anchoredPosition = {0, -850};
  panel->AddComponent<Image>()->color = {0.1f, 0.1f, 0.3f, 0.8f};
  panel->AddComponent<RectMask>();
  auto* grid = panel->AddComponent<GridLayoutGroup>();
  grid->cellSize = {120, 120};
  grid->spacing = {10, 10};
  for (int i = 0; i < 8; ++i) {
    SceneObject* slot = Node("slot", panel->GetTransform(), {120, 120});
    slot->AddComponent<Image>()->sprite = icon;
    hud.buttons.push_back(slot->AddComponent<Tap>());
  }
  // 1000 particles over four effects.
  for (int i = 0; i < 4; ++i) {
    SceneObject* fx = Node("sparks", canvas, {10, 10});
    Rect(fx)->anchoredPosition = {-300.0f + 200 * i, 0};
    auto* p = fx->AddComponent<ParticleSystem>();
    p->startLifetime = 1;
    p->emissionRate = 250;
    p->startSpeed = {50, 200};
    p->startSize = {10, 20};
    p->radius = 40;
  }
  hud.changing = hud.numbers.front();
  return hud;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figures {
  double ms = 0;
  double allocations = 0;
  int notices = 0;  // pointer notices the buttons took, to show the event system's path ran
};

Figures Run(bool drawing, bool numberChanges) {
  World::Reset();
  Random::InitState(7);
  Scenes::SetActive(Scenes::CreateEmpty("Bench"));
  if (drawing)
    Renderer::OpenOffscreen(1080, 1920);
  else
    Screen::SetSize(1080, 1920);
  Hud hud = BuildHud();
  int score = 0;
  int frames = 0;
  std::vector<std::string> values;
  for (Text* t : hud.numbers) values.push_back(t->text);
  auto frame = [&] {
    // HUD code writes its numbers every frame whether or not they changed.
    for (size_t i = 0; i < hud.numbers.size(); ++i) hud.numbers[i]->text = values[i];
    if (numberChanges) {
      ++score;
      values.front() = FormatNumber(score % 10 == 0 ? score * 10 : score);  // it grows now and then
    }
    // The pointer wanders over the panel's buttons and taps every 20 frames.
    const Vector2 at{300.0f + static_cast<float>(frames % 40) * 10, 960 - 850};
    if (frames % 20 == 0)
      Input::InjectPointerDown(at);
    else if (frames % 20 == 1)
      Input::InjectPointerUp(at);
    else
      Input::InjectPointerMove(at);
    ++frames;
    World::RunFrame(kDelta);
  };
  for (int i = 0; i < 120; ++i) frame();  // particles reach their steady count, caches warm up
  BenchSupport::allocations = 0;
  BenchSupport::counting = true;
  // CPU time of this thread: other programs on the machine do not count, and drawing runs here alone.
  const double start = ThreadCpuMs();
  for (int i = 0; i < kFrames; ++i) frame();
  const double end = ThreadCpuMs();
  BenchSupport::counting = false;
  Figures f;
  f.ms = (end - start) / kFrames;
  f.allocations = static_cast<double>(BenchSupport::allocations.exchange(0)) / kFrames;
  for (Tap* tap : hud.buttons) f.notices += tap->notices;
  World::Reset();
  if (drawing) Renderer::Close();
  return f;
}

void Report(benchmark::State& state, bool drawing, bool numberChanges) {
  Figures f;
  for (auto _ : state) f = Run(drawing, numberChanges);
  state.counters["ms_per_frame"] = f.ms;
  state.counters["allocs_per_frame"] = f.allocations;
  state.counters["pointer_notices"] = f.notices;
  std::printf("%s, %s: %.3f ms, %.1f allocations per frame\n", drawing ? "drawing on" : "drawing off",
              numberChanges ? "one number changes" : "still frame", f.ms, f.allocations);
}

void UiStillFrame(benchmark::State& state) {
  Report(state, false, false);
}
void UiNumberChanges(benchmark::State& state) {
  Report(state, false, true);
}
void UiDrawnStillFrame(benchmark::State& state) {
  Report(state, true, false);
}
void UiDrawnNumberChanges(benchmark::State& state) {
  Report(state, true, true);
}
BENCHMARK(UiStillFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UiNumberChanges)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UiDrawnStillFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UiDrawnNumberChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
