/*
 * Puts a granted gadget into effect. Each InitializeSpecific ends in Given, which stamps the
 * mission time, marks the gadget active and plays a sound if one is named. Magnet and RapidFire
 * first raise a flag in another manager's state, while TimeFreeze goes on working through Update.
 */
#include "missions/Gadgets.h"

#include "audio/AudioManager.h"
#include "characters/WeaponManager.h"
#include "core/data/Scripts.h"
#include "engine/reflect/ClassRegistry.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"

namespace brakk {

BRAKK_CLASS(TimeFreeze, Gadget);
BRAKK_CLASS(Pigeon, Gadget);
BRAKK_CLASS(Magnet, Gadget);
BRAKK_CLASS(CashForKills, Gadget);
BRAKK_CLASS(RapidFire, Gadget);
BRAKK_CLASS(RabbitsFoot, Gadget);

namespace {

void Given(Gadget& gadget, const char* sound) {
    gadget.activationTime = MissionManager::state().missionData.time;
    gadget.gadgetActive = true;
    if (sound)
        if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX(sound);
}

}  // namespace

void TimeFreeze::InitializeSpecific(CharacterData& data, std::vector<std::unique_ptr<Weapon>>&) {
    // Kept because Update receives no arguments; until this is set, Update does nothing.
    characterData_ = &data;
    Given(*this, "Interface/GadgetBulletTime");
}

void TimeFreeze::Update() {
    // Written again on each update, so whatever was spent in between is restored. Once the gadget
    // is switched off, the value is simply left as it is.
    if (gadgetActive && characterData_) characterData_->bulletTimeAsPercentage = 1;
}

void Pigeon::InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) {
    Given(*this, "Interface/GadgetHolyPigeon");
}

void Magnet::InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) {
    PickUpManager::state().pickUpMagnetActive = true;
    Given(*this, "Interface/GadgetCashMagnet");
}

void CashForKills::InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) {
    Given(*this, "Interface/GadgetPainKiller");
}

void RapidFire::InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) {
    WeaponManager::state().rapidFire = true;
    // No sound is named, so Given skips the audio.
    Given(*this, nullptr);
}

void RabbitsFoot::InitializeSpecific(CharacterData&, std::vector<std::unique_ptr<Weapon>>&) {
    Given(*this, "Interface/GadgetRabbitsFoot");
}

}  // namespace brakk
