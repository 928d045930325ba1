#pragma once
// A temporary advantage picked up in a mission, a plain object made by its class name and kept by
// the avatar until the mission ends.
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "characters/Weapon.h"

namespace brakk {

class Gadget : public eng::Object {
public:
    std::string type = "Default";  // the class name once set up
    bool gadgetActive = false;
    int activationTime = 0;  // the mission's time in milliseconds when it was given

    void Initialize(CharacterData& data, std::vector<std::unique_ptr<Weapon>>& weapons) {
        type = std::string(ClassName());
        InitializeSpecific(data, weapons);
    }
    virtual void InitializeSpecific(CharacterData& /*data*/, std::vector<std::unique_ptr<Weapon>>& /*weapons*/) {}
    virtual void Update() {}
    virtual void ResetGadget() {}
    virtual void SetGadgetActive(bool /*state*/) {}
    virtual void Destroy() {}
};

}  // namespace brakk
