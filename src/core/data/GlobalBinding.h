#pragma once
// A typed static field mirrored from a Globals key, and the copies both ways.
#include <string>
#include <variant>
#include <vector>

#include "core/data/DicDictionary.h"

namespace brakk {

struct GlobalBinding {
    enum class ListCopy { Replace, Append };

    const char* key;
    std::variant<bool*, int*, float*, std::string*, std::vector<std::string>*> field;
    // How a LIST of STRING is read into its field.
    ListCopy listCopy = ListCopy::Replace;

    // The kind the Globals entry must have.
    DicEntry::EntryType kind() const;
    // Fails when the key is missing or has another kind.
    void CopyToField(const DicDictionary& aGlobals) const;
    // Writes into the existing entry, which keeps its kind.
    void CopyToGlobals(const DicDictionary& aGlobals) const;
};

void CopyToFields(const std::vector<GlobalBinding>& aBindings, const DicDictionary& aGlobals);
void CopyToGlobals(const std::vector<GlobalBinding>& aBindings, const DicDictionary& aGlobals);

}  // namespace brakk
