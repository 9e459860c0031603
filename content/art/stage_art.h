#pragma once
// The pictures of the chest and rest stages: the chest, the camp (campfire, its flame and glow, the tent)
// and what the chest's reveal shows: the rays behind its rewards and the gem. World pictures stand on their
// bottom centre at the art's density; each is drawn once and shared.
#include <memory>

#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// A wooden chest with gold bands and a lock, about 1 unit wide.
std::shared_ptr<Engine::Sprite> ChestSprite();
// Crossed logs in a ring of stones, about 1 unit wide; the flame stands on them.
std::shared_ptr<Engine::Sprite> CampfireLogsSprite();
// The flame alone, so it can flicker; about 0.8 units high.
std::shared_ptr<Engine::Sprite> FlameSprite();
// A warm round glow, centred, about 3 units across, laid behind the fire.
std::shared_ptr<Engine::Sprite> FireGlowSprite();
// A small canvas tent, about 2.2 units wide.
std::shared_ptr<Engine::Sprite> TentSprite();
// Interface: soft rays for the back of the reward row, centred.
std::shared_ptr<Engine::Sprite> RewardRaysSprite();
// The gem reward's picture: a cut stone in the gem colour with its facets.
std::shared_ptr<Engine::Sprite> GemSprite();

}  // namespace Quorvel::Tamberlo::Content::Art
