// The screen flow of the game's own "Game" scene, driven by the buttons' commands as a player
// clicks them: from each screen each command leads to the screen it names, across the reloads
// that quitting, retrying and going on make.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/input/InputScript.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"

namespace brakk::test {
namespace {

// Commands go to the interface by button name, as a click would send them, and the tests then look
// at which panels show. The interface and the panels are looked up anew each time, because
// quitting, retrying and going on reload the scene and a kept pointer would not outlast that.
class InterfaceFlowTest : public StartUpTest {
protected:
    // Into the start menu, its reveal skipped, with that many missions open.
    void BootToMenu(int unlocked = 1) {
        // The number of open missions decides what Play does: with one it starts the mission, with
        // more it opens the list.
        Start({{"Preloader", "false"}, {"SkipGetReady", "true"}, {"UnlockedMissions", std::to_string(unlocked)}});
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        // Up to 900 frames, 15 s, for the start-up scene to lead into the menu.
        ASSERT_TRUE(engine->RunUntil([&] { return Showing("MenuPanel"); }, 900));
        Press("MenuSkipButton");
    }
    InterfaceScript* Ui() const { return Scripts::state().interfaceScript.Get(); }
    void Press(const std::string& button) {
        // A failed assertion leaves this helper alone; the calling test goes on with the failure
        // recorded.
        ASSERT_NE(Ui(), nullptr);
        Ui()->OnButton(button);
    }
    // A panel that is missing and one that is hidden give the same answer, so this can be asked in
    // the middle of a reload.
    static bool Showing(const std::string& panel) {
        eng::GameObject* g = eng::GameObject::Find("Interface/" + panel);
        return g && g->activeInHierarchy();
    }
    // Runs until the panel shows (and the interface is the one of a finished load).
    bool RunUntilShowing(const std::string& panel, int frames = 600) {
        return engine->RunUntil([&] { return Ui() && Showing(panel); }, frames);
    }
    // The panels that show, of those the flow switches.
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        // The result keeps this order. Comparing the whole list with a single name proves that the
        // other panels listed here are hidden, but a panel that is not listed goes unnoticed.
        for (const char* p : {"MenuPanel", "MissionSelectPanel", "GamePanel", "PausePanel", "ConfirmationPanel",
                              "ResultsPanel", "GameOverPanel", "HelpPanel", "CreditsPanel", "EndGamePanel"})
            if (Showing(p)) out.push_back(p);
        return out;
    }
};

TEST_F(InterfaceFlowTest, FromTheMenuEachButtonOpensItsScreenAndItsBackButtonReturns) {
    BootToMenu(3);
    EXPECT_EQ(Data::state().scene, "Menu");
    const struct {
        const char* button;
        const char* opens;
        const char* back;
    } cases[] = {
        {"PlayButton", "MissionSelectPanel", "MissionSelectBackButton"},
        {"CreditsButton", "CreditsPanel", "CreditsBackButton"},
        {"HelpButton", "HelpPanel", "HelpBackButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        // The menu closes at the press itself, so for a while no panel shows. The new one follows
        // after 1.5 s, about 90 frames, well within the 120 allowed.
        EXPECT_EQ(Shown(), std::vector<std::string>{}) << "the camera flies first";
        ASSERT_TRUE(RunUntilShowing(c.opens, 120));
        EXPECT_EQ(Shown(), std::vector<std::string>{c.opens});
        Press(c.back);
        // Going back takes no flight: the menu shows again without a single frame being run.
        EXPECT_EQ(Shown(), std::vector<std::string>{"MenuPanel"});
    }
}

TEST_F(InterfaceFlowTest, ASubPanelOpensAfterASecondAndAHalfOfRealTimeWhateverTheTimeScale) {
    BootToMenu(3);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        eng::Time::SetTimeScale(scale);
        Press("CreditsButton");
        // 85 frames are 1.42 s and 95 are 1.58 s, either side of the second and a half. At half
        // speed only 0.79 s of game time have passed by then, so a wait counted in game time would
        // fail the second check.
        engine->RunFrames(85);
        EXPECT_FALSE(Showing("CreditsPanel"));
        engine->RunFrames(10);
        EXPECT_TRUE(Showing("CreditsPanel"));
        Press("CreditsBackButton");
    }
    eng::Time::SetTimeScale(1);
}

TEST_F(InterfaceFlowTest, WithOneMissionOpenPlayGoesStraightIntoIt) {
    BootToMenu(1);
    Press("PlayButton");
    ASSERT_TRUE(RunUntilShowing("GamePanel", 200));
    EXPECT_FALSE(Showing("MissionSelectPanel"));
    EXPECT_EQ(Data::state().scene, "Level");
    // The mission has to be playable, not just visible, after skipping the list.
    EXPECT_TRUE(Level()->acceptUserInput);
}

TEST_F(InterfaceFlowTest, AMissionChosenFromTheListStartsThatMission) {
    BootToMenu(3);
    Press("PlayButton");
    ASSERT_TRUE(RunUntilShowing("MissionSelectPanel"));
    // The list may fill later than its panel appears. Button 10 is the last one read below, so the
    // test waits for that one.
    ASSERT_TRUE(engine->RunUntil([] { return eng::GameObject::Find("Interface/MissionSelectPanel/MissionList/10"); }, 200));
    for (const char* n : {"1", "2", "5", "10"}) {
        eng::GameObject* plate = eng::GameObject::Find(std::string("Interface/MissionSelectPanel/MissionList/") + n + "/NumberPlate/Number");
        ASSERT_NE(plate, nullptr) << n;
        EXPECT_EQ(plate->GetComponent<eng::Text>()->text(), n) << "each button shows its mission's number";
    }
    // Three missions are open, so 5 is locked: the choice stays at 1 and the list stays usable for
    // the next press.
    Press("5");
    EXPECT_EQ(GameData::state().mission, 1) << "a locked mission leads nowhere";
    Press("2");
    EXPECT_EQ(GameData::state().mission, 2);
    ASSERT_TRUE(RunUntilShowing("GamePanel", 200));
    // The choice in GameData has to reach the mission that really runs, which is kept in a
    // separate state.
    EXPECT_EQ(MissionManager::state().missionData.mission, 2);
}

TEST_F(InterfaceFlowTest, InAMissionPauseQuitAndConfirmationLeadWhereTheyShould) {
    BootToGame();
    ASSERT_TRUE(RunUntilShowing("GamePanel"));
    // One continuous path, where each step starts from the screen the one before has left. The
    // second pause is there so that the help is opened from the pause screen and not from the
    // game.
    const struct {
        const char* button;
        std::vector<std::string> shown;
    } steps[] = {
        {"PauseButton", {"PausePanel"}},
        {"PauseQuitButton", {"ConfirmationPanel"}},
        {"ConfirmationNoButton", {"PausePanel"}},
        {"PauseResumeButton", {"GamePanel"}},
        {"PauseButton", {"PausePanel"}},
        {"HelpButton", {"HelpPanel"}},  // with time stopped a panel opens at once
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        Press(s.button);
        // Two frames are enough for the help here, where from the menu it takes a second and a
        // half.
        engine->RunFrames(2);
        EXPECT_EQ(Shown(), s.shown);
    }
    // The same back button leads to the menu when the help was opened from there; here it has to
    // remember the pause screen.
    Press("HelpBackButton");
    EXPECT_EQ(Shown(), std::vector<std::string>{"PausePanel"}) << "and returns to it";
    Press("PauseQuitButton");
    Press("ConfirmationYesButton");
    // The target scene is set at the press, before the reload has run, and the menu panel follows
    // when the load is done.
    EXPECT_EQ(Data::state().scene, "Menu");
    ASSERT_TRUE(RunUntilShowing("MenuPanel", 300)) << "the game reloads into the menu";
}

TEST_F(InterfaceFlowTest, ResultsAndGameOverOfferTheirWaysOut) {
    const struct {
        const char* what;
        // Ends the mission by calling the interface directly, so no mission has to be won or lost
        // by playing.
        std::function<void(InterfaceScript&)> end;
        const char* screen;
        const char* button;
        const char* scene;
        const char* next;
    } cases[] = {
        {"retry after a failure", [](InterfaceScript& ui) { ui.GameOver(); }, "GameOverPanel", "RetryButton", "Level", "GamePanel"},
        {"quit after a failure", [](InterfaceScript& ui) { ui.GameOver(); }, "GameOverPanel", "QuitButton", "Menu", "MenuPanel"},
        {"continue after a win", [](InterfaceScript& ui) { ui.Results(); }, "ResultsPanel", "ContinueButton", "Level", "GamePanel"},
        {"quit after a win", [](InterfaceScript& ui) { ui.Results(); }, "ResultsPanel", "QuitButton", "Menu", "MenuPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a fresh start, so the fixture is taken down and set up again by hand.
        // The calls stay paired: the first undoes the framework's own set-up, and the framework
        // takes down the last.
        TearDown();
        SetUp();
        BootToGame();
        ASSERT_TRUE(RunUntilShowing("GamePanel"));
        c.end(*Ui());
        EXPECT_FALSE(Showing("GamePanel")) << "the HUD goes at once";
        // The jingle lasts 2 s, or 120 frames. After 100 the screen must still be hidden, and the
        // 60 allowed next reach to 160.
        engine->RunFrames(100);
        EXPECT_FALSE(Showing(c.screen)) << "after the jingle";
        ASSERT_TRUE(RunUntilShowing(c.screen, 60));
        Press(c.button);
        EXPECT_EQ(Data::state().scene, c.scene);
        // All three conditions are asked together in each frame, because during the reload there
        // may be no interface to look at.
        ASSERT_TRUE(engine->RunUntil([&] { return Scene() == "Game" && Ui() && Showing(c.next); }, 400));
    }
}

TEST_F(InterfaceFlowTest, TheMenuButtonsStayApartAndOnTheScreenInWideAndShortWindows) {
    // The sizes cover 16:9, a low and wide window of about 2.2:1, and 4:3.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{780, 360}, std::pair{640, 480}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        TearDown();
        SetUp();
        eng::EngineConfig config = HeadlessConfig();
        config.width = width;
        config.height = height;
        // Started here and not through BootToMenu(), which has no way to pass a window size.
        Start({{"Preloader", "false"}, {"UnlockedMissions", "3"}}, "", {}, {}, config);
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        ASSERT_TRUE(engine->RunUntil([&] { return Showing("MenuPanel"); }, 900));
        Press("MenuSkipButton");
        // One second for the menu to come to rest before its buttons are measured.
        engine->RunFrames(60);
        std::vector<std::pair<std::string, eng::Rect>> buttons;
        for (eng::Button* b : eng::GameObject::Find("Interface/MenuPanel")->GetComponentsInChildren<eng::Button>())
            buttons.emplace_back(b->gameObject().name(), b->GetComponent<eng::RectTransform>()->worldRect());
        // With an empty list both loops below would pass without checking anything.
        ASSERT_GE(buttons.size(), 5u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& [name, r] = buttons[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height) << name;
            // Starting at i + 1 compares each pair once and no button with itself.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const eng::Rect& o = buttons[j].second;
                // Two buttons are apart if one ends before the other begins, across or down.
                // Touching edges are allowed: a button from 100 to 150 and one starting at 150 are
                // apart.
                bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << name << " and " << buttons[j].first;
            }
        }
    }
}

TEST_F(InterfaceFlowTest, TheMenuIsWorkedByKeyboardAloneAndByPadAlone) {
    // Presses are quick: held for a twelfth of a second. The selection shows once a pad is
    // plugged in, or from the first key press.
    auto quickly = [](eng::Key key) {
        // The key is captured by value because the returned function is used after this call has
        // ended. Released at frame 5, it is held for 5/60 s.
        return [key](eng::InputScript& s) { s.At(0).KeyDown(key).At(5).KeyUp(key); };
    };
    auto quicklyOnPad = [](eng::PadButton button) {
        return [button](eng::InputScript& s) { s.At(0).PadDown(1, button).At(5).PadUp(1, button); };
    };
    const struct {
        const char* what;
        // The wake-up differs by device: the keyboard needs a first key press, while for the pad
        // being connected is enough.
        std::function<void(eng::InputScript&)> wake, down, up, submit;
    } controls[] = {
        {"keyboard", quickly(eng::Key::DownArrow), quickly(eng::Key::DownArrow), quickly(eng::Key::UpArrow),
         quickly(eng::Key::Return)},
        {"pad", [](eng::InputScript& s) { s.At(0).PadConnect(1, "Test Pad"); }, quicklyOnPad(eng::PadButton::DPadDown),
         quicklyOnPad(eng::PadButton::DPadUp), quicklyOnPad(eng::PadButton::A)},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        BootToMenu(3);
        // Fetched after the menu is up, since each case sets the game up anew and an earlier
        // pointer would belong to the last one.
        auto* events = eng::EventSystem::current();
        ASSERT_NE(events, nullptr);
        auto act = [&](const std::function<void(eng::InputScript&)>& what) {
            eng::InputScript script;
            what(script);
            Play(std::move(script));
            // Longer than the five frames of a press, so the key is up again and the selection has
            // moved before the next action.
            engine->RunFrames(20);
        };
        auto selected = [&] {
            eng::GameObject* g = events->currentSelectedGameObject();
            return g ? g->name() : std::string();
        };
        auto button = [](const char* name) {
            return eng::GameObject::Find(std::string("Interface/MenuPanel/") + name)->GetComponent<eng::Button>();
        };
        // The selection shows in the button's tint.
        auto shownSelected = [&](const char* name) { return button(name)->graphic()->tint() == button(name)->selectedColor; };
        EXPECT_EQ(selected(), "") << "nothing selected for the mouse";
        act(c.wake);
        // The keyboard's first Down selects the first button and does not move on from it to the
        // second.
        EXPECT_EQ(selected(), "PlayButton");
        EXPECT_TRUE(shownSelected("PlayButton"));
        for (const char* next : {"ShopButton", "AchievementsButton", "CreditsButton", "QuitApplicationButton"}) {
            act(c.down);
            EXPECT_EQ(selected(), next);
            EXPECT_TRUE(shownSelected(next)) << next;
            // The tint has to leave the old button as well, or two would look selected at once.
            EXPECT_FALSE(shownSelected("PlayButton"));
        }
        // The selection is on the quit button after the loop, so one step up lands on the credits.
        act(c.up);
        EXPECT_EQ(selected(), "CreditsButton");
        act(c.submit);
        ASSERT_TRUE(RunUntilShowing("CreditsPanel", 120));
        engine->RunFrames(2);
        EXPECT_EQ(selected(), "CreditsBackButton") << "the way back is selected";
        act(c.submit);
        EXPECT_EQ(Shown(), std::vector<std::string>{"MenuPanel"});
        // Coming back starts again at the top button, not at the credits button the player left
        // from.
        EXPECT_EQ(selected(), "PlayButton");
    }
}

TEST_F(InterfaceFlowTest, TheResultsRevealInTurnCountingUpAndStretchWithTheTimeScale) {
    BootToGame();
    ASSERT_TRUE(RunUntilShowing("GamePanel"));
    MissionManager::state().missionData.score = 4321;
    GameData::state().cash = 98765;
    Ui()->Results();
    eng::Time::SetTimeScale(0.1f);
    // 600 frames are 10 s of real time but at a tenth of the speed just 1 s of the jingle. The
    // full 2 s take 1200 frames, which the 700 allowed next go beyond.
    engine->RunFrames(600);
    EXPECT_FALSE(Showing("ResultsPanel")) << "the jingle's 2 s of game time last 20 s";
    ASSERT_TRUE(RunUntilShowing("ResultsPanel", 700));
    engine->RunFrames(1);  // the panel hides its parts as it starts
    auto text = [](const char* path) {
        eng::GameObject* g = eng::GameObject::Find(std::string("Interface/ResultsPanel/") + path);
        return g && g->activeInHierarchy() ? g->GetComponent<eng::Text>()->text() : std::string();
    };
    // Each part is noted the first time it is seen, so the list gives the order of appearance
    // without repeats.
    std::vector<std::string> order;
    std::vector<int> scores;
    // The continue button marks the end of the reveal. The frame limit keeps the loop from running
    // forever if it fails to appear.
    for (int frame = 0; frame < 20000 && !Showing("ResultsPanel/ContinueButton"); ++frame) {
        engine->RunFrames(1);
        for (const char* part : {"Comment", "Score", "Time", "Progress/TargetScore", "Cash"})
            if (Showing(std::string("ResultsPanel/") + part) && std::find(order.begin(), order.end(), part) == order.end())
                order.push_back(part);
        std::string score = text("Score/ScoreValue");
        // Stores a value when it differs from the last one, so the list holds the steps of the
        // count. The empty text of a hidden score is left out because std::stoi throws on it.
        if (!score.empty() && (scores.empty() || std::to_string(scores.back()) != score)) scores.push_back(std::stoi(score));
    }
    // Reset ahead of the assertion, which would leave the test at once if it failed.
    eng::Time::SetTimeScale(1);
    ASSERT_TRUE(Showing("ResultsPanel/ContinueButton"));
    EXPECT_EQ(order, (std::vector<std::string>{"Comment", "Score", "Time", "Progress/TargetScore", "Cash"}));
    // More than five different values rule out a score that jumps straight to its end; the checks
    // after it demand that it does not fall and that it stops at the exact figure.
    EXPECT_GT(scores.size(), 5u) << "the score counts up";
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end()));
    EXPECT_EQ(scores.back(), 4321);
    EXPECT_EQ(text("Cash/CashValue"), "$98,765");
    EXPECT_FALSE(Showing("ResultsPanel/EndGameButton")) << "not the last mission";
}

}  // namespace
}  // namespace brakk::test
