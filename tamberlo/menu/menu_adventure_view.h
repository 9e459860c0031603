#pragma once
// The menu's opening tab: the active hero standing idle, the next chapter's number, name and preview, and
// the Start button that loads the level.
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

struct MenuAdventureViewRefs {
  Engine::Ref<Ossikern::UiElement> startButton;
  Engine::Ref<Engine::Transform> heroContainer;
  Engine::Ref<Engine::Text> chapterNumberText;
  Engine::Ref<Engine::Text> chapterNameText;
  Engine::Ref<Engine::RectTransform> previewContainer;
};

// The shown copies; replaced at every enable.
struct MenuAdventureViewParts {
  Engine::Ref<CharacterController> hero;
  Engine::Ref<Engine::RectTransform> preview;
};

class MenuAdventureView : public Engine::WithParts<Engine::WithRefs<Engine::Component, MenuAdventureViewRefs>,
                                                   MenuAdventureViewParts> {
 public:
  void StartPressed(Ossikern::UiElement* source);

  // The shown copies; replaced at every enable.
  CharacterController* Hero() const { return hero.Get(); }
  Engine::RectTransform* Preview() const { return preview.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quorvel::Tamberlo
