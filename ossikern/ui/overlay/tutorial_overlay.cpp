/*
 * Runs the speech bubble and the continue button beside the inherited hole. Showing content
 * restarts a clock and clears the click flag, updates advance the clock, and a continue press sets
 * the flag once the lock time has passed. Enabling starts with bubble and mask hidden.
 */
#include "ossikern/ui/overlay/tutorial_overlay.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "ossikern/utils.h"

namespace Quorvel::Ossikern {

void TutorialOverlay::ShowMask(Engine::RectTransform* target, float maxDuration) {
  // A null target is passed on too; the first step then hides the mask again.
  if (target) Engine::Log::Info("Mask target: " + target->Name() + " (RectTransform)", target->Name());
  MaskHole::ShowMask(target, maxDuration);
}

void TutorialOverlay::ShowContent(const Engine::SceneObject* contentTemplate) {
  if (speechBubbleOverlay) speechBubbleOverlay->Object()->SetActive(true);
  _continueClicked = false;
  _timeSinceContentStart = 0;
  ReplaceContent(contentTemplate);
}

void TutorialOverlay::HideContent() {
  ReplaceContent(nullptr);
  if (speechBubbleOverlay) speechBubbleOverlay->Object()->SetActive(false);
}

void TutorialOverlay::ReplaceContent(const Engine::SceneObject* contentTemplate) {
  // Destroying the old copy here keeps copies from piling up in the container; a null template
  // leaves none.
  if (currentContent) Engine::Destroy(currentContent.Get());
  currentContent = nullptr;
  if (contentTemplate) currentContent = Engine::Instantiate(*contentTemplate, contentContainer.Get());
}

void TutorialOverlay::PlaySound(SoundController* sound) {
  if (sound) sound->Play();
}

void TutorialOverlay::PlayGenericInfoSound() {
  PlaySound(Utils::GetRandom(genericInfoSounds).Get());
}

void TutorialOverlay::PlayApprovalSound() {
  PlaySound(Utils::GetRandom(approvalSounds).Get());
}

void TutorialOverlay::OnEnable() {
  if (continueButton) continueButton->onPress += {this, &TutorialOverlay::ContinuePressed};
  HideContent();
  HideMask();
}

void TutorialOverlay::OnDisable() {
  if (continueButton) continueButton->onPress -= {this, &TutorialOverlay::ContinuePressed};
}

void TutorialOverlay::OnUpdate() {
  _timeSinceContentStart += Engine::Time::DeltaTime();
  // Without the base step the hole would stop following its target.
  MaskHole::OnUpdate();
}

// An early press is dropped, not held back: one at 0.4 s has no effect, one at 1 s counts.
void TutorialOverlay::ContinuePressed(UiElement*) {
  // A press right after new content appears was meant for what came before.
  if (_timeSinceContentStart < kContinueLockSeconds) return;
  _continueClicked = true;
}

}  // namespace Quorvel::Ossikern
