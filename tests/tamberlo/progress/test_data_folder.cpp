// The player file among what else a data folder can hold, and the limits of the system it runs on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ossikern/files/read_write_helper.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/game_fixture.h"
#include "tamberlo/progress/save_data.h"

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
  // A whole player file, every key as saves write them.
  static std::string WholeFile(int coins, int gems = 0) {
    SaveData save;
    save.coins = coins;
    save.gems = gems;
    save.unlockedHeroes = {{"knight", true, 0}};
    save.activeHero = "knight";
    return Quorvel::Ossikern::ReadWriteHelper::Serialise(save, Quorvel::Ossikern::Formatting::Indented);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(h.DataFolder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// What is not a regular file is said, never opened (a FIFO would block the start, a device never end), and
// set aside as it is; the link itself moves, and what it names is not touched. A new player starts.
TEST_F(DataFolderTest, APlayerFileThatIsNoFileIsReportedAndSetAsideUnopened) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::string said;
  };
  const std::string missing = Engine::Files::Combine({h.DataFolder(), "elsewhere", "player.txt"});
  const Case cases[] = {
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "it is a link to a device"},
      {"a link to /dev/urandom", [](const std::string& p) { fs::create_symlink("/dev/urandom", p); },
       "it is a link to a device"},
      {"a link to nothing", [&](const std::string& p) { fs::create_symlink(missing, p); },
       "it is a link to nothing"},
      {"a link loop", [](const std::string& p) { fs::create_symlink("player.txt", p); }, "it is a link loop"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO"},
  };
  const std::string kept = Engine::Files::Combine({h.DataFolder(), "player.damaged-1.txt"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(h.DataFolder())) fs::remove_all(entry);
    data = std::make_shared<GameData>();
    data->MakeInstance();
    c.make(PlayerFile());
    const fs::file_status before = fs::symlink_status(PlayerFile());
    const std::string linked = fs::is_symlink(before) ? fs::read_symlink(PlayerFile()).string() : "";

    Engine::LogCapture log;
    GameManager* manager = StartManager();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.said + ", not a regular file")) << c.said;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "kept it as " + kept));
    EXPECT_EQ(GameData::Coins(), 0);
    EXPECT_EQ(fs::symlink_status(kept).type(), before.type()) << "set aside as it was";
    if (!linked.empty()) {
      EXPECT_EQ(fs::read_symlink(kept), linked);
    }
    GameData::SetCoins(9);
    manager->Save();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PlayerFile())));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(PlayerFile())).at("coins"), 9);
    EXPECT_FALSE(fs::exists(missing)) << "nothing made where a broken link pointed";
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "could not be saved"));
    Engine::Destroy(manager->Object());
    h.Step();
  }
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
  EXPECT_TRUE(fs::is_character_file("/dev/urandom"));
}

// A player file kept elsewhere through a link is read, and saves replace that file and keep the link.
TEST_F(DataFolderTest, APlayerFileLinkedFromElsewhereIsReadAndSavedThrough) {
  const std::string elsewhere = Engine::Files::Combine({h.DataFolder(), "elsewhere"});
  fs::create_directory(elsewhere);
  const std::string real = Engine::Files::Combine({elsewhere, "mine.txt"});
  std::ofstream(real) << WholeFile(7);
  fs::create_symlink("elsewhere/mine.txt", PlayerFile());
  GameManager* manager = StartManager();
  EXPECT_EQ(GameData::Coins(), 7);
  GameData::SetCoins(8);
  manager->Save();
  EXPECT_EQ(fs::read_symlink(PlayerFile()), "elsewhere/mine.txt") << "the link stays";
  EXPECT_EQ(nlohmann::json::parse(ReadFile(real)).at("coins"), 8);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"elsewhere", "player.txt"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 1) << "no temporary file left";
}

// Start-up removes the temporary files that killed writes left, whatever file they were for (the copies of
// damaged files included), and nothing else.
TEST_F(DataFolderTest, StartUpRemovesEveryStaleTemporaryFileAndNothingElse) {
  const std::vector<std::string> stale = {"player.damaged-1.txt.tmp-4242-0", "player.txt.tmp-1-1",
                                          "analytics.jsonl.tmp-77-12"};
  const std::vector<std::string> others = {"notes.txt.tmp-1", "player.txt.tmp-x-1", "keep.tmp-1-1.txt",
                                           ".tmp-1-1", "player.damaged-1.txt"};
  for (const std::string& name : stale) std::ofstream(Engine::Files::Combine({h.DataFolder(), name})) << "{";
  for (const std::string& name : others) std::ofstream(Engine::Files::Combine({h.DataFolder(), name})) << "{";
  fs::create_directory(Engine::Files::Combine({h.DataFolder(), "folder.tmp-1-2"}));
  const std::string outside = Engine::Files::Combine({h.DataFolder(), "folder.tmp-1-2", "mine.txt"});
  std::ofstream(outside) << "mine";
  fs::create_symlink(outside, Engine::Files::Combine({h.DataFolder(), "link.tmp-1-3"}));
  StartManager();
  std::vector<std::string> expected = others;
  expected.insert(expected.end(), {"folder.tmp-1-2", "link.tmp-1-3"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(ReadFile(outside), "mine");
}

// Lowers the file size limit while it lives, as a nearly full disk: larger writes fail, smaller ones succeed.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    rlimit limit = _saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &_saved); }

 private:
  rlimit _saved{};
};

// The damaged original is renamed aside, which needs neither space nor a read of it; what could be read is
// saved in its place at once.
TEST_F(DataFolderTest, ADamagedFileIsKeptEvenWhenThereIsNoRoomForACopy) {
  const std::string damaged =
      R"({"coins": 40, "gems": ")" + std::string(20 * 1024, '1') + R"(", "activeHero": "knight"})";
  WritePlayerFile(damaged);
  const std::string kept = Engine::Files::Combine({h.DataFolder(), "player.damaged-1.txt"});
  std::ofstream(kept) << "an earlier one";
  const std::string second = Engine::Files::Combine({h.DataFolder(), "player.damaged-2.txt"});
  Engine::LogCapture log;
  {
    FileSizeLimit nearlyFull(8 * 1024);
    StartManager();
  }
  EXPECT_EQ(ReadFile(second), damaged) << "kept whole";
  EXPECT_EQ(ReadFile(kept), "an earlier one");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "kept it as " + second));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(PlayerFile())).at("coins"), 40) << "what could be read";
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "could not be saved"));
}

// A file size limit fails the save's write instead of killing the game: the failure is said once and the
// player's file stays as it was.
TEST_F(DataFolderTest, AFileSizeLimitFailsTheSaveWithoutKillingTheGame) {
  const std::string original = WholeFile(100, 5);
  WritePlayerFile(original);
  Settings().charms = {CharmOf("ring", 0, 0, 60)};
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileSizeLimit limit(16);  // less than any save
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
