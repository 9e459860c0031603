#pragma once

namespace Quorvel::Tamberlo::Charm {

// Content that unlocks with progress: after a number of completed levels and days.
class IUnlockable {
 public:
  virtual ~IUnlockable() = default;
  virtual int UnlockLevel() const = 0;
  virtual int UnlockDay() const = 0;
};

}  // namespace Quorvel::Tamberlo::Charm
