#pragma once

namespace Quorvel::Ossikern {

// Filled by ReadWriteHelper's Read routine once it has ended.
template <class T>
class Result {
 public:
  T value{};
};

}  // namespace Quorvel::Ossikern
