#pragma once
// The stored form of the saved mission progress: a JSON object kept as one data-file text. The
// format ends a value at "," and "]" and takes "//" and "_Begin" for its own, so outside the JSON
// texts "," "[" "]" are stored as ";" "(" ")", and inside them those six characters and "/" and
// "_" as \u escapes; everything else, decimals and full stops included, is stored as it is.
#include <string>

#include <nlohmann/json.hpp>

namespace brakk {

class MissionProgressText {
public:
    MissionProgressText() = delete;

    // What the data file holds before any mission was played: no progress.
    static constexpr const char* kNone = "Dynamic";

    // progress is a JSON object; the text reads back as the same STRING and the same object.
    static std::string Write(const nlohmann::ordered_json& progress);
    // kNone reads as no progress. Also reads what earlier versions stored: the compact JSON with
    // every "," as ".". Fails with a DataError for a text that gives no JSON object either way.
    static nlohmann::ordered_json Read(const std::string& text);
};

}  // namespace brakk
