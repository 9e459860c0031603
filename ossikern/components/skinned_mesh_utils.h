#pragma once
// Rebinds this object's skinned mesh to the bones of the tree it sits in, by the bone names of a template.
#include "engine/core/object.h"
#include "ossikern/components/skinned_mesh_renderer.h"

namespace Quorvel::Ossikern {

class SkinnedMeshUtils : public Engine::Component {
 public:
  // Its skinned mesh names the bones to bind.
  Engine::Ref<Engine::SceneObject> templateObject;

  // Searches below the parent (this object, its siblings and their descendants, never the parent itself);
  // a name found nowhere leaves that bone empty.
  void SetBones();

  void VisitRefs(Engine::RefVisitor& v) override { v(templateObject), v(_smr), v(_originalSmr); }

 protected:
  void OnEnable() override;

 private:
  SkinnedMeshRenderer* Smr();

  Engine::Ref<SkinnedMeshRenderer> _smr;
  Engine::Ref<SkinnedMeshRenderer> _originalSmr;
};

}  // namespace Quorvel::Ossikern
