#include "tamberlo/hud/coin_popup_item.h"

#include <algorithm>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "ossikern/pool/pool_item.h"
#include "ossikern/ui/ui_manager.h"

namespace Quorvel::Tamberlo {

namespace {

// A flight within this of a boundary has reached it: float frame deltas fall short of a whole duration.
constexpr double kTimeSlack = 1e-5;

template <class T>
T Mix(T a, T b, float t) {
  return a * (1 - t) + b * t;
}

// Progress of a part that lasts `length` seconds at `time` into the flight; exactly 1 once at its end.
float Progress(double time, double length) {
  if (time >= length - kTimeSlack) return 1;
  return std::clamp(static_cast<float>(time / length), 0.0f, 1.0f);
}

}  // namespace

// The flights in the order they started; the list grows to the most popups ever in flight and keeps its room.
class CoinPopupFlights final : public Engine::System {
 public:
  static CoinPopupFlights& Get() {
    static CoinPopupFlights flights;
    static const bool registered = (Engine::World::AddSystem(&flights), true);
    (void)registered;
    return flights;
  }

  // Starts the popup's flight afresh, after the others; one started during the pass flies from the next.
  void Start(CoinPopupItem& popup) {
    CoinPopupItem::Flight& f = *popup._flight;
    if (Owns(popup)) _flying[f.slot] = {};
    f.slot = static_cast<int>(_flying.size());
    _flying.emplace_back(&popup);
  }

  // Runs with the tweens, on the frame delta whatever the game's time scale.
  void OnAfterRoutines(float dt) override {
    const Ossikern::UiManager* ui = Ossikern::UiManager::Instance();
    const Engine::Curve* pop = ui ? &ui->popCurve : nullptr;
    const size_t count = _flying.size();
    for (size_t i = 0; i < count; ++i) {
      CoinPopupItem* popup = _flying[i].Get();
      if (!popup || !popup->Fly(dt, pop)) continue;
      _flying[i] = {};
      popup->_flight->slot = -1;
      Ossikern::PoolItem::Retire(popup->Object(), Ossikern::PoolItem::Otherwise::Deactivate);
    }
    std::erase_if(_flying, [](const Engine::Ref<CoinPopupItem>& p) { return !p; });
    for (size_t i = 0; i < _flying.size(); ++i) _flying[i]->_flight->slot = static_cast<int>(i);
  }

  void OnReset() override { _flying.clear(); }

 private:
  bool Owns(const CoinPopupItem& popup) const {
    const int slot = popup._flight->slot;
    return slot >= 0 && slot < static_cast<int>(_flying.size()) && _flying[slot].Get() == &popup;
  }

  std::vector<Engine::Ref<CoinPopupItem>> _flying;
};

void CoinPopupItem::Set(int value) {
  if (Engine::Text* label = text.Get()) label->text = Engine::FormatNumber(value);
}

void CoinPopupItem::OnEnable() {
  UiElement::OnEnable();
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
  if (Engine::RectTransform* part = main.Get()) part->SetLocalScale({0.3f, 0.3f, 0.3f});
  Flight& f = *_flight;
  f.duration = Engine::Random::Range(0.8f, 1.5f);
  f.clock = 0;
  f.started = f.popped = false;
  const Engine::RectTransform* rect = LayoutRect();
  const Engine::Vector2 from = rect ? rect->anchoredPosition : Engine::Vector2{};
  f.to = {from.x, from.y + 100};
  CoinPopupFlights::Get().Start(*this);
}

bool CoinPopupItem::Fly(float dt, const Engine::Curve* pop) {
  Flight& f = *_flight;
  Engine::RectTransform* part = main.Get();
  Engine::RectTransform* rect = LayoutRect();
  Engine::CanvasGroup* group = canvasGroup.Get();
  // The start is what stands in the first frame of the flight, as a tween reads it.
  if (!f.started) {
    f.started = true;
    if (part) f.scale = part->LocalScale();
    if (rect) f.from = rect->anchoredPosition;
    if (group) f.alpha = group->alpha;
  }
  f.clock += dt;
  const double time = f.clock >= f.duration - kTimeSlack ? f.duration : f.clock;
  if (!f.popped) {
    const float u = Progress(time, f.duration * 0.5f);
    f.popped = u == 1;
    if (part)
      part->SetLocalScale(
          Mix(f.scale, {1, 1, 1}, pop ? pop->Evaluate(u) : Engine::ApplyEase(Engine::kDefaultEase, u)));
  }
  const float u = Progress(time, f.duration);
  if (rect) rect->anchoredPosition = Mix(f.from, f.to, Engine::ApplyEase(Engine::kDefaultEase, u));
  // Held near full while it pops and rises, so a glance at any moment reads the amount; gone at the end.
  if (group) group->alpha = Mix(f.alpha, 0.0f, Engine::ApplyEase(Engine::Ease::InQuart, u));
  return u == 1;
}

}  // namespace Quorvel::Tamberlo
