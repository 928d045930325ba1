// The saved mission progress: its stored text, its way through the save, and damaged saves.
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "missions/MissionFixture.h"
#include "missions/MissionProgressText.h"

namespace brakk::test {
namespace {

using Json = nlohmann::ordered_json;

// Takes mission progress from the bare text conversion up to MissionManager and the save. The
// first tests use MissionProgressText and TextLoader alone; those on the fixture push a text
// through LoadMissionProgress and compare it with what MissionProgressAsText writes back. This
// sample is shared by both groups, and Mission3 stands before Mission1 in it, so a load that
// sorted by number would show.
const char* const kTwoMissions =
    R"({"Mission3":{"completed":true."totalTime":61000."totalScore":900."hiddenPackage":false}.)"
    R"("Mission1":{"completed":false."totalTime":0."totalScore":0."hiddenPackage":true}})";

TEST(MissionProgressText, TheJsonIsStoredCompactWithItsCommasAsFullStops) {
    Json progress = Json::parse(R"({"Mission1":{"completed":true,"totalTime":61000},"Mission2":{"completed":false}})");
    EXPECT_EQ(MissionProgressText::Write(progress),
              R"({"Mission1":{"completed":true."totalTime":61000}."Mission2":{"completed":false}})");
    // ordered_json keeps its keys in the order they were put in, so comparing the dumps checks
    // order as well as values.
    EXPECT_EQ(MissionProgressText::Read(MissionProgressText::Write(progress)).dump(), progress.dump());
}

TEST(MissionProgressText, TheStoredTextIsOneStringOfTheDataFileFormat) {
    DicDictionary globals;
    globals.Set("MissionProgress", DicEntry::Make(std::string(kTwoMissions)));
    DicDictionary back;
    TextLoader::LoadText(TextLoader::SaveText(globals, {"MissionProgress"}), back);
    // The sample is full of quotes, braces, colons and full stops, and must still come back as one
    // string entry, neither split nor read as another type.
    ASSERT_EQ(back.Get("MissionProgress").type(), DicEntry::EntryType::STRING);
    EXPECT_EQ(back.Get("MissionProgress").s(), kTwoMissions);
}

TEST(MissionProgressText, TheDataFilesPlaceholderIsNoProgressAndOtherTextsFail) {
    EXPECT_EQ(MissionProgressText::Read(MissionProgressText::kNone), Json::object());
    // Being readable as JSON is not enough: with its stop read as a comma "[1. 2]" is a sound
    // array, and "42" is a sound number, yet both fail because progress must be an object.
    for (const char* text : {"", "[1. 2]", "{\"Mission1\":", "42", "dynamic"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(MissionProgressText::Read(text), DataError);
    }
}

class MissionProgressTest : public MissionTest {};

TEST_F(MissionProgressTest, LoadingAndSavingKeepEveryEntryInOrder) {
    MissionManager::LoadMissionProgress(kTwoMissions);
    ASSERT_EQ(Missions().missionProgress.size(), 2u);
    // The list follows the order of the text, not the mission numbers, so index 0 is mission 3.
    const MissionData& third = Missions().missionProgress[0];
    EXPECT_EQ(third.mission, 3);
    EXPECT_TRUE(third.completed);
    EXPECT_EQ(third.totalTime, 61000);
    EXPECT_EQ(third.totalScore, 900);
    EXPECT_EQ(third.targetsLeft, 0);
    EXPECT_EQ(third.target, MissionRecords.Get("Mission3").target) << "the rest from the record";
    EXPECT_TRUE(Missions().missionProgress[1].hiddenPackage);
    EXPECT_EQ(MissionManager::MissionProgressAsText(), kTwoMissions);
}

TEST_F(MissionProgressTest, SavedProgressIsWhatTheNextRunLoads) {
    MissionManager::LoadMissionProgress(kTwoMissions);
    MissionManager::SaveMissionProgress();

    Restart();
    Boot();
    EXPECT_EQ(GameData::state().missionProgress, kTwoMissions);
    MissionManager::LoadMissionProgress(GameData::state().missionProgress);
    EXPECT_EQ(MissionManager::MissionProgressAsText(), kTwoMissions);
}

TEST_F(MissionProgressTest, BadEntriesAreLeftOutAndTheOthersKept) {
    // Five entries fail, each in its own way: a number beyond the missions, a string where a bool
    // belongs, two fields missing, a number spelt with a leading zero though its fields are sound,
    // and a name that is no mission with a bare number as value. Only Mission5 is left.
    MissionManager::LoadMissionProgress(
        R"({"Mission77":{"completed":true."totalTime":1."totalScore":1."hiddenPackage":false}.)"
        R"("Mission2":{"completed":"yes"."totalTime":1."totalScore":1."hiddenPackage":false}.)"
        R"("Mission4":{"completed":true."totalTime":1}.)"
        R"("Mission04":{"completed":true."totalTime":1."totalScore":1."hiddenPackage":false}.)"
        R"("Bonus":7.)"
        R"("Mission5":{"completed":true."totalTime":5000."totalScore":50."hiddenPackage":true}})");
    ASSERT_EQ(Missions().missionProgress.size(), 1u);
    EXPECT_EQ(Missions().missionProgress[0].mission, 5);
    EXPECT_EQ(MissionManager::MissionProgressAsText(),
              R"({"Mission5":{"completed":true."totalTime":5000."totalScore":50."hiddenPackage":true}})")
        << "the next save is a valid text";
}

}  // namespace
}  // namespace brakk::test
