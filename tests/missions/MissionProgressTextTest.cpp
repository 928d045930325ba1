// The stored form of the mission progress: exact through the save's data-file format, and what
// earlier versions stored still reads.
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/TextLoader.h"
#include "core/save/UserData.h"
#include "missions/MissionManager.h"
#include "missions/MissionProgressText.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

using Json = nlohmann::ordered_json;

// The stored text as the save holds it, and what the next run reads from it.
Json ThroughTheSave(const Json& progress) {
    DicDictionary globals;
    globals.Set("MissionProgress", DicEntry::Make(MissionProgressText::Write(progress)));
    std::string save = TextLoader::SaveText(globals, {"MissionProgress"});
    DicDictionary back;
    TextLoader::LoadText(save, back);
    EXPECT_EQ(back.Get("MissionProgress").type(), DicEntry::EntryType::STRING) << save;
    return MissionProgressText::Read(back.Get("MissionProgress").s());
}

TEST(MissionProgressText, EveryProgressComesBackExactly) {
    const char* const cases[] = {
        R"({})",
        R"({"Mission1":{"completed":true,"totalTime":61000,"totalScore":900,"hiddenPackage":false},"Mission2":{"completed":false,"totalTime":0,"totalScore":0,"hiddenPackage":true}})",
        R"({"Mission1":{"best":61.5,"tiny":1e-07,"negative":-0.25,"big":1.7976931348623157e308}})",
        R"({"Mission1":{"note":"a.b, c] [d // e_Begin; (f) \\ \" g\nh\tcaf\u00e9"}})",
        R"({"":{"list":[1,[2,3],[],{"x":"y"}],"null":null}})",
        R"({"Mission_Begin,1":{"a//b":"c"}})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        Json progress = Json::parse(json);
        Json back = ThroughTheSave(progress);
        EXPECT_EQ(back, progress);
        EXPECT_EQ(back.dump(), progress.dump()) << "same members in the same order";
    }
}

TEST(MissionProgressText, TheStoredFormKeepsTheJsonReadable) {
    Json progress = Json::parse(R"({"Mission1":{"completed":true,"time":61.5,"tags":["a.b","c,d"]}})");
    EXPECT_EQ(MissionProgressText::Write(progress),
              R"({"Mission1":{"completed":true;"time":61.5;"tags":("a.b";"c\u002cd")}})");
}

TEST(MissionProgressText, WhatEarlierVersionsStoredStillReads) {
    Json back = MissionProgressText::Read(
        R"({"Mission1":{"completed":true."totalTime":61000."totalScore":900."hiddenPackage":false}."Mission3":{"completed":false."totalTime":0."totalScore":5."hiddenPackage":true}})");
    EXPECT_EQ(back.dump(),
              R"({"Mission1":{"completed":true,"totalTime":61000,"totalScore":900,"hiddenPackage":false},"Mission3":{"completed":false,"totalTime":0,"totalScore":5,"hiddenPackage":true}})");
}

TEST(MissionProgressText, TheDataFilesPlaceholderIsNoProgress) {
    EXPECT_EQ(MissionProgressText::Read(MissionProgressText::kNone), Json::object());
}

TEST(MissionProgressText, ATextThatGivesNoObjectFails) {
    for (const char* text : {"", "[1. 2]", "(1; 2)", "{\"Mission1\":", "42", "dynamic"}) {
        SCOPED_TRACE(text);
        try {
            (void)MissionProgressText::Read(text);
            ADD_FAILURE();
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), std::string("The saved mission progress is not a JSON object: ") + text);
        }
    }
}

class MissionProgressSaveTest : public GameTest {};

TEST_F(MissionProgressSaveTest, SavedProgressIsWhatTheNextRunLoads) {
    const Json progress =
        Json::parse(R"({"Mission2":{"completed":true,"totalTime":61500,"rating":4.5,"note":"1.5 km, fast"}})");
    Data::Initialize(TestGlobals(), kTestShared);
    UserData::Load();
    MissionManager::state().savedProgress = progress;
    MissionManager::SaveMissionProgress();

    Restart();
    Data::Initialize(TestGlobals(), kTestShared);
    UserData::Load();
    MissionManager::LoadMissionProgress(GameData::state().missionProgress);
    EXPECT_EQ(MissionManager::state().savedProgress.dump(), progress.dump());
}

}  // namespace
}  // namespace brakk::test
