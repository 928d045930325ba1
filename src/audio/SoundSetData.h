#pragma once
// How a positioned sound is heard: one record of the Shared section "SoundSet" per set name. The
// defaults are what a positioned sound gets when its set leaves a key out.
#include <string>

#include "core/data/SharedRecords.h"

namespace brakk {

struct SoundSetData {
    float PanLevel = 1.0f;  // 0 flat .. 1 fully positioned
    float MaxDistance = 50.0f;
    float MinDistance = 5.0f;
    int Loop = 0;  // as the loop count of AudioManager::PlaySFX
    float Pitch = 1.0f;
    float DopplerLevel = 1.0f;
    float Volume = 1.0f;  // times the effects volume setting
    // "Linear" or "Logarithmic"; any other text keeps linear.
    std::string RolloffMode = "Linear";
    float Spread = 0.0f;  // degrees

    template <class V>
    void Reflect(V& v) {
        v("PanLevel", PanLevel);
        v("MaxDistance", MaxDistance);
        v("MinDistance", MinDistance);
        v("Loop", Loop);
        v("Pitch", Pitch);
        v("DopplerLevel", DopplerLevel);
        v("Volume", Volume);
        v("RolloffMode", RolloffMode);
        v("Spread", Spread);
    }
};

extern const SharedSection<SoundSetData> SoundSetRecords;

}  // namespace brakk
