/*
 * Splits the member list text from BRAKK_ENUM into names whose index is the enum value, and looks
 * up in both directions.
 */
#include "engine/reflect/EnumInfo.h"

namespace eng {

EnumInfo::EnumInfo(std::string_view list) {
    size_t start = 0;
    // For "A, B" the first item ends at 1 and the second at 4; start then becomes 5, past the
    // size, and the loop ends.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view item = list.substr(start, end - start);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\n' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\n' || item.back() == '\t'))
            item.remove_suffix(1);
        // Empty items take no value: "A,,B" gives B the value 1.
        if (!item.empty()) names_.emplace_back(item);
        start = end + 1;
    }
}

std::string_view EnumInfo::Name(int value) const {
    if (value < 0 || value >= static_cast<int>(names_.size())) return {};
    return names_[value];
}

std::optional<int> EnumInfo::Value(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace eng
