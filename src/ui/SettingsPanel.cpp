/*
 * Turns button presses into stored settings and draws the stored settings back onto the buttons.
 * OnButton recognises a press by the button's name, changes Data, GameData or the running
 * application, then highlights the button and saves. Volumes and sensitivity are read from the
 * digits on the button's label, so labels and names are part of the logic. Rebinding is a small
 * state held in listening_ and listeningPad_: Listen enters it, and Update gives every frame to
 * TakeControl until a control is taken or the wait is cancelled. ResetPanel redraws everything and
 * also ends such a wait.
 */
#include "ui/SettingsPanel.h"

#include <charconv>
#include <cmath>

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/Options.h"
#include "ui/ControlBindings.h"
#include "ui/InterfaceScript.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(SettingsPanel, eng::Component);

namespace {

// The digit ties a size to its button: a button belongs to the entry whose digit occurs in its
// name, so a name in that group must hold no other digit from 0 to 5.
struct Resolution {
    char digit;
    int width, height;
};
constexpr Resolution kResolutions[] = {{'0', 1024, 768}, {'1', 1280, 720},  {'2', 1280, 1024},
                                       {'3', 1366, 768}, {'4', 1680, 1050}, {'5', 1920, 1080}};

const eng::Color kWaitingColor(0.98f, 0.62f, 0.14f);
const eng::Color kControlColor(0.22f, 0.23f, 0.26f);

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Accepts a null parent and returns null for a missing child, which lets lookups be chained
// without a check at every step.
eng::GameObject* Child(eng::GameObject* parent, std::string_view name) {
    eng::Transform* t = parent ? parent->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

eng::Text* LabelOf(eng::GameObject* button) {
    eng::GameObject* label = Child(button, "Label");
    return label ? label->GetComponent<eng::Text>() : nullptr;
}

// The whole number the button's label carries (its step), or 0.
int LabelNumber(eng::GameObject* button) {
    eng::Text* label = LabelOf(button);
    if (!label) return 0;
    const std::string& text = label->text();
    // Takes the first run of digits and stops at the next other character, so "7" and "Volume 7"
    // both give 7. With no digits n keeps its 0.
    size_t first = text.find_first_of("0123456789");
    int n = 0;
    if (first != std::string::npos) std::from_chars(text.data() + first, text.data() + text.size(), n);
    return n;
}

// The button of the group whose step is closest to value (in tenths).
eng::GameObject* ClosestStep(eng::GameObject* group, float value) {
    eng::GameObject* best = nullptr;
    float bestGap = 1e9f;
    if (group)
        for (eng::Transform* t : group->transform().children()) {
            // Labels count in tenths, so a label of 3 stands for 0.3.
            float gap = std::fabs(LabelNumber(&t->gameObject()) * 0.1f - value);
            // A later button must be closer by more than the small margin to win, so rounding
            // noise cannot decide a tie. For 0.25, labels 2 and 3 are equally far off and the one
            // that comes first in the group stays.
            if (gap < bestGap - 1e-4f) best = &t->gameObject(), bestGap = gap;
        }
    return best;
}

AudioManager* Audio() { return Scripts::state().audioManager; }

}  // namespace

// True means chosen: the image shows as highlight, the button is disabled so it cannot be pressed
// twice, and the label takes greyColor. False reverses all three. A null button is ignored, so
// callers may pass on a failed lookup.
void SettingsPanel::SetButtonState(eng::GameObject* button, bool state) {
    if (!button) return;
    if (eng::Image* image = button->GetComponent<eng::Image>()) image->SetEnabled(state);
    if (eng::Button* b = button->GetComponent<eng::Button>()) b->SetEnabled(!state);
    if (eng::Text* label = LabelOf(button)) label->SetColor(state ? greyColor : normalColor);
}

void SettingsPanel::ResetButtonStates(eng::GameObject* group) {
    if (!group) return;
    for (eng::Transform* t : group->transform().children()) SetButtonState(&t->gameObject(), false);
}

// Adds a highlight without clearing the others, so the group has to be reset first. A name that is
// not in the group changes nothing.
void SettingsPanel::Select(eng::GameObject* group, const std::string& buttonName) {
    SetButtonState(Child(group, buttonName), true);
}

void SettingsPanel::OnEnable() { ResetPanel(); }

void SettingsPanel::ResetPanel() {
    if (eng::GameObject* g = graphics.Get()) g->SetActive(true);
    // All groups are cleared before any choice is marked; otherwise the button of an earlier value
    // would stay highlighted and disabled beside the new one.
    for (eng::GameObject* group : {music.Get(), musicVolume.Get(), sound.Get(), soundVolume.Get(), fullscreen.Get(),
                                   fullscreenResolution.Get(), effectsQuality.Get(), invertMouse.Get(),
                                   mouseSensitivity.Get()})
        ResetButtonStates(group);
    const Data::State& data = Data::state();
    Select(music.Get(), data.music ? "MusicOnButton" : "MusicOffButton");
    Select(sound.Get(), data.sfx ? "SoundOnButton" : "SoundOffButton");
    for (int n = 0; n <= 10; ++n) {
        // The small addition guards the cast, which cuts off decimals: a product of 6.99999 still
        // counts as step 7 instead of 6. Values between steps go down, so 0.75 lights button 7.
        if (n == int(data.musicVolume * 10 + 1e-4f)) Select(musicVolume.Get(), "MusicVolume" + std::to_string(n) + "Button");
        if (n == int(data.sfxVolume * 10 + 1e-4f)) Select(soundVolume.Get(), "SoundVolume" + std::to_string(n) + "Button");
    }
    // A quality other than these three names leaves the group without a highlight, and all its
    // buttons can be pressed.
    if (data.quality == "Fastest") Select(effectsQuality.Get(), "EffectsQualityLowButton");
    if (data.quality == "Simple") Select(effectsQuality.Get(), "EffectsQualityMediumButton");
    if (data.quality == "Fantastic") Select(effectsQuality.Get(), "EffectsQualityHighButton");
    // The player sees what is set now in every group.
    Select(fullscreen.Get(), eng::Application::fullScreen() ? "FullscreenOnButton" : "FullscreenOffButton");
    // The stored size must match an entry in both width and height; any other size leaves every
    // resolution button unmarked.
    if (eng::GameObject* group = fullscreenResolution.Get())
        for (const Resolution& r : kResolutions)
            if (r.width == data.fullScreenWidth && r.height == data.fullScreenHeight)
                for (eng::Transform* t : group->transform().children())
                    if (Contains(t->gameObject().name(), std::string(1, r.digit))) SetButtonState(&t->gameObject(), true);
    Select(invertMouse.Get(), GameData::state().invertMouse ? "InvertMouseOnButton" : "InvertMouseOffButton");
    // Sensitivity goes to the nearest step instead of an exact one, because the stored value need
    // not be a whole tenth: OnButton itself can store 0.05.
    SetButtonState(ClosestStep(mouseSensitivity.Get(), GameData::state().mouseSensitivity), true);
    if (GameData::state().mobile)
        if (eng::RectTransform* rect = controls ? controls->GetComponent<eng::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({rect->anchoredPosition().x, 60});
    // A wait for a new control does not survive a redraw. It is dropped before ShowControls so
    // that no row is still drawn as waiting.
    listening_.reset();
    ShowControls();
    SaySo("");
}

// Made once the panel is up: objects put into a tree while it is being switched on stay off.
void SettingsPanel::Start() {
    BuildControlRows();
    // ResetPanel can run before the rows exist, and ShowControls then finds nothing to fill, so
    // the new rows get their texts here.
    ShowControls();
}

void SettingsPanel::OnButton(eng::GameObject& button) {
    aButton = &button;
    OnButton(button.name());
}

void SettingsPanel::OnButton(const std::string& name) {
    aButton = eng::GameObject::Find(name);
    Data::State& data = Data::state();
    // Cuts the action out of the names given by BuildControlRows. "Rebind" has 6 characters, and
    // "KeyButton" and "PadButton" both have 9, so RebindJumpKeyButton (19) leaves 4 characters,
    // "Jump". Changing either suffix's length means changing the 9 here. The branch returns early
    // because Listen plays its own sound and nothing has been chosen yet to save.
    if (name.rfind("Rebind", 0) == 0) {
        bool pad = name.size() > 9 && name.compare(name.size() - 9, 9, "PadButton") == 0;
        std::string action = name.substr(6, name.size() - 6 - 9);
        Listen(action, pad);
        return;
    }
    // Returns early as well: ResetToDefaults redraws the panel, and this button must not end up
    // highlighted like a choice.
    if (name == "SettingsDefaultsButton") {
        ResetToDefaults();
        return;
    }
    if (name == "FullscreenOffButton" || name == "FullscreenOnButton") {
        data.fullScreen = name == "FullscreenOnButton";
        eng::Application::SetFullScreen(data.fullScreen);
        // Each branch clears its whole group; the pressed button is marked once for all of them
        // near the end of the method.
        ResetButtonStates(fullscreen.Get());
    }
    if (name == "MusicOffButton" || name == "MusicOnButton") {
        ResetButtonStates(music.Get());
        data.music = name == "MusicOnButton";
        if (AudioManager* a = Audio()) a->MuteMusic(!data.music);
    }
    if (name == "SoundOffButton" || name == "SoundOnButton") {
        ResetButtonStates(sound.Get());
        data.sfx = name == "SoundOnButton";
        if (AudioManager* a = Audio()) a->MuteSFX(!data.sfx);
    }
    if (name == "InvertMouseOffButton" || name == "InvertMouseOnButton") {
        GameData::state().invertMouse = name == "InvertMouseOnButton";
        ResetButtonStates(invertMouse.Get());
    }
    if (Contains(name, "MusicVolume")) {
        // The label, not the name, gives the value: a label of 7 stores 0.7.
        data.musicVolume = LabelNumber(aButton.Get()) * 0.1f;
        if (AudioManager* a = Audio()) a->SetAllMusicVolume(data.musicVolume);
        ResetButtonStates(musicVolume.Get());
    }
    if (Contains(name, "SoundVolume")) {
        data.sfxVolume = LabelNumber(aButton.Get()) * 0.1f;
        if (AudioManager* a = Audio()) a->SetAllSFXVolume(data.sfxVolume);
        ResetButtonStates(soundVolume.Get());
    }
    if (Contains(name, "FullscreenResolution")) {
        // The digit in the button's name picks the size. If none matches, the stored size stays
        // and is applied again.
        for (const Resolution& r : kResolutions)
            if (Contains(name, std::string(1, r.digit))) data.fullScreenWidth = r.width, data.fullScreenHeight = r.height;
        eng::Application::SetResolution(data.fullScreenWidth, data.fullScreenHeight, eng::Application::fullScreen());
        ResetButtonStates(fullscreenResolution.Get());
    }
    if (Contains(name, "EffectsQuality")) {
        if (name == "EffectsQualityHighButton") data.quality = "Fantastic";
        if (name == "EffectsQualityMediumButton") data.quality = "Simple";
        if (name == "EffectsQualityLowButton") data.quality = "Fastest";
        // Called after the new quality is stored, so that the visuals are set with the new value
        // in place.
        Options::SetVisuals();
        ResetButtonStates(effectsQuality.Get());
    }
    if (Contains(name, "MouseSensitivity")) {
        // The floor keeps a label of 0 from storing a sensitivity of zero, which would leave the
        // mouse without effect; it stores 0.05 instead.
        GameData::state().mouseSensitivity = std::max(0.05f, LabelNumber(aButton.Get()) * 0.1f);
        ResetButtonStates(mouseSensitivity.Get());
    }
    // Has to come after the branches, since their group resets would wipe the highlight again.
    SetButtonState(aButton.Get(), true);
    if (AudioManager* a = Audio()) a->PlaySFX("Interface/Select");
    UserData::Save();
}

void SettingsPanel::ResetToDefaults() {
    // Freshly constructed states hold the default values, so the defaults are not repeated here.
    // Only the fields copied below are restored; full screen and its resolution keep the player's
    // choice.
    const Data::State data;
    const GameData::State game;
    Data::State& now = Data::state();
    now.music = data.music;
    now.sfx = data.sfx;
    now.musicVolume = data.musicVolume;
    now.sfxVolume = data.sfxVolume;
    now.quality = data.quality;
    GameData::state().invertMouse = game.invertMouse;
    GameData::state().mouseSensitivity = game.mouseSensitivity;
    // Storing the values does not change what is heard, so mutes and volumes are also handed to
    // the audio manager.
    if (AudioManager* a = Audio()) {
        a->MuteMusic(!now.music);
        a->MuteSFX(!now.sfx);
        a->SetAllMusicVolume(now.musicVolume);
        a->SetAllSFXVolume(now.sfxVolume);
        a->PlaySFX("Interface/Select");
    }
    Options::SetVisuals();
    // Saves too.
    ControlBindings::ResetToDefaults();
    // Comes last so that the groups and control rows show the restored values.
    ResetPanel();
}

void SettingsPanel::BuildControlRows() {
    eng::GameObject* rows = controlRows.Get();
    // Rows are built once; without the child count a second call would stack another set on top of
    // the first.
    if (!rows || rows->transform().childCount() > 0) return;
    float y = 0;
    for (const std::string& action : ControlBindings::Names()) {
        eng::GameObject* row = Loader::LoadGameObject(controlRowPrefab);
        if (!row) return;
        row->transform().SetParent(&rows->transform(), false);
        row->SetName(action + "Row");
        if (eng::RectTransform* rect = row->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0, y});
        // Rows run downward from the top: with the default spacing of 30 they sit at 0, -30, -60
        // and so on.
        y -= controlRowSpacing;
        if (eng::GameObject* label = Child(row, "Label"))
            if (eng::Text* text = label->GetComponent<eng::Text>()) text->SetText(ControlBindings::Label(action));
        for (const char* kind : {"Key", "Pad"})
            if (eng::GameObject* button = Child(row, std::string(kind) + "Button")) {
                // The new name carries action and kind, which is how OnButton later knows what to
                // rebind and how ShowControls finds the button. From here on the prefab's own name
                // no longer finds it.
                button->SetName("Rebind" + action + kind + "Button");
                if (eng::Button* b = button->GetComponent<eng::Button>())
                    b->onClick.AddListener([](eng::GameObject& clicked) {
                        if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->OnButton(clicked);
                    });
            }
    }
}

void SettingsPanel::ShowControls() {
    eng::GameObject* rows = controlRows.Get();
    if (!rows) return;
    for (const std::string& action : ControlBindings::Names()) {
        ControlBindings::Choice choice = ControlBindings::Current(action);
        eng::GameObject* row = Child(rows, action + "Row");
        for (bool pad : {false, true}) {
            eng::GameObject* button = Child(row, "Rebind" + action + (pad ? "Pad" : "Key") + "Button");
            const auto& control = pad ? choice.pad : choice.key;
            // At most one button can match, as a single action and a single kind are stored. Both
            // must agree, or the key and pad buttons of the action would both appear to wait.
            bool waiting = listening_ && *listening_ == action && listeningPad_ == pad;
            if (eng::Text* label = LabelOf(button)) {
                // Three cases: dots while waiting, the control's name when one is bound, and a
                // dash when the action has none of this kind.
                label->SetText(waiting ? "..." : control ? std::string(control->Name()) : std::string("-"));
                label->SetColor(waiting ? greyColor : normalColor);
            }
            // The one waiting for its control stands out; all stay pressable.
            if (eng::Image* image = button ? button->GetComponent<eng::Image>() : nullptr)
                image->SetColor(waiting ? kWaitingColor : kControlColor);
        }
    }
}

// Pressing another rebind button during a wait simply moves the wait to that action; nothing is
// bound until TakeControl gets a control.
void SettingsPanel::Listen(const std::string& action, bool pad) {
    listening_ = action;
    listeningPad_ = pad;
    ShowControls();
    SaySo(std::string("Press the ") + (pad ? "pad button" : "key or mouse button") + " for " +
          ControlBindings::Label(action) + "  (Esc to cancel)");
    if (AudioManager* a = Audio()) a->PlaySFX("Interface/Select");
}

void SettingsPanel::TakeControl() {
    // Let go of, Escape cancels; so the same release does not also leave the panel.
    if (eng::Input::GetKeyUp(eng::Key::Escape)) {
        listening_.reset();
        ShowControls();
        SaySo("");
        return;
    }
    eng::InputSystem* input = eng::System<eng::InputSystem>();
    std::optional<eng::InputControl> control = input ? input->ControlDown() : std::nullopt;
    // The press of Escape comes before its release, so it is passed over here; taken as a control,
    // it would be bound before the release could cancel.
    if (!control || *control == eng::InputControl::Of(eng::Key::Escape)) return;
    bool isPad = control->kind == eng::InputControl::Kind::Pad;
    // A control of the other kind is ignored and the wait goes on: a key pressed while a pad
    // button is asked for changes nothing.
    if (isPad != listeningPad_) return;
    // Copied first, because the reset destroys the stored string.
    std::string action = *listening_;
    listening_.reset();
    // An empty result means the control was accepted; otherwise it holds the message for the
    // player. The wait is over in both cases, so after a refusal the rebind button has to be
    // pressed again.
    std::optional<std::string> refused = ControlBindings::Rebind(action, *control);
    ShowControls();
    SaySo(refused ? *refused : "");
    if (AudioManager* a = Audio()) a->PlaySFX(refused ? "Interface/Unavailable" : "Interface/Select");
}

void SettingsPanel::SaySo(const std::string& message) {
    if (eng::Text* text = bindingMessage.Get()) text->SetText(message);
}

void SettingsPanel::Update() {
    // While waiting, Escape belongs to TakeControl. The return keeps the release that cancels a
    // wait from also pressing the back button below.
    if (listening_) {
        TakeControl();
        return;
    }
    if (eng::Input::GetKeyUp(eng::Key::Escape))
        if (InterfaceScript* ui = Scripts::state().interfaceScript.Get(); ui && settingsBackButton)
            ui->OnButton(*settingsBackButton.Get());
}

}  // namespace brakk
