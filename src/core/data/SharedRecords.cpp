/*
 * Keeps the one list of section bindings and looks sections up in the game's loaded Shared data.
 */
#include "core/data/SharedRecords.h"

#include "core/data/Data.h"
#include "core/data/DataError.h"

namespace brakk {

std::vector<SharedRecords::Binding>& SharedRecords::Bindings() {
    // Made on first use, because the handles that register sections are globals whose constructors
    // may run before other statics exist.
    static std::vector<Binding> bindings;
    return bindings;
}

const DicDictionary& SharedRecords::Section(std::string_view section) {
    const auto& shared = Data::state().Shared;
    DicEntryPtr entry = shared ? shared->Find(section) : nullptr;
    // A plain value under that name, or no Shared at all, fails like a missing section.
    if (!entry || entry->type() != DicEntry::EntryType::DICT)
        throw DataError("Data/Shared.txt: there is no section " + std::string(section));
    return entry->d();
}

std::vector<std::string> SharedRecords::Unresolved(const std::vector<Reference>& references, const DicDictionary& shared) {
    std::vector<std::string> missing;
    for (const Reference& r : references) {
        DicEntryPtr section = shared.Find(r.section);
        if (!section || section->type() != DicEntry::EntryType::DICT || !section->d().Contains(r.name))
            missing.push_back(r.key + ": names " + r.section + "." + r.name + ", which Shared does not hold");
    }
    return missing;
}

}  // namespace brakk
