/*
 * Turns progress updates into medal counters and announces a medal when its counter reaches the
 * target. An update first asks the derived manager's hook, and without an answer the base rule
 * adds the step to the counter in Globals. The obtained test runs before and after the change, so
 * the announcement belongs to the update that closes the gap.
 */
#include "missions/MedalsBaseManager.h"

#include <algorithm>

#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "missions/MedalData.h"
#include "ui/InterfaceScript.h"

namespace brakk {

DicEntry& MedalsBaseManager::CounterEntry(int medal) const {
    // Before the end of start-up GameData has no reference yet; it is the same dictionary.
    const auto& progression = GameData::state().medalProgression;
    const DicDictionary& counters = progression ? *progression : Data::GetGlobals().Get("MedalProgression").d();
    return counters.Get("Medal" + std::to_string(medal));
}

int MedalsBaseManager::Counter(int medal) const { return CounterEntry(medal).i(); }

int MedalsBaseManager::Target(int medal) const {
    std::string name = "Medal" + std::to_string(medal);
    MedalData record;
    if (!MedalRecords.Bind(name, record)) throw DataError("[MedalsBaseManager] Shared Medals has no " + name);
    return record.Data;
}

bool MedalsBaseManager::IsMedalObtained(int medal) {
    if (std::optional<bool> specific = IsMedalObtainedSpecific(medal)) return *specific;
    // Equality is enough because updates cap the counter at the target: 48 + 5 against 50 is
    // stored as 50.
    return Counter(medal) == Target(medal);
}

std::string MedalsBaseManager::GetMedalProgression(int medal) {
    if (std::optional<std::string> specific = GetMedalProgressionSpecific(medal)) return *specific;
    return std::to_string(Counter(medal)) + "/" + std::to_string(Target(medal));
}

float MedalsBaseManager::GetMedalProgressionFloat(int medal) {
    if (std::optional<float> specific = GetMedalProgressionFloatSpecific(medal)) return *specific;
    // Both sides become float before dividing, so 12 of 50 gives 0.24 and not the integer 0.
    return float(Counter(medal)) / float(Target(medal));
}

void MedalsBaseManager::UpdateMedal(int medal, int value) { UpdateMedal(medal, value, std::nullopt); }

// The -999 only fills the number's place; the base rule throws on a text before it would add it.
void MedalsBaseManager::UpdateMedal(int medal, const std::string& text) { UpdateMedal(medal, -999, text); }

void MedalsBaseManager::UpdateMedal(int medal, int value, const std::optional<std::string>& text) {
    if (IsMedalObtained(medal)) return;
    // This tests whether the hook answered at all, so an answer of false would also count as
    // handled.
    if (!UpdateMedalSpecific(medal, value, text)) {
        if (text) throw DataError("UpdateMedal called with string value must be handled by child!");
        DicEntry& counter = CounterEntry(medal);
        counter.i(std::min(counter.i() + value, Target(medal)));
    }
    if (!IsMedalObtained(medal)) return;
    MedalObtained(medal);
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) {
        eng::Log::Info("[MedalsBaseManager] Trying to notify InterfaceScript! Medal: " + std::to_string(medal));
        ui->DisplayAchievement(medal);
    } else {
        eng::Log::Error("[MedalsBaseManager] InterfaceScript not existent while awarding medal");
    }
}

void MedalsBaseManager::CheatNearlyGetAllMedals() {
    CheatNearlyGetAllMedalsSpecific();
    // This also lowers the counter of a medal already obtained, so a further step of 1 can award
    // it again under the base rule.
    for (int medal = 1; medal <= kMedals; ++medal) CounterEntry(medal).i(Target(medal) - 1);
}

}  // namespace brakk
