// brakk-data check's mission proof: the shipped missions can all be finished, and a small level
// shows each way a mission can be spoilt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "brakk-data/MissionProof.h"

namespace brakk {
namespace {

namespace fs = std::filesystem;

// The shipped content goes through CheckMissions as it is, and the other tests run the same check
// on a tiny content folder of their own. A Level holds the parts that vary, Scene() turns them
// into the scene's JSON, and MissionLevel::Errors writes that next to the shared records and
// returns the errors as one text, a line each. An untouched Level yields no errors, so whatever a
// test sees comes from the fields it changed.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(MissionProof, EveryShippedMissionCanBeFinished) {
    // Warnings must be absent here as well; the tests on the small level look at errors only.
    ContentReport report = CheckMissions(BRAKK_CONTENT_DIR);
    EXPECT_TRUE(report.errors.empty()) << Joined(report.errors);
    EXPECT_TRUE(report.warnings.empty()) << Joined(report.warnings);
}

// Level's fields refer to these records by name, so a change here shifts the expected messages.
// Ghosts names a character that has no record under Characters, and Patrol is a squad of the same
// size as Squad but spread 2 to 9 m from its spawner; both serve the cases of spoilt missions.
const char* const kShared =
    "Characters_Begin\nEnemySoldier [#score:100]\nEnemyBigBoss [#score:5000]\nCharacters_End\n"
    "Vehicles_Begin\nTank [#prefab:Tank]\nVehicles_End\n"
    "Destructibles_Begin\nRedBarrel [#health:15.0]\nDestructibles_End\n"
    "PickUps_Begin\nCashSmall [#value:100]\nPickUps_End\n"
    "Spawners_Begin\n"
    "Squad [#type:Enemy, #subType:EnemySoldier, #amount:3]\n"
    "Cash [#type:PickUp, #subType:CashSmall, #amount:5]\n"
    "BigBoss [#type:Enemy, #subType:EnemyBigBoss, #amount:1]\n"
    "Ghosts [#type:Enemy, #subType:EnemyGhost, #amount:9]\n"
    "Patrol [#type:Enemy, #subType:EnemySoldier, #amount:3, #minMaxOffset:[2.0, 9.0], #rotation:Random]\n"
    "Spawners_End\n";

// A floor with one wall on it; each mission starts beside the wall with a squad of three soldiers,
// a till of cash, a tank, two red barrels, its hidden package and a camera for a shot.
struct Level {
    // Three Enemy is exactly what the default Squad brings, so one more in the target is already
    // too many.
    std::string missions = "Mission1 [#target:Enemy, #targetAmount:3]\n";
    // How many Mission branches the scene gets, numbered from 1. It is set apart from the missions
    // text, so the two have to be raised together unless a missing branch is wanted.
    int branches = 1;
    // Just above the floor, whose top is at 0. The same point at height 4 or at -3 is reported as
    // having no walkable ground.
    std::string spawn = "[0, 0.1, 0]";
    // Goes to Guards, which has no position of its own and so stands at the origin. That is why
    // Patrol's greatest offset of 9 m reaches (9, 0, 0), inside the wall.
    std::string spawner = "Squad";
    std::string unit = "Tank_Prefab";
    // The unit's collider is 2 wide in x and 4 long in z. At z 20 it covers 18 to 22, well away
    // from the rest; at [0, 0, 1] it covers -1 to 3 and swallows the spawn point, and at x 8 it
    // covers 7 to 9 and cuts into the wall.
    std::string unitAt = "[0, 0, 20]";
    std::string tillAt = "[3, 0, 0]";
    std::string packageAt = "[-5, 0.1, 5]";
    std::string cameraAt = "[0, 1.5, -5]";
    // Pasted straight after the closing brace of the Mission object, so a text put here must begin
    // with its own comma.
    std::string extra;  // more top-level objects

    // Every branch gets the same pieces at the same places and differs only in its number, so a
    // changed field changes all branches at once.
    std::string Scene() const {
        std::string list;
        // The comma goes before every branch but the first, which keeps the list valid JSON for
        // any count.
        for (int n = 1; n <= branches; ++n)
            list += std::string(n > 1 ? ",\n" : "") + R"(    { "name": "Mission)" + std::to_string(n) +
                    R"(", "active": false, "children": [
      { "name": "BrakkSpawn", "position": )" + spawn + R"( },
      { "name": "Guards", "components": [{ "class": "Spawner", "spawner": ")" + spawner + R"(" }] },
      { "name": "Till", "position": )" + tillAt + R"(, "components": [{ "class": "Spawner", "spawner": "Cash" }] },
      { "name": "HiddenPackage", "position": )" + packageAt + R"( },
      { "name": "ShotCamera_Dummy", "position": )" + cameraAt + R"( },
      { "name": "Units", "children": [{ "name": ")" + unit + R"(", "position": )" + unitAt + R"(,
        "components": [{ "class": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 4] }] }] },
      { "name": "Misc", "children": [
        { "name": "RedBarrel_1", "components": [{ "class": "MeshRenderer" }] },
        { "name": "RedBarrel_2", "components": [{ "class": "MeshRenderer" }] } ] } ] })";
        // With a box one unit wide, the scales put the floor's top at y 0 and its edges at 100 in
        // x and z, and let the wall cover x 8 to 12, z -2 to 2 and heights 0 to 10. The positions
        // in the spoilt cases are chosen against these numbers: 100.5 is just past the edge, 9 and
        // 10 are within the wall.
        return R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [200, 1, 200],
    "components": [{ "class": "MeshFilter", "mesh": "Box" }, { "class": "BoxCollider" }] },
  { "name": "Wall", "position": [10, 5, 0], "scale": [4, 10, 4],
    "components": [{ "class": "MeshFilter", "mesh": "Box" }, { "class": "BoxCollider" }] },
  { "name": "BrakkSpawnDefault", "position": [0, 0.1, 0] },
  { "name": "Mission", "children": [
)" + list + "\n  ] }" + extra + "\n] }";
    }
};

class MissionLevel : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("brakk-missions-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Data");
        fs::create_directories(dir / "Scenes");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Both files are written anew on each call, so one test can check many levels in a row. The
    // streams are temporaries that close at the end of their statement, which puts the text on
    // disk before CheckMissions reads it.
    std::string Errors(const Level& level) {
        std::ofstream(dir / "Data/Shared.txt", std::ios::trunc) << kShared << "Missions_Begin\n" << level.missions << "Missions_End\n";
        std::ofstream(dir / "Scenes/Game.json", std::ios::trunc) << level.Scene();
        return Joined(CheckMissions(dir).errors);
    }

    fs::path dir;
};

TEST_F(MissionLevel, MissionsThatCanBeFinishedPass) {
    EXPECT_EQ(Errors(Level{}), "");

    Level level;
    // Appended to the default Mission1, so five missions cover a group of enemies, a vehicle, the
    // barrels, a single character and the Unit group. The tank meets both Mission2 and Mission5.
    level.missions +=
        "Mission2 [#target:Tank, #targetAmount:1]\n"
        "Mission3 [#target:RedBarrel, #targetAmount:2]\n"
        "Mission4 [#target:EnemyBigBoss, #targetAmount:1]\n"
        "Mission5 [#target:Unit, #targetAmount:1]\n";
    // One branch for each of the five missions; with fewer, the check would report the missing
    // ones.
    level.branches = 5;
    // The boss stands outside the Mission4 branch, in a top-level object named for the mission.
    // Mission4 passes only if the check counts him there, as no branch holds an EnemyBigBoss.
    level.extra = R"(,
  { "name": "BossMission4", "children": [{ "name": "Boss", "components": [{ "class": "Spawner", "spawner": "BigBoss" }] }] })";
    EXPECT_EQ(Errors(level), "");
}

TEST_F(MissionLevel, AMissingBranchIsAnError) {
    Level level;
    level.missions += "Mission2 [#target:Enemy, #targetAmount:1]\n";
    // The whole text is compared, so the missing branch must give this one line and no second
    // complaint about a target that can't be met.
    EXPECT_EQ(Errors(level),
              "Scenes/Game.json: Mission/Mission2 is missing; the mission would play empty from BrakkSpawnDefault\n");
}

TEST_F(MissionLevel, EachSpoiltMissionIsReportedByName) {
    // Each case names only the field it spoils and leaves the rest at Level's defaults. The error
    // may be just part of a line, as long as it tells the fault from the others.
    const struct {
        const char* what;
        Level level;
        const char* error;
    } cases[] = {
        {"one soldier more than the squad holds",
         {.missions = "Mission1 [#target:Enemy, #targetAmount:4]\n"},
         "Data/Shared.txt: Missions.Mission1: the target is 4 Enemy but the mission holds 3 (EnemySoldier 3, RedBarrel 2, "
         "Tank 1); it cannot be finished"},
        {"more barrels than lie there",
         {.missions = "Mission1 [#target:RedBarrel, #targetAmount:3]\n"},
         "the target is 3 RedBarrel but the mission holds 2"},
        {"a target type that does not exist",
         {.missions = "Mission1 [#target:EnemyNinja, #targetAmount:1]\n"},
         "Data/Shared.txt: Missions.Mission1.target: EnemyNinja is neither a group"},
        {"a spawner kind without a record",
         {.spawner = "Squadd"},
         "Scenes/Game.json: Mission/Mission1/Guards: spawner Squadd is no record of Shared Spawners"},
        {"a spawner of a type without a record",
         {.spawner = "Ghosts"},
         "Data/Shared.txt: Spawners.Ghosts.subType: EnemyGhost is no record of Shared Characters; "
         "Scenes/Game.json: Mission/Mission1/Guards never spawns"},
        {"a unit without a vehicle record",
         {.unit = "Hovercraft_Prefab"},
         "Scenes/Game.json: Mission/Mission1/Units/Hovercraft_Prefab: no vehicle of Shared Vehicles"},
        {"a spawn point inside the wall",
         {.spawn = "[10, 0.1, 0]"},
         "Scenes/Game.json: Mission/Mission1/BrakkSpawn at (10.0, 0.1, 0.0): the avatar would stand in Wall"},
        {"a spawn point in the air",
         {.spawn = "[0, 4, 0]"},
         "Scenes/Game.json: Mission/Mission1/BrakkSpawn at (0.0, 4.0, 0.0): no walkable ground"},
        {"a spawn point below the floor",
         {.spawn = "[0, -3, 0]"},
         "Scenes/Game.json: Mission/Mission1/BrakkSpawn at (0.0, -3.0, 0.0): no walkable ground"},
        {"a tank parked half inside the wall",
         {.unitAt = "[8, 0, 0]"},
         "Scenes/Game.json: Mission/Mission1/Units/Tank_Prefab at (8.0, 0.0, 0.0): it would stand in Wall"},
        {"a tank parked over the edge of the floor",
         {.unitAt = "[100.5, 0, 0]"},
         "Scenes/Game.json: Mission/Mission1/Units/Tank_Prefab at (100.5, 0.0, 0.0): no walkable ground"},
        {"a tank on the avatar's spawn point",
         {.unitAt = "[0, 0, 1]"},
         "Scenes/Game.json: Mission/Mission1/BrakkSpawn at (0.0, 0.1, 0.0): the avatar would stand in Units/Tank_Prefab"},
        {"a squad whose spread reaches into the wall",
         {.spawner = "Patrol"},
         "Scenes/Game.json: Mission/Mission1/Guards 9.0 m off at (9.0, 0.0, 0.0): a soldier would stand in Wall"},
        {"a till of cash floating above the street",
         {.tillAt = "[3, 3, 0]"},
         "Scenes/Game.json: Mission/Mission1/Till at (3.0, 3.0, 0.0): no walkable ground"},
        {"the hidden package inside the wall",
         {.packageAt = "[10, 0.1, 1]"},
         "Scenes/Game.json: Mission/Mission1/HiddenPackage at (10.0, 0.1, 1.0): the hidden package would stand in Wall"},
        {"a shot's camera inside the wall",
         {.cameraAt = "[9, 3, 0]"},
         "Scenes/Game.json: Mission/Mission1/ShotCamera_Dummy at (9.0, 3.0, 0.0): the camera would stand in Wall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string errors = Errors(c.level);
        // Looks for the expected text anywhere, since one fault may bring further errors with it;
        // the full list is printed on failure.
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace brakk
