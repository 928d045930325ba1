// brakk-city [--blocks N | --blocks-x N --blocks-z N] [--seed S] OUTPUT.json: writes a city template.
// Without options it writes the shipped city (content/Prefabs/City/City_Prefab.json).
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>

#include "CityGenerator.h"

namespace {

constexpr const char* kUsage = "usage: brakk-city [--blocks N | --blocks-x N --blocks-z N] [--seed S] OUTPUT.json\n";

// The whole text must be the number: from_chars skips no leading blanks and stops at the first
// character that does not fit, so an empty text, 12x or a value too large for T gives nullopt, as
// does -1 for an unsigned T.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns the exit code 2, so main can report and leave in one statement. The precision in %.*s is
// needed because a string_view need not end in a zero.
int Usage(const char* why = nullptr, std::string_view what = {}) {
    if (why) std::fprintf(stderr, "brakk-city: %s%.*s\n", why, static_cast<int>(what.size()), what.data());
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    brakk::tools::CityLayout layout;
    const char* output = nullptr;
    bool square = false, sides = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--blocks" || arg == "--blocks-x" || arg == "--blocks-z" || arg == "--seed") {
            // Checked before ++i, which would otherwise step on to argv[argc], a null pointer.
            if (i + 1 == argc) return Usage("missing value after ", arg);
            std::string_view value = argv[++i];
            if (arg == "--seed") {
                auto seed = Number<uint64_t>(value);
                if (!seed) return Usage("not a seed: ", value);
                layout.seed = *seed;
                continue;
            }
            auto count = Number<int>(value);
            if (!count || *count < 1 || *count > 64) return Usage("a block count is a whole number from 1 to 64: ", value);
            if (arg == "--blocks") {
                square = true;
                layout.blocksX = layout.blocksZ = *count;
            } else {
                sides = true;
                (arg == "--blocks-x" ? layout.blocksX : layout.blocksZ) = *count;
            }
            continue;
        }
        // An output file's name cannot start with a dash, as it is taken for an option here.
        if (arg.starts_with("-")) return Usage("unknown option ", arg);
        if (output) return Usage("more than one output file: ", arg);
        output = argv[i];
    }
    // Tested after the loop, so the two forms clash in either order.
    if (square && sides) return Usage("--blocks goes without --blocks-x and --blocks-z");
    if (!output) return Usage();
    // Opening empties an existing file, so this waits until the arguments have passed.
    std::ofstream out(output);
    if (!out) {
        std::fprintf(stderr, "brakk-city: cannot write %s\n", output);
        return 1;
    }
    out << brakk::tools::GenerateCity(layout).dump(1) << "\n";
    return out ? 0 : 1;
}
