/*
 * Swaps commas and dots so that a JSON object fits into one data-file value: {"a":1,"b":2} is
 * stored as {"a":1."b":2}, and Read swaps them back.
 */
#include "missions/MissionProgressText.h"

#include <algorithm>

#include "core/data/DataError.h"

namespace brakk {

std::string MissionProgressText::Write(const nlohmann::ordered_json& progress) {
    std::string text = progress.dump();
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

nlohmann::ordered_json MissionProgressText::Read(const std::string& text) {
    if (text == kNone) return nlohmann::ordered_json::object();
    std::string json = text;
    std::replace(json.begin(), json.end(), '.', ',');
    // With exceptions off, malformed text parses to a discarded value, so the one test below
    // catches it as well as arrays and numbers.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!parsed.is_object()) throw DataError("The saved mission progress is not a JSON object: " + text);
    return parsed;
}

}  // namespace brakk
