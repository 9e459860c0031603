#pragma once
// Inside the engine: the steps of components as objects are activated, copied and destroyed.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Engine {

class Lifecycle {
 public:
  // Brings one component's creation and enable state in line with its object (and runs those steps).
  static void Refresh(Component* c);
  // After an object became active or inactive in the tree: its subtree, parents before children.
  static void Activated(SceneObject* o);
  static void Deactivated(SceneObject* o);
  static void ComponentAdded(Component* c);

  static bool BatchOpen();
  static void OpenBatch();
  static void CloseBatch();

  // In the order of the bits of Component::StepsOf.
  enum class Step { Update, FixedUpdate, LateUpdate };
  static void RunStarts();
  static void Run(Step step);

  // Holes left by disabled components are closed between frames.
  static void Compact();

  static void QueueDestroy(SceneObject* o);
  static void QueueDestroy(Component* c);
  static void RunDestruction();
  // Every component of the trees disabled first, then the destroy steps, then the memory freed.
  static void DestroyNow(const std::vector<SceneObject*>& roots);
  static void Quit(const std::vector<SceneObject*>& roots);
  static bool InDestruction();
  static void RunDestroyStep(Component* c);

  // Pre-order walk that tolerates changes to the tree made by the visited steps.
  template <class F>
  static void ForEachInTree(SceneObject* o, F&& fn) {
    fn(o);
    Transform* t = o->GetTransform();
    for (size_t i = 0; i < t->Children().size(); ++i) ForEachInTree(t->Children()[i]->Object(), fn);
  }

 private:
  static void AddToLists(Component* c);
  static void RemoveFromLists(Component* c);
};

}  // namespace Engine
