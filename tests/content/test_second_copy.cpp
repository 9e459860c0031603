// The game program itself, started while another copy holds its data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/wait.h>

#include "engine/core/files.h"
#include "harness/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Name, bytes and time of change of every entry.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    entries[entry.path().filename()] = {std::string(std::istreambuf_iterator<char>(in), {}),
                                        fs::last_write_time(entry.path())};
  }
  return entries;
}

// A second copy would remove the first's save under way and save over its purchases: it says in one line
// that the game runs and stops before it touches any file.
TEST(SecondCopy, SaysTheGameIsRunningAndLeavesTheDataFolderAlone) {
  const Testing::ScratchFolder scratch("tamberlo-second");
  const std::string& home = scratch.Path();
  ASSERT_FALSE(home.empty());
  const fs::path folder = fs::path(home) / "tamberlo";
  fs::create_directory(folder);
  std::ofstream(folder / "player.txt") << R"({"coins": 12})";
  std::ofstream(folder / "player.txt.tmp-1-0") << R"({"coins": 20})";  // the first copy's save under way
  Engine::Files::FolderLock first(folder.string());
  ASSERT_TRUE(first.Held());
  const auto before = Snapshot(folder);

  const std::string command =
      "XDG_DATA_HOME='" + home +
      "' TAMBERLO_LOG= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 '" TAMBERLO_GAME "' 2>&1";
  FILE* game = popen(command.c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::string said;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, game)) said += buffer;
  const int status = pclose(game);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(said, "[error] Tamberlo is already running on the data folder " + folder.string() + "\n");
  EXPECT_EQ(Snapshot(folder), before);
}

}  // namespace
