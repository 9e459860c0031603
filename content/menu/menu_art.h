#pragma once
// The menu's drawn pictures: rounded panels and buttons at their own size, the tab and balance icons, the
// chapters' previews, the podium under the hero and the confetti piece. Each is drawn once and shared.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

enum class MenuIcon { Coin, Gem, Heroes, Adventure, Charms };
enum class Chapter { Meadow, Caves, Ruins };
// The pictures of the heroes and charms on their grid buttons and the charm preview.
enum class ItemIcon { Knight, Archer, Mage, Clover, Ember, Amulet };

// A rounded rectangle of `size` pixels with the interface's dark outline, lit from the top.
std::shared_ptr<Engine::Sprite> PanelSprite(Engine::Vector2Int size, Engine::Color color, float radius = 24);
// Only the outline ring, for selection frames.
std::shared_ptr<Engine::Sprite> FrameSprite(Engine::Vector2Int size, Engine::Color color, float width,
                                            float radius = 24);
std::shared_ptr<Engine::Sprite> MenuIconSprite(MenuIcon icon);
std::shared_ptr<Engine::Sprite> ChapterPreviewSprite(Chapter chapter);
// Drawn anew on every call: the registry keeps the one it asked for.
std::shared_ptr<Engine::Sprite> DrawItemIcon(ItemIcon icon);
// A soft oval shadow with a lit rim, in world units (the podium the menu hero stands on).
std::shared_ptr<Engine::Sprite> PodiumSprite();
std::shared_ptr<Engine::Sprite> ConfettiSprite();
// A soft light from the top over the menu's backdrop colour.
std::shared_ptr<Engine::Sprite> BackdropSprite();

}  // namespace Quorvel::Tamberlo::Content::Art
