#pragma once
// One value of the data-file format. Entries, dictionaries and lists are shared by
// reference: the same entry may sit in two dictionaries, and a copied DICT or LIST
// entry refers to the same container as its source.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brakk {

class DicEntry;
class DicDictionary;
using DicEntryPtr = std::shared_ptr<DicEntry>;
using DicList = std::vector<DicEntryPtr>;

class DicEntry {
public:
    enum class EntryType { BOOL = 1, INT = 2, FLOAT = 3, STRING = 4, DICT = 5, LIST = 6 };

    explicit DicEntry(bool value);
    explicit DicEntry(int32_t value);
    explicit DicEntry(float value);
    explicit DicEntry(std::string value);
    explicit DicEntry(const char* value);
    explicit DicEntry(std::shared_ptr<DicDictionary> value);
    explicit DicEntry(std::shared_ptr<DicList> value);

    template <class T>
    static DicEntryPtr Make(T&& value) { return Allocate(DicEntry(std::forward<T>(value))); }
    static DicEntryPtr MakeDict();
    static DicEntryPtr MakeList();

    EntryType type() const { return type_; }
    bool IsComplexProp() const { return type_ == EntryType::DICT || type_ == EntryType::LIST; }

    // Strict reads: the entry must have the kind asked for; there is no conversion.
    bool b() const;
    int32_t i() const;
    float f() const;
    const std::string& s() const;
    DicDictionary& d() const;
    DicList& l() const;
    // A LIST of STRING as its texts.
    std::vector<std::string> strings() const;

    // Writes store the value only and keep the kind, so settings written back keep
    // the kind they were read with.
    void b(bool value) { b_ = value; }
    void i(int32_t value) { i_ = value; }
    void f(float value) { f_ = value; }
    void s(std::string value) { s_ = std::move(value); }
    void d(std::shared_ptr<DicDictionary> value) { d_ = std::move(value); }
    void l(std::shared_ptr<DicList> value) { l_ = std::move(value); }

    const std::shared_ptr<DicDictionary>& dictPtr() const;
    const std::shared_ptr<DicList>& listPtr() const;

    static const char* TypeName(EntryType type);

private:
    static DicEntryPtr Allocate(DicEntry&& entry);

    EntryType type_;
    bool b_ = false;
    int32_t i_ = 0;
    float f_ = 0;
    std::string s_;
    std::shared_ptr<DicDictionary> d_;
    std::shared_ptr<DicList> l_;
};

}  // namespace brakk
