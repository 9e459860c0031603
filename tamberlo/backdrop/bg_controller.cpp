#include "tamberlo/backdrop/bg_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

void BgController::OnEnable() {
  // Here rather than at construction: the builder's parts replace the lists.
  layer1.reserve(kLayerCapacity);
  spares.reserve(kLayerCapacity);
  camera = Engine::Camera::Main();
  if (BgLayer* tile = templateLayer1.Get()) tile->Object()->SetActive(false);
  AddToLayer(templateLayer1.Get(), layer1);
  // The copies the row takes as it grows to reach past the view on both sides, made now with the scene.
  const BgLayer* tile = templateLayer1.Get();
  Engine::Camera* view = camera.Get();
  if (!tile || tile->Width() <= 0 || !view) return;
  const float span = view->ViewportToWorldPoint({1, 1, 1}).x - view->ViewportToWorldPoint({0, 0, 0}).x;
  const auto wanted = std::min(static_cast<size_t>(std::ceil((span + 2 * kMargin) / tile->Width())) + 2,
                               size_t{kLayerCapacity});
  while (layer1.size() + spares.size() < wanted)
    spares.emplace_back(Engine::Instantiate(*tile, GetTransform()));
}

void BgController::AddToLayer(BgLayer* layerTemplate, std::vector<Engine::Ref<BgLayer>>& layer) {
  if (!layerTemplate) return;
  // A tile without width would never advance the row, and a new one would be added every frame.
  if (layerTemplate->Width() <= 0) {
    Engine::Log::Error("The background tile '" + layerTemplate->Object()->Name() + "' has no width");
    return;
  }
  // The edge is taken in local x so that a row whose node moves (a parallax layer) stays gapless; with the
  // node at world x 0 it is the last tile's world right edge.
  const BgLayer* last = layer.empty() ? nullptr : layer.back().Get();
  const float left = last ? last->GetTransform()->LocalPosition().x + last->Width() / 2 : kFirstLeftEdge;
  BgLayer* tile = nullptr;
  while (!tile && !spares.empty() && layerTemplate == templateLayer1.Get()) {
    tile = spares.back().Get();
    spares.pop_back();
  }
  if (!tile) tile = Engine::Instantiate(*layerTemplate, GetTransform());
  tile->Object()->SetActive(true);
  const float width = tile->MaxX() - tile->MinX();
  tile->GetTransform()->SetLocalPosition({left + width / 2, 0, 0});
  layer.push_back(tile);
}

void BgController::OnLateUpdate() {
  if (!camera) camera = Engine::Camera::Main();
  Engine::Camera* view = camera.Get();
  if (!view || layer1.empty()) return;
  const float viewLeft = view->ViewportToWorldPoint({0, 0, 0}).x;
  const float viewRight = view->ViewportToWorldPoint({1, 1, 1}).x;
  if (layer1.back() && layer1.back()->MaxX() < viewRight + kMargin) AddToLayer(templateLayer1.Get(), layer1);
  if (layer1.front() && layer1.front()->MaxX() < viewLeft - kMargin) RemoveFirst();
}

void BgController::RemoveFirst() {
  if (layer1.empty()) return;
  Engine::Ref<BgLayer> first = layer1.front();
  layer1.erase(layer1.begin());
  if (!first) return;
  first->Object()->SetActive(false);
  spares.push_back(first);
}

void BgController::ResetPosition() {
  LevelControllerBase* level = LevelControllerBase::Current();
  CharacterController* hero = level ? level->PlayerHero() : nullptr;
  if (!hero) return;
  const float x = hero->GetTransform()->Position().x;
  auto shift = [x](Engine::Transform* t) {
    Engine::Vector3 p = t->LocalPosition();
    p.x -= x;
    t->SetLocalPosition(p);
  };
  shift(hero->GetTransform());
  for (const Engine::Ref<BgLayer>& tile : layer1)
    if (tile) shift(tile->GetTransform());
}

}  // namespace Quorvel::Tamberlo
