#pragma once
// What the content tests share: the content set in the source tree, so they load what the game ships, and
// the board placed as the level shows it.
#include <filesystem>
#include <string>

#include "content/board/board_builder.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

// The build names the source tree, so the tests find it from any working folder.
inline std::string ContentDataFolder() {
  return (std::filesystem::path(TAMBERLO_SOURCE_DIR) / "content" / "data").string();
}

// The content's board with its foot at the bottom of a portrait view 16 units high, the battle above the
// seam.
inline Quorvel::Tamberlo::VeskelController* BuildBoardInView() {
  Engine::SceneObject* camera = Engine::SceneObject::Create("Camera");
  camera->GetTransform()->SetPosition({0, 0, -10});
  camera->AddComponentWith<Engine::Camera>([](Engine::Camera& c) {
    c.isMain = true;
    c.orthographicSize = 8;
    c.backgroundColor = Engine::Color::FromHex(0x7EC8F2);
  });
  Engine::SceneObject* place = Engine::SceneObject::Create("Board");
  place->GetTransform()->SetPosition({0, -7.8f, 0});
  return Quorvel::Tamberlo::Content::BuildBoard(*place);
}
