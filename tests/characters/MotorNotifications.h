/*
 * Appends the name and engine time of each notification to one list in order of arrival, which
 * callers read as a count, as names or directly. Nothing here empties the list, so a count covers
 * everything recorded since.
 */
#pragma once
// Records the motor's notifications, which it sends by name to the components of its object.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace brakk::test {

class MotorNotifications : public eng::Component {
public:
    struct Entry {
        std::string name;
        double time;
    };
    std::vector<Entry> entries;

    void OnFall() { Note("OnFall"); }
    void OnJump() { Note("OnJump"); }
    void OnLand() { Note("OnLand"); }
    void OnExternalVelocity() { Note("OnExternalVelocity"); }

    int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 or 0: OnJump, OnLand, OnJump gives 2 for "OnJump".
        for (const Entry& e : entries) n += e.name == name;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.name);
        return out;
    }

private:
    void Note(const char* name) { entries.push_back({name, eng::Time::time()}); }
};

}  // namespace brakk::test
