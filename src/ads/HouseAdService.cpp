/*
 * Answers ad requests from a queue of delayed callbacks. Initialize, Load and a failing Show put
 * their reports there through Later, and Poll counts them down and runs those that are due.
 * loaded_ holds the ads ready to show; Show takes one out and hands the listener to the card.
 */
#include "ads/HouseAdService.h"

#include <algorithm>

#include "ads/HouseAdPanel.h"
#include "engine/log/Log.h"
#include "world/Loader.h"

namespace brakk {

void HouseAdService::Later(Ad ad, bool load, float delay, std::function<void()> give) {
    answers_.push_back({std::move(ad), load, delay, std::move(give)});
}

void HouseAdService::Initialize(const std::string& /*appId*/, std::function<void(bool)> done) {
    Later({}, false, kStartUpDelay, [this, done = std::move(done)] {
        initialized_ = true;
        if (done) done(true);
    });
}

void HouseAdService::Load(eng::AdKind kind, const std::string& unit, std::function<void(bool)> done) {
    Ad ad{kind, unit};
    Later(ad, true, kLoadDelay, [this, ad, done = std::move(done)] {
        // Stored before the report, so done already finds the ad loaded.
        loaded_.insert(ad);
        if (done) done(true);
    });
}

bool HouseAdService::IsLoaded(eng::AdKind kind, const std::string& unit) const { return loaded_.contains({kind, unit}); }

void HouseAdService::Discard(eng::AdKind kind, const std::string& unit) {
    Ad ad{kind, unit};
    loaded_.erase(ad);
    // Only load reports go; a failed show queued for the same ad must still reach its listener.
    std::erase_if(answers_, [&](const Answer& a) { return a.load && a.ad == ad; });
}

void HouseAdService::Show(eng::AdKind kind, const std::string& unit, eng::AdShowListener listener) {
    auto fail = [&] {
        // Answered on the next turn, as a real service would, never from inside the call.
        Later({kind, unit}, false, 0, [finished = std::move(listener.finished)] {
            if (finished) finished(eng::AdShowResult::Failed);
        });
    };
    if (!loaded_.erase({kind, unit})) {
        fail();
        return;
    }
    eng::GameObject* card = Loader::LoadGameObject(kCardPrefab);
    HouseAdPanel* panel = card ? card->GetComponent<HouseAdPanel>() : nullptr;
    if (!panel) {
        eng::Log::WarningOnce(std::string("[HouseAdService] No promo card in Prefabs/") + kCardPrefab);
        fail();
        return;
    }
    // The card must outlast a scene change, or its finished report would be lost.
    card->DontDestroyOnLoad();
    panel->Play(kind == eng::AdKind::Rewarded, std::move(listener));
}

void HouseAdService::Poll(float seconds) {
    std::vector<Answer> due;
    for (Answer& a : answers_) a.due -= seconds;
    auto split = std::stable_partition(answers_.begin(), answers_.end(), [](const Answer& a) { return a.due > 0; });
    // Due answers leave the queue before they run, because a handler may call Load or Discard and
    // change answers_.
    std::move(split, answers_.end(), std::back_inserter(due));
    answers_.erase(split, answers_.end());
    for (Answer& a : due) a.give();
}

}  // namespace brakk
