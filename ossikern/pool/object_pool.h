#pragma once
// A generic pool of reusable instances: taking hands out the most recently returned idle one (or a new
// one), giving back keeps it idle up to a limit.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/log.h"

namespace Quorvel::Ossikern {

template <class T>
class ObjectPool {
 public:
  using Hook = std::function<void(T&)>;

  ObjectPool(std::function<T()> createFunc, Hook actionOnGet, Hook actionOnRelease,
             bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000);

  // Idle entries that read as none (a destroyed object) are dropped, never handed out.
  T Get();
  // Refuses, with a logged error, an instance that is already idle here; beyond the limit an instance is
  // not kept.
  void Release(T element);

  int CountInactive() const { return static_cast<int>(_idle.size()); }

  static constexpr const char* kAlreadyIdle = "Released an instance that is already idle in its pool.";

 private:
  std::function<T()> _createFunc;
  Hook _actionOnGet;
  Hook _actionOnRelease;
  bool _collectionCheck;
  int _maxSize;
  std::vector<T> _idle;
};

template <class T>
ObjectPool<T>::ObjectPool(std::function<T()> createFunc, Hook actionOnGet, Hook actionOnRelease,
                          bool collectionCheck, int defaultCapacity, int maxSize)
    : _createFunc(std::move(createFunc)),
      _actionOnGet(std::move(actionOnGet)),
      _actionOnRelease(std::move(actionOnRelease)),
      _collectionCheck(collectionCheck),
      _maxSize(maxSize) {
  _idle.reserve(static_cast<size_t>(std::max(defaultCapacity, 0)));
}

template <class T>
T ObjectPool<T>::Get() {
  T element{};
  while (!_idle.empty() && element == T{}) {
    element = std::move(_idle.back());
    _idle.pop_back();
  }
  if (element == T{}) element = _createFunc();
  if (_actionOnGet) _actionOnGet(element);
  return element;
}

template <class T>
void ObjectPool<T>::Release(T element) {
  if (_collectionCheck && std::find(_idle.begin(), _idle.end(), element) != _idle.end()) {
    Engine::Log::Error(kAlreadyIdle);
    return;
  }
  if (_actionOnRelease) _actionOnRelease(element);
  if (CountInactive() < _maxSize) _idle.push_back(std::move(element));
}

}  // namespace Quorvel::Ossikern
