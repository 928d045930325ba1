/*
 * Keeps the items in a vector in insertion order and, from 12 items on, a hash table of their
 * positions. IndexOf relies on the table alone whenever there is one, so each change to the items
 * must keep it in step.
 */
#include "core/data/DicDictionary.h"

#include "core/data/DataError.h"

namespace brakk {

namespace {

size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

size_t DicDictionary::IndexOf(std::string_view key) const {
    if (!slots_.empty()) {
        // The table size is a power of two, so the mask does the work of a modulo.
        size_t mask = slots_.size() - 1;
        for (size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
            uint32_t held = slots_[slot];
            // A free slot ends the probe; one always exists because the table is at most half
            // full.
            if (held == 0) return npos;
            if (items_[held - 1].first == key) return held - 1;
        }
    }
    for (size_t n = 0; n < items_.size(); ++n) {
        if (items_[n].first == key) return n;
    }
    return npos;
}

DicEntryPtr DicDictionary::Find(std::string_view key) const {
    size_t n = IndexOf(key);
    return n == npos ? nullptr : items_[n].second;
}

DicEntry& DicDictionary::Get(std::string_view key) const {
    size_t n = IndexOf(key);
    if (n == npos) throw DataError("Key " + std::string(key) + " not found");
    return *items_[n].second;
}

void DicDictionary::Set(std::string key, DicEntryPtr entry) {
    size_t n = IndexOf(key);
    if (n != npos) {
        items_[n].second = std::move(entry);
        return;
    }
    if (items_.empty()) items_.reserve(8);
    items_.emplace_back(std::move(key), std::move(entry));
    if (items_.size() < kIndexFrom) return;
    // The 12th item builds a table of 64 slots; it serves up to 32 items, and the 33rd makes it
    // 256.
    if (items_.size() * 2 > slots_.size()) {
        Reindex();
    } else {
        AddToIndex(items_.size() - 1);
    }
}

bool DicDictionary::Remove(std::string_view key) {
    size_t n = IndexOf(key);
    if (n == npos) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(n));
    // Erasing moves later items down by one, so their stored positions would be wrong without a
    // rebuild.
    Reindex();
    return true;
}

void DicDictionary::Clear() {
    items_.clear();
    slots_.clear();
}

void DicDictionary::AddToIndex(size_t item) {
    size_t mask = slots_.size() - 1;
    size_t slot = HashOf(items_[item].first) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<uint32_t>(item + 1);
}

void DicDictionary::Reindex() {
    slots_.clear();
    if (items_.size() < kIndexFrom) return;
    size_t size = 32;
    while (size < items_.size() * 4) size *= 2;
    slots_.assign(size, 0);
    for (size_t n = 0; n < items_.size(); ++n) AddToIndex(n);
}

}  // namespace brakk
