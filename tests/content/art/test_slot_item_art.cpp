#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "content/content_fixture.h"
#include "content/templates.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "harness/harness.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/slot_item_asset.h"

using namespace Quorvel::Tamberlo;

namespace {

std::uint64_t PixelSum(const Engine::Sprite& s) {
  std::uint64_t sum = 0;
  for (std::uint32_t argb : s.texture->Argb())
    for (int shift : {0, 8, 16, 24}) sum += (argb >> shift) & 0xFF;
  return sum;
}

// Every slot item the content ships shows its own drawn picture, sized for a board slot, and the seven
// side by side at phone size for a look.
TEST(SlotItemArtTest, EverySlotItemShowsItsOwnDrawnIconAtSlotSize) {
  Testing::Harness h;
  Content::RegisterTemplates();
  const ContentLibrary library = ContentLoader::Load(ContentDataFolder());
  ASSERT_EQ(library.slotItems.size(), 7u);

  Engine::Screen::SetSize(1080, 1920);
  // The level's view: a slot item shows as large as on the board.
  MainCamera({0, 0, -10}, 8, Engine::Color::FromHex(0x2B2F4A));
  std::set<std::uint64_t> sums;
  float x = -3.0f;
  for (const auto& [name, asset] : library.slotItems) {
    SCOPED_TRACE(name);
    const std::shared_ptr<Engine::Sprite> sprite = asset->icon.Get();
    ASSERT_TRUE(sprite) << asset->icon.id;
    EXPECT_EQ(sprite->rect.width, 192);
    EXPECT_EQ(sprite->rect.height, 192);
    EXPECT_NEAR(sprite->Size().x, 0.64f, 1e-4f);
    EXPECT_NEAR(sprite->Size().y, 0.64f, 1e-4f);
    sums.insert(PixelSum(*sprite));

    Engine::SceneObject* shown = Engine::SceneObject::Create(name);
    shown->AddComponent<Engine::SpriteRenderer>()->sprite = sprite;
    shown->GetTransform()->SetPosition({x, 0, 0});
    x += 1.0f;
  }
  EXPECT_EQ(sums.size(), library.slotItems.size());

  h.Step();
  const std::string png = (std::filesystem::path(h.DataFolder()) / "slot_item_icons.png").string();
  EXPECT_TRUE(h.SaveFramePng(png));
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
