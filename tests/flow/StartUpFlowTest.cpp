// The way from the first scene to a running level: start-up once, the loading screen and its
// bar, scenes opened on their own, and start-up stopping on bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

#include "audio/AudioManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/StartUpFixture.h"

namespace brakk::test {
namespace {

// Plays the way from the StartUp scene through Loading to Game, and the ways it can stop on an
// error screen. Each test builds an engine with Start, loads a scene and runs frames, often until
// a condition holds or a frame limit is reached. Results are read from the scene tree, where
// TextOf gives a placeholder if the object or its text is absent, and from the global Data,
// Scripts and preference store. Tests that loop over cases call TearDown and SetUp themselves;
// those about saves only reset the engine, because TearDown would also empty the store.
std::string TextOf(const char* path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    eng::Text* t = g ? g->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
}

TEST_F(StartUpTest, StartUpReachesAPlayableLevelWhereTheArrowKeysMoveTheAvatar) {
    Start({{"Scene", "Level"}, {"SkipGetReady", "true"}});
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Game"; }, 600));
    engine->RunFrames(3);

    // Everything start-up made is still there, once.
    EXPECT_EQ(CountNamed("StartUp"), 1);
    // CountNamed looks at root objects only and skips those about to be destroyed, so one means
    // the object outlived the scene changes without gaining a twin.
    EXPECT_EQ(CountNamed("GameAudio"), 1);
    ASSERT_NE(Scripts::state().audioManager, nullptr);
    ASSERT_NE(Scripts::state().inputManager, nullptr);
    ASSERT_NE(Scripts::state().cheatManager, nullptr);
    ASSERT_NE(Level(), nullptr);
    EXPECT_TRUE(Level()->acceptUserInput);
    EXPECT_TRUE(MissionManager::state().missionInProgress);
    EXPECT_EQ(Data::state().scene, "Level");
    ASSERT_TRUE(CameraManager::state().activeCamera);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // Three frames have run since Game opened, so the fade must still be there; it is looked for
    // again 62 + 20 frames later.
    EXPECT_TRUE(eng::GameObject::Find("Interface/FadePanel/FadeInGame")) << "the level fades in";

    // The avatar starts at the mission's spawn point, under the characters' holder, and the
    // camera follows it.
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    EXPECT_EQ(brakk->transform().parent(), &eng::GameObject::Find("Characters")->transform());
    EXPECT_TRUE(brakk->allowInput);
    eng::GameObject* spawn = eng::GameObject::Find("Mission/Mission1/BrakkSpawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR((brakk->transform().position() - spawn->transform().position()).Length(), 0.0f, 0.5f);
    // The setting is an optional, so it is asserted to hold something before the next line takes
    // its value; std::get then throws if that value is not a game object.
    ASSERT_TRUE(CameraManager::GetSetting("target").has_value());
    EXPECT_EQ(std::get<eng::GameObject*>(*CameraManager::GetSetting("target")), &brakk->gameObject());
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");

    // The forward key walks it along the street, and the camera keeps up.
    eng::Vec3 start = brakk->transform().position();
    // The key goes down at 0 and up at 60, and 62 frames are run so that the release is played as
    // well.
    Play(eng::InputScript().At(0).KeyDown(eng::Key::UpArrow).At(60).KeyUp(eng::Key::UpArrow));
    engine->RunFrames(62);
    eng::Vec3 walked = brakk->transform().position() - start;
    EXPECT_GT(walked.z, 4.0f) << "one second forward at running pace";
    EXPECT_NEAR(walked.x, 0.0f, 0.5f);
    float camDistance = (CameraManager::state().activeCamera->transform().position() - brakk->transform().position()).Length();
    EXPECT_LT(camDistance, 12.0f) << "the camera kept up";
    engine->RunFrames(20);
    EXPECT_FALSE(eng::GameObject::Find("Interface/FadePanel/FadeInGame")) << "and the fade is gone";
    // Compared with the spawn point's height rather than a fixed number, so the avatar may neither
    // sink nor be left in the air after 82 frames.
    EXPECT_NEAR(brakk->transform().position().y, spawn->transform().position().y, 0.2f) << "standing on the road";
}

TEST_F(StartUpTest, LoadingStartUpAgainDestroysTheNewCopyAndKeepsTheData) {
    Start();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Loading"; }, 10));
    // Two marks for the later checks: this handle shows whether the data object was replaced, and
    // the changed Cash shows whether the same object was filled again.
    auto globals = Data::state().Globals;
    Data::GetGlobals().Get("Cash").i(1234);

    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    // No frame has run since the load, so the second copy may still be in the world; it is not
    // counted once it is marked for destruction.
    EXPECT_EQ(CountNamed("StartUp"), 1) << "the second copy is destroyed as it wakes";
    engine->RunFrames(2);
    EXPECT_EQ(Data::state().Globals, globals);
    EXPECT_EQ(Data::GetGlobals().Get("Cash").i(), 1234) << "the data files are not read again";
    // A second start-up would have gone on to Loading, as the first one did.
    EXPECT_EQ(Scene(), "StartUp") << "and start-up does not run a second time";
}

TEST_F(StartUpTest, ScenesOpenedOnTheirOwnRunStartUpFirst) {
    for (const char* scene : {"Loading", "Game"}) {
        SCOPED_TRACE(scene);
        // The test framework runs SetUp once for the whole test, so each pass clears up by hand.
        // On the first pass there is no engine and no folder yet, and TearDown has nothing to
        // remove.
        TearDown();
        SetUp();
        Start({{"Preloader", "false"}, {"Scene", "Level"}});
        ASSERT_TRUE(engine->scenes().LoadScene(scene));
        // Checked straight after the load, before any frame: the scene's objects exist, but
        // neither the level nor the data may be in place until start-up has run.
        EXPECT_FALSE(Level()) << "the level does not register without start-up";
        EXPECT_FALSE(Data::state().Globals);
        ASSERT_TRUE(engine->RunUntil([&] { return Data::state().Globals != nullptr; }, 10)) << "the data was read";
        EXPECT_EQ(CountNamed("StartUp"), 1);
        ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput; }, 60));
        // Counted again because more scene changes may lie between reading the data and reaching
        // the level, and none of them may bring a second copy.
        EXPECT_EQ(CountNamed("StartUp"), 1);
    }
}

TEST_F(StartUpTest, WithoutThePreloaderTheLoadingScreenGoesStraightOn) {
    Start({{"Preloader", "false"}});
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Loading"; }, 10));
    // The loading screen is built even with the preloader off; what is dropped is the wait for its
    // bar.
    eng::GameObject* panel = eng::GameObject::Find("LoadingScreen");
    ASSERT_NE(panel, nullptr);
    engine->RunFrames(1);
    EXPECT_EQ(Scene(), "Game") << "in the first frame of the loading screen";
}

TEST_F(StartUpTest, TheBarFillsSmoothlyThenTheCaptionChangesAndTheGameTakesOver) {
    Start();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Loading"; }, 10));
    engine->RunFrames(1);
    EXPECT_TRUE(eng::GameObject::Find("LoadingScreen/PreloaderPanel"));
    EXPECT_TRUE(eng::GameObject::Find("LoadingScreen/FadeIn"));
    EXPECT_EQ(TextOf("LoadingScreen/PreloaderPanel/BarText"), "Loading...");

    auto* bar = eng::GameObject::Find("LoadingScreen/PreloaderPanel/BarFrame/BarFill")->GetComponent<eng::Image>();
    // The bar goes away with the Loading scene. The Ref turns empty then, which ends the loop,
    // while the plain pointer would dangle and is therefore not used inside it.
    eng::Ref<eng::Image> barRef = bar;
    float last = bar->fillAmount(), climbing = 0, maxStep = 0;
    bool fadeOutSeen = false;
    std::string doneCaption;
    for (int frame = 0; frame < 600 && barRef; ++frame) {
        engine->RunFrames(1);
        // Tested again after the frame, since that frame may be the one that switched to Game.
        if (!barRef) break;
        float fill = barRef->fillAmount();
        maxStep = std::max(maxStep, fill - last);
        // Adds up the time from the first frame with any fill to the one that reaches 1. With at
        // most 2/60 gained in a frame, filling takes at least 30 frames, and 30 frames of 1/60
        // second make the 0.5 expected below.
        if (fill > 0 && last < 1) climbing += eng::Time::deltaTime();
        last = fill;
        if (eng::GameObject::Find("LoadingScreen/FadeOut")) {
            fadeOutSeen = true;
            // Read while the fade-out exists, because the text is gone with the scene once the
            // loop ends.
            doneCaption = TextOf("LoadingScreen/PreloaderPanel/BarText");
        }
    }
    EXPECT_EQ(Scene(), "Game");
    // The small addition allows for rounding when two float fills are subtracted.
    EXPECT_LE(maxStep, 2.0f / 60.0f + 1e-5f) << "never more than twice the frame time in one frame";
    EXPECT_GE(climbing, 0.5f) << "from empty to full takes at least half a second";
    EXPECT_TRUE(fadeOutSeen);
    EXPECT_EQ(doneCaption, Localization::Get("LoadingDoneText"));
    // Without this, a lookup that merely handed its key back could satisfy the line above.
    EXPECT_NE(doneCaption, "LoadingDoneText") << "the table has it";
}

TEST_F(StartUpTest, AGameSceneThatCannotBeBuiltEndsTheLoadingScreenOnAnErrorScreenNamingTheFile) {
    // The same unknown class is tried with the bar and without it, since both routes must end on
    // the error screen. The position in the third case comes after a line break, hence
    // Game.json:2; the cut-off text is a single line, hence Game.json:1.
    const struct {
        const char* game;
        const char* preloader;
        const char* shown;
    } cases[] = {
        {R"({ "objects": [ { "name": "Level", "components": [ { "class": "NoSuchClass" } ] } ] })", "true",
         "Scenes/Game.json: object 'Level': unknown component class 'NoSuchClass'"},
        {R"({ "objects": [ { "name": "Level", "components": [ { "class": "NoSuchClass" } ] } ] })", "false",
         "Scenes/Game.json: object 'Level': unknown component class 'NoSuchClass'"},
        {"{ \"objects\": [ { \"name\": \"Level\",\n \"position\": [0, 1e999, 0] } ] }", "true",
         "Scenes/Game.json:2: object 'Level': field 'position': not valid JSON: the number 1e999 is too large"},
        {R"({ "objects": [ { "name": "Level", )", "false", "Scenes/Game.json:1: object 'Level': not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " preloader " + c.preloader);
        TearDown();
        SetUp();
        // Made before the engine, so that whatever is logged during start-up is captured.
        eng::LogCapture log;
        Start({{"Preloader", c.preloader}}, "", {{"Scenes/Game.json", c.game}});
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        ASSERT_TRUE(engine->RunUntil([] { return eng::GameObject::Find("StartUpError") != nullptr; }, 400))
            << "the bar must not wait for a scene that never comes";
        // The failed scene has not replaced the one that was showing.
        EXPECT_EQ(Scene(), "Loading");
        std::string reason = TextOf("StartUpError/Reason");
        // rfind with position 0 can match only at the very start, so this tests a prefix and
        // leaves the end of the message free.
        EXPECT_EQ(reason.rfind(std::string("The scene Game could not be loaded: ") + c.shown, 0), 0u) << reason;
        EXPECT_TRUE(log.Contains("The scene Game could not be loaded"));
    }
}

TEST_F(StartUpTest, AMissingOrBrokenLoadingSceneStopsStartUpOnAnErrorScreenNamingTheFile) {
    const std::string loading = ReadContentFile("Scenes/Loading.json");
    const std::string field = "\"matchWidthOrHeight\": 0.5";
    // Must hold before the next line, which steps an iterator forward by the position found; npos
    // would carry it far outside the text.
    ASSERT_NE(loading.find(field), std::string::npos);
    const int line = 1 + static_cast<int>(std::count(loading.begin(), loading.begin() + loading.find(field), '\n'));
    // The number put in, 1e999, is valid JSON in form but far beyond the largest double, about
    // 1.8e308.
    std::string overflowing = loading;
    overflowing.replace(overflowing.find(field), field.size(), "\"matchWidthOrHeight\": 1e999");
    // A name in removed makes Start copy the shipped content and delete that file from the copy;
    // an entry in files is written to a root searched ahead of the shipped one.
    const struct {
        std::map<std::string, std::string> files;
        std::vector<std::string> removed;
        std::string shown;
    } cases[] = {
        {{}, {"Scenes/Loading.json"}, "The scene Loading is missing: there is no file Scenes/Loading.json."},
        {{{"Scenes/Loading.json", overflowing}}, {},
         "The scene Loading could not be loaded: Scenes/Loading.json:" + std::to_string(line) +
             ": object 'LoadingScreen': component 'Canvas': field 'matchWidthOrHeight': not valid JSON: the number "
             "1e999 is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TearDown();
        SetUp();
        eng::LogCapture log;
        Start({}, "", c.files, c.removed);
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        // Ten frames are enough here, against 400 for a broken Game scene, because start-up fails
        // before there is a loading bar to run.
        ASSERT_TRUE(engine->RunUntil([] { return eng::GameObject::Find("StartUpError") != nullptr; }, 10))
            << "not a dark screen for ever";
        EXPECT_EQ(Scene(), "StartUp");
        EXPECT_EQ(TextOf("StartUpError/Reason"), c.shown);
        EXPECT_EQ(TextOf("StartUpError/Hint").rfind("Fix the file named above", 0), 0u);
        EXPECT_TRUE(log.Contains(c.shown));
    }
}

TEST_F(StartUpTest, ADataFileThatFailsToReadStopsStartUpOnAnErrorScreen) {
    eng::LogCapture log;
    std::string globals = GlobalsWith({}) + "Broken [#a:1, \n";
    Start({}, globals);
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    engine->RunFrames(5);
    EXPECT_EQ(Scene(), "StartUp");
    EXPECT_TRUE(eng::GameObject::Find("StartUpError"));
    std::string reason = TextOf("StartUpError/Reason");
    int lines = static_cast<int>(std::count(globals.begin(), globals.end(), '\n'));
    EXPECT_EQ(reason.rfind("Data/Globals.txt, line " + std::to_string(lines) + ":\n", 0), 0u) << reason;
    EXPECT_GT(reason.size(), 25u) << "and the reader's message";
    EXPECT_TRUE(log.Contains(reason));
    EXPECT_EQ(Scripts::state().audioManager, nullptr) << "nothing after the data is set up";
}

TEST_F(StartUpTest, TheErrorScreenEndsTheRunAsAFailureByKeyOrByClosingTheWindow) {
    // The last name holds a space, so it carries its own quotes into the script text.
    const char* keys[] = {"escape", "return", "\"keypad enter\""};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        TearDown();
        SetUp();
        Start({}, GlobalsWith({}) + "Broken [#a:1, \n");
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        engine->RunFrames(5);
        ASSERT_TRUE(eng::GameObject::Find("StartUpError"));
        EXPECT_FALSE(engine->quitRequested());
        // The exit code already says failure while the screen is up; the key only asks the engine
        // to quit.
        EXPECT_EQ(engine->exitCode(), 1);
        Play(eng::InputScript::Parse(std::string("1 tap ") + key + "\n", "test"));
        engine->RunFrames(3);
        EXPECT_TRUE(engine->quitRequested()) << "the key closes the screen";
    }
    // The window's close button ends the loop the same way: Run gives the failure back.
    engine->Quit();
    // Uses the engine left from the last key. Quit was called before Run, so the loop ends and
    // hands back the code instead of running on.
    EXPECT_EQ(engine->Run(), 1);
}

TEST_F(StartUpTest, MistypedKeysAndUnknownQualitiesStopStartUpTheSameWayNamingTheFile) {
    // Four ways to be wrong: an unknown name, a value that cannot be read as a float, an absent
    // key and text that is not JSON. For the absent key the pattern removes the line break before
    // Quality and the rest of that line, so the following line keeps its own break.
    struct Case {
        std::map<std::string, std::string> globals;
        std::string globalsText;
        const char* shown;
    } cases[] = {
        {{{"Quality", "Ultra"}}, "", "Data/Globals.txt: Quality Ultra: Unknown quality setting!"},
        {{{"SFXVolume", "1"}}, "", "Data/Globals.txt: SFXVolume: Got uninitialized float"},
        {{}, std::regex_replace(GlobalsWith({}), std::regex("\nQuality [^\n]*"), ""),
         "Data/Globals.txt: Key Quality not found"},
        {{{"MissionProgress", "garbage"}}, "", "Data/Globals.txt: MissionProgress garbage: The saved mission progress is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TearDown();
        SetUp();
        eng::LogCapture log;
        Start(c.globals, c.globalsText);
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        engine->RunFrames(5);
        EXPECT_EQ(Scene(), "StartUp");
        std::string reason = TextOf("StartUpError/Reason");
        EXPECT_EQ(reason.rfind(c.shown, 0), 0u) << reason;
        EXPECT_EQ(TextOf("StartUpError/Hint").rfind("Fix the file named above", 0), 0u);
        EXPECT_TRUE(log.Contains(c.shown));
    }
}

// The save text with the value after key replaced.
std::string SaveWith(std::string save, const std::string& key, const std::string& value) {
    // The key must be in the save and not on its first line, since the search includes the line
    // break before it; that also keeps a longer key with the same ending from matching. In "A
    // 1\r\nCash 5\r\n" the break is at 3, so from is 5, to is 11 and "Cash 5" is replaced. A last
    // line with no break after it is replaced to its end.
    size_t from = save.find("\r\n" + key + " ") + 2;
    size_t to = save.find("\r\n", from);
    return save.replace(from, to - from, key + " " + value);
}

TEST_F(StartUpTest, SavedValuesStartUpCannotUseFallBackToTheDataFilesAndTheGameStarts) {
    Start();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Loading"; }, 10));
    // A save the game wrote itself is the base for the damaged one, so the values changed below
    // are its only differences.
    const std::string fresh = eng::PreferenceStore::Current().GetString("Save");
    const std::string shippedQuality = Data::state().quality;
    engine.reset();

    // Two values start-up must refuse and one it must accept, to show that a bad value does not
    // cost the player the rest of the save.
    std::string bad = SaveWith(SaveWith(SaveWith(fresh, "Quality", "Ultra"), "MissionProgress", "garbage"), "Cash", "777");
    auto memory = std::make_unique<eng::MemoryPreferenceStore>();
    // Install takes ownership, so this plain pointer is good only while that store stays
    // installed; TearDown puts another in its place.
    eng::MemoryPreferenceStore* store = memory.get();
    store->SetString("Save", bad);
    eng::PreferenceStore::Install(std::move(memory));
    eng::LogCapture log;
    Start();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Loading"; }, 10)) << "the game starts";
    EXPECT_FALSE(eng::GameObject::Find("StartUpError"));
    EXPECT_EQ(Data::state().quality, shippedQuality);
    EXPECT_EQ(GameData::state().cash, 777) << "the rest of the save is taken";
    // One line for each refused value and none for Cash.
    EXPECT_EQ(log.Count("[UserData] "), 2);
    EXPECT_TRUE(log.Contains("[UserData] The saved MissionProgress (garbage) cannot be used: The saved mission "
                             "progress is not a JSON object: garbage; the data file's value is used instead"));
    EXPECT_TRUE(log.Contains("[UserData] The saved Quality (Ultra) cannot be used: Unknown quality setting!"));
    ASSERT_EQ(store->kept().count("Save-with-unusable-values"), 1u);
    // The damaged text is kept whole under a key of its own, so mending the save loses nothing.
    EXPECT_EQ(store->kept().at("Save-with-unusable-values"), bad);
    // Only Cash differs from the fresh save: the two refused values are back to what the first run
    // had written.
    EXPECT_EQ(store->GetString("Save"), SaveWith(fresh, "Cash", "777")) << "the save is mended";
}

TEST_F(StartUpTest, TheSaveOfAFirstRunStartsTheNextWithoutAWord) {
    Start();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Loading"; }, 10));
    // Without a save from the first run, the second would have nothing to refuse and the test
    // would prove nothing.
    ASSERT_FALSE(eng::PreferenceStore::Current().GetString("Save").empty());
    // Only the engine goes; the store with the save stays installed for the second run.
    engine.reset();

    eng::LogCapture log;
    Start();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Loading"; }, 10));
    EXPECT_EQ(log.Count("[UserData] "), 0) << "nothing of a fresh save is refused";
    auto* store = dynamic_cast<eng::MemoryPreferenceStore*>(&eng::PreferenceStore::Current());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->kept().empty());
}

// A store that cannot be read at all.
class BrokenStore : public eng::MemoryPreferenceStore {
public:
    // Only reading a string fails; everything else is inherited and works as in the memory store.
    std::string GetString(std::string_view) const override { throw std::runtime_error("the store is unreadable"); }
};

TEST_F(StartUpTest, ASaveThatCannotBeReadStopsStartUpSayingTheValueIsNotFromAFile) {
    // Takes the place of the empty store from SetUp, and has to be there before start-up reads the
    // save.
    eng::PreferenceStore::Install(std::make_unique<BrokenStore>());
    Start();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    engine->RunFrames(5);
    EXPECT_EQ(TextOf("StartUpError/Reason"), "The saved settings cannot be read: the store is unreadable");
    std::string hint = TextOf("StartUpError/Hint");
    // Looked for anywhere in the hint, not just at its start: there is no file for the player to
    // mend in this case.
    EXPECT_EQ(hint.find("Fix the file"), std::string::npos) << hint;
    EXPECT_EQ(hint.rfind("The value comes from the saved settings", 0), 0u) << hint;
}

}  // namespace
}  // namespace brakk::test
