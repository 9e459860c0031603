/*
 * Builds an environment as a stack of scene rows, one per layer, and registers the three levels'
 * builders. A row carries the height, the parallax and the background controller; its tile child
 * carries the sprite and, where there is one, the night picture. The art functions run when a
 * template is built, not when it is registered.
 */
#include "content/environments/environment_templates.h"

#include "content/environments/night_glow.h"
#include "content/environments/parallax_follow.h"
#include "engine/render/sprite_renderer.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/backdrop/bg_controller.h"

namespace Quorvel::Tamberlo::Content {

void BuildEnvironment(Engine::SceneObject& root, std::span<const Art::EnvironmentLayer> layers) {
  // Steps of 10 leave room for a night picture just above its tile: -190, its night at -189, the
  // next row at -180.
  int order = kEnvironmentOrder;
  for (const Art::EnvironmentLayer& layer : layers) {
    Engine::SceneObject* row = Engine::SceneObject::Create(layer.name, root.GetTransform());
    row->GetTransform()->SetLocalPosition({0, layer.bottom, 0});
    if (layer.factor > 0)
      row->AddComponentWith<ParallaxFollow>([&layer](ParallaxFollow& f) { f.factor = layer.factor; });
    Engine::SceneObject* tile = Engine::SceneObject::Create("Tile", row->GetTransform());
    tile->SetActive(false);
    const Engine::Vector2 size = layer.tile->Size();
    // The rectangle matches the sprite's bottom-centre pivot: a 16 by 8 unit tile gives {-8, 0,
    // 16, 8}.
    auto* bgLayer = tile->AddComponentWith<BgLayer>([size](BgLayer& l) {
      l.rect = {-size.x / 2, 0, size.x, size.y};
    });
    tile->AddComponentWith<Engine::SpriteRenderer>([&layer, order](Engine::SpriteRenderer& s) {
      s.sprite = layer.tile;
      s.sortingOrder = order;
    });
    if (layer.night) {
      Engine::SceneObject* night = Engine::SceneObject::Create("Night", tile->GetTransform());
      night->AddComponentWith<Engine::SpriteRenderer>([&layer, order](Engine::SpriteRenderer& s) {
        s.sprite = layer.night;
        s.sortingOrder = order + 1;
        // Starts unseen; NightGlow sets the alpha from the light once enabled.
        s.color.a = 0;
      });
      night->AddComponent<NightGlow>();
    }
    row->AddComponentWith<BgController>([bgLayer](BgController& b) { b.templateLayer1 = bgLayer; });
    order += 10;
  }
}

void RegisterEnvironmentTemplates() {
  using Layers = std::vector<Art::EnvironmentLayer> (*)();
  struct Environment {
    const char* id;
    Layers layers;
  };
  for (const Environment& e : {Environment{"environment_meadow", Art::MeadowLayers},
                               Environment{"environment_caves", Art::CavesLayers},
                               Environment{"environment_ruins", Art::RuinsLayers}}) {
    // Copied out of the loop's temporary list, because the registered lambda outlives it.
    const Layers layers = e.layers;
    TemplateRegistry::Register(e.id,
                               [layers](Engine::SceneObject& root) { BuildEnvironment(root, layers()); });
  }
}

}  // namespace Quorvel::Tamberlo::Content
