/*
 * Implements a tagged value: the constructor fixes the kind and fills the matching field, and the
 * reads throw a DataError when asked for another kind. The factories take entries, and the
 * containers they create, from EntryAllocator.
 */
#include "core/data/DicEntry.h"

#include "core/data/DataError.h"
#include "core/data/DicDictionary.h"
#include "core/data/EntryAllocator.h"

namespace brakk {

DicEntry::DicEntry(bool value) : type_(EntryType::BOOL), b_(value) {}
DicEntry::DicEntry(int32_t value) : type_(EntryType::INT), i_(value) {}
DicEntry::DicEntry(float value) : type_(EntryType::FLOAT), f_(value) {}
DicEntry::DicEntry(std::string value) : type_(EntryType::STRING), s_(std::move(value)) {}
// Without this overload a string literal would convert to bool and make a BOOL entry. The pointer
// must not be null.
DicEntry::DicEntry(const char* value) : type_(EntryType::STRING), s_(value) {}
DicEntry::DicEntry(std::shared_ptr<DicDictionary> value) : type_(EntryType::DICT), d_(std::move(value)) {}
DicEntry::DicEntry(std::shared_ptr<DicList> value) : type_(EntryType::LIST), l_(std::move(value)) {}

// allocate_shared puts the entry and its reference counts in one block, and the move spares
// copying the text.
DicEntryPtr DicEntry::Allocate(DicEntry&& entry) {
    return std::allocate_shared<DicEntry>(EntryAllocator<DicEntry>(), std::move(entry));
}

DicEntryPtr DicEntry::MakeDict() {
    // The container exists from the start, so d() works at once on the empty entry.
    return std::allocate_shared<DicEntry>(EntryAllocator<DicEntry>(),
                                          std::allocate_shared<DicDictionary>(EntryAllocator<DicDictionary>()));
}

DicEntryPtr DicEntry::MakeList() {
    return std::allocate_shared<DicEntry>(EntryAllocator<DicEntry>(),
                                          std::allocate_shared<DicList>(EntryAllocator<DicList>()));
}

bool DicEntry::b() const {
    if (type_ != EntryType::BOOL) throw DataError("Got uninitialized boolean");
    return b_;
}

int32_t DicEntry::i() const {
    if (type_ != EntryType::INT) throw DataError("Got uninitialized int");
    return i_;
}

float DicEntry::f() const {
    // Even a lossless conversion is refused: an entry made from the int 1 throws here.
    if (type_ != EntryType::FLOAT) throw DataError("Got uninitialized float");
    return f_;
}

const std::string& DicEntry::s() const {
    if (type_ != EntryType::STRING) throw DataError("Got uninitialized string");
    return s_;
}

// A const entry still hands out a changeable container, since its constness covers the pointer
// only.
DicDictionary& DicEntry::d() const { return *dictPtr(); }

DicList& DicEntry::l() const { return *listPtr(); }

std::vector<std::string> DicEntry::strings() const {
    std::vector<std::string> texts;
    // One element that is not a STRING makes the whole call throw, so no partial list is returned.
    for (const auto& element : l()) texts.push_back(element->s());
    return texts;
}

const std::shared_ptr<DicDictionary>& DicEntry::dictPtr() const {
    // A DICT whose container was written over with none reads as uninitialised too.
    if (type_ != EntryType::DICT || !d_) throw DataError("Got uninitialized dictionary");
    return d_;
}

const std::shared_ptr<DicList>& DicEntry::listPtr() const {
    if (type_ != EntryType::LIST || !l_) throw DataError("Got uninitialized list");
    return l_;
}

const char* DicEntry::TypeName(EntryType type) {
    switch (type) {
        case EntryType::BOOL: return "BOOL";
        case EntryType::INT: return "INT";
        case EntryType::FLOAT: return "FLOAT";
        case EntryType::STRING: return "STRING";
        case EntryType::DICT: return "DICT";
        case EntryType::LIST: return "LIST";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace brakk
