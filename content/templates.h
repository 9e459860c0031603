#pragma once
// The builders of the templates and pictures that the content names. UI items and environments are
// placeholders (an inactive object named after its id) until their own work lands.

namespace Quorvel::Tamberlo::Content {

void RegisterTemplates();

}  // namespace Quorvel::Tamberlo::Content
