#pragma once
// Start-up of the game: registers the templates, loads the content from the data folder, registers the
// scenes and loads the boot scene, whose game manager opens the menu behind the loading view.
#include <functional>
#include <string>

#include "tamberlo/assets/content_loader.h"

namespace Quorvel::Tamberlo::Content {

// The content stays loaded for the whole run. Returns the number of content faults logged.
int Boot(const std::string& dataFolder);
// The content that Boot loaded.
const ContentLibrary& Library();
// A piece of work for the loading view: done while it shows, one piece a frame from the next frame on, so
// that what the scene behind it would make on first use is ready when it hides. Pieces still waiting then
// are dropped, and what they would have made is made on first use.
void PrepareWhileLoading(std::function<void()> piece);
// The template or the picture of that id as such a piece. Unknown ids are left to the use that names them,
// which reports them.
void PrepareTemplate(std::string id);
void PrepareSprite(std::string id);

}  // namespace Quorvel::Tamberlo::Content
