#include "ossikern/ui/over_head_ui.h"

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace Quorvel::Ossikern {

void OverHeadUI::Set(float newValue) {
  _value = Engine::Clamp01(newValue);
  if (Engine::Image* fill = fillImage.Get()) fill->SetFillAmount(newValue);
  // A trailing tween from an earlier hit runs on beside this one.
  Engine::Tweens::Fill(tweenImage.Get(), newValue, 0.2f).SetEase(Engine::Ease::OutQuad);
  if (Engine::RectTransform* bar = healthBar.Get()) bar->Object()->SetActive(_value > 0 && _value < 1);
}

void OverHeadUI::SetArmor(float value) {
  armor = value;
  // nearbyint rounds halves to the even neighbour.
  if (Engine::Text* text = armorText.Get())
    text->text = std::to_string(static_cast<long long>(std::nearbyint(value)));
  if (Engine::SceneObject* part = armorPart.Get()) part->SetActive(value > 0);
}

void OverHeadUI::OnEnable() {
  Set(_value);
  SetArmor(armor);
}

}  // namespace Quorvel::Ossikern
