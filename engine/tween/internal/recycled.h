#pragma once
// Inside the tweens: an allocator whose blocks, of room for up to `kRoom` values, are handed back and out
// again, so the shared counts of the handles and the small buffers of a tween's steps (a path's points, a
// shake's swings) cost no allocation once the busiest moment has been seen. Larger requests go to the heap.
// The lists are never freed, so a block let go during the program's exit still finds its list.
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine::Detail {

template <class T, std::size_t kRoom = 1>
struct Recycled {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = Recycled<U, kRoom>;
  };
  Recycled() = default;
  template <class U>
  Recycled(const Recycled<U, kRoom>&) {}  // NOLINT: rebinding
  static std::vector<void*>& Free() {
    static auto* free = new std::vector<void*>;
    return *free;
  }
  T* allocate(std::size_t n) {
    if (n > kRoom) return std::allocator<T>().allocate(n);
    if (Free().empty()) return std::allocator<T>().allocate(kRoom);
    void* p = Free().back();
    Free().pop_back();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n > kRoom) return std::allocator<T>().deallocate(p, n);
    Free().push_back(p);
  }
  bool operator==(const Recycled&) const { return true; }
};

}  // namespace Engine::Detail
