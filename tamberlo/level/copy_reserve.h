#pragma once
// Copies of templates made ahead of their use, while the loading view shows, and handed out later in place of
// the copy that Instantiate would make then. A template is an inactive tree, so a kept copy waits inactive
// with no step of its components run, and its colliders take their place in creation order as it is taken:
// it is the same as a new copy.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Quorvel::Tamberlo {

class CopyReserve {
 public:
  // Makes copies of `objectTemplate` under `holder`, an inactive object, until `count` wait.
  void Prepare(Engine::SceneObject& objectTemplate, int count, Engine::Transform& holder);
  // A kept copy placed as Instantiate(objectTemplate, position, rotation) places its new one (at the scene
  // root, last), or that new copy once none is kept.
  Engine::SceneObject* Take(Engine::SceneObject& objectTemplate, Engine::Vector3 position,
                            Engine::Quaternion rotation);
  // Likewise for Instantiate(objectTemplate, parent): last under `parent` (none: the scene root), in the
  // template's own placement.
  Engine::SceneObject* Take(Engine::SceneObject& objectTemplate, Engine::Transform* parent);

  void VisitRefs(Engine::RefVisitor& v);

  // `holder`, made the first time as an inactive object `name` under `owner`, where copies made ahead wait.
  static Engine::Transform& Holder(Engine::Ref<Engine::Transform>& holder, Engine::Transform& owner,
                                   const char* name);

 private:
  struct Kept {
    Engine::Ref<Engine::SceneObject> objectTemplate;
    std::vector<Engine::Ref<Engine::SceneObject>> copies;
  };
  Kept* Find(const Engine::SceneObject& objectTemplate);
  // A kept copy moved under `parent` in creation order, or none.
  Engine::SceneObject* TakeKept(Engine::SceneObject& objectTemplate, Engine::Transform* parent);
  std::vector<Kept> _kept;
};

}  // namespace Quorvel::Tamberlo
