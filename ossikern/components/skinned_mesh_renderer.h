#pragma once
// The engine draws no skinned meshes; this holds the bindings that a skinned mesh would be drawn with, so
// rebinding tools have something to work on.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"

namespace Quorvel::Ossikern {

struct SkinnedMeshRendererRefs {
  Engine::Ref<Engine::Transform> rootBone;
  std::vector<Engine::Ref<Engine::Transform>> bones;
};

class SkinnedMeshRenderer : public Engine::WithRefs<Engine::Component, SkinnedMeshRendererRefs> {};

}  // namespace Quorvel::Ossikern
