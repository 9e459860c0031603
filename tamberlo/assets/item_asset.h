#pragma once
// Content that the player can own: heroes, charms and reward kinds.
#include <string>
#include <string_view>

#include "tamberlo/assets/data_asset.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo {

class ItemAsset : public DataAsset {
 public:
  std::string id;  // the key the player file stores, compared exactly
  SpriteRef icon;

  // Authoring aid: an empty id becomes the asset name, lower-cased with underscores for spaces, after the
  // prefix.
  void SetFromName(std::string_view prefix);
};

}  // namespace Quorvel::Tamberlo
