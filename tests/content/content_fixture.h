#pragma once
// What the content tests share: the content set in the source tree, so they load what the game ships, the
// level host, the main camera, the board placed as the level shows it, and what the player has on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/board/board_builder.h"
#include "content/templates.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/progress/game_data.h"

// The build names the source tree, so the tests find it from any working folder.
inline std::string ContentDataFolder() {
  return (std::filesystem::path(TAMBERLO_SOURCE_DIR) / "content" / "data").string();
}

// The content set with its templates registered, its settings published as the game's.
inline Quorvel::Tamberlo::ContentLibrary LoadShippedContent() {
  Quorvel::Tamberlo::Content::RegisterTemplates();
  Quorvel::Tamberlo::ContentLibrary library = Quorvel::Tamberlo::ContentLoader::Load(ContentDataFolder());
  Quorvel::Tamberlo::GameSettings::SetInstance(library.settings->settings);
  return library;
}

// The level clock's manager and a level host, as the level scene has them.
template <class Host>
Host* MakeLevelHost() {
  Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
  return Engine::SceneObject::Create("Host")->AddComponent<Host>();
}

// The scene's main camera at `at`, looking along +z.
inline Engine::Camera* MainCamera(Engine::Vector3 at, float orthographicSize, Engine::Color background) {
  Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
  eye->GetTransform()->SetPosition(at);
  return eye->AddComponentWith<Engine::Camera>([&](Engine::Camera& c) {
    c.isMain = true;
    c.orthographicSize = orthographicSize;
    c.backgroundColor = background;
  });
}

// The content's board with its foot at the bottom of a portrait view 16 units high, the battle above the
// seam.
inline Quorvel::Tamberlo::VeskelController* BuildBoardInView() {
  MainCamera({0, 0, -10}, 8, Engine::Color::FromHex(0x7EC8F2));
  Engine::SceneObject* place = Engine::SceneObject::Create("Board");
  place->GetTransform()->SetPosition({0, -7.8f, 0});
  return Quorvel::Tamberlo::Content::BuildBoard(*place);
}

// The player has on the hero `hero`, owned at `level`, and the charm `charm`.
inline void ExpectWearing(const std::string& hero, int level, const std::string& charm) {
  using Quorvel::Tamberlo::GameData;
  ASSERT_NE(GameData::ActiveHero(), nullptr);
  EXPECT_EQ(GameData::ActiveHero()->id, hero);
  GameData::HeroDataPtr record;
  ASSERT_TRUE(GameData::GetHeroData(GameData::ActiveHero(), record));
  EXPECT_TRUE(record->owned);
  EXPECT_EQ(record->level, level);
  ASSERT_NE(GameData::ActiveCharm(), nullptr);
  EXPECT_EQ(GameData::ActiveCharm()->id, charm);
}
