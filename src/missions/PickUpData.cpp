/*
 * Defines the "PickUps" section together with its record check, which reports a missing template.
 */
#include "missions/PickUpData.h"

namespace brakk {

// Only "PickUp" followed by more text is checked; other prefabs, empty ones included, report
// nothing.
std::vector<std::string> PickUpRecordProblems(std::string_view, const PickUpData& data, const eng::Resources& resources) {
    std::string path = "Prefabs/PickUps/" + data.prefab + "_Prefab";
    if (data.prefab.size() > 6 && data.prefab.rfind("PickUp", 0) == 0 && !resources.Exists(path, {".json"}))
        return {"prefab: there is no template " + path};
    return {};
}

const SharedSection<PickUpData> PickUpRecords{"PickUps", &PickUpRecordProblems};

}  // namespace brakk
