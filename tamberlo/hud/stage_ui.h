#pragma once
// The stage strip: rebuilt at every stage start, from the icons it made as it was enabled, as previous,
// current and next stage, a spacer, and the next elite encounter from the current stage on.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/hud/stage_ui_item.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

class StageUi : public Ossikern::UiElement {
 public:
  void UpdateUi();
  // An icon as a new copy of the template would be, last under the container.
  StageUiItem* GetItem();
  void StageStarted();

  // Scene wiring: the icons' parent (their order there is the strip's) and the icon template.
  void SetParts(Engine::RectTransform* stageItemContainer, StageUiItem* stageItemTemplate);

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::RectTransform> _stageItemContainer;
  Engine::Ref<StageUiItem> _stageItemTemplate;
  std::vector<Engine::Ref<StageUiItem>> _uiItems;
  std::vector<Engine::Ref<StageUiItem>> _spareItems;  // hidden under this object until taken again
  // The host listened to, so the disable step never reaches one that went with its scene.
  Engine::Ref<LevelControllerBase> _host;
};

}  // namespace Quorvel::Tamberlo
