#pragma once
// The levels' environments ("environment_meadow", "environment_caves", "environment_ruins"): each a stack of
// background rows behind the battle, far layers carried along with the view so they drift slower than the
// ground the fighters stand on.
#include <span>

#include "content/environments/environment_art.h"
#include "engine/core/object.h"

namespace Quorvel::Tamberlo::Content {

// Sorting orders of the rows, back to front from here, all behind the board and the fighters.
inline constexpr int kEnvironmentOrder = -190;

void RegisterEnvironmentTemplates();
// One row per layer under `root`, each a background controller over its tile.
void BuildEnvironment(Engine::SceneObject& root, std::span<const Art::EnvironmentLayer> layers);

}  // namespace Quorvel::Tamberlo::Content
