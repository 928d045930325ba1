/*
 * Reveals a mission's results as a timed sequence. Start clears the panel and launches
 * ResultsSequence, which hands over to ProgressSequence for the goal rows and takes control back
 * for the cash and the buttons. Both read the shared state of MissionManager and GameData, and the
 * waits between the steps set the pace. The highscore may change midway, while the save comes as
 * the last step.
 */
#include "ui/ResultsPanel.h"

#include "ads/MobileAdsManager.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/GameData.h"
#include "core/localization/Localization.h"
#include "core/save/UserData.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "missions/MissionManager.h"
#include "ui/CountUp.h"
#include "ui/PanelReveal.h"

namespace brakk {

BRAKK_COMPONENT(ResultsPanel, eng::Component);

using namespace reveal;

namespace {
std::string Cash(int amount) { return "$" + GenericFunctionsScript::AddSeparatorInInt(amount, ","); }
}  // namespace

// Everything is hidden before the sequence starts, so each part stays out of sight until its own
// step shows it.
void ResultsPanel::Start() {
    StopAllAudio();
    HideChildren(gameObject());
    StartSequence(ResultsSequence());
}

void ResultsPanel::UpdateCash() {
    SetText(cash, Cash(GameData::state().cash));
    PlaySFX("Interface/Buy");
}

eng::Sequence ResultsPanel::ResultsSequence() {
    const MissionData& mission = MissionManager::state().missionData;
    Show(filter, true);
    Show(header, true);
    PlaySFX("Interface/Results");
    PlayMusic("Results");
    co_await eng::WaitSeconds(1.5f);

    Show(comment, true);
    SetText(comment, Localization::Get("ResultsComment" + std::to_string(eng::Random::Range(1, 6)) + "Text"));
    PlaySFX("Interface/Achievement");
    co_await eng::WaitSeconds(1);

    Show(score, true);
    PlaySFX("Interface/ScoreLarge");
    // The sequence waits here until the count has ended, so a highscore is not announced while the
    // number still climbs.
    co_await CountUp(mission.score, [this](int v) { SetText(score, std::to_string(v)); });
    // The overall highscore follows this run's score.
    if (mission.score > GameData::state().highscore) {
        GameData::state().highscore = mission.score;
        co_await eng::WaitSeconds(1);
        Show(newHighscore, true);
        PlaySFX("Interface/HighScore");
    }

    Show(time, true);
    // The factor turns thousandths into seconds: a stored 83000 is passed on as 83.
    SetText(time, GenericFunctionsScript::ConvertTimeToStringMSS(mission.time * 0.001f));
    co_await eng::WaitSeconds(1);

    co_await ProgressSequence();

    Show(cash, true);
    PlaySFX("Interface/Buy");
    co_await CountUp(GameData::state().cash, [this](int v) { SetText(cash, Cash(v)); });
    co_await eng::WaitSeconds(1);

    // Hidden by default; only the mobile branch can bring it back, and only if a rewarded video or
    // a rewarded ad is ready at that moment.
    Show(submitButton, false);
    if (GameData::state().mobile)
        if (MobileAdsManager* ads = MobileAdsManager::Get()) {
            Show(submitButton, ads->IsRewardedVideoReady() || ads->IsRewardedAdReady());
            ads->ShowInterstitialAds("");
        }
    // The last mission swaps quit and continue for the single end button, and the selection must
    // follow, or it would land on a hidden button.
    bool last = mission.mission == GameData::state().loopMissionsAt;
    Show(quitButton, !last);
    Show(continueButton, !last);
    Show(endGameButton, last);
    Select(last ? endGameButton.Get() : continueButton.Get());
    UserData::Save();
}

eng::Sequence ResultsPanel::ProgressSequence() {
    const MissionData& mission = MissionManager::state().missionData;
    Show(progress, true);
    // The container has just been switched on, so its rows are hidden again to let the loop reveal
    // them one at a time.
    if (eng::GameObject* p = progress.Get()) HideChildren(*p);
    co_await eng::WaitSeconds(1);
    struct Goal {
        const char* row;
        bool met;
        const char* success;
        const char* failure;
        // False for the time goal alone, so missing the target time passes without a sound while
        // the other two goals play theirs either way.
        bool soundWhenMissed;
    } goals[] = {
        {"TargetScore", mission.totalScore >= mission.targetScore, "BeatScoreSuccesText", "BeatScoreFailureText", true},
        {"TargetTime", mission.totalTime <= mission.targetTime, "BeatTimeSuccesText", "BeatTimeFailureText", false},
        {"HiddenPackage", mission.hiddenPackage, "FindPackageSuccesText", "FindPackageFailureText", true},
    };
    // Rows are found by name under the progress object; one that is absent is skipped without a
    // pause or a sound.
    for (const Goal& goal : goals) {
        eng::Transform* row = progress.Get() ? progress.Get()->transform().Find(goal.row) : nullptr;
        if (!row) continue;
        // Only a met goal gets the half second of suspense; a missed one appears straight after
        // the row before it.
        if (goal.met) co_await eng::WaitSeconds(0.5f);
        eng::GameObject& g = row->gameObject();
        g.SetActive(true);
        if (eng::Transform* t = g.transform().Find("Text"))
            if (auto* text = t->gameObject().GetComponent<eng::Text>()) {
                text->SetText(Localization::Get(goal.met ? goal.success : goal.failure));
                text->SetColor(goal.met ? eng::Color::White() : eng::Color{0.5f, 0.5f, 0.5f, 1});
            }
        // Icon and circle exclude each other: the icon marks a met goal, the circle a missed one.
        if (eng::Transform* icon = g.transform().Find("Icon")) icon->gameObject().SetActive(goal.met);
        if (eng::Transform* circle = g.transform().Find("Circle")) circle->gameObject().SetActive(!goal.met);
        if (goal.met || goal.soundWhenMissed) PlaySFX("Interface/Trophy");
    }
}

}  // namespace brakk
