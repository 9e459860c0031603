/*
 * Drives the item choice from a state machine: entering draws an offer and shows it after a delay,
 * and a release over a slot places the item and moves on. Card drags arrive through the static
 * BeginDrag event, while pointer hold and release are polled in UpdateState; selected, slotItem
 * and currentSlot carry the drag between the two. The ItemChoice helpers do the card, copy and
 * hang work.
 */
#include "tamberlo/level/choice/level_select_item_state_controller.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace Quorvel::Tamberlo {

void LevelSelectItemStateController::OnEnable() {
  Ossikern::UiElement::BeginDrag += {this, &LevelSelectItemStateController::OnUiDrag};
  ItemChoice::SetLevelTimeScale(0);
  mainCamera = Engine::Camera::Main();
}

void LevelSelectItemStateController::OnDisable() {
  ItemChoice::SetLevelTimeScale(1);
  Ossikern::UiElement::BeginDrag -= {this, &LevelSelectItemStateController::OnUiDrag};
}

void LevelSelectItemStateController::Enter(Ossikern::IStateMachine& stateMachine) {
  _ready = false;
  ItemChoice::SetLevelTimeScale(0);
  const auto offer = SelectItemController::DrawOffer(availableAssets, static_cast<int>(buttons.size()));
  if (offer.empty()) {
    Engine::Log::Warning("No slot item to offer: the item choice is skipped");
    // With an empty offer there is nothing to drag and so no way on; the state is left at once,
    // before a button is rebuilt or the routine started.
    stateMachine.SetState(nextState.Get());
    return;
  }
  ItemChoice::RebuildButtons(buttons, buttonsContainer.Get(), offer);
  Engine::StartRoutine(ShowRoutine(), Object());
}

Engine::Routine LevelSelectItemStateController::ShowRoutine() {
  co_await Engine::WaitForSeconds{kShowDelay};
  if (Engine::SceneObject* v = view.Get()) v->SetActive(true);
  _ready = true;
}

void LevelSelectItemStateController::Exit(Ossikern::IStateMachine&) {
  ItemChoice::SetLevelTimeScale(1);
  if (Engine::SceneObject* v = view.Get()) v->SetActive(false);
  // Ends a ShowRoutine still in its 0.5 s wait, which would otherwise show the view again after
  // the exit.
  Engine::StopRoutines(Object());
}

void LevelSelectItemStateController::UpdateState(Ossikern::IStateMachine&) {
  if (Engine::Input::PointerHeld()) {
    VeskelSlotItem* item = slotItem.Get();
    Engine::Camera* camera = mainCamera.Get();
    if (!item || !camera) return;
    currentSlot = ItemChoice::HangAtFinger(*item, *camera, 0, _layerMask, _hits, _stringHits);
  } else if (Engine::Input::PointerReleasedThisFrame()) {
    if (slotItem && currentSlot) {
      Place();
      return;
    }
    Reset();
  }
}

void LevelSelectItemStateController::OnUiDrag(Ossikern::UiElement* source) {
  auto* button = dynamic_cast<SlotSelectItemButton*>(source);
  if (!button) return;
  ItemChoice::TakeUp(*button, selected, slotItem);
}

void LevelSelectItemStateController::Place() {
  // The slot is given the asset; the dragged copy itself goes in Reset.
  if (VeskelSlot* slot = currentSlot.Get(); slot && selected) slot->AddItem(selected->Asset());
  Reset();
  if (Ossikern::IStateMachine* machine = StateMachine()) machine->SetState(nextState.Get());
}

void LevelSelectItemStateController::Reset() {
  currentSlot = nullptr;
  if (VeskelSlotItem* item = slotItem.Get()) Engine::Destroy(item->Object());
  slotItem = nullptr;
}

}  // namespace Quorvel::Tamberlo
