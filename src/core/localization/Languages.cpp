/*
 * Looks up the branding held by Data and passes the matching table name to Localization::language,
 * which loads it at once, so the branding must be set before Init runs.
 */
#include "core/localization/Languages.h"

#include <algorithm>

#include "core/data/Data.h"
#include "core/localization/Localization.h"
#include "engine/log/Log.h"

namespace brakk {

const std::vector<std::pair<std::string, std::string>>& Languages::Tables() {
    static const std::vector<std::pair<std::string, std::string>> tables = {
        {"None", "English (US)"},
        {"Velmora", "English (US) Velmora"},
        {"VelmoraMobile", "English (US) VelmoraMobile"},
        {"Emporix", "English (US) Emporix"},
    };
    return tables;
}

void Languages::Init() {
    const auto& tables = Tables();
    // The match is exact: "Velmora" gives "English (US) Velmora", while "velmora" ends in the
    // warning and the plain table.
    auto it = std::find_if(tables.begin(), tables.end(), [](const auto& t) { return t.first == Data::state().branding; });
    if (it == tables.end()) {
        eng::Log::Warning("[Languages] Unknown branding! Using language: English (US).");
        Localization::language("English (US)");
        return;
    }
    Localization::language(it->second);
}

}  // namespace brakk
