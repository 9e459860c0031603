#pragma once
// The menu tab of charms: a grid of every charm, the selected charm's large icon, name and description, and
// buying it with coins (the coins fly to the counter) or equipping it.
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/menu/menu_item_grid_view.h"

namespace Quorvel::Tamberlo {

struct MenuCharmsViewRefs {
  Engine::Ref<Engine::RectTransform> charmsContainer;
  Engine::Ref<Engine::Image> preview;
  Engine::Ref<Engine::Text> coinsText;
  Engine::Ref<Engine::RectTransform> bounceTransform;
  Engine::Ref<Ossikern::UIParticleSpawner> coinSpawner;
};

class MenuCharmsView : public Engine::WithRefs<MenuItemGridView<Charm::CharmAsset>, MenuCharmsViewRefs> {
 public:
  static constexpr float kBuySeconds = 0.8f;  // the coin burst's flight, with clicks ignored

  std::shared_ptr<Ossikern::UIParticleSpawner::SpawnData> spawnData;
  Engine::Tween bounce;  // the running punch of the detail panel

  // Every button's look; the selection stays as it is.
  void UpdateButtons() override;
  // None (an empty charm list) selects nothing and shows no action.
  void Select(const GameData::CharmPtr& asset) override;
  Engine::Routine Buy() override;

 protected:
  void OnEnable() override;
};

}  // namespace Quorvel::Tamberlo
