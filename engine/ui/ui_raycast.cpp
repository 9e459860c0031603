#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {

void UiRaycastAll(Vector2 screenPos, std::vector<SceneObject*>& hitsTopmostFirst) {
  hitsTopmostFirst.clear();
  // Kept between calls: the event system asks on every pointer notice.
  static std::vector<Canvas::Item> items;
  static std::vector<Canvas*> canvases;
  Canvas::InDrawOrder(canvases);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const Vector2 world = (*c)->WorldToScreen().ToWorld(screenPos);
    items.clear();
    (*c)->CollectItems(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      const auto* g = dynamic_cast<const Graphic*>(it->element);
      if (!g || !g->raycastTarget || !it->blocksRaycasts) continue;
      if (it->clip && !(world.x >= it->clip->XMin() && world.x <= it->clip->XMax() &&
                        world.y >= it->clip->YMin() && world.y <= it->clip->YMax()))
        continue;
      if (!g->HitTest(world)) continue;
      SceneObject* o = g->Object();
      if (std::find(hitsTopmostFirst.begin(), hitsTopmostFirst.end(), o) == hitsTopmostFirst.end())
        hitsTopmostFirst.push_back(o);
    }
  }
}

}  // namespace Engine
