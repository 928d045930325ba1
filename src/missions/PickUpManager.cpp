/*
 * Creates pick-ups, keeps the list of them and pays out their rewards. A PickUpsDropped notice
 * leads through AddPickUps to AddPickUp, which loads the template, attaches a PickUp and announces
 * a map icon. From then on the PickUp runs itself, calls PickUpReward when collected and removes
 * itself from the list. Initialize has to run before drops are heard, since it registers the
 * listener on the holder.
 */
#include "missions/PickUpManager.h"

#include <algorithm>

#include "characters/Brakk.h"
#include "characters/Explosive.h"
#include "characters/WeaponManager.h"
#include "core/data/GameState.h"
#include "core/data/ManagerTable.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Layers.h"
#include "missions/GadgetManager.h"
#include "missions/MissionManager.h"
#include "missions/PickUp.h"
#include "missions/PickUpData.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"
#include "world/DestroyedNotices.h"
#include "world/Loader.h"
#include "world/MapNotices.h"

namespace brakk {

BRAKK_MANAGER(PickUpManager, {.setup = SetupStep::PickUps, .initialize = &PickUpManager::Initialize});

PickUpManager::State& PickUpManager::state() { return GameState::Of<State>(); }

int PickUpManager::pickupLayer() { return eng::Layers::NameToLayer("PickUps"); }

void PickUpManager::Initialize() {
    State& s = state();
    // The listener is registered only along with a new holder reference; a repeated Initialize
    // would otherwise make each drop count twice.
    if (!s.pickupHolder) {
        s.pickupHolder = eng::GameObject::Find("PickUps");
        if (!s.pickupHolder) s.pickupHolder = eng::GameObject::Create("PickUps");
        Notices<PickUpsDropped>::Listen(*s.pickupHolder, [](const PickUpsDropped& dropped) {
            // The notice is read-only, while AddPickUps may remove "Random" from the list it gets,
            // so it works on a copy.
            std::vector<std::string> pickUps = dropped.pickUps;
            AddPickUps(dropped.position, pickUps, dropped.radius);
        });
    }
    s.pickUpMagnetActive = false;
}

eng::GameObject* PickUpManager::AddPickUp(const std::string& type, const eng::Vec3& position, bool fallingPickup) {
    State& s = state();
    ++s.pickUpCounter;
    if (type == "None") return nullptr;
    PickUpData data;
    if (!PickUpRecords.Bind(type, data)) {
        eng::Log::Warning("[PickUpManager] Shared PickUps has no " + type);
        return nullptr;
    }
    eng::GameObject* object = Loader::LoadGameObject("PickUps/" + data.prefab + "_Prefab");
    // Listing and the map icon come after this test, so a failed load leaves neither behind.
    if (!object) return nullptr;
    object->AddComponent<PickUp>()->Initialize(data, position, fallingPickup);
    if (s.pickupHolder) object->transform().SetParent(&s.pickupHolder->transform());
    s.pickUps.push_back(object);
    Notices<MapIconRequested>::Send({object, type});
    return object;
}

void PickUpManager::AddPickUps(const eng::Vec3& position, std::vector<std::string>& pickUps, float radius) {
    if (pickUps.empty()) return;
    // A single "Random" anywhere turns the whole list into a choice. Duplicates add weight: of
    // "Random", "A", "A", "B", the kind "A" is drawn two times in three.
    if (std::find(pickUps.begin(), pickUps.end(), "Random") != pickUps.end()) {
        AddPickUp(GetRandomPickupFromList(pickUps), position);
        return;
    }
    for (const std::string& type : pickUps) {
        eng::Vec3 at = position;
        // A lone pick-up lies exactly at the position; several are spread in x and z, with the
        // height unchanged.
        if (pickUps.size() > 1) {
            eng::Vec2 u = eng::Random::InsideUnitCircle();
            at += eng::Vec3{u.x * radius, 0, u.y * radius};
        }
        AddPickUp(type, at);
    }
}

std::string PickUpManager::GetRandomPickupFromList(std::vector<std::string>& pickUps) {
    std::erase(pickUps, "Random");
    // A list that held nothing but "Random" ends up here, and AddPickUp creates nothing for
    // "None".
    if (pickUps.empty()) return "None";
    return pickUps[eng::Random::Range(0, int(pickUps.size()))];
}

std::string PickUpManager::GetRandomPickup() {
    const DicDictionary& kinds = PickUpRecords.Dictionary();
    if (kinds.size() == 0) return "None";
    int n = eng::Random::Range(0, int(kinds.size()));
    // The dictionary is walked rather than indexed: n counts down, so a draw of 2 returns the
    // third name.
    for (const auto& [name, record] : kinds)
        if (n-- == 0) return name;
    return "None";
}

void PickUpManager::PickUpReward(eng::GameObject&, const std::string& type, const PickUpData& pickUpData) {
    Brakk* brakk = Scripts::state().brakk.Get();
    // Starts as the collected type and is replaced by the weapon or gadget drawn below, so that
    // the HUD is told what was really given.
    std::string kind = type;
    if (brakk) {
        CharacterData& c = brakk->characterData;
        if (type == "HealthSmall") c.health = std::min(c.health + 10, c.maxHealth);
        if (type == "HealthBig") c.health = c.maxHealth;
        // The stored percentage has to follow the change of health made just above.
        if (type == "HealthSmall" || type == "HealthBig") c.healthAsPercentage = c.health / c.maxHealth;
        if (type.rfind("Skin", 0) == 0) brakk->ChangeSkin(type);
        if (type == "Explosive" && brakk->explosive) brakk->explosive->explosiveData.ammo += ExplosiveRecords.Get("Grenade").ammo;
        if (type == "Weapon") {
            const auto& available = WeaponManager::state().availableWeapons;
            if (available.size() > 1) {
                // The draw starts at 1, so the first available weapon is never given; with fewer
                // than two available, no weapon is added and the kind stays "Weapon".
                kind = available[eng::Random::Range(1, int(available.size()))];
                if (auto weapon = eng::EnumValue<WeaponManager::WEAPONS>(kind)) brakk->AddWeapon(*weapon);
            }
        }
        if (type == "Gadget") {
            std::vector<std::string> left;
            // Only gadgets not yet owned take part in the draw. When none is left, nothing is
            // added and the HUD receives "GadgetBonus" instead.
            for (const std::string& name : EnumInfoOf(GadgetManager::GADGETS{}).names())
                if (!GadgetManager::GadgetOwned(name)) left.push_back(name);
            if (left.empty()) {
                kind = "GadgetBonus";
            } else {
                kind = left[eng::Random::Range(0, int(left.size()))];
                brakk->AddGadget(kind);
            }
        }
    }
    InterfaceScript* ui = Scripts::state().interfaceScript.Get();
    if (GamePanel* hud = ui ? ui->gamePanelScript.Get() : nullptr) hud->PickUp(kind, pickUpData.value);
}

// An inactive pick-up skips its whole Update, so its fall, collection and lifetime stand still
// until it is switched on again.
void PickUpManager::SetPickupsActive(bool active) {
    for (const auto& object : state().pickUps)
        if (object)
            if (PickUp* p = object->GetComponent<PickUp>()) p->pickUpActive = active;
}

// Empties the list without destroying the objects; the holder, its listener and the magnet flag
// stay as they are.
void PickUpManager::Reset() {
    State& s = state();
    s.pickUpCounter = 0;
    s.pickUps.clear();
}

}  // namespace brakk
