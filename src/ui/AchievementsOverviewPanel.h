#pragma once
// The medal overview: the ten medals in two columns, each with its name, what it asks for and the
// progress toward it; the rows come in one by one, then the medals won light up one by one.
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace brakk {

class AchievementsOverviewPanel : public eng::Component {
public:
    static constexpr int kMedals = 10;
    static constexpr float kRowSpacing = 80;

    // One row: children "Header", "Description", "Progress" (texts) and "Icon" (an image).
    std::string achievementPrefab = "Interface/AchievementRow_Prefab";
    eng::Ref<eng::GameObject> achievementsOverview;
    eng::Ref<eng::GameObject> achievementsBackButton;
    eng::Vec3 PosVec;

    // Builds the overview anew (after the medals changed behind it).
    void ReBuildAchievements();

    void OnEnable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("achievementPrefab", achievementPrefab);
        v("achievementsOverview", achievementsOverview);
        v("achievementsBackButton", achievementsBackButton);
    }
};

}  // namespace brakk
