#pragma once
// The "Menu" scene: balances at the top, the three tab views in the middle and the tab bar at the bottom,
// over the world camera that shows the idle hero models; and the chapters' preview templates.

namespace Engine {
class Scene;
}

namespace Quorvel::Tamberlo::Content {

void BuildMenu(Engine::Scene& scene);
void RegisterMenuTemplates();

}  // namespace Quorvel::Tamberlo::Content
