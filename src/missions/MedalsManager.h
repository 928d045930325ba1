#pragma once
// The game's medals: their numbers, and medal 10, which keeps the highest cash total reached
// instead of adding up. Made once at start-up as Scripts::state().medalsManager.
#include "missions/MedalsBaseManager.h"

namespace brakk {

class MedalsManager : public MedalsBaseManager {
public:
    enum class Medal {
        FIRSTBLOOD = 1,
        MANDOWN,
        REDBARRELRAGE,
        THEPROFESSIONAL,
        TANKBUSTER,
        THEBUTCHER,
        DESTROYEROFWORLDS,
        POSTMAN,
        MISSIONMASTER,
        MONEYMAN,
    };

    MedalsManager();

protected:
    std::optional<bool> UpdateMedalSpecific(int medal, int value, const std::optional<std::string>& text) override;
};

}  // namespace brakk
