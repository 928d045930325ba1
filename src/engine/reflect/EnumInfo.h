#pragma once
// Enumerations declare their member names once:
//     enum class State { INACTIVE, IDLE, ATTACK };
//     BRAKK_ENUM(State, INACTIVE, IDLE, ATTACK)
// at the enum's own namespace scope; members take the values 0, 1, 2, ...
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class EnumInfo {
public:
    explicit EnumInfo(std::string_view commaSeparatedNames);
    const std::vector<std::string>& names() const { return names_; }
    // "" for a value out of range.
    std::string_view Name(int value) const;
    std::optional<int> Value(std::string_view name) const;

private:
    std::vector<std::string> names_;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumInfoOf(e) } -> std::same_as<const EnumInfo&>;
};

template <ReflectedEnum E>
std::string_view EnumName(E e) {
    return EnumInfoOf(e).Name(static_cast<int>(e));
}

template <ReflectedEnum E>
std::optional<E> EnumValue(std::string_view name) {
    auto v = EnumInfoOf(E{}).Value(name);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

}  // namespace eng

#define BRAKK_ENUM(Type, ...)                                      \
    [[maybe_unused]] inline const ::eng::EnumInfo& EnumInfoOf(Type) { \
        static const ::eng::EnumInfo info(#__VA_ARGS__);           \
        return info;                                               \
    }
