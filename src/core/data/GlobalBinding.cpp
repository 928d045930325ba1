/*
 * Copies values between Globals entries and the typed fields that bindings point at. The pointer
 * type held in the variant picks both the accessor and the expected kind, so a binding states its
 * type once. The free functions run the bindings in order and stop at the first that throws, with
 * earlier copies left in place.
 */
#include "core/data/GlobalBinding.h"

#include "core/data/DataError.h"

namespace brakk {

namespace {

// Joins several lambdas into one callable, so std::visit picks the one whose parameter matches the
// pointer held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

DicEntry::EntryType GlobalBinding::kind() const {
    using K = DicEntry::EntryType;
    return std::visit(Overloaded{[](bool*) { return K::BOOL; }, [](int*) { return K::INT; },
                                 [](float*) { return K::FLOAT; }, [](std::string*) { return K::STRING; },
                                 [](std::vector<std::string>*) { return K::LIST; }},
                      field);
}

void GlobalBinding::CopyToField(const DicDictionary& aGlobals) const {
    const DicEntry& entry = aGlobals.Get(key);
    try {
        std::visit(Overloaded{[&](bool* f) { *f = entry.b(); }, [&](int* f) { *f = entry.i(); },
                              [&](float* f) { *f = entry.f(); }, [&](std::string* f) { *f = entry.s(); },
                              [&](std::vector<std::string>* f) {
                                  // Read before the field is touched, so a throw here leaves the
                                  // field as it was.
                                  std::vector<std::string> names = entry.strings();
                                  // With Append, a field holding {a} that reads [b, c] becomes {a,
                                  // b, c}, and reading again adds b and c once more.
                                  if (listCopy == ListCopy::Replace) f->clear();
                                  f->insert(f->end(), names.begin(), names.end());
                              }},
                   field);
    } catch (const DataError& e) {
        // The accessor's message does not say which key; the start-up error screen must.
        throw DataError("Globals.txt: " + std::string(key) + ": " + e.message());
    }
}

void GlobalBinding::CopyToGlobals(const DicDictionary& aGlobals) const {
    // The dictionary is const but Get hands back a mutable entry, which is changed in place.
    DicEntry& entry = aGlobals.Get(key);
    std::visit(Overloaded{[&](bool* f) { entry.b(*f); }, [&](int* f) { entry.i(*f); },
                          [&](float* f) { entry.f(*f); }, [&](std::string* f) { entry.s(*f); },
                          [&](std::vector<std::string>* f) {
                              DicList& list = entry.l();
                              list.clear();
                              for (const auto& name : *f) list.push_back(DicEntry::Make(name));
                          }},
               field);
}

void CopyToFields(const std::vector<GlobalBinding>& aBindings, const DicDictionary& aGlobals) {
    for (const auto& binding : aBindings) binding.CopyToField(aGlobals);
}

void CopyToGlobals(const std::vector<GlobalBinding>& aBindings, const DicDictionary& aGlobals) {
    for (const auto& binding : aBindings) binding.CopyToGlobals(aGlobals);
}

}  // namespace brakk
