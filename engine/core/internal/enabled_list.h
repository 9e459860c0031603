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
  // The ones still enabled, put in `out` (a buffer the caller keeps, so a frame allocates nothing); destroyed
  // or disabled entries drop out here.
  void Live(std::vector<T*>& out) {
    std::erase_if(_items, [](const Ref<T>& r) { return !r || !r->IsActiveAndEnabled(); });
    out.clear();
    for (const Ref<T>& r : _items) out.push_back(r.Get());
  }
  std::vector<T*> Live() {
    std::vector<T*> out;
    Live(out);
    return out;
  }

 private:
  std::vector<Ref<T>> _items;
};

}  // namespace Engine
