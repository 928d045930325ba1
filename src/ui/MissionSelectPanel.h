#pragma once
// The mission list: three pages of ten buttons in two columns, each with its number, title,
// description and target picture, the goals already met, and a padlock for missions not yet
// unlocked. Choosing one starts it; the page buttons turn the pages.
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "missions/MissionData.h"
#include "ui/Atlas.h"
#include "ui/PanelButtons.h"

namespace brakk {

class MissionSelectPanel : public eng::Component, public PanelButtons {
public:
    std::string missionButtonPrefab = "Prefabs/Interface/MissionButton_Prefab";
    std::string missionLockedButtonPrefab = "Prefabs/Interface/MissionLockedButton_Prefab";
    eng::Ref<eng::GameObject> missionList;
    eng::Ref<eng::GameObject> missionSelectBackButton, previousPageButton, nextPageButton;
    MissionData missionData;
    Atlas brakk2TargetsAtlas;
    int currentPage = 1;
    int totalPages = 3;
    eng::Vec3 SetVec3{0.8f, 0.8f, 0.8f};
    eng::Vec3 SetVecPos;

    void OnButton(const std::string& buttonName) override;
    void ReBuildMissions();

    void Awake() override;
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("missionButtonPrefab", missionButtonPrefab);
        v("missionLockedButtonPrefab", missionLockedButtonPrefab);
        v("missionList", missionList);
        v("missionSelectBackButton", missionSelectBackButton);
        v("previousPageButton", previousPageButton);
        v("nextPageButton", nextPageButton);
    }

private:
    eng::Sequence BuildSequence();
    eng::SequenceId build_ = 0;
};

}  // namespace brakk
