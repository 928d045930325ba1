#pragma once
// A pick-up kind's record, bound from Shared "PickUps" by kind name: its template, the cash or
// score it is worth, how long it lies, and the sound and effect of its collection.
#include <string>

#include "core/data/SharedRecords.h"

namespace brakk {

struct PickUpData {
    // The template "PickUps/" + prefab + "_Prefab"; its text from the 7th character on is the
    // reward kind.
    std::string prefab;
    int value = 0;
    float lifeTime = -1;  // seconds; 0 or less never expires
    std::string sound;
    std::string effect;

    template <class V>
    void Reflect(V& v) {
        v("prefab", prefab);
        v("value", value);
        v("lifeTime", lifeTime);
        v("sound", sound);
        v("effect", effect);
    }
};

// What keeps a pick-up kind from being created: a template that does not exist.
std::vector<std::string> PickUpRecordProblems(std::string_view type, const PickUpData& data, const eng::Resources& resources);

extern const SharedSection<PickUpData> PickUpRecords;

}  // namespace brakk
