#pragma once
// The stage strip: rebuilt at every stage start, from the icons it made as it was enabled, as previous,
// current and next stage, a spacer, and the next elite encounter from the current stage on.
#include <vector>

#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/hud/stage_strip/stage_ui_item.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

struct StageUiParts {
  // Scene wiring: the icons' parent (their order there is the strip's) and the icon template.
  Engine::Ref<Engine::RectTransform> stageItemContainer;
  Engine::Ref<StageUiItem> stageItemTemplate;
  std::vector<Engine::Ref<StageUiItem>> uiItems{};     // the strip's icons
  std::vector<Engine::Ref<StageUiItem>> spareItems{};  // hidden under this object until taken again
};

class StageUi : public Engine::WithParts<Ossikern::UiElement, StageUiParts> {
 public:
  void UpdateUi();
  // An icon as a new copy of the template would be, last under the container.
  StageUiItem* GetItem();
  void StageStarted();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The host listened to, so the disable step never reaches one that went with its scene.
  Engine::Ref<LevelControllerBase> _host;
};

}  // namespace Quorvel::Tamberlo
