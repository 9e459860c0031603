#pragma once
// Generation handles: a reference to an engine object that reads as none once the object is destroyed.
#include <cstdint>
#include <type_traits>

namespace Engine {

struct HandleId {
  std::uint32_t index = 0;  // 0 is never used: a default id is none
  std::uint32_t generation = 0;
  constexpr bool operator==(const HandleId&) const = default;
};

// Base of everything the object store keeps: scene objects, components and scenes.
class Entity {
 public:
  virtual ~Entity();
  HandleId Id() const { return _id; }
  // Stable small number of the object while it lives (the slot index).
  int InstanceId() const { return static_cast<int>(_id.index); }
  // From Destroy on; what handles then read is in the lifecycle table at the top of object.h.
  bool IsDestroyed() const { return _destroyed; }

 protected:
  Entity();
  Entity(const Entity&);  // a copy is a new object with its own identity
  Entity& operator=(const Entity&) = delete;

 private:
  friend class ObjectStore;
  HandleId _id;
  bool _destroyed = false;
};

// Slots with generations; freeing a slot bumps its generation so old handles miss. A world reset frees every
// object but keeps the generations, so handles kept from before it read none.
class ObjectStore {
 public:
  // The record of one slot.
  struct Slot {
    Entity* entity = nullptr;
    std::uint32_t generation = 1;
    bool alive = false;
  };
  // Inline: handles resolve on every read, many times per frame.
  static Entity* Resolve(HandleId id) {
    if (id.index == 0 || id.index >= _slotCount) return nullptr;
    const Slot& slot = _slots[id.index];
    return slot.generation == id.generation && slot.alive ? slot.entity : nullptr;
  }
  static void MarkDestroyed(Entity& e);
  // Still in memory, destroyed or not: a deferred destruction has not freed it yet.
  static bool IsAllocated(HandleId id);
  // Handles reach a destroyed object again for its own teardown steps (a state machine exiting its state, a
  // list unsubscribing), as the lifecycle table in object.h states.
  static void ResolveDuringTeardown(Entity& e);
  static int LiveCount();

 private:
  friend class Entity;
  static HandleId Register(Entity* e);
  static void Unregister(HandleId id);
  // The store's slots as Resolve reads them, set again whenever the store grows.
  static inline const Slot* _slots = nullptr;
  static inline std::uint32_t _slotCount = 0;
};

class RefBase {
 public:
  HandleId Id() const { return _id; }
  void SetId(HandleId id) { _id = id; }
  Entity* GetEntity() const { return ObjectStore::Resolve(_id); }

 protected:
  HandleId _id;
};

template <class T>
class Ref : public RefBase {
  static constexpr bool kIsEntity = std::is_base_of_v<Entity, T>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) {             // NOLINT: handles are made from live objects everywhere
    if (p) _id = ToEntity(p)->Id();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT

  T* Get() const {
    Entity* e = GetEntity();
    if (!e) return nullptr;
    // Handles are only made from objects of their type (or remapped to copies of them).
    if constexpr (kIsEntity)
      return static_cast<T*>(e);
    else
      return dynamic_cast<T*>(e);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // A destroyed object equals none, and two handles are equal when they reach the same live object.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(EntityOf(Get())) == static_cast<const void*>(EntityOf(o.Get()));
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  template <class U>
  static const Entity* EntityOf(U* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Entity, U>)
      return p;
    else
      return dynamic_cast<const Entity*>(p);
  }
  static Entity* ToEntity(T* p) {
    if constexpr (kIsEntity)
      return p;
    else
      return dynamic_cast<Entity*>(p);
  }
};

// True when the pointer is set and its object has not been destroyed.
inline bool IsAlive(const Entity* e) {
  return e && !e->IsDestroyed();
}

}  // namespace Engine
