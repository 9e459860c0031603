/*
 * Drives components through create, enable, start, the frame steps, disable and destroy. Refresh
 * compares a component's flags with its object's state and runs the callbacks that are due;
 * activation, batches and destruction all lead to it. Enabled components sit in lists by execution
 * order, which RunStarts and Run walk, and removal leaves null holes there until Compact.
 * Destruction is queued first and carried out by RunDestruction, so objects stay in memory in
 * between. All of it shares one State, and callbacks may re-enter these functions, hence the
 * rechecked ids and the loops by index.
 */
#include "engine/core/internal/lifecycle.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/core/internal/scheduler.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
struct PendingObject {
  SceneObject* object;
  HandleId id;
};
struct PendingComponent {
  Component* component;
  HandleId id;
};

// Per execution order: every enabled component (for start steps), and per frame step the ones that have it.
struct OrderLists {
  std::vector<Component*> all;
  std::vector<Component*> steps[3];
  bool holes = false;
};

struct State {
  // Enabled components by execution order, in the order they were enabled; holes are compacted later.
  std::map<int, OrderLists> lists;
  bool holes = false;
  int unstarted = 0;  // listed components still waiting for their start step: most frames have none
  int batchDepth = 0;
  std::vector<std::pair<SceneObject*, HandleId>> batchObjects;
  std::vector<PendingObject> pendingObjects;
  std::vector<PendingComponent> pendingComponents;
  bool inDestruction = false;
  // The destruction pass's lists, kept with their room between frames.
  std::vector<PendingObject> spareObjects;
  std::vector<PendingComponent> spareComponents;
  std::vector<SceneObject*> spareRoots;
  std::vector<std::pair<SceneObject*, HandleId>> spareLive;
};
State& S() {
  static State s;
  return s;
}

// A kept list lent for one pass and given back emptied; a pass inside it finds none lent and makes its own.
template <class T>
class Lent {
 public:
  explicit Lent(std::vector<T>& spare) : _spare(spare) { _list.swap(spare); }
  ~Lent() {
    _list.clear();
    if (_list.capacity() > _spare.capacity()) _spare.swap(_list);
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  std::vector<T>& operator*() { return _list; }
  std::vector<T>* operator->() { return &_list; }

 private:
  std::vector<T>& _spare;
  std::vector<T> _list;
};

void MarkTreeDestroyed(SceneObject* o) {
  Lifecycle::ForEachInTree(o, [](SceneObject* x) {
    ObjectStore::MarkDestroyed(*x);
    for (auto& c : x->Components()) ObjectStore::MarkDestroyed(*c);
  });
}

// IsDestroyed stays true, so Refresh still disables these components although handles reach them
// again.
void ResolveTreeDuringTeardown(SceneObject* o) {
  Lifecycle::ForEachInTree(o, [](SceneObject* x) {
    ObjectStore::ResolveDuringTeardown(*x);
    for (auto& c : x->Components()) ObjectStore::ResolveDuringTeardown(*c);
  });
}

void DisableTree(SceneObject* o) {
  Lifecycle::ForEachInTree(o, [](SceneObject* x) {
    for (size_t i = 0; i < x->Components().size(); ++i) Lifecycle::Refresh(x->Components()[i].get());
    Scheduler::StopOwnedBy(x);
  });
}

void DestroyStepTree(SceneObject* o) {
  Lifecycle::ForEachInTree(o, [](SceneObject* x) {
    for (size_t i = 0; i < x->Components().size(); ++i) Lifecycle::RunDestroyStep(x->Components()[i].get());
  });
}
}  // namespace

// Flags are set before their callback, so a nested Refresh from inside it does not run it twice.
void Lifecycle::Refresh(Component* c) {
  SceneObject* o = c->_object;
  const bool alive = !c->IsDestroyed() && !o->IsDestroyed();
  if (!c->_created && alive && o->ActiveInHierarchy()) {
    c->_created = true;
    c->OnCreate();
  }
  // Worked out after OnCreate, so a component that switches itself off there is not enabled.
  const bool should = c->_created && c->_enabled && alive && o->ActiveInHierarchy();
  if (should && !c->_enableCalled) {
    c->_enableCalled = true;
    // Listed before OnEnable, so that a component disabling itself there is found and taken out
    // again.
    AddToLists(c);
    c->OnEnable();
  } else if (!should && c->_enableCalled) {
    c->_enableCalled = false;
    RemoveFromLists(c);
    c->OnDisable();
  }
}

void Lifecycle::AddToLists(Component* c) {
  // Kept so that RemoveFromLists looks in the same list even if ExecutionOrder later answers
  // differently.
  c->_order = c->ExecutionOrder();
  OrderLists& lists = S().lists[c->_order];
  c->_slot = static_cast<int>(lists.all.size());
  lists.all.push_back(c);
  for (int k = 0; k < 3; ++k) {
    // Bit k stands for the step with value k: _steps 5 is binary 101 and enters lists 0 and 2.
    if (!(c->_steps & (1 << k))) continue;
    c->_stepSlots[k] = static_cast<int>(lists.steps[k].size());
    lists.steps[k].push_back(c);
  }
  if (!c->_started) ++S().unstarted;
}

void Lifecycle::RemoveFromLists(Component* c) {
  if (c->_slot < 0) return;
  OrderLists& lists = S().lists[c->_order];
  // A null instead of an erase keeps the other components' slots right and a loop over this list
  // on course.
  lists.all[c->_slot] = nullptr;
  c->_slot = -1;
  for (int k = 0; k < 3; ++k) {
    if (c->_stepSlots[k] < 0) continue;
    lists.steps[k][c->_stepSlots[k]] = nullptr;
    c->_stepSlots[k] = -1;
  }
  lists.holes = true;
  S().holes = true;
  if (!c->_started) --S().unstarted;
}

void Lifecycle::RunDestroyStep(Component* c) {
  if (c->_destroyStepRan) return;
  c->_destroyStepRan = true;
  if (c->_created) c->OnDestroy();
}

void Lifecycle::Activated(SceneObject* o) {
  if (BatchOpen()) {
    // The id goes along because the object may be freed before the batch closes.
    S().batchObjects.emplace_back(o, o->Id());
    return;
  }
  ForEachInTree(o, [](SceneObject* x) {
    if (!x->ActiveInHierarchy()) return;
    for (size_t i = 0; i < x->Components().size(); ++i) Refresh(x->Components()[i].get());
  });
}

void Lifecycle::Deactivated(SceneObject* o) {
  if (BatchOpen()) {
    S().batchObjects.emplace_back(o, o->Id());
    return;
  }
  ForEachInTree(o, [](SceneObject* x) {
    for (size_t i = 0; i < x->Components().size(); ++i) Refresh(x->Components()[i].get());
    if (x->_routineCount > 0 && !x->ActiveInHierarchy()) Scheduler::StopOwnedBy(x);
  });
}

void Lifecycle::ComponentAdded(Component* c) {
  if (BatchOpen()) {
    S().batchObjects.emplace_back(c->_object, c->_object->Id());
    return;
  }
  Refresh(c);
}

bool Lifecycle::BatchOpen() {
  return S().batchDepth > 0;
}
void Lifecycle::OpenBatch() {
  ++S().batchDepth;
}

void Lifecycle::CloseBatch() {
  if (--S().batchDepth > 0) return;
  // Taken out first: the depth is 0 now, so changes made by the callbacks below act at once rather
  // than joining this batch.
  auto objects = std::move(S().batchObjects);
  S().batchObjects.clear();
  // Every component below the touched objects, once, in tree order; then by execution order.
  std::vector<Component*> comps;
  std::unordered_set<const Component*> seen;
  std::vector<std::pair<SceneObject*, HandleId>> inactive;
  for (auto& [o, id] : objects) {
    if (!ObjectStore::IsAllocated(id)) continue;
    ForEachInTree(o, [&](SceneObject* x) {
      for (auto& c : x->Components())
        if (seen.insert(c.get()).second) comps.push_back(c.get());
      if (x->_routineCount > 0 && !x->ActiveInHierarchy()) inactive.emplace_back(x, x->Id());
    });
  }
  // Stable, so orders 10, 0, 10 become 0, 10, 10 with the two tens still in tree order.
  std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
  });
  std::vector<HandleId> ids;
  ids.reserve(comps.size());
  // Ids are gathered before the first Refresh, since a callback may free a later component, whose
  // pointer could then not be asked for its id.
  for (Component* c : comps) ids.push_back(c->Id());
  for (size_t i = 0; i < comps.size(); ++i)
    if (ObjectStore::IsAllocated(ids[i])) Refresh(comps[i]);
  for (auto& [x, id] : inactive)
    if (ObjectStore::IsAllocated(id)) Scheduler::StopOwnedBy(x);
}

void Lifecycle::RunStarts() {
  for (auto& [order, lists] : S().lists) {
    auto& list = lists.all;
    // The size is read each time, so a component enabled by an OnStart at this order or a later
    // one starts in this same pass; one at an earlier order waits for the next.
    for (size_t i = 0; i < list.size() && S().unstarted > 0; ++i) {
      Component* c = list[i];
      if (c && !c->_started && c->_enableCalled && !c->IsDestroyed()) {
        c->_started = true;
        // Counted off before OnStart: if that disables the component, RemoveFromLists sees
        // _started and does not subtract again.
        --S().unstarted;
        c->OnStart();
      }
    }
  }
}

void Lifecycle::Run(Step step) {
  for (auto& [order, lists] : S().lists) {
    auto& list = lists.steps[static_cast<int>(step)];
    // Components added to this list during the step lie beyond n and wait for the next run.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (!c || !c->_started || !c->_enableCalled || c->IsDestroyed()) continue;
      switch (step) {
        case Step::Update:
          c->OnUpdate();
          break;
        case Step::FixedUpdate:
          c->OnFixedUpdate();
          break;
        case Step::LateUpdate:
          c->OnLateUpdate();
          break;
      }
    }
  }
}

// Entries shift, so this must not run while Run or RunStarts is walking a list. From A, null, B
// the list becomes A, B and B's slot goes from 2 to 1.
void Lifecycle::Compact() {
  if (!S().holes) return;
  S().holes = false;
  for (auto& [order, lists] : S().lists) {
    if (!lists.holes) continue;
    lists.holes = false;
    std::erase(lists.all, nullptr);
    for (size_t i = 0; i < lists.all.size(); ++i) lists.all[i]->_slot = static_cast<int>(i);
    for (int k = 0; k < 3; ++k) {
      std::erase(lists.steps[k], nullptr);
      for (size_t i = 0; i < lists.steps[k].size(); ++i)
        lists.steps[k][i]->_stepSlots[k] = static_cast<int>(i);
    }
  }
}

void Lifecycle::QueueDestroy(SceneObject* o) {
  if (!o || o->IsDestroyed()) return;
  // Marking the whole tree at once makes a later QueueDestroy of a child return early.
  MarkTreeDestroyed(o);
  S().pendingObjects.push_back({o, o->Id()});
}

void Lifecycle::QueueDestroy(Component* c) {
  if (!c || c->IsDestroyed()) return;
  ObjectStore::MarkDestroyed(*c);
  S().pendingComponents.push_back({c, c->Id()});
}

void Lifecycle::RunDestruction() {
  State& s = S();
  if (s.pendingObjects.empty() && s.pendingComponents.empty()) return;
  s.inDestruction = true;
  // Destroy steps may destroy more; those are handled in the same pass.
  while (!s.pendingObjects.empty() || !s.pendingComponents.empty()) {
    Lent<PendingComponent> comps(s.spareComponents);
    // What a destroy step queues lands in the emptied pending list for the next round.
    comps->swap(s.pendingComponents);
    for (auto& p : *comps) {
      if (!ObjectStore::IsAllocated(p.id)) continue;
      Component* c = p.component;
      ObjectStore::ResolveDuringTeardown(*c);
      // The component is marked destroyed, so if it was enabled this runs its OnDisable ahead of
      // OnDestroy.
      Refresh(c);
      RunDestroyStep(c);
      if (ObjectStore::IsAllocated(p.id)) c->_object->Detach(c);
    }
    Lent<PendingObject> objects(s.spareObjects);
    objects->swap(s.pendingObjects);
    Lent<SceneObject*> roots(s.spareRoots);
    for (auto& p : *objects)
      if (ObjectStore::IsAllocated(p.id)) roots->push_back(p.object);
    DestroyNow(*roots);
  }
  s.inDestruction = false;
  Compact();
}

void Lifecycle::DestroyNow(const std::vector<SceneObject*>& roots) {
  Lent<std::pair<SceneObject*, HandleId>> live(S().spareLive);
  for (SceneObject* o : roots) {
    // Covers roots that were not queued and children added since queueing.
    MarkTreeDestroyed(o);
    ResolveTreeDuringTeardown(o);
    live->emplace_back(o, o->Id());
  }
  // Three passes over all roots, so OnDisable and OnDestroy run before this function frees any of
  // them; ids are checked again as a callback may have freed one.
  for (auto& [o, id] : *live)
    if (ObjectStore::IsAllocated(id)) DisableTree(o);
  for (auto& [o, id] : *live)
    if (ObjectStore::IsAllocated(id)) DestroyStepTree(o);
  for (auto& [o, id] : *live)
    if (ObjectStore::IsAllocated(id)) SceneObject::Free(o);
}

void Lifecycle::Quit(const std::vector<SceneObject*>& roots) {
  for (SceneObject* o : roots)
    ForEachInTree(o, [](SceneObject* x) {
      for (size_t i = 0; i < x->Components().size(); ++i) {
        Component* c = x->Components()[i].get();
        if (c->_created && !c->IsDestroyed()) c->OnQuit();
      }
    });
}

namespace {
// Exists for its initializer, which registers the wipe; without it the lists would keep pointers
// to components freed by the reset.
[[maybe_unused]] const bool kReset = World::OnReset([] { S() = State{}; });
}  // namespace

bool Lifecycle::InDestruction() {
  return S().inDestruction;
}

}  // namespace Engine
