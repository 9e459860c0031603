#pragma once
#include <string>

#include "tamberlo/assets/data_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/level/data/level_settings.h"

namespace Quorvel::Tamberlo {

// A chapter. Its asset name (not levelName) names it in analytics.
class LevelAsset : public DataAsset {
 public:
  std::string levelName;
  LevelSettings levelSettings;
  TemplateRef<> previewTemplate;      // shown in the menu's adventure view
  TemplateRef<> environmentTemplate;  // the scenery copied into the level
};

}  // namespace Quorvel::Tamberlo
