/*
 * Walks a source tree and reports each quoted include that reaches a higher floor than the
 * including file's own. A floor is an index into kFloors, so a greater number is higher up.
 * FloorOf ranks both the file's path and the text between the quotes, so an include is judged as
 * if written from the tree's root.
 */
#include "layout/IncludeFloors.h"

#include <fstream>
#include <optional>
#include <regex>

namespace brakk::test {

namespace {

// The floor of a path below src/ (a file or an included header): the longest folder that
// starts it, or none.
std::optional<size_t> FloorOf(const std::string& path) {
    std::optional<size_t> floor;
    size_t longest = 0;
    for (size_t f = 0; f < kFloors.size(); ++f)
        for (const std::string& folder : kFloors[f]) {
            // The added slash keeps "core" from claiming "corelib/A.h"; equality lets an entry
            // name a single file, as "main.cpp" does.
            bool starts = path == folder || path.rfind(folder + "/", 0) == 0;
            // "core/save/UserData.h" starts with both "core/save" (floor 3) and "core" (floor 4);
            // the longer one wins, whatever their order in kFloors.
            if (starts && folder.size() > longest) {
                floor = f;
                longest = folder.size();
            }
        }
    return floor;
}

}  // namespace

std::vector<std::string> FloorViolations(const std::filesystem::path& sourceRoot) {
    namespace fs = std::filesystem;
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::string file = fs::relative(entry.path(), sourceRoot).generic_string();
        std::optional<size_t> own = FloorOf(file);
        if (!own) {
            found.push_back(file + ": is in no floor");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::optional<size_t> target = FloorOf(m[1].str());
            // A target in no floor, such as a library header, passes.
            if (target && *target > *own)
                found.push_back(file + ":" + std::to_string(number) + ": includes " + m[1].str() + " from a higher floor");
        }
    }
    return found;
}

}  // namespace brakk::test
