#pragma once
// The avatar's power kinds, made by the class "Power" + the kind named in its record: slow and
// fast motion ramp the time scale per frame while held and back when released; the super jump
// charges while held and jumps higher when released.
#include "characters/Power.h"
#include "engine/reflect/EnumInfo.h"

namespace brakk {

class Brakk;

class PowerManager {
public:
    PowerManager() = delete;
    enum class POWERS { None, FastMo, SlowMo, SuperJump };
};

BRAKK_ENUM(PowerManager::POWERS, None, FastMo, SlowMo, SuperJump)

class PowerNone : public Power {};

class PowerSlowMo : public Power {
public:
    static constexpr float kSlowest = 0.3f;
    bool Update(bool powerOn) override;
};

class PowerFastMo : public Power {
public:
    static constexpr float kFastest = 3;
    bool Update(bool powerOn) override;
};

class PowerSuperJump : public Power {
public:
    static constexpr float kMinimum = 0.001f, kMaximum = 100;

    float jumpboost = 0;
    bool previousOn = false;
    eng::Ref<Brakk> parentScript;

    void InitializeSpecific(eng::GameObject& parent) override;
    bool Update(bool powerOn) override;
};

}  // namespace brakk
