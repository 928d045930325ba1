#pragma once
// The debug log. Game lines start with the class name in brackets: "[Map] Icons not found!".
// Lines go to standard error (or a sink that replaces it) and, once opened, to a log file.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Logs a message only the first time it is seen (e.g. an unknown input name).
    static void WarningOnce(std::string_view message);
    // Replaces the output; returns the previous sink. An empty sink writes to standard error.
    static Sink SetSink(Sink sink);
    // Every line from now on is written to this file too, which starts empty (each run keeps
    // only its own lines); its folder is made if missing. False, and a warning, when it cannot
    // be written. An empty path closes it.
    static bool SetFile(const std::filesystem::path& path);
    static void ForgetOnceMessages();
};

// Collects log lines while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace eng
