/*
 * Sends each message to the log file if one is open, then to the current sink, or to standard
 * error when no sink is set. The sink, the file and the set of messages already seen are
 * function-local statics, built on first use, so logging also works while other globals are being
 * constructed. LogCapture swaps itself in as the sink and puts the old one back when destroyed.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

namespace eng {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
// The transparent std::less<> lets find take a string_view without building a std::string.
std::set<std::string, std::less<>>& OnceMessages() {
    static std::set<std::string, std::less<>> seen;
    return seen;
}
std::ofstream& File() {
    static std::ofstream file;
    return file;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // Flushed line by line: the file is read after a crash.
    if (File().is_open()) File() << LevelName(level) << ": " << message << std::endl;
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // The length is passed explicitly because a string_view need not end in a null.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::WarningOnce(std::string_view message) {
    auto& seen = OnceMessages();
    if (seen.find(message) != seen.end()) return;
    // Remembered before logging, so a sink that repeats the same call does not recurse.
    seen.emplace(message);
    Warning(message);
}

void Log::ForgetOnceMessages() { OnceMessages().clear(); }

bool Log::SetFile(const std::filesystem::path& path) {
    std::ofstream& file = File();
    // Closed first, since opening a stream that is already open fails.
    if (file.is_open()) file.close();
    if (path.empty()) return true;
    std::error_code ec;
    // The error code keeps this from throwing; if the folder is still missing, the open below
    // fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    file.open(path, std::ios::out | std::ios::trunc);
    if (!file) {
        Warning("[Log] Cannot write the log file " + path.string());
        return false;
    }
    return true;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this, so the object must stay at its address. Nested captures must end in
    // reverse order to restore the right sink.
    previous_ = Log::SetSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences; an empty fragment matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
