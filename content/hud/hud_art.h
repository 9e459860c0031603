#pragma once
// The pictures of the level HUD and the charm node, drawn once at the size they are shown on the 1080 x 1920
// reference canvas and shared.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

enum class HudIcon { Coin, Sword, Shield, Heart };
enum class StageIcon { Encounter, Elite, Rest, Chest, Wheel, Current, Spacer };

// A rounded panel of the interface colour with its dark outline and a soft shadow under it.
std::shared_ptr<Engine::Sprite> HudPanel(int width, int height, int radius);
std::shared_ptr<Engine::Sprite> HudIconPicture(HudIcon icon, int size);
std::shared_ptr<Engine::Sprite> StagePicture(StageIcon icon, int size);
// The health bar: its dark trough, the fill, the trailing strip and the glossy frame over them.
std::shared_ptr<Engine::Sprite> BarTrough(int width, int height);
std::shared_ptr<Engine::Sprite> BarFill(int width, int height, Engine::Color color);
std::shared_ptr<Engine::Sprite> BarFrame(int width, int height);
// A buff icon's round frame and the ring that drains around it.
std::shared_ptr<Engine::Sprite> BuffFrame(int size);
std::shared_ptr<Engine::Sprite> BuffRing(int size);
// The charm pendant: its cord with the hook it hangs from, and the gold setting the charm's icon sits in.
std::shared_ptr<Engine::Sprite> CharmCord();
std::shared_ptr<Engine::Sprite> CharmSetting();

}  // namespace Quorvel::Tamberlo::Content::Art
