#pragma once
// The health and armor bar over a fighter: a fill that jumps to the new health and a trailing fill that
// eases after it. Hidden at full and at zero health; the armor part hides at zero armor.
#include "engine/ui/graphic.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct OverHeadUIRefs {
  Engine::Ref<Engine::RectTransform> main;
  Engine::Ref<Engine::RectTransform> healthBar;  // shown only while 0 < health < 1
  Engine::Ref<Engine::Image> baseImage;
  Engine::Ref<Engine::Image> fillImage;  // filled: the new health at once
  Engine::Ref<Engine::Image> fillImageColorImage;
  Engine::Ref<Engine::Image> tweenImage;       // filled: trails after the health
  Engine::Ref<Engine::SceneObject> armorPart;  // shown only while armor > 0
  Engine::Ref<Engine::Text> armorText;
};

class OverHeadUI : public Engine::WithRefs<UiElement, OverHeadUIRefs> {
 public:
  float armor = 0;

  // The health fraction, 0 to 1.
  float Value() const { return _value; }
  void Set(float newValue);
  // Shown as the nearest whole number, halves to even.
  void SetArmor(float value);

 protected:
  // Shows the values the bar held last (a bar taken again from its pool) and looks for no scroll view.
  void OnEnable() override;

 private:
  float _value = 1;
};

}  // namespace Quorvel::Ossikern
