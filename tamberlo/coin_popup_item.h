#pragma once
// A floating coin amount: pooled, placed by the level host over a world point, it pops in, rises 100 canvas
// units and fades over a random 0.8 to 1.5 s, then goes back to its pool.
#include "engine/core/fresh.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo {

class CoinPopupItem : public Ossikern::UiElement {
 public:
  // The amount, in plain digits; set before the popup is activated.
  void Set(int value);

  // Scene wiring: the group that fades, the amount's label and the part that pops in.
  void SetParts(Engine::CanvasGroup* canvasGroup, Engine::Text* text, Engine::RectTransform* main);

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  Engine::Ref<Engine::CanvasGroup> _canvasGroup;
  Engine::Ref<Engine::Text> _text;
  Engine::Ref<Engine::RectTransform> _main;
  // Held so a new flight ends the last one without searching every tween for this target.
  Engine::Fresh<Engine::Sequence> _flight;
};

}  // namespace Quorvel::Tamberlo
