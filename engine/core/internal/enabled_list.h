#pragma once
// The enabled components of one kind, in the order they were enabled: cameras, rigs, canvases, lights.
#include <algorithm>
#include <vector>

#include "engine/core/handle.h"

namespace Engine {

template <class T>
class EnabledList {
 public:
  void Add(T* component) { _items.push_back(component); }
  void Remove(const T* component) {
    std::erase_if(_items, [component](const Ref<T>& r) { return !r || r.Get() == component; });
  }
  // The ones still enabled; destroyed or disabled entries drop out here. The list is the owner's buffer,
  // refilled by the next call: drawing asks every frame, so it allocates nothing once grown.
  const std::vector<T*>& Live() {
    std::erase_if(_items, [](const Ref<T>& r) { return !r || !r->IsActiveAndEnabled(); });
    _live.clear();
    for (const Ref<T>& r : _items) _live.push_back(r.Get());
    return _live;
  }

 private:
  std::vector<Ref<T>> _items;
  std::vector<T*> _live;
};

}  // namespace Engine
