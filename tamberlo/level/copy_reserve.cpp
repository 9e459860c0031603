#include "tamberlo/level/copy_reserve.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace Quorvel::Tamberlo {

CopyReserve::Kept* CopyReserve::Find(const Engine::SceneObject& objectTemplate) {
  for (Kept& kept : _kept)
    if (kept.objectTemplate.Get() == &objectTemplate) return &kept;
  return nullptr;
}

void CopyReserve::Prepare(Engine::SceneObject& objectTemplate, int count, Engine::Transform& holder) {
  Kept* kept = Find(objectTemplate);
  if (!kept) kept = &_kept.emplace_back(Kept{&objectTemplate, {}});
  std::erase_if(kept->copies, [](const Engine::Ref<Engine::SceneObject>& copy) { return !copy; });
  kept->copies.reserve(static_cast<size_t>(std::max(count, 0)));
  while (static_cast<int>(kept->copies.size()) < count)
    kept->copies.emplace_back(Engine::Instantiate(objectTemplate, &holder));
}

Engine::SceneObject* CopyReserve::Take(Engine::SceneObject& objectTemplate, Engine::Vector3 position,
                                       Engine::Quaternion rotation) {
  if (Kept* kept = Find(objectTemplate)) {
    while (!kept->copies.empty()) {
      Engine::SceneObject* copy = kept->copies.back().Get();
      kept->copies.pop_back();
      if (!copy) continue;
      Engine::ActivationBatch batch;  // placed before any step of the copy runs, as Instantiate does
      Engine::Transform* t = copy->GetTransform();
      t->SetParent(nullptr, false);
      t->SetPosition(position);
      t->SetRotation(rotation);
      Engine::TakeCreationOrder(*copy);
      return copy;
    }
  }
  return Engine::Instantiate(objectTemplate, position, rotation);
}

void CopyReserve::VisitRefs(Engine::RefVisitor& v) {
  for (Kept& kept : _kept) {
    v(kept.objectTemplate);
    v(kept.copies);
  }
}

}  // namespace Quorvel::Tamberlo
