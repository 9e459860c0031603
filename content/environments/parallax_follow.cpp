#include "content/environments/parallax_follow.h"

namespace Quorvel::Tamberlo::Content {

void ParallaxFollow::OnEnable() {
  _camera = Engine::Camera::Main();
  OnLateUpdate();
}

void ParallaxFollow::OnLateUpdate() {
  if (!_camera) _camera = Engine::Camera::Main();
  const Engine::Camera* camera = _camera.Get();
  if (!camera) return;
  Engine::Transform* t = GetTransform();
  Engine::Vector3 p = t->LocalPosition();
  p.x = camera->GetTransform()->Position().x * factor;
  t->SetLocalPosition(p);
}

}  // namespace Quorvel::Tamberlo::Content
