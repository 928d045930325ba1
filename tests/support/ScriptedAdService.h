#pragma once
// An ad service whose every answer a test scripts: start-up, loads and shows answer at once, fail,
// or never answer; shows end in the scripted result, with or without the reward first. It keeps
// the calls it got, so a test can count loads and shows.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdService.h"

namespace brakk::test {

class ScriptedAdService : public eng::AdService {
public:
    enum class Answer { Yes, No, Never };
    struct Script {
        Answer startUp = Answer::Yes;
        Answer loads = Answer::Yes;
        // How a show of a loaded ad ends; none: it never ends.
        std::optional<eng::AdShowResult> showResult = eng::AdShowResult::Completed;
        bool grantsReward = true;
        // A show waits for Finish() instead of ending at once.
        bool holdShows = false;
        // A show of a loaded ad never even starts (and never ends).
        bool showsStart = true;
    };
    struct Call {
        std::string what;  // "Load", "Show", "Discard"
        eng::AdKind kind;
        std::string unit;
    };

    Script script;
    std::vector<Call> calls;

    void Initialize(const std::string& /*appId*/, std::function<void(bool)> done) override {
        if (script.startUp == Answer::Never) return;
        initialized_ = script.startUp == Answer::Yes;
        done(initialized_);
    }
    bool IsInitialized() const override { return initialized_; }
    void Load(eng::AdKind kind, const std::string& unit, std::function<void(bool)> done) override {
        calls.push_back({"Load", kind, unit});
        if (script.loads == Answer::Never) return;
        if (script.loads == Answer::Yes) loaded_.insert({kind, unit});
        done(script.loads == Answer::Yes);
    }
    bool IsLoaded(eng::AdKind kind, const std::string& unit) const override { return loaded_.contains({kind, unit}); }
    void Show(eng::AdKind kind, const std::string& unit, eng::AdShowListener listener) override {
        calls.push_back({"Show", kind, unit});
        if (!loaded_.erase({kind, unit})) {
            if (listener.finished) listener.finished(eng::AdShowResult::Failed);
            return;
        }
        if (!script.showsStart) return;
        if (listener.started) listener.started();
        held_ = std::move(listener);
        if (!script.holdShows) Finish();
    }
    void Discard(eng::AdKind kind, const std::string& unit) override {
        calls.push_back({"Discard", kind, unit});
        loaded_.erase({kind, unit});
    }

    // Ends the show under way as scripted.
    void Finish() {
        eng::AdShowListener l = std::move(held_);
        held_ = {};
        if (!script.showResult) return;
        if (script.grantsReward && *script.showResult == eng::AdShowResult::Completed && l.rewarded) l.rewarded();
        if (l.finished) l.finished(*script.showResult);
    }
    int Count(const std::string& what, eng::AdKind kind, const std::string& unit) const {
        int n = 0;
        for (const Call& c : calls) n += c.what == what && c.kind == kind && c.unit == unit;
        return n;
    }

private:
    bool initialized_ = false;
    std::set<std::pair<eng::AdKind, std::string>> loaded_;
    eng::AdShowListener held_;
};

}  // namespace brakk::test
