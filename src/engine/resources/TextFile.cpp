/*
 * Reads the bytes unchanged, in binary mode, and reports a failed check, open or read as nullopt.
 */
#include "engine/resources/TextFile.h"

#include <fstream>
#include <iterator>

namespace eng {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::error_code ec;
    // This overload reports filesystem errors as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace eng
