/*
 * Sets up the scene that the tests act on. The fixture's constructor installs the settings, a time
 * manager and the host; a test then calls MakeBoard and, where needed, MakeHero or MakeMonster,
 * and steps the harness to let the board start. Both builders put their object together while it
 * is inactive and switch it on last, so its components become active with their references already
 * set. Templates stay inactive and serve only to be copied or pooled from.
 */
#pragma once
// A hand-built board on the minimal level host, with a hero and monsters that take hits, for the board's
// and the slots' tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/animation.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "harness/harness.h"
#include "ossikern/state/state.h"
#include "ossikern/state/state_controller.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/board/drop_ball_button.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/board/veskel_controller.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/freeze_state.h"
#include "tamberlo/level/empty_level_controller.h"

namespace BoardTesting {

using namespace Quorvel::Tamberlo;
namespace Ossikern = Quorvel::Ossikern;

// A host whose register takes fighters, as the level host's does.
class Host : public EmptyLevelController {
 public:
  Host() { SetAllCharacters(Characters(32)); }
};

// Fills the idle, combat and death slots of a fighter and adds nothing to the base state. The
// state lives inside the component, so the returned pointer is good for as long as the component
// is; it is mutable because the const State() hands out a non-const pointer.
class PlainState : public Ossikern::StateController {
 public:
  Ossikern::IState* State() const override { return &_state; }

 private:
  mutable Ossikern::StateBase _state;
};

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    // The member initializer has already made the record, although it stands further down, so the
    // instance is set before the host or a board exists. A test can still change values through
    // settings.
    GameSettings::SetInstance(settings);
    Engine::SceneObject::Create("Time")->AddComponent<Ossikern::TimeControllerManager>();
    host = Engine::SceneObject::Create("Host")->AddComponent<Host>();
  }

  // An inactive template root, as the registry keeps them.
  static Engine::SceneObject* Template(std::string name) {
    Engine::SceneObject* root = Engine::SceneObject::Create(std::move(name));
    root->SetActive(false);
    return root;
  }

  static Ball* BallTemplate() {
    Engine::SceneObject* root = Template("Ball");
    auto* body = root->AddComponent<Engine::Rigidbody2D>();
    root->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.15f);
    auto* ball = root->AddComponent<Ball>();
    // Wired by hand; the tests read a dropped ball's velocity through this field.
    ball->rb = body;
    return ball;
  }

  static Engine::SceneObject* TokenTemplate() {
    Engine::SceneObject* root = Template("Token");
    root->AddComponent<Engine::Rigidbody2D>();
    root->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
    root->AddComponent<ItemController>();
    return root;
  }

  template <class T = Ossikern::UiElement>
  static T* Button(const char* name) {
    // Stands at the top of the scene, not under the board, so destroying the board does not take
    // its buttons along.
    return Engine::SceneObject::Create<Engine::RectTransform>(name)->AddComponent<T>();
  }

  // Everything the board reads, on objects of their own; the board starts in the next frame.
  VeskelController* MakeBoard(int maxDrops = 3, float fillSpeed = 1, int baseCost = 10) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Board");
    // Keeps the controller from starting with null references; it is switched on again once all
    // fields below are set.
    root->SetActive(false);
    auto* t = root->GetTransform();
    auto child = [t](const char* name) { return Engine::SceneObject::Create(name, t)->GetTransform(); };
    board = root->AddComponent<VeskelController>();
    board->boardMain = child("BoardMain");
    board->tubeMain = child("TubeMain");
    board->dropPoint = Engine::SceneObject::Create("DropPoint", board->boardMain.Get())->GetTransform();
    // The tests rely on these positions: balls appear at (0, 5), and tokens leaving the board pass
    // (-4, 6). The parents stand at the origin when the points are placed.
    board->dropPoint->SetPosition({0, 5, 0});
    board->exitStart = Engine::SceneObject::Create("ExitStart", board->tubeMain.Get())->GetTransform();
    board->exitStart->SetPosition({-4, 6, 0});
    Engine::SceneObject* sensor = child("Exit")->Object();
    sensor->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    board->trigger = sensor->AddComponent<Ossikern::TriggerController2D>();
    board->dropButton = Button<DropBallButton>("Drop");
    board->buyDropButton = Button("Buy");
    board->numDropsText =
        Engine::SceneObject::Create<Engine::RectTransform>("Drops")->AddComponent<Engine::Text>();
    board->buyDropCostText =
        Engine::SceneObject::Create<Engine::RectTransform>("Cost")->AddComponent<Engine::Text>();
    board->dropProgressImage =
        Engine::SceneObject::Create<Engine::RectTransform>("Fill")->AddComponent<Engine::Image>();
    board->defaultBall = BallTemplate();
    board->maxDrops = maxDrops;
    // With a speed of 0 the bar gains nothing, so the drop count changes only through presses and
    // setters.
    board->fillSpeed = fillSpeed;
    board->buyDropBaseCost = baseCost;
    root->SetActive(true);
    return board;
  }

  // Gives the fighter its animation player and clips.
  virtual void Dress(Engine::SceneObject& root, CharacterController& c) {
    auto* animation = root.AddComponent<Engine::Animation>();
    c.SetParts({animation});
    c.idleClip = std::make_shared<Engine::AnimationClip>("idle", 1, true);
    c.moveClip = std::make_shared<Engine::AnimationClip>("walk", 1, true);
    c.attackClip = std::make_shared<Engine::AnimationClip>("attack", 1, false);
    c.deathClip = std::make_shared<Engine::AnimationClip>("death", 1, false);
    for (const auto& clip : {c.idleClip, c.moveClip, c.attackClip, c.deathClip}) animation->AddClip(clip);
  }

  // A player is also stored as host->player. A second one would take over that place, while both
  // stay in AllCharacters().
  CharacterController* MakeFighter(std::string name, bool isPlayer, Engine::Vector2 at, float damage = 10) {
    Engine::SceneObject* root = Engine::SceneObject::Create(name);
    root->SetActive(false);
    root->GetTransform()->SetPosition({at.x, at.y, 0});
    auto* c = root->AddComponent<CharacterController>();
    auto* body = root->AddComponent<Engine::Rigidbody2D>();
    // Kinematic, so gravity does not pull the fighter away from the place the test gave it.
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    c->rb = body;
    // Runs while the root is still inactive; a derived fixture that overrides Dress has to provide
    // the animation parts and clips itself.
    Dress(*root, *c);
    c->isPlayer = isPlayer;
    // Filled by position: the second value is the damage, 20 for a hero and 10 for a monster by
    // default. Reordering the fields of the stats type would shift these numbers without a compile
    // error.
    c->baseStats = {100, damage, 0, 0, 0, 0, 0, 0, 0, 1};
    auto* states = Engine::SceneObject::Create("States", root->GetTransform());
    auto state = [states](const char* n) {
      return Engine::SceneObject::Create(n, states->GetTransform())->AddComponent<PlainState>();
    };
    c->idleState = state("Idle");
    c->combatState = state("Combat");
    c->deathState = state("Death");
    c->freezeState =
        Engine::SceneObject::Create("Freeze", states->GetTransform())->AddComponent<Character::FreezeState>();
    c->stateMachine = states->AddComponent<Ossikern::StateMachineController>();
    root->SetActive(true);
    // The fighter is added by hand after it is switched on; a test that builds one in another way
    // has to do the same for the host to list it.
    host->AllCharacters().Add(c);
    if (isPlayer) host->player = c;
    return c;
  }
  CharacterController* MakeHero(Engine::Vector2 at = {-2, 8}) { return MakeFighter("Hero", true, at, 20); }
  CharacterController* MakeMonster(Engine::Vector2 at = {3, 8}) { return MakeFighter("Monster", false, at); }

  // Declared first, so it exists before the constructor body creates scene objects and is
  // destroyed after the other members.
  Testing::Harness h;
  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
  Host* host = nullptr;
  VeskelController* board = nullptr;
};

}  // namespace BoardTesting
