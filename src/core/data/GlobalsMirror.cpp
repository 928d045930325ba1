/*
 * Carries a record's fields into Globals entries, or only lists their keys. Each Visit asks Entry
 * first: without a dictionary it notes the name and kind and returns null, so the value is not
 * used; with one, the value goes into the entry found.
 */
#include "core/data/GlobalsMirror.h"

namespace brakk {

using Kind = DicEntry::EntryType;

DicEntry* GlobalsMirror::Entry(std::string_view name, Kind kind) {
    if (!globals_) {
        keys_.push_back({std::string(name), kind});
        return nullptr;
    }
    return &globals_->Get(name);
}

void GlobalsMirror::Visit(std::string_view name, bool& v) {
    if (DicEntry* e = Entry(name, Kind::BOOL)) e->b(v);
}

void GlobalsMirror::Visit(std::string_view name, int& v) {
    if (DicEntry* e = Entry(name, Kind::INT)) e->i(v);
}

void GlobalsMirror::Visit(std::string_view name, float& v) {
    if (DicEntry* e = Entry(name, Kind::FLOAT)) e->f(v);
}

void GlobalsMirror::Visit(std::string_view name, std::string& v) {
    if (DicEntry* e = Entry(name, Kind::STRING)) e->s(v);
}

void GlobalsMirror::Visit(std::string_view name, std::vector<std::string>& v) {
    DicEntry* e = Entry(name, Kind::LIST);
    if (!e) return;
    DicList& list = e->l();
    // Old elements go first, so writing twice does not double the list.
    list.clear();
    for (const std::string& text : v) list.push_back(DicEntry::Make(text));
}

void GlobalsMirror::Unkept(std::string_view name) {
    throw DataError("Data/Globals.txt: " + std::string(name) + ": this kind of field is not kept in Globals");
}

}  // namespace brakk
