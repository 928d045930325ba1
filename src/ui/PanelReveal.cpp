/*
 * Gives the menu panels short calls for showing objects, sound, fades, selection and shakes. The
 * managers are looked up at the time of the call, and a missing object or manager makes the call
 * do nothing, so a timed reveal runs on without it.
 */
#include "ui/PanelReveal.h"

#include "audio/AudioManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "core/data/MiscData.h"
#include "core/data/Scripts.h"
#include "engine/ui/Text.h"
#include "ui/InterfaceScript.h"

namespace brakk::reveal {

void Show(const eng::Ref<eng::GameObject>& object, bool state) {
    if (eng::GameObject* g = object.Get()) g->SetActive(state);
}

// Reads the object's own switch, so it can be true below a hidden parent.
bool Showing(const eng::Ref<eng::GameObject>& object) { return object.Get() && object.Get()->activeSelf(); }

void SetText(const eng::Ref<eng::GameObject>& object, const std::string& text) {
    eng::GameObject* g = object.Get();
    if (!g) return;
    eng::Text* label = g->GetComponent<eng::Text>();
    // The object's own text comes first, then the first of these children that has one. With both
    // "Value" and "Text" present, only "Value" is written.
    for (const char* child : {"Value", "ScoreValue", "CashValue", "Text"})
        if (!label)
            if (eng::Transform* t = g->transform().Find(child)) label = t->gameObject().GetComponent<eng::Text>();
    if (label) label->SetText(text);
}

void PlaySFX(const std::string& name) {
    if (AudioManager* a = Scripts::state().audioManager) a->PlaySFX(name);
}

void PlayMusic(const std::string& name) {
    // The volume is read at each call, so a changed setting counts from the next call on.
    if (AudioManager* a = Scripts::state().audioManager) a->PlayMusic(name, MiscSection.Get().MusicVolume, -1);
}

void StopAllAudio() {
    if (AudioManager* a = Scripts::state().audioManager) {
        a->StopAllSFX();
        a->StopAllMusic();
    }
}

void Fade(const std::string& fadeName) {
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->Fade(fadeName);
}

void Select(eng::GameObject* object) {
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->SetSelectedGameObject(object);
}

void Shake(float intensity) {
    // Replaces the current intensity and does not add to it.
    if (CameraData* data = CameraManager::activeCameraData()) data->shakeIntensity = intensity;
}

void HideChildren(eng::GameObject& panel) {
    // The panel itself stays active, and deeper objects keep their own switches, so they show
    // again together with their parent.
    for (eng::Transform* child : panel.transform().children()) child->gameObject().SetActive(false);
}

}  // namespace brakk::reveal
