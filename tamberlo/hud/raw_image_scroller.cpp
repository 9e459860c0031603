/*
 * Looks up the image once, then shifts its uv origin by speed times the frame's delta; without an
 * image it does nothing.
 */
#include "tamberlo/hud/raw_image_scroller.h"

#include "engine/core/time.h"

namespace Quorvel::Tamberlo {

void RawImageScroller::OnCreate() {
  rawImage = GetComponent<Engine::RawImage>();
}

void RawImageScroller::OnUpdate() {
  Engine::RawImage* image = rawImage.Get();
  if (!image) return;
  const float dt = Engine::Time::DeltaTime();
  image->uvRect.x += speed.x * dt;
  image->uvRect.y += speed.y * dt;
}

}  // namespace Quorvel::Tamberlo
