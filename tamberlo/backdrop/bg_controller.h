#pragma once
// The endless background: a gapless row of copies of one tile under the controller, grown on the right as
// the view moves on and trimmed on the left once a tile lies far behind. The controller's node is expected
// at unit scale; it may move along x (a parallax layer), since each tile is placed beside the last one.
// The copies a row spanning the view and its margins takes are made as it is enabled; trimmed copies of the
// row's own tile wait hidden with them and are placed again on the right, so a long walk makes no new copies.
#include <vector>

#include "engine/core/with_refs.h"
#include "engine/render/camera.h"
#include "ossikern/containers/register.h"
#include "tamberlo/backdrop/bg_layer.h"

namespace Quorvel::Tamberlo {

struct BgControllerRefs {
  Engine::Ref<BgLayer> templateLayer1;  // a hidden object of the scene
};

// The row as it runs.
struct BgControllerParts {
  Engine::Ref<Engine::Camera> camera;
  std::vector<Engine::Ref<BgLayer>> layer1;
  std::vector<Engine::Ref<BgLayer>> spares;  // trimmed copies of templateLayer1, hidden
};

class BgController
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, BgControllerRefs>, BgControllerParts> {
 public:
  static constexpr float kFirstLeftEdge = -24;
  static constexpr float kMargin = 24;  // how far beyond the view the row reaches, and trails
  static constexpr int kLayerCapacity = 128;

  float moveSpeed = 1;  // nothing reads it

  // Appends one copy of the template (a trimmed one of the row's own tile when there is one), its left edge
  // on the last tile's right edge.
  void AddToLayer(BgLayer* layerTemplate, std::vector<Engine::Ref<BgLayer>>& layer);
  void RemoveFirst();
  // Shifts the hero and every tile left by the hero's x; nothing calls it.
  void ResetPosition();
  const std::vector<Engine::Ref<BgLayer>>& Layer1() const { return layer1; }

 protected:
  void OnEnable() override;
  // At most one tile added and one removed per frame.
  void OnLateUpdate() override;

 private:
  Ossikern::Register<Engine::Ref<BgLayer>> _layer2{kLayerCapacity};  // nothing uses it
  Ossikern::Register<Engine::Ref<BgLayer>> _layer3{kLayerCapacity};  // nothing uses it
};

}  // namespace Quorvel::Tamberlo
