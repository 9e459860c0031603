#pragma once
// The ball-drop board's view: the drop and buy-drop buttons and labels that show its drop economy, dropping
// pooled balls, the exit sensor that removes balls and sends item tokens up the tube to the hero, and the
// board's three poses.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ossikern/components/trigger_controller_2d.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/board/drop_economy.h"

namespace Quorvel::Tamberlo {

class Ball;
class DropBallButton;
class VeskelSlot;

// Designer fields; the board reads them and never writes them.
struct VeskelControllerRefs {
  Engine::Ref<Engine::Transform> dropPoint;  // where balls appear
  Engine::Ref<Ball> defaultBall;
  Engine::Ref<Engine::SceneObject> view;  // nothing reads it
  Engine::Ref<DropBallButton> dropButton;
  Engine::Ref<Engine::Text> numDropsText;
  Engine::Ref<Engine::Image> dropProgressImage;  // filled by the refill progress
  Engine::Ref<Ossikern::UiElement> buyDropButton;
  Engine::Ref<Engine::Text> buyDropCostText;
  Engine::Ref<Engine::Transform> exitStart;            // where the tube hands tokens on to the hero
  Engine::Ref<Ossikern::TriggerController2D> trigger;  // the exit sensor
  Engine::Ref<Engine::Transform> boardMain;            // scaled and moved by the poses
  Engine::Ref<Engine::Transform> tubeMain;             // moved by the poses
  std::vector<Engine::Ref<VeskelSlot>> slots;          // the active slots under the board, found at start
};

// The economy's designer fields and counters are the board's own, so the scene sets them on the board.
class VeskelController : public Engine::WithRefs<Engine::Component, VeskelControllerRefs>,
                         public DropEconomy {
 public:
  // A press of an unlocked drop or buy-drop button, before drops or coins are tested.
  static inline Engine::Event<VeskelController*> OnDropBallPressed;
  static inline const bool _resetEvents = Engine::World::OnReset([] { OnDropBallPressed.Clear(); });

  // Also shows or hides both buttons.
  void SetPlayerCanDrop(bool value);
  // Clamped to 0..maxDrops and shown as "n/max".
  void SetNumDrops(int value);
  // The change to ready plays the ready sound and punches the drop button; the lock follows every call.
  void SetDropReady(bool value);
  // Locks the buy button while a free drop is ready or the run coins fall short; punches it when it unlocks.
  void SetBuyDropReady(bool value);
  // Also shows the next bought drop's price.
  void SetNumDropBought(int value);

  void DropPressed(Ossikern::UiElement* source);
  void BuyDropPressed(Ossikern::UiElement* source);
  // One ball from the level pool at the drop point, sent off with a small random velocity; none means
  // defaultBall. Returns the ball, or none without a level or a template.
  Ball* DropBall(Ball* ballTemplate = nullptr);
  // The exit sensor: balls are destroyed, item tokens ride the tube up to the hero.
  void OnTriggerEntered(Engine::Collider2D* source);

  // The poses, each a sequence already playing: zoomed in for the item choice, in play, and between
  // encounters.
  Engine::Sequence SetFocused();
  Engine::Sequence SetNormal();
  Engine::Sequence SetUnfocused();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Pose {
    float boardScale, boardDuration;
    Engine::Vector3 boardPosition;
    Engine::Vector3 tubePosition;
    float tubeDuration;
    Engine::Ease tubeEase;
  };
  Engine::Sequence PlayPose(const Pose& pose);
  static void Punch(Engine::Transform* t);
};

}  // namespace Quorvel::Tamberlo
