#pragma once
// The steps a test's components note, in the order they run; a test empties it before the steps it reads.
#include <string>
#include <vector>

namespace Testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

}  // namespace Testing
