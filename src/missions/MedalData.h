#pragma once
// A medal's record in Shared "Medals" ("Medal" + number): its target value. The other entries of
// the record are the interface's.
#include "core/data/SharedRecords.h"

namespace brakk {

struct MedalData {
    int Data = 1;

    template <class V>
    void Reflect(V& v) {
        v("Data", Data);
    }
};

extern const SharedSection<MedalData> MedalRecords;

}  // namespace brakk
