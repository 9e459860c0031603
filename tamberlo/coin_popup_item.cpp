#include "tamberlo/coin_popup_item.h"

#include "engine/core/random.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "ossikern/pool_item.h"
#include "ossikern/ui/ui_manager.h"

namespace Quorvel::Tamberlo {

void CoinPopupItem::Set(int value) {
  if (Engine::Text* text = _text.Get()) text->text = Engine::FormatNumber(value);
}

void CoinPopupItem::OnEnable() {
  UiElement::OnEnable();
  Engine::Tweens::Kill(this);  // a flight cut short by an early deactivation must not end this one
  if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1;
  if (Engine::RectTransform* main = _main.Get()) main->SetLocalScale({0.3f, 0.3f, 0.3f});
  const float d = Engine::Random::Range(0.8f, 1.5f);
  Engine::Tween pop = Engine::Tweens::Scale(_main.Get(), 1, d * 0.5f);
  if (Ossikern::UiManager* ui = Ossikern::UiManager::Instance()) pop.SetEase(ui->popCurve);
  Engine::RectTransform* rect = LayoutRect();
  const Engine::Vector2 from = rect ? rect->anchoredPosition : Engine::Vector2{};
  Engine::Ref<Engine::SceneObject> self(Object());
  Engine::Tweens::NewSequence()
      .Append(pop)
      .Join(Engine::Tweens::MoveAnchored(rect, {from.x, from.y + 100}, d))
      // Held near full while it pops and rises, so a glance at any moment reads the amount; gone at the end.
      .Join(Engine::Tweens::Fade(_canvasGroup.Get(), 0, d).SetEase(Engine::Ease::InQuart))
      .OnComplete(
          [self] { Ossikern::PoolItem::Retire(self.Get(), Ossikern::PoolItem::Otherwise::Deactivate); })
      .SetTarget(this);
}

void CoinPopupItem::SetParts(Engine::CanvasGroup* canvasGroup, Engine::Text* text,
                             Engine::RectTransform* main) {
  _canvasGroup = canvasGroup;
  _text = text;
  _main = main;
}

void CoinPopupItem::VisitRefs(Engine::RefVisitor& v) {
  UiElement::VisitRefs(v);
  v(_canvasGroup);
  v(_text);
  v(_main);
}

}  // namespace Quorvel::Tamberlo
