#pragma once
#include <memory>

#include "tamberlo/assets/data_asset.h"
#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo {

class GameSettingsAsset : public DataAsset {
 public:
  // Shared so that the published instance keeps it alive.
  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
};

}  // namespace Quorvel::Tamberlo
