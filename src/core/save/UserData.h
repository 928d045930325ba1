#pragma once
// The player's settings and progress between runs: the Globals entries named by SaveList,
// as one data-file text under the preference key "Save".
#include <functional>
#include <string>
#include <vector>

#include "core/data/DicEntry.h"

namespace brakk {

class UserData {
public:
    UserData() = delete;

    // A saved value start-up relies on: test throws (a std::exception saying why) when start-up
    // could not use it.
    struct ValueCheck {
        std::string key;
        std::function<void(const DicEntry&)> test;
    };

    // Takes the save into Globals, all of it or nothing: a save that does not read, is of another
    // version, lacks a key or holds an entry of another kind (inside lists and dictionaries too)
    // is kept beside the store, logged and replaced by a fresh save of the current settings; so is
    // a first run's missing save, without the log. A value that fails its check goes back to the
    // data file's, with a log line and a copy of the save kept, and the save is rewritten.
    static void Load(const std::vector<ValueCheck>& checks = {});
    // A value the data-file format cannot write back leaves the last save in place, logged.
    static void Save();
    // Replaces the save with one of the current settings, in one write.
    static void Reset();
};

}  // namespace brakk
