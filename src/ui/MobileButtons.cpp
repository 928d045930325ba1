/*
 * Turns touches on the HUD's controls into presses of named virtual buttons. Start wires its own
 * children and four prompts below the parent; Wire looks up each name in a table and adds
 * listeners for the look and for the input. LateUpdate ends the one-frame presses, and OnDisable
 * releases buttons still down. Whether a button is down is known to eng::Input alone, so no press
 * state is kept here.
 */
#include "ui/MobileButtons.h"

#include <string_view>

#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "ui/InterfaceScript.h"

namespace brakk {

BRAKK_COMPONENT(MobileButtons, eng::Component);

namespace {

// Ties the name of a HUD object to the virtual button it presses. Several objects may share one,
// as the jump and drift buttons do.
struct ControlButton {
    std::string_view name;
    const char* virtualButton;
    bool held;  // else pressed for one frame on a click
};

constexpr ControlButton kControlButtons[] = {
    {"JumpButton", "Jump", true},
    {"DriftButton", "Jump", true},
    {"CrouchButton", "Crouch", true},
    {"BrakkTimeButton", "BrakkTime", true},
    {"PrimaryFireButton", "Fire1", true},
    {"Weapon", "Fire1", true},
    {"SecondaryFireButton", "Fire2", true},
    {"Explosive", "Fire2", true},
    {"CycleWeaponButton", "NextPrimaryWeapon", false},
    {"VehicleEnter", "Use", false},
    {"VehicleExit", "Use", false},
};

// Has to name each virtual button that a held control can press, or that button would stay down
// when the controls are hidden during a touch.
constexpr const char* kHeldVirtualButtons[] = {"Fire1", "Fire2", "Jump", "Crouch", "BrakkTime", "NextPrimaryWeapon"};
// Has to name each virtual button whose entry above is not held, since LateUpdate is what ends
// those presses.
constexpr const char* kOneFrameVirtualButtons[] = {"Use", "NextPrimaryWeapon"};

const ControlButton* FindControl(std::string_view name) {
    for (const ControlButton& c : kControlButtons)
        if (c.name == name) return &c;
    return nullptr;
}

// A touched button shows lighter until it is let go.
void ShowPressed(const eng::Ref<eng::Image>& image, bool pressed, const eng::Color& rest) {
    // A resting alpha of 0.5 becomes 0.7 under the finger. Letting go sets the stored colour and
    // does not subtract, so a second release changes nothing.
    if (eng::Image* i = image.Get()) i->SetColor(pressed ? eng::Color(0.85f, 0.88f, 0.92f, rest.a + 0.2f) : rest);
}

}  // namespace

void MobileButtons::Start() {
    // Returns before any wiring, so on the desktop the HUD's prompts get no touch listeners from
    // here.
    if (!GameData::state().mobile) {
        gameObject().SetActive(false);
        return;
    }
    for (eng::Transform* child : transform().children()) Wire(child->gameObject());
    // The HUD's weapon, explosive and vehicle prompts are control buttons on a phone too.
    if (eng::Transform* hud = transform().parent())
        for (const char* name : {"Weapon", "Explosive", "Vehicle/VehicleEnter", "Vehicle/VehicleExit"})
            if (eng::Transform* control = hud->Find(name)) Wire(control->gameObject());
}

void MobileButtons::Wire(eng::GameObject& button) {
    const ControlButton* control = FindControl(button.name());
    bool pause = button.name() == "PauseButton";
    // Other children, whose names are not in the table, get no trigger and are left alone.
    if (!control && !pause) return;
    auto* trigger = button.AddComponent<eng::EventTrigger>();
    eng::Ref<eng::Image> image = button.GetComponent<eng::Image>();
    // The colour at the time of wiring, copied into the listeners. A colour given to the image
    // later is overwritten by this one at the next release.
    eng::Color rest = image ? image->color() : eng::Color::White();
    trigger->AddListener(eng::EventTriggerType::PointerDown, [image, rest](eng::PointerEventData&) { ShowPressed(image, true, rest); });
    auto letGo = [image, rest](eng::PointerEventData&) { ShowPressed(image, false, rest); };
    trigger->AddListener(eng::EventTriggerType::PointerUp, letGo);
    trigger->AddListener(eng::EventTriggerType::PointerExit, letGo);
    // The pause button goes straight to the interface and has no virtual button, so it must return
    // before control is used, which is null here.
    if (pause) {
        trigger->AddListener(eng::EventTriggerType::PointerClick, [](eng::PointerEventData&) {
            if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->OnButton("PauseButton");
        });
        return;
    }
    std::string name = control->virtualButton;
    if (control->held) {
        trigger->AddListener(eng::EventTriggerType::PointerDown, [name](eng::PointerEventData&) { eng::Input::SetButtonDown(name); });
        // Two events can end the hold: the exit when the finger slides off, and the click when the
        // touch is finished on the button.
        auto release = [name](eng::PointerEventData&) { eng::Input::SetButtonUp(name); };
        trigger->AddListener(eng::EventTriggerType::PointerExit, release);
        trigger->AddListener(eng::EventTriggerType::PointerClick, release);
    } else {
        // No release is added here; LateUpdate lets the button go.
        trigger->AddListener(eng::EventTriggerType::PointerClick, [name](eng::PointerEventData&) { eng::Input::SetButtonDown(name); });
    }
}

void MobileButtons::LateUpdate() {
    // Sent each frame whether or not a click came, so no flag has to remember one.
    for (const char* name : kOneFrameVirtualButtons) eng::Input::SetButtonUp(name);
}

void MobileButtons::OnDisable() {
    // Only buttons that read as down are released, so hiding idle controls sends no release.
    for (const char* name : kHeldVirtualButtons)
        if (eng::Input::GetButton(name)) eng::Input::SetButtonUp(name);
}

}  // namespace brakk
