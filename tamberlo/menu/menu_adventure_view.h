#pragma once
// The menu's opening tab: the active hero standing idle, the next chapter's number, name and preview, and
// the Start button that loads the level.
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

class MenuAdventureView : public Engine::Component {
 public:
  Engine::Ref<Ossikern::UiElement> startButton;
  Engine::Ref<Engine::Transform> heroContainer;
  Engine::Ref<Engine::Text> chapterNumberText;
  Engine::Ref<Engine::Text> chapterNameText;
  Engine::Ref<Engine::RectTransform> previewContainer;

  void StartPressed(Ossikern::UiElement* source);

  // The shown copies; replaced at every enable.
  CharacterController* Hero() const { return _hero.Get(); }
  Engine::RectTransform* Preview() const { return _preview.Get(); }

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<CharacterController> _hero;
  Engine::Ref<Engine::RectTransform> _preview;
};

}  // namespace Quorvel::Tamberlo
