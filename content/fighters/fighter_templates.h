#pragma once
// The fighters, their shots and the effect tokens, each registered under the template id the content names.
#include <string_view>

namespace Quorvel::Tamberlo::Content {

// Fighters sit on this layer: the settings' enemy search mask selects it.
inline constexpr int kFighterLayer = 8;
inline constexpr int kShotLayer = 9;

void RegisterFighterTemplates();
// The template id of the shots a hero or monster fires; none for one that strikes in melee or is unknown.
const char* ShotTemplateOf(std::string_view fighterId);
void RegisterProjectileTemplates();
void RegisterTokenTemplates();

}  // namespace Quorvel::Tamberlo::Content
