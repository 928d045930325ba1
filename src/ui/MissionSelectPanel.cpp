/*
 * Builds one page of mission buttons at a time and turns a pressed button's name into a page
 * change or a mission start. Start picks the page of the current mission, and ReBuildMissions
 * starts BuildSequence, which empties the list and adds ten buttons with short waits between them.
 * Each button is named by its mission number; OnButton parses that name, and the end of the build
 * uses it to find the button to select.
 */
#include "ui/MissionSelectPanel.h"

#include <algorithm>
#include <charconv>

#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "core/localization/Localization.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/MissionManager.h"
#include "ui/AtlasManager.h"
#include "ui/InterfaceScript.h"
#include "ui/PanelReveal.h"

namespace brakk {

BRAKK_COMPONENT(MissionSelectPanel, eng::Component);

using namespace reveal;

namespace {
constexpr int kMissionsPerPage = 10;
constexpr float kRowSpacing = 83;

// A template without the child or its text is left as it is, so the locked and unlocked templates
// may differ in their parts.
void ChildText(eng::GameObject& button, const char* child, const std::string& text) {
    if (eng::Transform* t = button.transform().Find(child))
        if (auto* label = t->gameObject().GetComponent<eng::Text>()) label->SetText(text);
}

void ChildShown(eng::GameObject& button, const char* child, bool shown) {
    if (eng::Transform* t = button.transform().Find(child)) t->gameObject().SetActive(shown);
}
}  // namespace

void MissionSelectPanel::Awake() {
    missionData = MissionData();
    currentPage = 1;
    totalPages = 3;
    brakk2TargetsAtlas = AtlasManager::brakk2TargetsAtlas;
}

void MissionSelectPanel::Start() {
    int mission = GameData::state().mission;
    // Pages hold missions 1 to 10, 11 to 20 and from 21 on, so mission 14 opens page 2. The bounds
    // must agree with the numbering in BuildSequence.
    currentPage = mission >= 21 ? 3 : mission >= 11 ? 2 : 1;
    ReBuildMissions();
}

void MissionSelectPanel::ReBuildMissions() {
    // A build still under way is stopped first, or two sequences would fill the same list.
    StopSequence(build_);
    build_ = StartSequence(BuildSequence());
}

eng::Sequence MissionSelectPanel::BuildSequence() {
    // Hidden while the list fills and shown again at the end of the build.
    Show(nextPageButton, false);
    Show(previousPageButton, false);
    Show(missionSelectBackButton, false);
    eng::GameObject* list = missionList.Get();
    if (!list) {
        eng::Log::WarningOnce("[MissionSelectPanel] No mission list");
        co_return;
    }
    for (eng::Transform* child : list->transform().children()) eng::Destroy(&child->gameObject());
    eng::Resources& resources = eng::Engine::Get().resources();
    auto unlockedTemplate = resources.LoadTemplate(missionButtonPrefab);
    auto lockedTemplate = resources.LoadTemplate(missionLockedButtonPrefab);
    for (int i = 0; i < kMissionsPerPage; ++i) {
        // Page 2 starts at 20 + 0 - 9 = 11 and ends at 20 + 9 - 9 = 20.
        int number = currentPage * 10 + i - 9;
        // The first five go in the left column and the rest in the right. For i = 7 the row is 2,
        // so the button stands at x 190 and y 150 - 166 = -16.
        SetVecPos = {i <= 4 ? -190.0f : 190.0f, 150 - kRowSpacing * (i % 5), 0};
        // The bound is inclusive: with 12 missions unlocked, number 12 gets the open template and
        // 13 the locked one.
        bool locked = number > GameData::state().unlockedMissions;
        const auto& prefab = locked ? lockedTemplate : unlockedTemplate;
        if (!prefab) {
            eng::Log::WarningOnce("[MissionSelectPanel] No mission button template");
            co_return;
        }
        eng::GameObject* button = eng::Instantiate(*prefab, &list->transform());
        button->transform().SetLocalScale(SetVec3);
        button->transform().SetLocalPosition(SetVecPos);
        const std::string n = std::to_string(number);
        button->SetName(n);
        ChildText(*button, "NumberPlate/Number", n);
        ChildText(*button, "Header", Localization::Get("Mission" + n + "HeaderText"));
        // Locked missions share one description but keep their own header.
        ChildText(*button, "Description",
                  Localization::Get(locked ? "MissionLockedDescriptionText" : "Mission" + n + "DescriptionText"));
        // Reset for each button, so nothing of the previous mission stays in the shared member
        // before the next record is bound.
        missionData = MissionData();
        MissionRecords.Bind("Mission" + n, missionData);
        if (eng::Transform* t = button->transform().Find("Target"))
            if (auto* image = t->gameObject().GetComponent<eng::Image>())
                image->SetSprite(brakk2TargetsAtlas.Shown(missionData.target));
        // The goals are read from the mission manager's record, while missionData serves only for
        // the target picture. Without a record all the goal marks are hidden.
        const MissionData* stored = MissionManager::GetMissionByID(number);
        bool completed = stored && stored->completed;
        // Check and trophy exclude each other: with a target score of 5000, a completed mission at
        // 4999 shows the check and at 5000 the trophy. The timer is judged apart from them, and
        // the hidden package does not need a completed mission.
        ChildShown(*button, "Check", completed && stored->totalScore < stored->targetScore);
        ChildShown(*button, "Trophy", completed && stored->totalScore >= stored->targetScore);
        ChildShown(*button, "Timer", completed && stored->totalTime <= stored->targetTime);
        ChildShown(*button, "HiddenPackage", stored && stored->hiddenPackage);
        ChildShown(*button, "New", false);
        PlaySFX("Interface/Toggle");
        // Ten waits of 0.1 seconds spread a page over about one second.
        co_await eng::WaitSeconds(0.1f);
    }
    Show(nextPageButton, currentPage < totalPages);
    Show(previousPageButton, currentPage != 1);
    Show(missionSelectBackButton, true);
    // The current mission is found only if its page is the one built; otherwise the back button
    // takes the selection.
    eng::Transform* current = list->transform().Find(std::to_string(GameData::state().mission));
    Select(current ? &current->gameObject() : missionSelectBackButton.Get());
}

void MissionSelectPanel::OnButton(const std::string& buttonName) {
    if (buttonName == "NextPageButton" || buttonName == "PreviousPageButton") {
        // Clamped, so turning on from the last page or back from the first stays there, though the
        // page is still built again.
        currentPage = std::clamp(currentPage + (buttonName == "NextPageButton" ? 1 : -1), 1, totalPages);
        ReBuildMissions();
        PlaySFX("Interface/Select");
        return;
    }
    // Has to follow the page buttons' check, since their names contain "Button" too.
    if (buttonName.find("Button") != std::string::npos) return;
    int number = 0;
    auto [end, error] = std::from_chars(buttonName.data(), buttonName.data() + buttonName.size(), number);
    // The whole name must be a number: "12" passes, while "12a" leaves a rest and an empty name
    // gives an error, and both are ignored.
    if (error != std::errc() || end != buttonName.data() + buttonName.size()) return;
    // A locked mission's button is named by its number too, but leads nowhere.
    if (number < 1 || number > GameData::state().unlockedMissions) {
        PlaySFX("Interface/Unavailable");
        return;
    }
    // Stored before EndMenu, so the chosen number is already in place when the menu ends.
    GameData::state().mission = number;
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->EndMenu();
    PlaySFX("Interface/Select");
    PlaySFX("Interface/StartGame");
}

}  // namespace brakk
