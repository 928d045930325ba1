#pragma once
// The stored form of the saved mission progress: the compact JSON object with every "," written
// as "." (the data-file format ends a value at a comma; the saved values are integers and
// booleans, so no "." occurs in the JSON itself).
#include <string>

#include <nlohmann/json.hpp>

namespace brakk {

class MissionProgressText {
public:
    MissionProgressText() = delete;

    // What the data file holds before any mission was played: no progress.
    static constexpr const char* kNone = "Dynamic";

    static std::string Write(const nlohmann::ordered_json& progress);
    // kNone reads as an empty object; a text that gives no JSON object fails with a DataError.
    static nlohmann::ordered_json Read(const std::string& text);
};

}  // namespace brakk
