#pragma once
// Builds the shipped templates (Prefabs/), scenes (Scenes/) and animator set-ups (Animators/) of a
// content folder the way the game does, in a headless engine of its own, and lists every error
// with its file and object. Nothing built wakes: the check reads content, it runs no game code.
#include <filesystem>

#include "core/ContentCheck.h"

namespace brakk {

// What the engine logs on the way is reported too, errors as errors. No other engine may be running.
ContentReport BuildContent(const std::filesystem::path& contentDir);

}  // namespace brakk
