#pragma once
// The settings screen of the menu and the pause screen: music and sound on or off and their
// volumes in tenths, full screen and its resolution, the visual quality, the mouse's inversion and
// sensitivity, and the keys and pad buttons of the game's actions. Every choice takes effect and
// is saved at once; the chosen button of each group is highlighted and cannot be pressed again.
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "ui/PanelButtons.h"

namespace brakk {

class SettingsPanel : public eng::Component, public PanelButtons {
public:
    eng::Ref<eng::GameObject> audioSettings, settingsWindow;
    // Shown whenever the panel opens.
    eng::Ref<eng::GameObject> graphics;
    // Raised on phones.
    eng::Ref<eng::GameObject> controls;
    eng::Ref<eng::GameObject> settingsBackButton;
    // The button groups: each direct child is one button with an image (its highlight), a button
    // and a child "Label".
    eng::Ref<eng::GameObject> music, musicVolume, sound, soundVolume, fullscreen, fullscreenResolution,
        effectsQuality, invertMouse, mouseSensitivity;
    eng::Ref<eng::GameObject> aButton;
    eng::Color normalColor = eng::Color::White();
    eng::Color greyColor = eng::Color(0.3f, 0.3f, 0.3f);

    // The rows of the actions' controls, made when the panel opens from controlRowPrefab (children
    // "Label", "KeyButton" and "PadButton", each button with a child "Label").
    eng::Ref<eng::GameObject> controlRows;
    std::string controlRowPrefab = "Interface/ControlRow_Prefab";
    float controlRowSpacing = 30;
    // Asks for the new control, or says why one was refused.
    eng::Ref<eng::Text> bindingMessage;

    void OnButton(const std::string& buttonName) override;
    void OnButton(eng::GameObject& button);
    // Redraws every group from the stored settings, as on opening.
    void ResetPanel();
    void ResetButtonStates(eng::GameObject* group);
    void SetButtonState(eng::GameObject* button, bool state);
    // The action waiting for its new control, if any.
    const std::optional<std::string>& listeningFor() const { return listening_; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("audioSettings", audioSettings);
        v("settingsWindow", settingsWindow);
        v("graphics", graphics);
        v("controls", controls);
        v("settingsBackButton", settingsBackButton);
        v("music", music);
        v("musicVolume", musicVolume);
        v("sound", sound);
        v("soundVolume", soundVolume);
        v("fullscreen", fullscreen);
        v("fullscreenResolution", fullscreenResolution);
        v("effectsQuality", effectsQuality);
        v("invertMouse", invertMouse);
        v("mouseSensitivity", mouseSensitivity);
        v("normalColor", normalColor);
        v("greyColor", greyColor);
        v("controlRows", controlRows);
        v("controlRowPrefab", controlRowPrefab);
        v("controlRowSpacing", controlRowSpacing);
        v("bindingMessage", bindingMessage);
    }

private:
    void Select(eng::GameObject* group, const std::string& buttonName);
    void BuildControlRows();
    void ShowControls();
    void Listen(const std::string& action, bool pad);
    void TakeControl();
    void ResetToDefaults();
    void SaySo(const std::string& message);

    std::optional<std::string> listening_;
    bool listeningPad_ = false;
};

}  // namespace brakk
