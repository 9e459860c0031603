#pragma once
// The fighters, their shots and the effect tokens, each registered under the template id the content names.

namespace Quorvel::Tamberlo::Content {

// Fighters sit on this layer: the settings' enemy search mask selects it.
inline constexpr int kFighterLayer = 8;
inline constexpr int kShotLayer = 9;

void RegisterFighterTemplates();
void RegisterProjectileTemplates();
void RegisterTokenTemplates();

}  // namespace Quorvel::Tamberlo::Content
