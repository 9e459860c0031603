#pragma once
// What the engine knows of the app it runs: its data folder's name, its environment switches and where its
// content is installed. The app configures it first thing in main(), before anything logs, plays or reads a
// file; until then the engine uses neutral defaults and reads no switches.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AppSettings {
  // The per-user data folder's name under $XDG_DATA_HOME, else ~/.local/share.
  std::string dataFolderName = "engine-app";
  // The switches are the environment variables PREFIX_LOG and PREFIX_AUDIO; none are read while it is empty.
  std::string switchPrefix;
  // Where the installed content may be, in order; the first that exists is used. A relative one is taken
  // beside the running program, so a moved build finds the content moved with it.
  std::vector<std::string> contentFolders;
};

namespace App {

void Configure(AppSettings settings);
const AppSettings& Settings();
// The value of the switch PREFIX_NAME, or "" when it is unset or the app names no switches.
std::string Switch(std::string_view name);

}  // namespace App

}  // namespace Engine
