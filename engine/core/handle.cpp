/*
 * Gives every Entity a numbered slot on construction and takes it back on destruction, so an id
 * can be checked against its slot's generation. Freed slots are reused, last freed first. The slot
 * array is owned here, while ObjectStore::Resolve reads it through a raw pointer and count that
 * Register renews on growth.
 */
#include "engine/core/handle.h"

#include <vector>

namespace Engine {
namespace {
struct Store {
  std::vector<ObjectStore::Slot> slots{ObjectStore::Slot{}};  // slot 0 stays empty so a default id is none
  std::vector<std::uint32_t> free;
  int live = 0;
};
// Never destroyed: objects still registered when the program ends must find it.
Store& TheStore() {
  static Store* s = new Store;
  return *s;
}
}  // namespace

HandleId ObjectStore::Register(Entity* e) {
  Store& s = TheStore();
  std::uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.push_back({});
    // Growth may have moved the array; until the first growth Resolve sees a count of 0 and finds
    // nothing.
    _slots = s.slots.data();
    _slotCount = static_cast<std::uint32_t>(s.slots.size());
  }
  Slot& slot = s.slots[index];
  slot.entity = e;
  slot.alive = true;
  ++s.live;
  return {index, slot.generation};
}

void ObjectStore::Unregister(HandleId id) {
  Store& s = TheStore();
  if (id.index == 0 || id.index >= s.slots.size()) return;
  Slot& slot = s.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.entity = nullptr;
  slot.alive = false;
  // Freeing slot 5 at generation 1 makes it 2, so a kept id {5, 1} misses even after reuse.
  ++slot.generation;
  s.free.push_back(id.index);
  --s.live;
}

void ObjectStore::MarkDestroyed(Entity& e) {
  e._destroyed = true;
  Store& s = TheStore();
  // The generation stays, so IsAllocated still holds while Resolve gives null.
  if (e._id.index < s.slots.size() && s.slots[e._id.index].generation == e._id.generation)
    s.slots[e._id.index].alive = false;
}

void ObjectStore::ResolveDuringTeardown(Entity& e) {
  Store& s = TheStore();
  if (e._id.index < s.slots.size() && s.slots[e._id.index].generation == e._id.generation)
    s.slots[e._id.index].alive = true;
}

bool ObjectStore::IsAllocated(HandleId id) {
  Store& s = TheStore();
  return id.index != 0 && id.index < s.slots.size() && s.slots[id.index].generation == id.generation;
}

int ObjectStore::LiveCount() {
  return TheStore().live;
}

Entity::Entity() : _id(ObjectStore::Register(this)) {}
Entity::Entity(const Entity&) : _id(ObjectStore::Register(this)) {}
Entity::~Entity() {
  ObjectStore::Unregister(_id);
}

}  // namespace Engine
