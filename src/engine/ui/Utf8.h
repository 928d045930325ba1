#pragma once
// UTF-8 decoding that never reads past the input: broken sequences, overlong forms, surrogates and
// values past U+10FFFF each become one U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[pos] and moves pos past it.
char32_t Next(std::string_view text, size_t& pos);
std::vector<char32_t> Decode(std::string_view text);
void Append(std::string& out, char32_t cp);

}  // namespace eng::utf8
