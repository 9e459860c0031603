#pragma once
// The builders of the templates and pictures that the content names.

namespace Quorvel::Tamberlo::Content {

void RegisterTemplates();

}  // namespace Quorvel::Tamberlo::Content
