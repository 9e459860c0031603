#pragma once
// A floating coin amount: pooled, placed by the level host over a world point, it pops in, rises 100 canvas
// units and fades over a random 0.8 to 1.5 s, then goes back to its pool. Every popup in flight is moved in
// one pass per frame, on the tweens' clock and at their place in the frame, instead of by three tweens each.
#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Engine {
class Curve;
}

namespace Quorvel::Tamberlo {

// Scene wiring: the group that fades, the amount's label and the part that pops in.
struct CoinPopupItemParts {
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::Text> text;
  Engine::Ref<Engine::RectTransform> main;
};

class CoinPopupItem : public Engine::WithParts<Ossikern::UiElement, CoinPopupItemParts> {
 public:
  // The amount, in plain digits; set before the popup is activated.
  void Set(int value);

 protected:
  void OnEnable() override;

 private:
  friend class CoinPopupFlights;

  struct Flight {
    int slot = -1;  // in the pass's list; -1 when not flying
    float duration = 0;
    double clock = 0;
    bool started = false;  // the start values below were read
    bool popped = false;
    Engine::Vector3 scale;
    Engine::Vector2 from, to;
    float alpha = 1;
  };

  Engine::Fresh<Flight> _flight;

  // One frame of the flight; true once it has ended. `pop` eases the pop-in (none: the default ease).
  bool Fly(float dt, const Engine::Curve* pop);
};

}  // namespace Quorvel::Tamberlo
