#pragma once
// The offline ad service of phone builds: it "loads" an ad after a short wait and "shows" the
// game's own promo card (Prefabs/Interface/HouseAd_Prefab, a HouseAdPanel) full screen, which
// reports how it ended. Nothing goes over the network; ad units and identifiers are ignored.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdService.h"

namespace brakk {

class HouseAdService : public eng::AdService {
public:
    static constexpr float kStartUpDelay = 0.5f;
    static constexpr float kLoadDelay = 1.5f;
    static constexpr const char* kCardPrefab = "Interface/HouseAd_Prefab";

    void Initialize(const std::string& appId, std::function<void(bool succeeded)> done) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(eng::AdKind kind, const std::string& unit, std::function<void(bool loaded)> done) override;
    bool IsLoaded(eng::AdKind kind, const std::string& unit) const override;
    void Show(eng::AdKind kind, const std::string& unit, eng::AdShowListener listener) override;
    void Discard(eng::AdKind kind, const std::string& unit) override;
    void Poll(float seconds) override;

private:
    using Ad = std::pair<eng::AdKind, std::string>;
    struct Answer {
        Ad ad;
        bool load;  // a load's report, which discarding the ad cancels
        float due;
        std::function<void()> give;
    };
    void Later(Ad ad, bool load, float delay, std::function<void()> give);
    std::vector<Answer> answers_;
    std::set<Ad> loaded_;
    bool initialized_ = false;
};

}  // namespace brakk
