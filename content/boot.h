#pragma once
// Start-up of the game: registers the templates, loads the content from the data folder, registers the
// scenes and loads the boot scene, whose game manager opens the menu behind the loading view.
#include <string>

#include "tamberlo/content_loader.h"

namespace Quorvel::Tamberlo::Content {

// The content stays loaded for the whole run. Returns the number of content faults logged.
int Boot(const std::string& dataFolder);
// The content that Boot loaded.
const ContentLibrary& Library();

}  // namespace Quorvel::Tamberlo::Content
