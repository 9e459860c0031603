#include "engine/core/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine::Files {

namespace {

struct Folders {
  std::mutex mutex;
  std::string privateData;
  bool privateDataMade = false;
  std::string installedData;
  bool installedDataLooked = false;
};

Folders& TheFolders() {
  static Folders folders;
  return folders;
}
// A folder named anew is made or looked for again on its next use.
void NameFolder(std::string Folders::*name, bool Folders::*ready, std::string path) {
  Folders& folders = TheFolders();
  std::lock_guard lock(folders.mutex);
  folders.*name = std::move(path);
  folders.*ready = false;
}
[[maybe_unused]] const bool kReset = World::OnReset([] {
  SetPrivateDataFolder({});
  SetInstalledDataFolder({});
});
// Under a file size limit (ulimit -f) the system kills a program whose write crosses it, in the middle of a
// save; ignored, that write fails (EFBIG) as on a full disk, and the save is reported and leaves the old
// file.
[[maybe_unused]] const bool kFileSizeSignalIgnored = [] {
  std::signal(SIGXFSZ, SIG_IGN);
  return true;
}();

std::string DefaultPrivateDataFolder() {
  // Relative XDG paths are invalid by the XDG rules and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string& name = App::Settings().dataFolderName;
  if (xdg && xdg[0] == '/') return Combine({xdg, name});
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : "";
  }
  return Combine({home, ".local/share", name});
}

std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : ParentFolder(exe.string());
}

std::string FindInstalledDataFolder() {
  const std::vector<std::string>& candidates = App::Settings().contentFolders;
  if (candidates.empty()) return ProgramFolder();
  const std::string program = ProgramFolder();
  std::string looked;
  for (const std::string& candidate : candidates) {
    std::string folder = Combine({program, candidate});
    if (DirectoryExists(folder)) return folder;
    looked += (looked.empty() ? "'" : ", '") + folder + "'";
  }
  Log::Error("The content folder is missing: looked in " + looked);
  return {};
}

[[noreturn]] void Fail(std::string_view what, std::string_view path, std::string_view reason) {
  throw FileError(fmt::format("Cannot {} '{}': {}", what, path, reason));
}
[[noreturn]] void Fail(std::string_view what, std::string_view path, int error) {
  Fail(what, path, std::system_category().message(error));
}

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

// What stands at the path in place of a file, as "it is ..., not a regular file"; "" for a regular file, a
// link to one, and nothing at all. Looked at without opening it: opening a FIFO or a device can block or
// have effects of its own.
std::string NotAFile(const std::string& path) {
  struct stat entry;
  if (lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode)) return {};
  std::string what;
  if (!S_ISLNK(entry.st_mode)) {
    what = KindOf(entry.st_mode);
  } else {
    struct stat target;
    if (stat(path.c_str(), &target) == 0) {
      if (S_ISREG(target.st_mode)) return {};
      what = fmt::format("a link to {}", KindOf(target.st_mode));
    } else {
      what = errno == ELOOP ? "a link loop" : "a link to nothing";
    }
  }
  return fmt::format("it is {}, not a regular file", what);
}

// The file a link names, so that a write replaces that file and keeps the link.
std::string ThroughLinks(const std::string& path) {
  struct stat entry;
  if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (!real) Fail("write", path, errno);
  std::string target = real;
  std::free(real);
  return target;
}

template <typename Parts>
std::string CombineRange(const Parts& parts) {
  std::string result;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (part.front() == '/') {
      result = part;
      continue;
    }
    if (!result.empty() && result.back() != '/') result += '/';
    result += part;
  }
  return result;
}

constexpr std::string_view kTempMark = ".tmp-";

// TARGET.tmp-PID-N, as TempFile names them.
bool IsTempFileName(std::string_view name) {
  const std::size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view numbers = name.substr(mark + kTempMark.size());
  const std::size_t dash = numbers.find('-');
  auto digits = [](std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return dash != std::string_view::npos && digits(numbers.substr(0, dash)) &&
         digits(numbers.substr(dash + 1));
}

// A temporary file beside the target; removed again unless it was renamed over the target.
class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    // A crashed run with the same process id may have left a name behind: move on to the next.
    for (int attempt = 0; attempt < 100; ++attempt) {
      _path = fmt::format("{}{}{}-{}", target, kTempMark, getpid(), counter.fetch_add(1));
      _fd = open(_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (_fd >= 0 || errno != EEXIST) break;
    }
    if (_fd < 0) {
      int error = errno;
      _path.clear();
      Fail("write", target, error);
    }
  }
  ~TempFile() {
    if (_fd >= 0) close(_fd);
    if (!_path.empty()) unlink(_path.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return _fd; }
  const std::string& Path() const { return _path; }
  // Closing reports late write errors (some file systems only fail here).
  int Close() {
    int result = close(_fd);
    _fd = -1;
    return result;
  }
  void Committed() { _path.clear(); }

 private:
  std::string _path;
  int _fd = -1;
};

void SyncFolder(const std::string& file) {
  std::string folder = ParentFolder(file);
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename already happened; a folder that cannot be synced (some file systems refuse) still
  // holds the complete new file, so this is not a failure of the write.
  fsync(fd);
  close(fd);
}

}  // namespace

std::string PrivateDataFolder() {
  std::string folder;
  PrivateDataFolder(folder);
  return folder;
}

void PrivateDataFolder(std::string& out) {
  Folders& folders = TheFolders();
  std::lock_guard lock(folders.mutex);
  if (folders.privateData.empty()) folders.privateData = DefaultPrivateDataFolder();
  if (!folders.privateDataMade) {
    folders.privateDataMade = true;
    // The writes into it report their own errors; the caller asking for the name must not fail.
    try {
      CreateDirectory(folders.privateData);
    } catch (const FileError& e) {
      Log::Warning(e.what());
    }
  }
  out.assign(folders.privateData);
}

void SetPrivateDataFolder(std::string path) {
  NameFolder(&Folders::privateData, &Folders::privateDataMade, std::move(path));
}

std::string InstalledDataFolder() {
  Folders& folders = TheFolders();
  std::lock_guard lock(folders.mutex);
  if (!folders.installedDataLooked) {
    folders.installedDataLooked = true;
    if (folders.installedData.empty()) folders.installedData = FindInstalledDataFolder();
  }
  return folders.installedData;
}

void SetInstalledDataFolder(std::string path) {
  NameFolder(&Folders::installedData, &Folders::installedDataLooked, std::move(path));
}

std::string Combine(std::initializer_list<std::string_view> parts) {
  return CombineRange(parts);
}

std::string Combine(std::span<const std::string> parts) {
  return CombineRange(parts);
}

std::string ParentFolder(std::string_view path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  std::size_t slash = path.substr(0, end).rfind('/');
  if (slash == std::string_view::npos) return {};
  while (slash > 0 && path[slash - 1] == '/') --slash;
  return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

bool Exists(const std::string& path) {
  struct stat entry;
  return lstat(path.c_str(), &entry) == 0;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // Some file systems (NFS among them) and old kernels lack the flag: look first, then rename.
  if (errno == EINVAL || errno == ENOSYS) {
    struct stat taken;
    if (lstat(to.c_str(), &taken) == 0) return false;
    if (rename(from.c_str(), to.c_str()) == 0) return true;
  }
  throw FileError(
      fmt::format("Cannot rename '{}' to '{}': {}", from, to, std::system_category().message(errno)));
}

void CreateDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Fail("create folder", path, ec.value());
  if (!DirectoryExists(path)) Fail("create folder", path, ENOTDIR);
}

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
  if (std::string other = NotAFile(path); !other.empty()) Fail("read", path, other);
  // Something other than a file may have taken its place since: that open must not block either.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) Fail("read", path, errno);
  struct stat opened;
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(fd);
    Fail("read", path, "it is not a regular file");
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      close(fd);
      Fail("read", path, error);
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  close(fd);
  return bytes;
}

std::string ReadAllText(const std::string& path) {
  std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (std::string other = NotAFile(path); !other.empty()) Fail("write", path, other);
  const std::string target = ThroughLinks(path);
  TempFile temp(target);
  // Keep the permissions of the file being replaced.
  struct stat old;
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(temp.Fd(), old.st_mode & 07777);

  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(temp.Fd(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("write", path, errno);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename makes it the file, or a crash could leave it empty.
  if (fsync(temp.Fd()) != 0) Fail("write", path, errno);
  if (temp.Close() != 0) Fail("write", path, errno);
  if (rename(temp.Path().c_str(), target.c_str()) != 0) Fail("write", path, errno);
  temp.Committed();
  SyncFolder(target);
}

void RemoveStaleTempFiles(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code entryEc;
    if (IsTempFileName(entry.path().filename().string()) &&
        entry.symlink_status(entryEc).type() == std::filesystem::file_type::regular)
      std::filesystem::remove(entry.path(), entryEc);
  }
}

FolderLock::FolderLock(const std::string& folder) {
  const std::string path = Combine({folder, "lock"});
  // Read-only is enough for the lock, so a lock file already there works in a folder that cannot be written.
  _fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (_fd < 0) Fail("lock", path, errno);
  int result;
  do result = flock(_fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result == 0) return;
  const int error = errno;
  close(_fd);
  _fd = -1;
  if (error != EWOULDBLOCK) Fail("lock", path, error);
}

FolderLock::~FolderLock() {
  if (_fd >= 0) close(_fd);
}

void WriteAllText(const std::string& path, std::string_view text) {
  WriteAllBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::int64_t LocalTimeTicks() {
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 from 0001-01-01
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return kUnixEpochTicks + (static_cast<std::int64_t>(now.tv_sec) + local.tm_gmtoff) * kTicksPerSecond +
         now.tv_nsec / 100;
}

}  // namespace Engine::Files

namespace Engine::Files {
namespace {
// Polls a worker's future from the main loop, once per frame.
template <class T>
Task<T> AwaitWorker(std::shared_future<T> future) {
  WaitUntil finished{
      [future] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
  co_await finished;
  if constexpr (std::is_void_v<T>)
    future.get();
  else
    co_return future.get();
}
}  // namespace

Task<std::string> ReadAllTextAsync(std::string path) {
  return AwaitWorker(std::async(std::launch::async, [path] { return ReadAllText(path); }).share());
}

Task<> WriteAllTextAsync(std::string path, std::string text) {
  return AwaitWorker(std::async(std::launch::async, [path, text] { WriteAllText(path, text); }).share());
}

}  // namespace Engine::Files
