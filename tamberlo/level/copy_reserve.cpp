/*
 * Keeps one record per template with the copies that wait for it. Prepare fills a record up to a
 * count, and both forms of Take draw from it through TakeKept, falling back to Instantiate once
 * that returns null. A waiting copy may be gone by the time it is wanted, so Prepare drops empty
 * references and TakeKept skips them.
 */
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
  // Empty references would count towards the total and leave fewer usable copies than asked for.
  std::erase_if(kept->copies, [](const Engine::Ref<Engine::SceneObject>& copy) { return !copy; });
  // A negative count must become 0 before the cast, which would otherwise turn it into a huge
  // size.
  kept->copies.reserve(static_cast<size_t>(std::max(count, 0)));
  // Tops up rather than adds: with 3 waiting and a count of 5 it makes 2, with 7 waiting none.
  while (static_cast<int>(kept->copies.size()) < count)
    kept->copies.emplace_back(Engine::Instantiate(objectTemplate, &holder));
}

Engine::SceneObject* CopyReserve::TakeKept(Engine::SceneObject& objectTemplate, Engine::Transform* parent) {
  Kept* kept = Find(objectTemplate);
  while (kept && !kept->copies.empty()) {
    Engine::SceneObject* copy = kept->copies.back().Get();
    kept->copies.pop_back();
    if (!copy) continue;
    copy->GetTransform()->SetParent(parent, false);
    // The copy was made early, so without this step its colliders would keep their earlier place
    // in the order.
    Engine::TakeCreationOrder(*copy);
    return copy;
  }
  return nullptr;
}

Engine::SceneObject* CopyReserve::Take(Engine::SceneObject& objectTemplate, Engine::Vector3 position,
                                       Engine::Quaternion rotation) {
  Engine::ActivationBatch batch;  // placed before any step of the copy runs, as Instantiate does
  Engine::SceneObject* copy = TakeKept(objectTemplate, nullptr);
  if (!copy) return Engine::Instantiate(objectTemplate, position, rotation);
  copy->GetTransform()->SetPosition(position);
  copy->GetTransform()->SetRotation(rotation);
  return copy;
}

Engine::SceneObject* CopyReserve::Take(Engine::SceneObject& objectTemplate, Engine::Transform* parent) {
  Engine::ActivationBatch batch;
  Engine::SceneObject* copy = TakeKept(objectTemplate, parent);
  return copy ? copy : Engine::Instantiate(objectTemplate, parent);
}

Engine::Transform& CopyReserve::Holder(Engine::Ref<Engine::Transform>& holder, Engine::Transform& owner,
                                       const char* name) {
  if (!holder) {
    Engine::SceneObject* made = Engine::SceneObject::Create(name, &owner);
    made->SetActive(false);
    holder = made->GetTransform();
  }
  return *holder;
}

void CopyReserve::VisitRefs(Engine::RefVisitor& v) {
  for (Kept& kept : _kept) {
    v(kept.objectTemplate);
    v(kept.copies);
  }
}

}  // namespace Quorvel::Tamberlo
