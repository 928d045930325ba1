#pragma once
// Pick-ups: made from their Shared "PickUps" records and templates, kept under "PickUps", dropped
// by destroyed things (the PickUpsDropped notice), and paid out when collected.
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct PickUpData;

class PickUpManager {
public:
    PickUpManager() = delete;

    // Layers 0, 13 and 14: the ground a pick-up rests on.
    static constexpr unsigned kGroundMask = 24577;

    struct State {
        int pickUpCounter = 0;  // created since the last reset
        // "PickUps": the parent of every pick-up, and the owner of the notice listener.
        eng::Ref<eng::GameObject> pickupHolder;
        std::vector<eng::Ref<eng::GameObject>> pickUps;
        bool pickUpMagnetActive = false;
    };
    static State& state();
    static int pickupLayer();

    // Finds or makes the holder; the magnet is off.
    static void Initialize();
    // None for "None" or a template that cannot be loaded.
    static eng::GameObject* AddPickUp(const std::string& type, const eng::Vec3& position, bool fallingPickup = false);
    // Nothing for an empty list; exactly one of the rest for a list holding "Random" (which
    // leaves the list); otherwise every kind, scattered within radius when there are two or more.
    static void AddPickUps(const eng::Vec3& position, std::vector<std::string>& pickUps, float radius = 1);
    static std::string GetRandomPickupFromList(std::vector<std::string>& pickUps);
    // A random kind of Shared "PickUps".
    static std::string GetRandomPickup();
    // The kind's own reward, then the HUD's pop-up, which pays the kind's cash or score.
    static void PickUpReward(eng::GameObject& pickUp, const std::string& type, const PickUpData& pickUpData);
    static void SetPickupsActive(bool active);
    static void Reset();
};

}  // namespace brakk
