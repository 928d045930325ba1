/*
 * Builds a key from the input device and the vehicle driven, and looks up the hint text by it.
 * Current is meant to be asked repeatedly with the mission clock; the state remembers which keys
 * had their turn and which one is running.
 */
#include "ui/ControlHints.h"

#include "characters/Brakk.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "core/data/GameState.h"
#include "core/localization/Localization.h"
#include "engine/app/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/EnumInfo.h"
#include "vehicles/Vehicle.h"

namespace brakk {

namespace {

constexpr int kShownFor = 15000;  // milliseconds of play

}  // namespace

std::string ControlHints::InputKind() {
    if (GameData::state().mobile) return "Phone";
    eng::InputSystem* input = eng::System<eng::InputSystem>();
    return input && !input->devices().pads().empty() ? "Pad" : "Keyboard";
}

std::string ControlHints::Way() {
    std::string way = InputKind();
    const Brakk* brakk = Scripts::state().brakk.Get();
    eng::GameObject* driven = brakk && brakk->vehicleData.isInVehicle ? brakk->vehicleData.vehicle.Get() : nullptr;
    if (const Vehicle* vehicle = driven ? driven->GetComponent<Vehicle>() : nullptr)
        if (vehicle->vehicleData.type != VehicleManager::TYPES::Unkown) way += eng::EnumName(vehicle->vehicleData.type);
    return way;
}

// A way first seen at 2000 shows its hint up to 17000. After that showing is "-", which matches no
// way, so the next call finds the way in shown and returns nothing.
std::string ControlHints::Current(int missionTime) {
    State& s = GameState::Of<State>();
    std::string kind = Way();
    if (kind != s.showing) {
        if (!s.shown.insert(kind).second) return {};
        s.showing = kind;
        s.since = missionTime;
    }
    // Over, or a new mission's clock: once is enough.
    if (missionTime < s.since || missionTime - s.since > kShownFor) {
        s.showing = "-";
        return {};
    }
    return Localization::Get("Controls" + kind + "Text");
}

}  // namespace brakk
