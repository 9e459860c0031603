#include "engine/core/analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

void Append(nlohmann::ordered_json event) {
  event["ticks"] = Files::LocalTimeTicks();
  // Level and item names come from content; a stray byte must not make the dump throw.
  std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::string path = Files::Combine({Files::PrivateDataFolder(), "analytics.jsonl"});
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  if (!out) Log::Warning("Could not write analytics event", path);
}

std::unique_ptr<IAnalytics>& Installed() {
  static std::unique_ptr<IAnalytics> service;
  return service;
}
[[maybe_unused]] const bool kReset = World::OnReset([] { Installed().reset(); });

}  // namespace

void FileAnalytics::Initialize() {
  Append({{"event", "initialize"}});
}

void FileAnalytics::StageStart(std::string_view level, std::string_view stage, std::string_view extra) {
  Append({{"event", "stage_start"}, {"level", level}, {"stage", stage}, {"extra", extra}});
}

void FileAnalytics::Finish(bool success, float score, std::string_view level) {
  Append({{"event", "finish"}, {"success", success}, {"score", score}, {"level", level}});
}

void FileAnalytics::Upgrade(std::string_view category, std::string_view name, int level) {
  Append({{"event", "upgrade"}, {"category", category}, {"name", name}, {"level", level}});
}

namespace Analytics {

IAnalytics& Service() {
  std::unique_ptr<IAnalytics>& service = Installed();
  if (!service) service = std::make_unique<FileAnalytics>();
  return *service;
}

void SetService(std::unique_ptr<IAnalytics> service) {
  Installed() = std::move(service);
}

}  // namespace Analytics

}  // namespace Engine
