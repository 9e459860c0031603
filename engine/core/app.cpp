/*
 * Keeps one process-wide settings object that Configure replaces whole and the other functions
 * read afresh on each call.
 */
#include "engine/core/app.h"

#include <cstdlib>

namespace Engine::App {

namespace {
AppSettings& TheSettings() {
  // Built on first use, so a caller during static initialization already finds the defaults.
  static AppSettings settings;
  return settings;
}
}  // namespace

void Configure(AppSettings settings) {
  TheSettings() = std::move(settings);
}

const AppSettings& Settings() {
  return TheSettings();
}

std::string Switch(std::string_view name) {
  const std::string& prefix = TheSettings().switchPrefix;
  if (prefix.empty()) return {};
  const char* value = std::getenv((prefix + "_" + std::string(name)).c_str());
  return value ? value : "";
}

}  // namespace Engine::App
