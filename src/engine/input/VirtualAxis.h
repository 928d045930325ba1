#pragma once
// An axis set by code, such as an on-screen stick. Read as the named axis of the same name
// (the stronger of it and the devices wins).
#include <string>

namespace eng {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void Update(float value) { value_ = value; }
    float GetValue() const { return value_; }

private:
    std::string name_;
    float value_ = 0.0f;
};

}  // namespace eng
