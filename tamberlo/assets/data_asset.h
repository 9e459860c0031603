#pragma once
// Base of the designer-authored assets: stored, named objects loaded at start-up and shared, read-only,
// for the whole run.
#include <string>

namespace Quorvel::Tamberlo {

class DataAsset {
 public:
  virtual ~DataAsset() = default;

  std::string name;  // the asset's own name: its file's name without the extension
};

}  // namespace Quorvel::Tamberlo
