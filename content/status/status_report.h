#pragma once
// A line a frame about what the player is shown, for a program that plays the window from outside (the
// window test): the scene, the menu's tab, chapter and balances, the level's stage state, the offers, the
// drops and the buttons that are up. Written only when the STATUS switch names a file.
#include <cstdio>
#include <string>

#include "engine/core/object.h"

namespace Quorvel::Tamberlo::Content {

class StatusReport : public Engine::Component {
 public:
  // Appends to the file; a report that cannot open it says so once and writes nothing.
  void Open(const std::string& path);

 protected:
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void AppendMenu();
  void AppendLevel();

  std::FILE* _file = nullptr;
  std::string _line;  // reused, so a written frame allocates nothing once the line has grown
};

// Adds a report to the boot scene when the switch asks for one.
void AddStatusReportIfAsked();

}  // namespace Quorvel::Tamberlo::Content
