/*
 * Plays the running level through pointer input on the harness, reading the level's state only to
 * decide where the finger goes. Play makes at most one move per call and steps no frames of its
 * own beyond what the harness does for the input, so the caller alternates it with steps. Level,
 * IsCurrent and Shown decide which move is due; Press, Click and a drag carry it out.
 */
#include "content/script/scripted_player.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "ossikern/utils.h"
#include "tamberlo/board/drop_ball_button.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/stages/level_chest_state.h"
#include "tamberlo/level/stages/level_rest_state.h"

using namespace Quorvel::Tamberlo;

namespace Testing {

// Null when the current controller is of another type. IsCurrent and Play use the result
// unchecked, so they need a running level.
LevelController* ScriptedPlayer::Level() {
  return dynamic_cast<LevelController*>(LevelControllerBase::Current());
}

bool ScriptedPlayer::IsCurrent(const Engine::Ref<Quorvel::Ossikern::StateControllerBase>& state) {
  return Level()->stateMachine->currentState.AsComponent() == state.Get();
}

// Null both when no descendant has the name and when the one found has no RectTransform.
Engine::RectTransform* ScriptedPlayer::Find(const Engine::Component* root, std::string_view name) {
  auto* t = Quorvel::Ossikern::Utils::FindChildDeep(root->GetTransform(), name);
  return t ? dynamic_cast<Engine::RectTransform*>(t) : nullptr;
}

// Tests the condition before each step and once more after the last: one that already holds costs
// no frame, and one met by the final step still counts.
bool ScriptedPlayer::StepUntil(const std::function<bool()>& done, float seconds) {
  for (float t = 0; t < seconds; t += _h.Delta()) {
    if (done()) return true;
    _h.Step();
  }
  return done();
}

// Aims at the transform's position, which is the middle of a widget only if its pivot is there;
// Click works the middle out. The widget must not be null.
void ScriptedPlayer::Press(const Engine::Component* widget) {
  const Engine::Vector3 p = widget->GetTransform()->Position();
  _h.Click({p.x, p.y});
}

void ScriptedPlayer::Click(const Engine::Component* widget) {
  auto* rect = widget ? dynamic_cast<Engine::RectTransform*>(widget->GetTransform()) : nullptr;
  if (!rect) throw std::invalid_argument("the scripted player found no widget to click");
  std::array<Engine::Vector3, 4> c;
  rect->GetWorldCorners(c);
  // Corners 0 and 2 lie opposite each other, so (100, 40) and (300, 100) give a click at (200,
  // 70).
  _h.Click({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
}

void ScriptedPlayer::Play(bool dropBalls) {
  LevelController* level = Level();
  SelectItemController* choice = level->SelectItemController();
  if (Shown(choice) && !choice->buttons.empty() && Shown(choice->buttons[0].Get())) {
    const VeskelController* board = level->veskel.Get();
    // Goes round the slots over successive offers: with three slots, 0, 1, 2, then 0 again. The
    // board needs at least one slot, or the remainder divides by zero.
    const VeskelSlot* slot = board->slots[_placed++ % board->slots.size()].Get();
    std::array<Engine::Vector3, 4> c;
    choice->buttons[0]->LayoutRect()->GetWorldCorners(c);
    // A thumb under the slot, clear of the screen's bottom edge: the item hanging above it sits on the slot.
    const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(slot->GetTransform()->Position());
    _h.Drag({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}, {p.x, kThumbAboveBottom}, 8);
    return;
  }
  if (IsCurrent(level->chestState)) {
    auto* chest = static_cast<LevelChestState*>(level->chestState.Get());
    if (Shown(chest->openChestButton.Get())) return Press(chest->openChestButton.Get());
    if (chest->rewardView && chest->rewardView->ReadyComplete()) {
      std::vector<Quorvel::Ossikern::UiElement*> buttons;
      chest->rewardView->Object()->GetComponentsInChildren(buttons);
      for (auto* b : buttons)
        if (b->Object()->Name() == "ContinueButton") return Press(b);
    }
    // While the chest is current, nothing falls through to the board, even if there is nothing to
    // press yet.
    return;
  }
  if (IsCurrent(level->restState)) {
    auto* rest = static_cast<LevelRestState*>(level->restState.Get());
    if (Shown(rest->button1.Get())) Press(rest->button1.Get());
    return;
  }
  VeskelController* board = level->veskel.Get();
  // With dropBalls false, offers, chests and rests are still played. A drop in hand is used before
  // one is bought.
  if (!dropBalls || !board->PlayerCanDrop()) return;
  if (board->NumDrops() > 0)
    Press(board->dropButton.Get());
  else if (board->BuyDropReady())
    Press(board->buyDropButton.Get());
}

nlohmann::json ScriptedPlayer::PlayerFile() const {
  std::ifstream in(Engine::Files::Combine({_h.DataFolder(), "player.txt"}));
  return nlohmann::json::parse(in);
}

}  // namespace Testing
