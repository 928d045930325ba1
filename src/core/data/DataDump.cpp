/*
 * Prints a dictionary depth first: each container's line comes before its content, and the path
 * grows with every level of recursion.
 */
#include "core/data/DataDump.h"

#include "core/data/TextLoader.h"

namespace brakk {

namespace {

void DumpEntry(const std::string& path, const DicEntry& entry, std::ostream& out) {
    out << path << ' ' << DicEntry::TypeName(entry.type());
    if (!entry.IsComplexProp()) {
        out << ' ' << TextLoader::ValueText(entry) << '\n';
        return;
    }
    // An empty container leaves just this line.
    out << '\n';
    if (entry.type() == DicEntry::EntryType::DICT) {
        for (const auto& [key, value] : entry.d()) DumpEntry(path + "." + key, *value, out);
        return;
    }
    const DicList& list = entry.l();
    // The second element of a list at Section.Key gets the path Section.Key[1].
    for (size_t n = 0; n < list.size(); ++n) DumpEntry(path + "[" + std::to_string(n) + "]", *list[n], out);
}

}  // namespace

void DumpEntries(const DicDictionary& dictionary, std::ostream& out) {
    for (const auto& [key, value] : dictionary) DumpEntry(key, *value, out);
}

}  // namespace brakk
