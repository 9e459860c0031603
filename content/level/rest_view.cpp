/*
 * Builds the rest stop and returns its LevelRestState, wired up but switched off. BuildRestStage
 * first makes the state's object, then hangs the campfire scenery and the hero's resting point
 * under it, sets up a camera rig that lives outside it, and last adds a canvas with the two
 * choices. The helpers keep nothing themselves: what the state has to reach later goes to it
 * through SetParts or is written into its button and text fields. Scenery, rig and choice panel
 * each start inactive on a switch of their own.
 */
#include "content/level/rest_view.h"

#include "content/art/palette.h"
#include "content/art/stage_art.h"
#include "content/art/ui_parts.h"
#include "content/art/world_parts.h"
#include "content/environments/night_glow.h"
#include "content/level/stage_rig.h"
#include "engine/render/particles.h"
#include "engine/tween/transform_tweens.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Parts = Ui;
namespace Palette = Art::Palette;

constexpr float kHealPercentage = 0.3f;
constexpr float kMaxHealthMultiplier = 0.2f;
// Behind the fighters: the tent, the glow, the logs, the flame, the embers.
constexpr int kTentOrder = -8, kGlowOrder = -7, kLogsOrder = -4, kFlameOrder = -3, kEmberOrder = -2;
constexpr float kFireX = 0.4f;  // the camp's centre, ahead of where the hero rests

SceneObject* Sprite(const char* name, Engine::Transform* parent, Vector2 at,
                    std::shared_ptr<Engine::Sprite> sprite, int order) {
  SceneObject* o = World::Child(name, parent, at);
  World::Draw(*o, std::move(sprite), order);
  return o;
}

void BuildCampfire(Engine::Transform* camp) {
  Sprite("Tent", camp, {kFireX + 1.9f, 0.05f}, Art::TentSprite(), kTentOrder);
  // The fire is the night's light: its glow and flames keep their warm colours under the night tint.
  SceneObject* glow = Sprite("Glow", camp, {kFireX, 0.45f}, Art::FireGlowSprite(), kGlowOrder);
  glow->AddComponentWith<NightGlow>([](NightGlow& g) { g.fadeIn = false; });
  // One leg takes 0.9 s and the yoyo plays it back, so the glow breathes once in 1.8 s. With -1
  // loops it does not end by itself.
  Engine::Tweens::Scale(glow->GetTransform(), 1.1f, 0.9f)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Yoyo);
  Sprite("Logs", camp, {kFireX, 0}, Art::CampfireLogsSprite(), kLogsOrder);
  SceneObject* flame = Sprite("Flame", camp, {kFireX, 0.12f}, Art::FlameSprite(), kFlameOrder);
  flame->AddComponentWith<NightGlow>([](NightGlow& g) { g.fadeIn = false; });
  // The flame widens as it flattens, and its 0.44 s round trip is about four times as quick as the
  // glow's, so it flickers over a slow pulse.
  Engine::Tweens::Scale(flame->GetTransform(), Engine::Vector3{1.08f, 0.88f, 1}, 0.22f)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Yoyo);

  SceneObject* embers = SceneObject::Create("Embers", camp);
  embers->GetTransform()->SetLocalPosition({kFireX, 0.4f, 0});
  embers->AddComponentWith<Engine::ParticleSystem>([](Engine::ParticleSystem& p) {
    p.emissionRate = 7;
    p.startLifetime = {0.9f, 1.6f};
    p.startSpeed = {0.2f, 0.5f};
    p.startSize = {0.04f, 0.09f};
    p.startColor = Palette::kCampfire;
    p.radius = 0.18f;
    p.gravity = -0.6f;  // sparks rise
    // In world space the sparks already in the air stay where they are when the camp is moved; new
    // ones start at its new place.
    p.simulationSpace = Engine::ParticleSystem::Space::World;
    p.sortingOrder = kEmberOrder;
  });
}

// Fills the state's view, button and caption fields. The captions start empty, so the state has to
// write them before the panel is of use. The buttons span 13 to 443 on either side of the centre,
// leaving 26 between them and 27 to the panel's edge.
void BuildChoicePanel(LevelRestState& state, Engine::RectTransform* canvas) {
  Engine::RectTransform* view = Parts::Rect("RestView", canvas, {940, 420}, {0, -120});
  Parts::Panel(view);
  Parts::Label(Parts::Rect("Title", view, {860, 90}, {0, 120}), 58, Palette::kCampfire)->text =
      "Rest by the fire";
  Parts::Button heal =
      Parts::PillButton("HealButton", view, {430, 170}, {-228, -50}, Palette::kPrimary, "", 46);
  Parts::Button grow =
      Parts::PillButton("MaxHealthButton", view, {430, 170}, {228, -50}, Palette::kGem, "", 46);
  state.mainView = view->Object();
  state.button1 = heal.element;
  state.button2 = grow.element;
  state.textBtn1 = heal.caption;
  state.textBtn2 = grow.caption;
  view->Object()->SetActive(false);
}

}  // namespace

LevelRestState* BuildRestStage(SceneObject& stateMachine, Engine::Transform* world,
                               const Engine::CameraRig* mainRig) {
  SceneObject* stateObject = SceneObject::Create("RestState", stateMachine.GetTransform());
  stateObject->SetActive(false);
  auto* state = stateObject->AddComponentWith<LevelRestState>([](LevelRestState& s) {
    s.healPercentage = kHealPercentage;
    s.maxHealthMultiplier = kMaxHealthMultiplier;
  });

  SceneObject* camp = SceneObject::Create("RestScenery", stateObject->GetTransform());
  camp->SetActive(false);
  SceneObject* playerPoint = SceneObject::Create("PlayerPoint", camp->GetTransform());
  // The hero's point is 1.2 left of the camp's origin and the fire 0.4 right of it, so the two
  // stand 1.6 apart wherever the camp is put.
  playerPoint->GetTransform()->SetLocalPosition({-1.2f, 0, 0});
  BuildCampfire(camp->GetTransform());

  // The battle's framing, moved on to centre the hero and the fire.
  SceneObject* camObject = SceneObject::Create("RestCam", world);
  camObject->SetActive(false);
  auto* cam = camObject->AddComponentWith<Engine::CameraRig>([mainRig](Engine::CameraRig& rig) {
    // The copy must come before the shift, because it overwrites followOffset whole. It is taken
    // once, at build time, so later changes to the main rig do not reach this one. Without a main
    // rig the shift is added to the rig's own default offset.
    FrameAsMainRig(rig, mainRig);
    rig.followOffset.x += 1.2f;
    rig.blendTime = 1;
  });
  state->SetParts({camp->GetTransform(), playerPoint->GetTransform(), cam});

  BuildChoicePanel(*state,
                   Parts::ScreenCanvas("RestCanvas", stateObject->GetTransform(), Ui::kStageCanvasOrder));
  return state;
}

}  // namespace Quorvel::Tamberlo::Content
