#include "core/data/SharedRecords.h"

namespace brakk {

std::vector<SharedRecords::Binding>& SharedRecords::Bindings() {
    static std::vector<Binding> bindings;
    return bindings;
}

const DicDictionary* SharedRecords::Section(std::string_view aSection) {
    if (!Data::Shared) return nullptr;
    DicEntryPtr section = Data::Shared->Find(aSection);
    if (!section || section->type() != DicEntry::EntryType::DICT) return nullptr;
    return &section->d();
}

}  // namespace brakk
