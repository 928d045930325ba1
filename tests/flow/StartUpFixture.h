#pragma once
// Runs the game's own scenes headless from a clean state. The shipped data files can be
// overridden key by key: the changed copies go to a content root of their own, searched first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "flow/LevelScript.h"
#include "flow/StartUpCode.h"
#include "missions/MissionManager.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

namespace brakk::test {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override {
        engine.reset();
        Clean();
        if (!root_.empty()) std::filesystem::remove_all(root_);
    }

    // A headless engine over the shipped content, with the keys in globals changed in Globals (or
    // the whole file replaced by globalsText), files put in place of the shipped ones and the
    // shipped files named in removed left out.
    void Start(const std::map<std::string, std::string>& globals = {}, const std::string& globalsText = "",
               std::map<std::string, std::string> files = {}, const std::vector<std::string>& removed = {},
               eng::EngineConfig c = HeadlessConfig()) {
        if (!globals.empty() || !globalsText.empty())
            files["Data/Globals.txt"] = globalsText.empty() ? GlobalsWith(globals) : globalsText;
        if (!files.empty() || !removed.empty()) {
            // A parameterised test's name holds a '/', which would leave the folder above behind.
            std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(test.begin(), test.end(), '/', '_');
            root_ = std::filesystem::temp_directory_path() / ("brakk_startup_" + std::to_string(::getpid()) + "_" + test);
            std::filesystem::remove_all(root_);
            if (!removed.empty()) {
                // A copy of the shipped content takes its place.
                std::filesystem::copy(BRAKK_CONTENT_DIR, root_, std::filesystem::copy_options::recursive);
                for (const auto& path : removed) EXPECT_TRUE(std::filesystem::remove(root_ / path)) << path;
                std::erase(c.contentRoots, std::string(BRAKK_CONTENT_DIR));
            }
            for (const auto& [path, text] : files) {
                std::filesystem::create_directories((root_ / path).parent_path());
                std::ofstream(root_ / path, std::ios::binary | std::ios::trunc) << text;
            }
            c.contentRoots.insert(c.contentRoots.begin(), root_.string());
        }
        engine = std::make_unique<eng::Engine>(c);
    }

    // From "StartUp" to the first frames of a mission in "Game": straight into the mission, past
    // the menus and the mission's intro, unless globals say otherwise.
    void BootToGame(std::map<std::string, std::string> globals = {{"Preloader", "false"}}) {
        globals.try_emplace("Scene", "Level");
        globals.try_emplace("SkipGetReady", "true");
        Start(globals);
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput; }, 900));
        engine->RunFrames(2);
    }

    // As a player first sees the mission: from "StartUp" in a window (under xvfb-run) past the
    // fade-in. Other tests' windows on the shared display can take the focus, and a lost focus
    // pauses a running mission, so the mission does not count as running. Call it inside a
    // SystemLibraryAllocations: the window starts the display and GL libraries.
    // The world alone is drawn unless hud says so.
    void BootToGameInAWindow(int width, int height, bool hud = false) {
        Start({{"Scene", "Level"}, {"SkipGetReady", "true"}}, "", {}, {}, WindowedConfig(width, height));
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput; }, 900));
        if (!hud) MissionManager::state().missionInProgress = false;
        engine->RunUntil([] { return !eng::GameObject::Find("Interface/FadePanel/FadeInGame"); }, 300);
        // Once more after the HUD has started the mission, and a pause a lost focus made meanwhile
        // is lifted.
        if (!hud) MissionManager::state().missionInProgress = false;
        if (Data::state().pause) Level()->UnPauseGame();
        if (eng::GameObject* panel = eng::GameObject::Find("Interface/GamePanel"); panel && !hud) {
            panel->SetActive(false);
            engine->RunFrames(1);
        }
    }

    // Runs frames until a run of them passes unpaused: another window on the shared display taking
    // the focus pauses a running mission.
    void RunUnpaused(int frames) {
        for (int i = 0; i < 5; ++i) {
            if (Data::state().pause) Level()->UnPauseGame();
            engine->RunFrames(frames);
            if (!Data::state().pause) return;
        }
    }

    LevelScript* Level() const { return Scripts::state().levelScript.Get(); }
    const std::string& Scene() const { return engine->scenes().activeScene(); }
    eng::InputSystem& Input() const { return *engine->System<eng::InputSystem>(); }
    void Play(eng::InputScript script) { Input().Play(std::move(script)); }

    int CountNamed(const std::string& name) const {
        int n = 0;
        for (eng::Transform* t : engine->world().roots())
            if (t->gameObject().name() == name && !t->gameObject().destroyPending()) ++n;
        return n;
    }

    std::unique_ptr<eng::Engine> engine;

private:
    static void Clean() { eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>()); }
    std::filesystem::path root_;
};

}  // namespace brakk::test
