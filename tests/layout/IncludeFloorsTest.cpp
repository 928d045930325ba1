/*
 * Holds the tree at BRAKK_SOURCE_DIR to the floor rule, then tries the check itself on a small
 * tree planted in the temporary folder. The planted tree mixes forbidden and allowed includes, and
 * the exact list of reports is compared, so both a missed violation and a false alarm fail the
 * test.
 */
#include "layout/IncludeFloors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

namespace brakk::test {
namespace {

TEST(IncludeFloors, NoSourceFileIncludesAHigherFloor) {
    std::vector<std::string> violations = FloorViolations(BRAKK_SOURCE_DIR);
    std::string all;
    for (const auto& v : violations) all += v + "\n";
    EXPECT_TRUE(violations.empty()) << all;
}

// A small tree with one include of each kind shows what the check catches and what it lets by.
TEST(IncludeFloors, PlantedIncludesAreCaughtAndAllowedOnesAreNot) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's trees.
    fs::path root = fs::temp_directory_path() / ("brakk_floors_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto plant = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    plant("engine/scene/Thing.h", "#include \"core/data/Data.h\"\n");         // engine knows the game
    plant("core/data/Record.h", "#include <vector>\n#include \"core/save/UserData.h\"\n");  // data below save
    plant("characters/Brakk.cpp", "#include \"camera/CameraManager.h\"\n#include \"missions/MissionManager.h\"\n");
    plant("ui/Hud.cpp", "#include \"missions/MissionManager.h\"\n#include \"flow/LevelScript.h\"\n");  // one floor
    plant("world/Pool.cpp", "#include \"engine/scene/World.h\"\n#include \"btBulletDynamicsCommon.h\"\n");
    // Empty is enough: the file's own floor is looked up before its text is read.
    plant("mystery/Odd.cpp", "");

    std::vector<std::string> violations = FloorViolations(root);
    fs::remove_all(root);
    // Directory iteration has no fixed order, so the reports are sorted before they are compared.
    std::sort(violations.begin(), violations.end());
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "characters/Brakk.cpp:2: includes missions/MissionManager.h from a higher floor",
                              "core/data/Record.h:2: includes core/save/UserData.h from a higher floor",
                              "engine/scene/Thing.h:1: includes core/data/Data.h from a higher floor",
                              "mystery/Odd.cpp: is in no floor",
                          }));
}

}  // namespace
}  // namespace brakk::test
