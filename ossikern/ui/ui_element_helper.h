#pragma once
// An add-on for a widget: pops it in each time it is shown, sizes its width as a share of its parent's
// width, or lets it breathe (grow and shrink slowly without end).
#include "engine/core/fresh.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tween.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct UiElementHelperRefs {
  Engine::Ref<UiElement> uiElement;
  Engine::Ref<Engine::RectTransform> popContainer;  // none pops the widget itself
  Engine::Ref<Engine::RectTransform> breatheContainer;
};

class UiElementHelper : public Engine::WithRefs<Engine::Component, UiElementHelperRefs> {
 public:
  bool popOnEnable = false;
  bool useSizePercentX = false;
  float sizePercentX = 0;  // a factor of the parent's width: 0.5 is half of it
  bool breathe = false;

  // The parent of the widget's layout rectangle, when it is a layout rectangle itself.
  Engine::RectTransform* Parent() const;
  float SizePercentX() const { return sizePercentX; }
  // Applied to the widget's width only while useSizePercentX is set.
  void SetSizePercentX(float value);

 protected:
  void OnEnable() override;
  // The breathing stops where it is.
  void OnDisable() override;

 private:
  Engine::Fresh<Engine::Tween> _breatheTween;
};

}  // namespace Quorvel::Ossikern
