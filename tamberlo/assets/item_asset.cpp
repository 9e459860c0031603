/*
 * Fills a missing id from the asset name; an id already set stays.
 */
#include "tamberlo/assets/item_asset.h"

#include <cctype>

namespace Quorvel::Tamberlo {

void ItemAsset::SetFromName(std::string_view prefix) {
  if (!id.empty()) return;
  std::string derived;
  // Read as unsigned char because std::tolower is undefined for negative values.
  for (unsigned char c : name) derived += c == ' ' ? '_' : static_cast<char>(std::tolower(c));
  id = std::string(prefix) + derived;
}

}  // namespace Quorvel::Tamberlo
