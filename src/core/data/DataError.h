#pragma once
// The error raised by data-file reading, writing, entry access and record binding.
#include <stdexcept>
#include <string>

namespace brakk {

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message);
    // A read failure: what() leads with "file:line: " (or "line N: " without a file name),
    // so a content author can find the line.
    DataError(const std::string& message, int line, const std::string& file);

    const std::string& message() const { return message_; }
    int line() const { return line_; }  // 0 when the failure has no line
    const std::string& file() const { return file_; }

private:
    std::string message_;
    int line_ = 0;
    std::string file_;
};

}  // namespace brakk
