#pragma once
// One entry of the map's icon table (Shared "MapIcons"): the flat template drawn on the map plane
// ("Prefabs/2D/" + prefab + "_Prefab"), its width and depth in metres, and whether the minimap's
// rim points at the thing while it is out of sight.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/SharedRecords.h"

namespace brakk {

struct MapIconData {
    std::string prefab = "MapIconTarget";
    float scale = 1.0f;
    bool minimapIcon = false;

    template <class V>
    void Reflect(V& v) {
        v("prefab", prefab);
        v("scale", scale);
        v("minimapIcon", minimapIcon);
    }

    std::string TemplatePath() const { return "2D/" + prefab + "_Prefab"; }
    static std::vector<std::string> RecordProblems(std::string_view type, const MapIconData& data,
                                                   const eng::Resources& resources);
};

// One record per icon name: object kinds and the two special names "Target" and "Safe".
extern const SharedSection<MapIconData> MapIconRecords;

}  // namespace brakk
