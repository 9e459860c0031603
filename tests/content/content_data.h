#pragma once
// The content set in the source tree, so the content tests load what the game ships.
#include <filesystem>
#include <string>

inline std::string ContentDataFolder() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "data")
      .string();
}
