/*
 * Each time the panel is switched on, a sequence clears the list object, fills it with one row per
 * medal and then goes over the rows again to set their icons. The two passes share nothing but the
 * row names: the first names them "Achievement1" onwards and the second finds them by those names.
 * Texts come from the localization and the medal manager, icons from AtlasManager's achievements
 * atlas, which must be loaded by then. Releasing Escape acts as pressing the back button.
 */
#include "ui/AchievementsOverviewPanel.h"

#include <vector>

#include "audio/AudioManager.h"
#include "core/data/Scripts.h"
#include "core/localization/Localization.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/MedalsBaseManager.h"
#include "ui/AtlasManager.h"
#include "ui/InterfaceScript.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(AchievementsOverviewPanel, eng::Component);

namespace {

constexpr float kStep = 0.1f;

// Gives null for a child that does not exist, so callers pass over a part that a row lacks instead
// of failing.
eng::GameObject* Child(eng::GameObject& parent, const char* name) {
    eng::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

void SetText(eng::GameObject& row, const char* child, const std::string& text) {
    if (eng::GameObject* c = Child(row, child))
        if (eng::Text* t = c->GetComponent<eng::Text>()) t->SetText(text);
}

void Play(const char* sound) {
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX(sound);
}

eng::Sequence Overview(AchievementsOverviewPanel& panel) {
    eng::GameObject* parent = panel.achievementsOverview.Get();
    MedalsBaseManager* medals = Scripts::state().medalsManager;
    if (!parent) co_return;
    // A copy of the list, because detaching a child changes the parent's own list during the loop.
    std::vector<eng::Transform*> old = parent->transform().children();
    for (eng::Transform* child : old) {
        // Detached as well as destroyed: the new rows take the same names, and the later Find on
        // the parent must not meet an old one.
        child->SetParent(nullptr);
        eng::Destroy(&child->gameObject());
    }
    for (int i = 0; i < AchievementsOverviewPanel::kMedals; ++i) {
        std::string n = std::to_string(i + 1);
        eng::GameObject* row = Loader::LoadGameObject(panel.achievementPrefab);
        // A failed load ends the whole sequence, so the icon pass does not run either.
        if (!row) co_return;
        row->transform().SetPositionAndRotation(panel.transform().position(), panel.transform().rotation());
        row->transform().SetParent(&parent->transform());
        row->transform().SetLocalScale({1, 1, 1});
        // Five rows to a column. For i = 7 the column is 190 and the height 150 - 80 * 2 = -10.
        float column = i <= 4 ? -190.0f : 190.0f;
        panel.PosVec = {column, 150 - AchievementsOverviewPanel::kRowSpacing * float(i % 5), 0};
        row->transform().SetLocalPosition(panel.PosVec);
        row->SetName("Achievement" + n);
        SetText(*row, "Header", Localization::Get("Achievement" + n + "HeaderText"));
        SetText(*row, "Description", Localization::Get("Achievement" + n + "DescriptionText"));
        SetText(*row, "Progress",
                Localization::Get("AchievementProgressText") + ": " + (medals ? medals->GetMedalProgression(i + 1) : ""));
        // Dark until the medal is known to be won.
        if (eng::GameObject* icon = Child(*row, "Icon"))
            if (eng::Image* image = icon->GetComponent<eng::Image>()) image->SetEnabled(false);
        Play("Interface/Toggle");
        co_await eng::WaitSeconds(kStep);
    }
    co_await eng::WaitSeconds(kStep);
    for (int n = 1; n <= AchievementsOverviewPanel::kMedals; ++n) {
        eng::Transform* row = parent->transform().Find("Achievement" + std::to_string(n));
        eng::GameObject* icon = row ? Child(row->gameObject(), "Icon") : nullptr;
        if (eng::Image* image = icon ? icon->GetComponent<eng::Image>() : nullptr) {
            // The sprite is set for medals not yet won too; only the enabled flag below decides
            // whether it is seen.
            image->SetSprite(AtlasManager::brakk2AchievementsAtlas.Shown("Achievement" + std::to_string(n)));
            bool obtained = medals && medals->IsMedalObtained(n);
            if (obtained) Play("Interface/Achievement");
            image->SetEnabled(obtained);
        }
        co_await eng::WaitSeconds(kStep);
    }
}

}  // namespace

void AchievementsOverviewPanel::OnEnable() { ReBuildAchievements(); }

void AchievementsOverviewPanel::ReBuildAchievements() { StartSequence(Overview(*this)); }

void AchievementsOverviewPanel::Update() {
    if (eng::Input::GetKeyUp(eng::Key::Escape))
        if (InterfaceScript* ui = Scripts::state().interfaceScript.Get(); ui && achievementsBackButton)
            ui->OnButton(*achievementsBackButton.Get());
}

}  // namespace brakk
