#pragma once
// The engine draws no skinned meshes; this holds the bindings that a skinned mesh would be drawn with, so
// rebinding tools have something to work on.
#include <vector>

#include "engine/core/object.h"

namespace Quorvel::Ossikern {

class SkinnedMeshRenderer : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> rootBone;
  std::vector<Engine::Ref<Engine::Transform>> bones;

  void VisitRefs(Engine::RefVisitor& v) override { v(rootBone), v(bones); }
};

}  // namespace Quorvel::Ossikern
