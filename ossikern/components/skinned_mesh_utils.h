#pragma once
// Rebinds this object's skinned mesh to the bones of the tree it sits in, by the bone names of a template.
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "ossikern/components/skinned_mesh_renderer.h"

namespace Quorvel::Ossikern {

struct SkinnedMeshUtilsRefs {
  // Its skinned mesh names the bones to bind.
  Engine::Ref<Engine::SceneObject> templateObject;
};

// Looked up on the object and on the template.
struct SkinnedMeshUtilsParts {
  Engine::Ref<SkinnedMeshRenderer> smr;
  Engine::Ref<SkinnedMeshRenderer> originalSmr;
};

class SkinnedMeshUtils : public Engine::WithParts<Engine::WithRefs<Engine::Component, SkinnedMeshUtilsRefs>,
                                                  SkinnedMeshUtilsParts> {
 public:
  // Searches below the parent (this object, its siblings and their descendants, never the parent itself);
  // a name found nowhere leaves that bone empty.
  void SetBones();

 protected:
  void OnEnable() override;

 private:
  SkinnedMeshRenderer* Smr();
};

}  // namespace Quorvel::Ossikern
