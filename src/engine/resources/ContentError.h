#pragma once
// A template or scene file that cannot be built: the message names the file, the object and the field.
#include <stdexcept>
#include <string>

namespace eng {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace eng
