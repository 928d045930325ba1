#include "core/data/SharedRecords.h"

#include "core/data/Data.h"
#include "core/data/DataError.h"

namespace brakk {

std::vector<SharedRecords::Binding>& SharedRecords::Bindings() {
    static std::vector<Binding> bindings;
    return bindings;
}

const DicDictionary& SharedRecords::Section(std::string_view section) {
    const auto& shared = Data::state().Shared;
    DicEntryPtr entry = shared ? shared->Find(section) : nullptr;
    if (!entry || entry->type() != DicEntry::EntryType::DICT)
        throw DataError("Data/Shared.txt: there is no section " + std::string(section));
    return entry->d();
}

}  // namespace brakk
