/*
 * Runs the Files functions against the real file system: joining and splitting paths, reading,
 * replacing, renaming, locking and choosing the data folders. Most tests work in a scratch folder
 * of their own and compare its full listing afterwards, so a leftover temporary file shows up.
 * Failures are expected as FileError, except where a function reports an ordinary outcome by its
 * result, such as a lock already held or a rename target already there.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/files.h"
#include "harness/harness.h"
#include "harness/scratch_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(_dir.empty()); }

  std::string PathOf(std::string_view name) const { return Files::Combine({_dir, name}); }
  // Sorted because directory iteration has no set order and the results are compared as lists.
  // Links appear under their own names.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  Testing::Harness h;  // the folders go back to their defaults with the world's reset
  Testing::ScratchFolder _scratch{"tamberlo-files"};
  // Must stay after _scratch, which supplies the path.
  std::string _dir = _scratch.Path();
};

TEST(FilesCombine, JoinsPartsLikeThePlatform) {
  struct Case {
    std::vector<std::string> parts;
    std::string expected;
  };
  // Empty parts are skipped, a slash already there is not doubled, and an absolute part throws
  // away what came before it: "/data", "/other", "x" gives "/other/x".
  const Case cases[] = {
      {{"/data", "player.txt"}, "/data/player.txt"},
      {{"/data/", "player.txt"}, "/data/player.txt"},
      {{"", "/data", "", "player.txt", ""}, "/data/player.txt"},
      {{"/data", "/other", "x"}, "/other/x"},
      {{"a", "b", "c"}, "a/b/c"},
      {{"single"}, "single"},
      {{}, ""},
      {{"", ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::Combine(std::span<const std::string>(c.parts)), c.expected);
  EXPECT_EQ(Files::Combine({"/root", "", "file"}), "/root/file");
}

TEST(FilesCombine, ParentFolder) {
  struct Case {
    std::string path, expected;
  };
  // A bare name has an empty parent and the root is its own. Trailing and doubled slashes do not
  // count as parts, so "/a/b/" gives "/a" and "a//b" gives "a".
  const Case cases[] = {
      {"/a/b/c.txt", "/a/b"}, {"a/b", "a"},  {"name", ""}, {"", ""}, {"/a", "/"}, {"/", "/"},
      {"/a/b/", "/a"},        {"a//b", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::ParentFolder(c.path), c.expected) << c.path;
}

TEST_F(FilesTest, WriteThenReadRoundTrips) {
  std::string path = PathOf("player.txt");
  Files::WriteAllText(path, "{\"coins\":12}");
  EXPECT_TRUE(Files::FileExists(path));
  EXPECT_FALSE(Files::DirectoryExists(path));
  EXPECT_EQ(Files::ReadAllText(path), "{\"coins\":12}");

  // Zero bytes, a line feed and a carriage return are included because text handling could cut the
  // data short or convert them.
  const std::vector<std::uint8_t> bytes = {0, 1, 0xFF, 0x0A, 0x0D, 0};
  Files::WriteAllBytes(PathOf("raw.bin"), bytes);
  EXPECT_EQ(Files::ReadAllBytes(PathOf("raw.bin")), bytes);

  Files::WriteAllText(PathOf("empty"), "");
  EXPECT_EQ(Files::ReadAllText(PathOf("empty")), "");
}

TEST_F(FilesTest, ShorterWriteLeavesNothingOfTheOldTextOrATempFile) {
  std::string path = PathOf("player.txt");
  // Writing 5 characters over 5000 in place without truncating would leave 4995 of the old ones
  // behind.
  Files::WriteAllText(path, std::string(5000, 'x'));
  Files::WriteAllText(path, "short");
  EXPECT_EQ(Files::ReadAllText(path), "short");
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.txt"});
}

TEST_F(FilesTest, WriteKeepsThePermissionsOfTheReplacedFile) {
  std::string path = PathOf("player.txt");
  Files::WriteAllText(path, "old");
  // Mode 0640 is set by hand so that a replacement created with default permissions would be
  // likely to show.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Files::WriteAllText(path, "new");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FilesTest, WriteIntoAMissingFolderThrowsAndCreatesNothing) {
  std::string path = Files::Combine({_dir, "missing", "player.txt"});
  // The exception is caught by hand because its message must contain the path.
  try {
    Files::WriteAllText(path, "data");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_TRUE(Entries().empty());
}

// Reads never open what is not a file (a FIFO would block, a device never end); writes leave it as it is.
TEST_F(FilesTest, WhatIsNotAFileIsNeitherReadNorReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { fs::create_directory(p); }, "it is a folder"},
      {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO"},
      {"device link", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
       "it is a link to a device"},
      {"broken link", [](const std::string& p) { fs::create_symlink("gone/x", p); },
       "it is a link to nothing"},
      {"link loop", [](const std::string& p) { fs::create_symlink("player.txt", p); }, "it is a link loop"},
  };
  const std::string path = PathOf("player.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's entry. On a link this removes the link itself, so /dev/null is
    // not touched.
    fs::remove_all(path);
    c.make(path);
    // symlink_status does not follow links, so the type recorded here is that of the entry itself
    // and can be compared after the read and the write.
    const fs::file_type type = fs::symlink_status(path).type();
    for (const auto& act : std::initializer_list<std::function<void()>>{
             [&] { Files::ReadAllBytes(path); }, [&] { Files::WriteAllText(path, "data"); }}) {
      try {
        act();
        // ADD_FAILURE records the failure without leaving the test, so the remaining action and
        // cases still run.
        ADD_FAILURE() << "no error";
      } catch (const FileError& e) {
        EXPECT_TRUE(
            std::string_view(e.what()).ends_with("'" + path + "': " + c.reason + ", not a regular file"))
            << e.what();
      }
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"player.txt"}) << "no temporary file left";
    EXPECT_EQ(fs::symlink_status(path).type(), type);
  }
  // A write that followed the device link and replaced its target would have turned this into a
  // regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Through a link the file it names is replaced, with its temporary file beside it; the link stays.
TEST_F(FilesTest, WritesThroughALinkReplaceTheFileItNames) {
  fs::create_directory(PathOf("real"));
  const std::string real = Files::Combine({_dir, "real", "file.txt"});
  Files::WriteAllText(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/file.txt", PathOf("link"));
  EXPECT_EQ(Files::ReadAllText(PathOf("link")), "old");
  Files::WriteAllText(PathOf("link"), "new");
  // The link still holds its relative text, and the single entry left in `real` shows that the
  // temporary file there is gone too.
  EXPECT_EQ(fs::read_symlink(PathOf("link")), "real/file.txt");
  EXPECT_EQ(Files::ReadAllText(real), "new");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link", "real"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("real")), {}), 1);
}

TEST_F(FilesTest, FullDiskKeepsTheOldFileWhole) {
  std::string path = PathOf("player.txt");
  Files::WriteAllText(path, "old content");
  // A file size limit fails the write part way through, as a full disk does; its signal does not kill.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered, since a process may raise that again up to the hard limit it
  // keeps. 8192 bytes cannot fit under 1024, so the write fails after it has begun.
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool threw = false;
  try {
    Files::WriteAllText(path, std::string(8192, 'n'));
  } catch (const FileError&) {
    // The result is only noted here, so that the old limit is back before any assertion runs or
    // reports.
    threw = true;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(threw);
  EXPECT_EQ(Files::ReadAllText(path), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"player.txt"});
}

TEST_F(FilesTest, RenameNoReplaceLeavesWhatIsThereAndMovesALinkItself) {
  Files::WriteAllText(PathOf("a"), "a");
  Files::WriteAllText(PathOf("b"), "b");
  // A taken target is an ordinary outcome, reported as false with both files untouched; a missing
  // source, tried at the end, throws instead.
  EXPECT_FALSE(Files::RenameNoReplace(PathOf("a"), PathOf("b")));
  EXPECT_EQ(Files::ReadAllText(PathOf("a")), "a");
  EXPECT_EQ(Files::ReadAllText(PathOf("b")), "b");

  // The link points at an existing file, so renaming the target instead would make "a" vanish from
  // the listing.
  fs::create_symlink(PathOf("a"), PathOf("link"));
  EXPECT_TRUE(Files::RenameNoReplace(PathOf("link"), PathOf("moved")));
  EXPECT_TRUE(fs::is_symlink(PathOf("moved")));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b", "moved"}));
  EXPECT_THROW(Files::RenameNoReplace(PathOf("gone"), PathOf("c")), FileError);
}

TEST_F(FilesTest, AFolderLockIsHeldByOneAtATime) {
  {
    Files::FolderLock first(_dir);
    EXPECT_TRUE(first.Held());
    // A second lock is refused even within the same process, and it says so through Held() instead
    // of waiting or throwing. Both locks end with this block, before the third is taken.
    Files::FolderLock second(_dir);
    EXPECT_FALSE(second.Held()) << "held by another";
  }
  Files::FolderLock again(_dir);
  EXPECT_TRUE(again.Held()) << "free once its holder is gone";
  EXPECT_THROW(Files::FolderLock(PathOf("missing")), FileError);
}

TEST_F(FilesTest, ReadErrorsNameThePath) {
  std::string path = PathOf("nothing.txt");
  EXPECT_FALSE(Files::FileExists(path));
  try {
    Files::ReadAllText(path);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_THROW(Files::ReadAllBytes(_dir), FileError);  // a folder is not a file
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndRefusesAFileInTheWay) {
  std::string nested = Files::Combine({_dir, "a", "b", "c"});
  Files::CreateDirectory(nested);
  EXPECT_TRUE(Files::DirectoryExists(nested));
  Files::CreateDirectory(nested);  // already there: fine

  Files::WriteAllText(PathOf("file"), "x");
  // The file blocks the call both as the last part of the path and as a parent of it.
  EXPECT_THROW(Files::CreateDirectory(PathOf("file")), FileError);
  EXPECT_THROW(Files::CreateDirectory(Files::Combine({_dir, "file", "sub"})), FileError);
}

TEST_F(FilesTest, FoldersCanBeSetAndThePrivateOneIsMadeOnFirstUse) {
  std::string folder = Files::Combine({_dir, "private", "data"});
  Files::SetPrivateDataFolder(folder);
  // Setting the folder only stores the path; asking for it creates the folder together with its
  // missing parents.
  EXPECT_FALSE(Files::DirectoryExists(folder));
  EXPECT_EQ(Files::PrivateDataFolder(), folder);
  EXPECT_TRUE(Files::DirectoryExists(folder));

  EXPECT_FALSE(Files::InstalledDataFolder().empty());  // the program's folder before the app sets one
  Files::SetInstalledDataFolder("/opt/tamberlo/content");
  EXPECT_EQ(Files::InstalledDataFolder(), "/opt/tamberlo/content");
}

TEST(FilesTime, LocalTimeTicksArePlausibleAndAdvance) {
  // A day has 86,400 seconds, which makes 10,000,000 ticks per second, or 100 ns each.
  constexpr std::int64_t kTicksPerDay = 864'000'000'000;
  // Days from 0001-01-01 to 2020-01-01 and to 2100-01-01.
  constexpr std::int64_t kDays2020 = 737'424;
  constexpr std::int64_t kDays2100 = 766'644;
  std::int64_t first = Files::LocalTimeTicks();
  EXPECT_GT(first / kTicksPerDay, kDays2020);
  EXPECT_LT(first / kTicksPerDay, kDays2100);
  // Two calls close together may return the same tick, so equality is allowed.
  EXPECT_GE(Files::LocalTimeTicks(), first);
}

}  // namespace
}  // namespace Engine
