/*
 * Checks how the settings passed to App::Configure decide the private data folder, the environment
 * switches and the content folder. Settings and folders are shared by all tests in the process, so
 * the fixture saves the settings on construction and puts everything back in TearDown. Tests
 * configure first and then set the folder to an empty path, which makes the next query work it out
 * anew.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "harness/scoped_env.h"
#include "harness/scratch_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The app names its folders and switches; each test puts the engine's defaults back.
class AppSettingsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(_dir.empty()); }
  void TearDown() override {
    App::Configure(_saved);
    Files::SetPrivateDataFolder({});
    Files::SetInstalledDataFolder({});
  }

  AppSettings _saved = App::Settings();
  Testing::ScratchFolder _scratch{"engine-app"};
  // Reads the path from _scratch, so it has to be declared after it.
  std::string _dir = _scratch.Path();
};

TEST_F(AppSettingsTest, ThePrivateDataFolderIsNamedByTheApp) {
  struct Case {
    std::optional<std::string> name;  // none: the engine's default
    std::string xdgDataHome;
    std::string expected;
  };
  const std::string home = _dir + "/home";
  const Case cases[] = {
      {std::nullopt, _dir + "/xdg", _dir + "/xdg/engine-app"},
      {"tamberlo", _dir + "/xdg", _dir + "/xdg/tamberlo"},
      {"tamberlo", "relative/xdg", home + "/.local/share/tamberlo"},  // a relative XDG path does not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // HOME is pointed into the scratch folder too, because the query creates the folder it names
    // and the fallback case would otherwise do so in the user's real home.
    Testing::ScopedEnv env{{"XDG_DATA_HOME", c.xdgDataHome}, {"HOME", home}};
    AppSettings settings;
    if (c.name) settings.dataFolderName = *c.name;
    App::Configure(settings);
    Files::SetPrivateDataFolder({});
    EXPECT_EQ(Files::PrivateDataFolder(), c.expected);
    EXPECT_TRUE(Files::DirectoryExists(c.expected));
  }
}

TEST_F(AppSettingsTest, SwitchesAreReadUnderTheAppsPrefixOnly) {
  // `_LOG` is the name an empty prefix joined with an underscore would give; the first check shows
  // that default settings do not read it. An unset variable reads as an empty string.
  Testing::ScopedEnv env{
      {"ENGINE_TEST_LOG", "quiet"}, {"_LOG", "quiet"}, {"ENGINE_TEST_AUDIO", std::nullopt}};
  App::Configure({});
  EXPECT_EQ(App::Switch("LOG"), "");
  AppSettings settings;
  settings.switchPrefix = "ENGINE_TEST";
  App::Configure(settings);
  EXPECT_EQ(App::Switch("LOG"), "quiet");
  EXPECT_EQ(App::Switch("AUDIO"), "");
}

// A moved build carries its content beside the program; a build in its tree can also use the source's.
TEST_F(AppSettingsTest, TheContentIsLookedForInTheAppsFoldersInOrder) {
  // A relative content folder is looked for beside the running program, not in the working
  // directory, so the test finds that folder through the process's own link.
  const std::string program = fs::read_symlink("/proc/self/exe").parent_path().string();
  // The process id keeps test runs at the same time from sharing this folder, which lies outside
  // the scratch folder.
  const std::string besideName = "content-lookup-" + std::to_string(getpid());
  const std::string beside = Files::Combine({program, besideName});
  const std::string source = Files::Combine({_dir, "source", "content"});
  const std::string missing = Files::Combine({_dir, "missing"});
  fs::create_directories(beside);
  fs::create_directories(source);
  struct Case {
    std::vector<std::string> folders;
    std::string expected;
  };
  const Case cases[] = {
      {{besideName, source}, beside},
      {{"no-such-content", source}, source},
      {{}, program},  // the app names none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    AppSettings settings;
    settings.contentFolders = c.folders;
    App::Configure(settings);
    Files::SetInstalledDataFolder({});
    EXPECT_EQ(Files::InstalledDataFolder(), c.expected);
  }

  LogCapture log;
  AppSettings settings;
  settings.contentFolders = {"no-such-content", missing};
  App::Configure(settings);
  Files::SetInstalledDataFolder({});
  // When no folder exists the answer is empty, and the error lists the places in the order they
  // were tried.
  EXPECT_EQ(Files::InstalledDataFolder(), "");
  EXPECT_EQ(Files::InstalledDataFolder(), "");
  EXPECT_EQ(log.Count(LogLevel::Error, "The content folder is missing: looked in '" + program +
                                           "/no-such-content', '" + missing + "'"),
            1);
  EXPECT_EQ(log.Lines().size(), 1u);  // asked twice, said once
  // The scratch folder does not cover this one, so it is removed by hand.
  fs::remove_all(beside);
}

}  // namespace
}  // namespace Engine
