/*
 * Sets the object's local x to the main camera's x times `factor` on enabling and each late
 * update: camera 10, factor 0.7, x 7.
 */
#include "content/environments/parallax_follow.h"

namespace Quorvel::Tamberlo::Content {

void ParallaxFollow::OnEnable() {
  camera = Engine::Camera::Main();
  OnLateUpdate();
}

void ParallaxFollow::OnLateUpdate() {
  if (!camera) camera = Engine::Camera::Main();
  const Engine::Camera* view = camera.Get();
  if (!view) return;
  Engine::Transform* t = GetTransform();
  Engine::Vector3 p = t->LocalPosition();
  p.x = view->GetTransform()->Position().x * factor;
  t->SetLocalPosition(p);
}

}  // namespace Quorvel::Tamberlo::Content
