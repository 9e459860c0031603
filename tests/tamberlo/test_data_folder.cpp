// The player file among what else a data folder can hold, and the limits of the system it runs on.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_fixture.h"
#include "tamberlo/game_manager.h"

using namespace TamberloTesting;

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public GameTest {
 protected:
  DataFolderTest() { Settings().heroes = {Hero("knight")}; }
  // Start-up reads the player file in the manager's creation step.
  GameManager* StartManager() {
    return Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([this](GameManager& m) {
      m.gameSettingsAsset = asset;
    });
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(h.DataFolder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A file size limit fails the save's write instead of killing the game: the failure is said once and the
// player's file stays as it was.
TEST_F(DataFolderTest, AFileSizeLimitFailsTheSaveWithoutKillingTheGame) {
  const std::string original = R"({"coins": 100, "gems": 5})";
  WritePlayerFile(original);
  Settings().charms = {CharmOf("ring", 0, 0, 60)};
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16;  // less than any save
    setrlimit(RLIMIT_FSIZE, &limit);
    Engine::LogCapture log;
    GameManager* manager = StartManager();
    const bool bought = manager->BuyCharm(Settings().charms[0]);
    manager->Save();  // quitting saves again
    const bool once = std::count_if(log.Lines().begin(), log.Lines().end(), [](const Engine::LogLine& l) {
                        return l.level == Engine::LogLevel::Error &&
                               l.text.starts_with("The player file could not be saved: ");
                      }) == 1;
    _exit(bought && once ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the purchase goes on and its failed save is reported once";
  EXPECT_EQ(ReadFile(PlayerFile()), original);
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.txt"}) << "no temporary file left";
}

}  // namespace
