#include "ossikern/components/skinned_mesh_utils.h"

#include "ossikern/utils.h"

namespace Quorvel::Ossikern {

void SkinnedMeshUtils::OnEnable() {
  if (!templateObject) return;
  originalSmr = templateObject->GetComponent<SkinnedMeshRenderer>();
  SetBones();
}

SkinnedMeshRenderer* SkinnedMeshUtils::Smr() {
  if (!smr) smr = GetComponent<SkinnedMeshRenderer>();
  return smr.Get();
}

void SkinnedMeshUtils::SetBones() {
  if (!originalSmr && templateObject) originalSmr = templateObject->GetComponent<SkinnedMeshRenderer>();
  SkinnedMeshRenderer* own = Smr();
  if (!originalSmr || !own) return;
  Engine::Transform* searchRoot = GetTransform()->Parent();
  auto find = [searchRoot](const Engine::Ref<Engine::Transform>& bone) -> Engine::Transform* {
    if (!searchRoot || !bone) return nullptr;
    return Utils::FindChildDeep(searchRoot, bone->Object()->Name());
  };
  own->rootBone = find(originalSmr->rootBone);
  std::vector<Engine::Ref<Engine::Transform>> bones;
  bones.reserve(originalSmr->bones.size());
  for (const auto& bone : originalSmr->bones) bones.emplace_back(find(bone));
  own->bones = std::move(bones);
}

}  // namespace Quorvel::Ossikern
