/*
 * Polls the keyboard once per frame and turns debug keys into direct changes of the game's shared
 * state. The constructor puts the object into Scripts::state(), and the registered frame step
 * reaches it from there. Update first lets text typed on the menu switch Data::state().cheats on,
 * then handles the cheat keys while that flag is set. CheatKeys hands over to the mission keys
 * when the game panel is active and to the menu keys otherwise.
 */
#include "cheats/CheatManager.h"

#include <utility>

#include "audio/AudioManager.h"
#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "missions/MedalsBaseManager.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"
#include "ui/MissionSelectPanel.h"

namespace brakk {

BRAKK_CLASS(CheatManager, eng::Object);
BRAKK_MANAGER(CheatManager, {.frame = FrameStep::Cheats, .plainObject = true, .update = [] {
                  if (CheatManager* cheats = Scripts::state().cheatManager) cheats->Update();
              }});

namespace {

// Keys act on release, so holding one down does not repeat its cheat every frame.
bool Released(eng::Key key) { return eng::Input::GetKeyUp(key); }

bool IsActive(const eng::Ref<eng::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

// The keypad's pick-ups, in the order the keys are looked at; the score and the time keys sit
// between the enter-side keys and the digits.
constexpr std::pair<eng::Key, const char*> kKeypadBeforeDigits[] = {
    {eng::Key::Keypad0, "HealthBig"}, {eng::Key::KeypadPeriod, "Explosive"}, {eng::Key::KeypadEnter, "Weapon"},
    {eng::Key::KeypadPlus, "Gadget"},  {eng::Key::KeypadMinus, "CashBriefcase"},
};
constexpr std::pair<eng::Key, const char*> kKeypadDigits[] = {
    {eng::Key::Keypad1, "CashSmall"}, {eng::Key::Keypad2, "CashMedium"}, {eng::Key::Keypad3, "CashBig"},
    {eng::Key::Keypad4, "Silver"},    {eng::Key::Keypad5, "Gold"},       {eng::Key::Keypad6, "Ruby"},
    {eng::Key::Keypad7, "Diamond"},   {eng::Key::Keypad8, "ColdOne"},    {eng::Key::Keypad9, "HiddenPackage"},
};

constexpr int kCheatCash = 100000;
constexpr int kCheatMissions = 30;
constexpr int kCheatScore = 10000;
constexpr int kCheatTime = 10000;  // milliseconds off the run
constexpr float kPickUpAhead = 5;

}  // namespace

CheatManager::CheatManager() { Scripts::state().cheatManager = this; }

void CheatManager::Update() {
    if (Data::state().scene == "Menu" && eng::Input::anyKey()) ReadCheatText();
    if (Data::state().cheats) CheatKeys();
}

void CheatManager::ReadCheatText() {
    std::string typed = eng::Input::inputString();
    // Characters gather in pCheatText over several frames; a line end closes the entry, which is
    // then compared exactly, case included. Right or wrong, it is cleared, so the next try starts
    // empty.
    for (char c : typed) {
        if (c != '\n' && c != '\r') {
            pCheatText += c;
            continue;
        }
        if (pCheatText == GameData::state().cheatText) {
            Data::state().cheats = true;
            AudioManager* audio = Scripts::state().audioManager;
            // A lower-case m in the configured text also turns the sound back on. The switches are
            // set before the confirming effect is requested, so that it plays under the new
            // settings.
            if (GameData::state().cheatText.find('m') != std::string::npos) {
                Data::state().muteAllSound = false;
                Data::state().sfx = true;
                Data::state().music = true;
                if (audio) audio->MuteMusic(false);
            }
            if (audio) audio->PlaySFX("Interface/StopBrakkTime");
            eng::Log::Info("[CheatManager] Cheats ENABLED!");
        }
        pCheatText.clear();
    }
    if (typed.size() >= 15) pCheatText.clear();
}

void CheatManager::CheatKeys() {
    InterfaceScript* ui = Scripts::state().interfaceScript.Get();
    if (Released(eng::Key::I)) {
        if (ui)
            if (auto* canvas = ui->GetComponent<eng::Canvas>()) canvas->SetEnabled(!canvas->enabled());
        eng::Log::Info("[CheatManager] I - Interface toggle");
    }
    // Without an interface the menu keys run, which is why they take a pointer that may be null
    // while the mission keys take a reference.
    if (ui && IsActive(ui->gamePanel))
        MissionKeys(*ui);
    else
        MenuKeys(ui);
}

void CheatManager::MenuKeys(InterfaceScript* ui) {
    if (Released(eng::Key::T)) {
        if (MedalsBaseManager* medals = Scripts::state().medalsManager) medals->CheatNearlyGetAllMedals();
        eng::Log::Info("[Cheats] T - Nearly get all medals");
    }
    if (Released(eng::Key::U)) {
        // Set, not added: pressing again changes nothing. The list is rebuilt only if its panel is
        // showing.
        GameData::state().unlockedMissions = kCheatMissions;
        if (ui && IsActive(ui->missionSelectPanel))
            if (auto* list = ui->missionSelectPanel->GetComponent<MissionSelectPanel>()) list->ReBuildMissions();
        eng::Log::Info("[Cheats] U - Unlock 30 missions");
    }
    if (Released(eng::Key::C)) {
        GameData::state().cash += kCheatCash;
        eng::Log::Info("[Cheats] C - Give 100000 cash");
    }
}

void CheatManager::MissionKeys(InterfaceScript& ui) {
    Brakk* brakk = Scripts::state().brakk.Get();
    if (Released(eng::Key::G)) {
        GameData::state().godMode = !GameData::state().godMode;
        // The flag is held twice, in GameData and in the character; without this copy a character
        // already in play would keep its old value.
        if (brakk) brakk->characterData.godMode = GameData::state().godMode;
        eng::Log::Info("[CheatManager] G - Godmode toggle");
    }
    if (Released(eng::Key::K)) {
        MissionManager::CompleteMission();
        eng::Log::Info("[CheatManager] K - Killed it! Victory!");
    }
    if (Released(eng::Key::L)) {
        MissionManager::FailMission();
        eng::Log::Info("[CheatManager] L - Lose mission");
    }
    if (Released(eng::Key::R)) {
        // Halves the delay of the weapon in hand with each press: 0.4 seconds becomes 0.2, then
        // 0.1. His other weapons keep theirs.
        if (brakk)
            if (Weapon* held = brakk->weapon.Get()) held->sourceRof *= 0.5f;
        eng::Log::Info("[CheatManager] R - Double rate of fire");
    }
    if (Released(eng::Key::O)) {
        // His body is the figure's parts: each one's drawing switches, so twice leaves him as he was.
        if (brakk)
            if (eng::Transform* body = brakk->transform().Find("Body"))
                for (eng::MeshRenderer* part : body->gameObject().GetComponentsInChildren<eng::MeshRenderer>(true))
                    part->SetEnabled(!part->enabled());
        eng::Log::Info("[CheatManager] O - Oh my! Where is the Brakk?");
    }

    bool alive = brakk && !brakk->characterData.playerDead;
    // Pick-ups are placed five units ahead of him: standing at (0, 0, 10) and facing (1, 0, 0)
    // gives (5, 0, 10). When he is dead or absent they go to the world's origin.
    eng::Vec3 drop = alive ? brakk->transform().position() + brakk->transform().forward() * kPickUpAhead : eng::Vec3::Zero();
    for (const auto& [key, pickUp] : kKeypadBeforeDigits)
        if (Released(key)) PickUpManager::AddPickUp(pickUp, drop, true);
    if (Released(eng::Key::KeypadMultiply))
        if (GamePanel* hud = ui.gamePanelScript.Get()) hud->PickUp("Score", kCheatScore);
    // The time counts in milliseconds, so 25000 becomes 15000, ten seconds less.
    if (Released(eng::Key::KeypadDivide)) MissionManager::state().missionData.time -= kCheatTime;
    for (const auto& [key, pickUp] : kKeypadDigits)
        if (Released(key)) PickUpManager::AddPickUp(pickUp, drop, true);
}

}  // namespace brakk
