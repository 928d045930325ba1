/*
 * Writes a copy of the shipped Globals with five values replaced into a temporary folder, which
 * contentRoots() lists first so that it wins over the shipped file. The folder goes with the
 * object, so the object must outlive any engine still reading through those roots.
 * PlaceBrakkAmongSpawners uses no folder; it needs a mission already set up.
 */
#include "MissionStart.h"

#include <unistd.h>

#include <fstream>
#include <regex>
#include <utility>

#include "characters/Brakk.h"
#include "core/data/Scripts.h"
#include "engine/resources/TextFile.h"
#include "engine/scene/GameObject.h"
#include "missions/SpawnerManager.h"

namespace brakk::bench {

MissionStart::MissionStart(int mission)
    : root_(std::filesystem::temp_directory_path() /
            ("brakk-bench-mission-" + std::to_string(::getpid()) + "-" + std::to_string(mission))) {
    std::string globals = eng::ReadTextFile(std::string(BRAKK_CONTENT_DIR) + "/Data/Globals.txt").value_or("");
    // A key matches only at a line start with a space after it, and the match stops before a
    // carriage return, so line endings survive. A key the file lacks is not added.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"Scene", "Level"}, {"Preloader", "false"},
                                     {"Mission", std::to_string(mission)}, {"SkipGetReady", "true"}, {"GodMode", "true"}})
        globals = std::regex_replace(globals, std::regex("(^|\n)" + key + " [^\r\n]*"), "$1" + key + " " + value);
    std::filesystem::create_directories(root_ / "Data");
    std::ofstream(root_ / "Data/Globals.txt", std::ios::binary | std::ios::trunc) << globals;
}

MissionStart::~MissionStart() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> MissionStart::contentRoots() const {
    return {root_.string(), BRAKK_BUILD_CONTENT_DIR, BRAKK_CONTENT_DIR};
}

bool MissionStart::PlaceBrakkAmongSpawners() {
    eng::Vec3 middle;
    int spawners = 0;
    for (const auto& ref : SpawnerManager::state().spawners)
        if (eng::GameObject* g = ref.Get()) {
            middle = middle + g->transform().position();
            ++spawners;
        }
    Brakk* brakk = Scripts::state().brakk.Get();
    if (!brakk || spawners == 0) return false;
    // The mean of the live spawners' positions: x of 0 and 10 gives 5.
    brakk->transform().SetPosition(middle * (1.0f / float(spawners)) + eng::Vec3{0, 0.2f, 0});
    return true;
}

}  // namespace brakk::bench
