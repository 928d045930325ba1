/*
 * Composes the text of what() while keeping message, line and file readable on their own.
 */
#include "core/data/DataError.h"

namespace brakk {

namespace {

std::string Locate(const std::string& message, int line, const std::string& file) {
    if (file.empty()) return "line " + std::to_string(line) + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

}  // namespace

DataError::DataError(const std::string& message) : std::runtime_error(message), message_(message) {}

// With "bad", 7 and "a.txt", what() gives "a.txt:7: bad" but message() stays "bad".
DataError::DataError(const std::string& message, int line, const std::string& file)
    : std::runtime_error(Locate(message, line, file)), message_(message), line_(line), file_(file) {}

}  // namespace brakk
