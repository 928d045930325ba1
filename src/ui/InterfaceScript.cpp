#include "ui/InterfaceScript.h"

#include "audio/AudioManager.h"
#include "characters/CharacterNotices.h"
#include "characters/CursorManager.h"
#include "core/data/Data.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "flow/LevelScript.h"

namespace brakk {

BRAKK_COMPONENT(InterfaceScript, eng::Component);

void InterfaceScript::Awake() {
    Scripts::state().interfaceScript = this;
    eng::Time::SetTimeScale(1.0f);
    if (eng::GameObject* p = pausePanel.Get()) p->SetActive(false);
    Notices<FadeRequested>::Listen(*this, [this](const FadeRequested& f) { Fade(f.fade); });
}

void InterfaceScript::Start() {
    // There is no menu yet: the level goes straight into the selected mission.
    Data::state().scene = "Level";
    Fade("FadeInGame");
    if (LevelScript* level = Scripts::state().levelScript.Get()) level->StartLevel();
    if (Scripts::state().audioManager) Scripts::state().audioManager->PlayMusic("GameMusic", 1.0f, -1);
    CursorManager::SetCursor(false);
    eng::Ref<InterfaceScript> self = this;
    for (eng::Button* button : gameObject().GetComponentsInChildren<eng::Button>(true))
        button->onClick.AddListener([self](eng::GameObject& clicked) {
            if (InterfaceScript* ui = self.Get()) ui->OnButton(clicked.name());
        });
}

void InterfaceScript::OnDestroy() {
    if (Scripts::state().interfaceScript.Get() == this) Scripts::state().interfaceScript.Reset();
}

void InterfaceScript::Fade(const std::string& fade) {
    eng::GameObject* fades = fadePanel.Get();
    if (!fades) return;
    for (eng::Transform* child : fades->transform().children())
        if (child->gameObject().name() == fade) {
            child->gameObject().SetActive(false);
            child->gameObject().SetActive(true);
            return;
        }
    eng::Log::Warning("[InterfaceScript] No fade " + fade);
}

void InterfaceScript::PauseGame() {
    if (eng::GameObject* p = pausePanel.Get()) p->SetActive(true);
}

void InterfaceScript::UnPauseGame() {
    if (eng::GameObject* p = pausePanel.Get()) p->SetActive(false);
}

void InterfaceScript::OnButton(const std::string& buttonName) {
    LevelScript* level = Scripts::state().levelScript.Get();
    if (!level) return;
    if (buttonName == "PauseButton")
        level->PauseGame();
    else if (buttonName == "PauseResumeButton")
        level->UnPauseGame();
}

}  // namespace brakk
