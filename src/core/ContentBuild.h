#pragma once
// Builds the shipped templates (Prefabs/), scenes (Scenes/) and animator set-ups (Animators/) of a
// content folder the way the game does, in a headless engine of its own, and lists every error
// with its file and object. Nothing built wakes: the check reads content, it runs no game code.
#include <filesystem>

#include "core/ContentCheck.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"

namespace brakk {

// A headless engine over the content folder and the build's own (the fonts from system packages).
eng::EngineConfig CheckEngineConfig(const std::filesystem::path& contentDir);

// Takes the engine's log lines into a report while it lives.
class LogToReport {
public:
    explicit LogToReport(ContentReport& report);
    ~LogToReport();
    LogToReport(const LogToReport&) = delete;
    LogToReport& operator=(const LogToReport&) = delete;

private:
    eng::Log::Sink previous_;
};

// What the engine logs on the way is reported too, errors as errors. No other engine may be running.
ContentReport BuildContent(const std::filesystem::path& contentDir);

}  // namespace brakk
