#pragma once
// The gadget kinds, made by their class names when a "Gadget" pick-up grants one. Each is active
// from the moment it is given to the end of the mission; its effect lies mostly where it is
// tested (GadgetManager::GadgetOwned), and some set a flag or play a sound when given.
#include "characters/Gadget.h"

namespace brakk {

// What every kind shares: switching it on and off.
class GadgetKind : public Gadget {
public:
    void SetGadgetActive(bool state) override { gadgetActive = state; }
};

// Keeps the bullet-time reserve full.
class TimeFreeze : public GadgetKind {
public:
    void InitializeSpecific(CharacterData& data, std::vector<std::unique_ptr<Weapon>>& weapons) override;
    void Update() override;

private:
    CharacterData* characterData_ = nullptr;  // the owner's, which outlives its gadgets
};

// The avatar is revived in place instead of dying.
class Pigeon : public GadgetKind {
public:
    void InitializeSpecific(CharacterData& data, std::vector<std::unique_ptr<Weapon>>& weapons) override;
};

// Pick-ups within reach fly to the player.
class Magnet : public GadgetKind {
public:
    void InitializeSpecific(CharacterData& data, std::vector<std::unique_ptr<Weapon>>& weapons) override;
};

// Every enemy killed pays its score in cash as well.
class CashForKills : public GadgetKind {
public:
    void InitializeSpecific(CharacterData& data, std::vector<std::unique_ptr<Weapon>>& weapons) override;
};

// The player's weapons cool down four times as fast.
class RapidFire : public GadgetKind {
public:
    void InitializeSpecific(CharacterData& data, std::vector<std::unique_ptr<Weapon>>& weapons) override;
};

// Only a sound: the "Gadget" pick-up never grants it.
class RabbitsFoot : public GadgetKind {
public:
    void InitializeSpecific(CharacterData& data, std::vector<std::unique_ptr<Weapon>>& weapons) override;
};

}  // namespace brakk
