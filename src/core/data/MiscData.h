#pragma once
// The Shared section Misc: music volumes during play and while paused.
#include "core/data/SharedRecords.h"

namespace brakk {

struct MiscData {
    float MusicVolume = 1.0f;
    float MusicPauseVolume = 0.3f;

    template <class V>
    void Reflect(V& v) {
        v("MusicVolume", MusicVolume);
        v("MusicPauseVolume", MusicPauseVolume);
    }
};

extern const SharedSettings<MiscData> MiscSection;

}  // namespace brakk
