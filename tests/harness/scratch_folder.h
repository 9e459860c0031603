#pragma once
// A fresh folder under the system's temporary one, removed with all it holds at the end of its scope.
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace Testing {

class ScratchFolder {
 public:
  // The folder's name is `prefix` and a unique ending.
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace Testing
