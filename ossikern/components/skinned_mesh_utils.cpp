#include "ossikern/components/skinned_mesh_utils.h"

#include "ossikern/utils.h"

namespace Quorvel::Ossikern {

void SkinnedMeshUtils::OnEnable() {
  if (!templateObject) return;
  _originalSmr = templateObject->GetComponent<SkinnedMeshRenderer>();
  SetBones();
}

SkinnedMeshRenderer* SkinnedMeshUtils::Smr() {
  if (!_smr) _smr = GetComponent<SkinnedMeshRenderer>();
  return _smr.Get();
}

void SkinnedMeshUtils::SetBones() {
  if (!_originalSmr && templateObject) _originalSmr = templateObject->GetComponent<SkinnedMeshRenderer>();
  SkinnedMeshRenderer* own = Smr();
  if (!_originalSmr || !own) return;
  Engine::Transform* searchRoot = GetTransform()->Parent();
  auto find = [searchRoot](const Engine::Ref<Engine::Transform>& bone) -> Engine::Transform* {
    if (!searchRoot || !bone) return nullptr;
    return Utils::FindChildDeep(searchRoot, bone->Object()->Name());
  };
  own->rootBone = find(_originalSmr->rootBone);
  std::vector<Engine::Ref<Engine::Transform>> bones;
  bones.reserve(_originalSmr->bones.size());
  for (const auto& bone : _originalSmr->bones) bones.emplace_back(find(bone));
  own->bones = std::move(bones);
}

}  // namespace Quorvel::Ossikern
