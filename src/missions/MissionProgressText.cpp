#include "missions/MissionProgressText.h"

#include <algorithm>
#include <string_view>

#include "core/data/DataError.h"

namespace brakk {

namespace {

// Stored in place of the structure's "," "[" "]", in the same order.
constexpr std::string_view kStructure = ",[]";
constexpr std::string_view kStored = ";()";
// Escaped inside JSON texts, so that the stored forms above appear nowhere else.
constexpr std::string_view kEscaped = ",[];()/_";

nlohmann::ordered_json ParsedObject(const std::string& json) {
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::ordered_json();
}

}  // namespace

std::string MissionProgressText::Write(const nlohmann::ordered_json& progress) {
    static const char digits[] = "0123456789abcdef";
    std::string json = progress.dump();
    std::string out;
    out.reserve(json.size());
    bool inText = false, escaped = false;
    for (char c : json) {
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            } else if (kEscaped.find(c) != std::string_view::npos) {
                out += "\\u00";
                out += digits[(c >> 4) & 15];
                out += digits[c & 15];
                continue;
            }
            out += c;
            continue;
        }
        if (c == '"') inText = true;
        size_t at = kStructure.find(c);
        out += at == std::string_view::npos ? c : kStored[at];
    }
    return out;
}

nlohmann::ordered_json MissionProgressText::Read(const std::string& text) {
    if (text == kNone) return nlohmann::ordered_json::object();
    nlohmann::ordered_json parsed;
    // The stored form holds no "[" or "]"; the earlier form of an object never parses as it.
    if (text.find_first_of("[]") == std::string::npos) {
        std::string json = text;
        for (char& c : json)
            if (size_t at = kStored.find(c); at != std::string_view::npos) c = kStructure[at];
        parsed = ParsedObject(json);
    }
    if (parsed.is_null()) {
        std::string json = text;
        std::replace(json.begin(), json.end(), '.', ',');
        parsed = ParsedObject(json);
    }
    if (parsed.is_null()) throw DataError("The saved mission progress is not a JSON object: " + text);
    return parsed;
}

}  // namespace brakk
