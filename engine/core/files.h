#pragma once
// The app's files: its folders, path joining, whole-file reads and crash-safe whole-file writes.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace Engine {

// The message names the path and the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Files {

// Per user: $XDG_DATA_HOME/NAME, else $HOME/.local/share/NAME, NAME the app's data folder name (AppSettings);
// made when first asked for.
std::string PrivateDataFolder();
// The same, written into `out`: a caller that keeps `out` asks again without allocating.
void PrivateDataFolder(std::string& out);
void SetPrivateDataFolder(std::string path);
// The app's installed content: the first of the app's content folders that exists (AppSettings), looked up
// when first asked for; "" when none does, after an error naming every place looked. The folder of the
// running program when the app names none.
std::string InstalledDataFolder();
void SetInstalledDataFolder(std::string path);

// Puts a separator between parts unless the earlier one ends with it; skips empty parts; an absolute
// part discards everything before it.
std::string Combine(std::initializer_list<std::string_view> parts);
std::string Combine(std::span<const std::string> parts);
std::string ParentFolder(std::string_view path);  // "" for a bare name

bool Exists(const std::string& path);      // anything, a link to nothing included
bool FileExists(const std::string& path);  // a regular file, or a link to one
bool DirectoryExists(const std::string& path);
// Renames whatever is at `from` (a link itself, not what it names) to `to` unless something is there already:
// false then. Needs no space. FileError on any other failure.
bool RenameNoReplace(const std::string& from, const std::string& to);
void CreateDirectory(const std::string& path);  // with its parents; FileError on failure

// Only regular files (or links to them) are read: a FIFO, a device or a folder is a FileError, never opened.
std::string ReadAllText(const std::string& path);  // FileError on failure
std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
// After any failure (crash, kill, full disk) either the old or the new file is there whole. The folder
// must exist. FileError on failure, with the old file untouched and no temporary file left. Through a link
// the file it names is replaced (its temporary file beside it) and the link stays; a path that holds
// anything but a regular file or a link to one is a FileError and is left as it is.
void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteAllText(const std::string& path, std::string_view text);
// Removes the temporary files that writes killed half-way left in the folder: regular files named as these
// writes name them, whichever file they were for. Only under the folder's lock (FolderLock): another
// program's write could be under way.
void RemoveStaleTempFiles(const std::string& folder);

// The lock of a folder (on its file "lock"), held by one program at a time for the object's life, so that
// two programs never write into one folder at once.
class FolderLock {
 public:
  // Holds nothing when another program holds the lock. FileError when the lock file cannot be made or locked.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return _fd >= 0; }

 private:
  int _fd = -1;
};

// The same on a worker thread; the task completes (or faults with the FileError) in a later frame.
Task<std::string> ReadAllTextAsync(std::string path);
Task<> WriteAllTextAsync(std::string path, std::string text);

// Local date and time in 100-ns ticks since 0001-01-01 00:00.
std::int64_t LocalTimeTicks();

}  // namespace Files

}  // namespace Engine
