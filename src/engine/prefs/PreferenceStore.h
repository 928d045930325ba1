#pragma once
// The key/value preference store: strings by key that survive between runs.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // "" when the key is absent.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Keeps a text beside the store, outside its keys (a value about to be discarded), and
    // says where; "" when it could not be kept.
    virtual std::string KeepCopy(std::string_view name, const std::string& text) = 0;

    // The store in use. Until one is installed: the user's file store when a windowed engine
    // runs, else an in-memory store, so tests and headless runs never touch the user's files.
    static PreferenceStore& Current();
    // Installs a store and returns the previous one (none if the default was still unmade).
    static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);
};

}  // namespace eng
