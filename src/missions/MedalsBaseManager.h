#pragma once
// The general rules of the ten medals: each a counter in Globals MedalProgression ("Medal" + n)
// growing towards its target in Shared "Medals"; a medal is obtained when its counter equals the
// target, announced once through the interface and kept. A derived manager answers the hooks for
// the medals it treats specially; an empty answer leaves the medal to the base rule.
#include <optional>
#include <string>

#include "engine/scene/Object.h"

namespace brakk {

class DicEntry;

class MedalsBaseManager : public eng::Object {
public:
    static constexpr int kMedals = 10;

    bool IsMedalObtained(int medal);
    // counter + "/" + target ("12/50").
    std::string GetMedalProgression(int medal);
    float GetMedalProgressionFloat(int medal);
    void UpdateMedal(int medal, int value);
    void UpdateMedal(int medal, const std::string& text);
    // Does nothing once the medal is obtained. A text value must be handled by the derived
    // manager; otherwise it fails.
    void UpdateMedal(int medal, int value, const std::optional<std::string>& text);
    // Every counter to its target less one.
    void CheatNearlyGetAllMedals();

    // The counter and the target of a medal; a medal without either fails with a DataError.
    int Counter(int medal) const;
    int Target(int medal) const;

protected:
    virtual std::optional<bool> IsMedalObtainedSpecific(int /*medal*/) { return std::nullopt; }
    virtual std::optional<std::string> GetMedalProgressionSpecific(int /*medal*/) { return std::nullopt; }
    virtual std::optional<float> GetMedalProgressionFloatSpecific(int /*medal*/) { return std::nullopt; }
    virtual void CheatNearlyGetAllMedalsSpecific() {}
    // Whether the update was handled here.
    virtual std::optional<bool> UpdateMedalSpecific(int /*medal*/, int /*value*/, const std::optional<std::string>& /*text*/) {
        return std::nullopt;
    }
    virtual void MedalObtained(int /*medal*/) {}

    DicEntry& CounterEntry(int medal) const;
};

}  // namespace brakk
