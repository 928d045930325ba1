/*
 * Binds the "MapIcons" table to its record type and to a check that returns a record's problems as
 * text, empty when there are none.
 */
#include "ui/MapIconData.h"

namespace brakk {

const SharedSection<MapIconData> MapIconRecords{"MapIcons", &MapIconData::RecordProblems};

std::vector<std::string> MapIconData::RecordProblems(std::string_view, const MapIconData& data,
                                                     const eng::Resources& resources) {
    std::vector<std::string> problems;
    if (!resources.Exists("Prefabs/" + data.TemplatePath(), {".json"}))
        problems.push_back("prefab: names Prefabs/" + data.TemplatePath() + ", which does not exist");
    // Both checks run, so one record can report two problems.
    if (data.scale <= 0) problems.push_back("scale: an icon needs a size above 0");
    return problems;
}

}  // namespace brakk
