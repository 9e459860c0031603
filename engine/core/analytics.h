#pragma once
// Progression analytics. The default service only keeps a local record and never opens the network.
#include <memory>
#include <string_view>

namespace Engine {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Initialize() = 0;
  // Three progression dimensions, the later ones may be empty.
  virtual void StageStart(std::string_view level, std::string_view stage, std::string_view extra) = 0;
  virtual void Finish(bool success, float score, std::string_view level) = 0;
  virtual void Upgrade(std::string_view category, std::string_view name, int level) = 0;
};

// Appends one JSON object per line to analytics.jsonl in the private data folder. A failed write is
// logged as a warning: analytics must never stop the game.
class FileAnalytics : public IAnalytics {
 public:
  void Initialize() override;
  void StageStart(std::string_view level, std::string_view stage, std::string_view extra) override;
  void Finish(bool success, float score, std::string_view level) override;
  void Upgrade(std::string_view category, std::string_view name, int level) override;
};

namespace Analytics {

IAnalytics& Service();                                 // a FileAnalytics unless another service was set
void SetService(std::unique_ptr<IAnalytics> service);  // nullptr restores the default

}  // namespace Analytics

}  // namespace Engine
