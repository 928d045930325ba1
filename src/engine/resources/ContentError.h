#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A template or scene file that cannot be built: the message names the file, the object and the field.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace eng
