#include "content/templates.h"

#include "content/fighters/fighter_templates.h"
#include "content/menu/menu_scene.h"

#include <cmath>
#include <string>

#include "content/art/stage_art.h"
#include "content/board/board_art.h"
#include "content/board/board_builder.h"
#include "content/effects/effect_templates.h"
#include "content/environments/environment_templates.h"
#include "content/level/item_choice.h"
#include "content/sounds/sounds.h"
#include "engine/render/texture.h"
#include "tamberlo/template_registry.h"

namespace Quorvel::Tamberlo::Content {

namespace {

struct Icon {
  const char* id;
  unsigned rgb;
};
constexpr Icon kIcons[] = {
    {"icon_sword", 0xC9D1DB}, {"icon_frost", 0x9FE3FF},  {"icon_storm", 0xF2E35C}, {"icon_pouch", 0xB5813A},
    {"icon_fang", 0xB8233A},  {"icon_shield", 0x6E7C8C}, {"icon_pins", 0xFFD75E},
};

// A round badge in the icon's colour with a darker rim: sharp in the menus' large tiles, yet 0.64 units
// across in a board slot.
std::shared_ptr<Engine::Sprite> Badge(unsigned rgb) {
  constexpr int kSize = 192;
  constexpr float kWorldSize = 0.64f;
  const Engine::Color fill = Engine::Color::FromHex(rgb);
  const Engine::Color rim{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, 1};
  auto texture = Engine::Texture::Create(kSize, kSize);
  const float c = (kSize - 1) / 2.0f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x - c, y - c);
      if (d <= c) texture->SetPixel(x, y, Engine::Color32::From(d > c - 12 ? rim : fill));
    }
  }
  return Engine::Sprite::Create(texture, kSize / kWorldSize);
}

}  // namespace

void RegisterTemplates() {
  RegisterEnvironmentTemplates();
  RegisterFighterTemplates();
  RegisterMenuTemplates();
  RegisterProjectileTemplates();
  RegisterTokenTemplates();
  RegisterBoardTemplates();
  RegisterEffectTemplates();
  RegisterItemChoiceTemplates();
  RegisterSoundTemplates();
  for (const Icon& icon : kIcons) {
    const unsigned rgb = icon.rgb;
    TemplateRegistry::RegisterSprite(icon.id, [rgb] { return Badge(rgb); });
  }
  // The reward kinds are drawn: the chest's reveal and the end screens show them large.
  TemplateRegistry::RegisterSprite("icon_coin", [] { return Art::CoinSprite(); });
  TemplateRegistry::RegisterSprite("icon_gem", [] { return Art::GemSprite(); });
}

}  // namespace Quorvel::Tamberlo::Content
