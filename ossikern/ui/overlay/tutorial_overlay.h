#pragma once
// A guided-tutorial overlay: the hole snaps onto a widget, a speech bubble shows exchangeable content, a
// continue button is listened to, and information and approval sounds play at random.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/sound/sound_controller.h"
#include "ossikern/ui/overlay/mask_hole.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct TutorialOverlayRefs {
  Engine::Ref<Engine::RectTransform> speechBubbleOverlay;
  Engine::Ref<Engine::RectTransform> contentContainer;
  Engine::Ref<UiElement> continueButton;
  Engine::Ref<SoundController> listenUp;  // for tutorial scripts; the overlay never plays it
  std::vector<Engine::Ref<SoundController>> genericInfoSounds;
  std::vector<Engine::Ref<SoundController>> approvalSounds;
};

// The copy of the content shown in the bubble.
struct TutorialOverlayParts {
  Engine::Ref<Engine::SceneObject> currentContent;
};

class TutorialOverlay
    : public Engine::WithParts<Engine::WithRefs<MaskHole, TutorialOverlayRefs>, TutorialOverlayParts> {
 public:
  using MaskHole::ShowMask;
  void ShowMask(Engine::RectTransform* target, float maxDuration) override;

  // Replaces the bubble's content with a copy of the template.
  void ShowContent(const Engine::SceneObject* contentTemplate);
  void HideContent();
  // A continue press made once the content had been shown for a second; cleared by ShowContent.
  bool ContinueClicked() const { return _continueClicked; }

  void PlaySound(SoundController* sound);
  // Nothing plays when the list is empty.
  void PlayGenericInfoSound();
  void PlayApprovalSound();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  float StepFraction() const override { return 1; }

 private:
  static constexpr float kContinueLockSeconds = 1;
  void ContinuePressed(UiElement* button);
  void ReplaceContent(const Engine::SceneObject* contentTemplate);

  bool _continueClicked = false;
  float _timeSinceContentStart = 0;
};

}  // namespace Quorvel::Ossikern
