#pragma once
// A string-keyed dictionary of shared entries that keeps its keys in insertion order.
// Replacing the entry of a key keeps the key's place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/DicEntry.h"

namespace brakk {

class DicDictionary {
public:
    using Item = std::pair<std::string, DicEntryPtr>;
    using const_iterator = std::vector<Item>::const_iterator;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool Contains(std::string_view key) const { return IndexOf(key) != npos; }
    // None when the key is absent.
    DicEntryPtr Find(std::string_view key) const;
    // Fails with "Key <key> not found" when absent.
    DicEntry& Get(std::string_view key) const;
    void Set(std::string key, DicEntryPtr entry);
    bool Remove(std::string_view key);
    void Clear();

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    // Records are small and linear search beats hashing there; sections are large.
    static constexpr size_t kIndexFrom = 12;

    size_t IndexOf(std::string_view key) const;
    void AddToIndex(size_t item);
    void Reindex();

    std::vector<Item> items_;
    // Open-addressing hash of item positions + 1 (0 = free), at most half full;
    // empty while the dictionary is small.
    std::vector<uint32_t> slots_;
};

}  // namespace brakk
