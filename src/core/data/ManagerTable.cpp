/*
 * Keeps the managers' entries and derives three orders from them: set-up, frame and plain objects.
 * Register only stores an entry; the first call that needs an order builds all three, and the
 * set-up, update and reset calls then walk them and run the hooks that are set.
 */
#include "core/data/ManagerTable.h"

#include <algorithm>

namespace brakk {

namespace {

// Entries register from static initialisers, before main; the orders are sorted once, on first use.
struct Table {
    std::vector<ManagerEntry> entries;
    // These three lists point into entries, whose elements may move when it grows, so Register
    // empties them.
    std::vector<const ManagerEntry*> setup;
    std::vector<const ManagerEntry*> frame;
    std::vector<const ManagerEntry*> plain;
    bool sorted = false;

    void Sort() {
        if (sorted) return;
        for (const ManagerEntry& e : entries) {
            if (e.setup) setup.push_back(&e);
            if (e.frame) frame.push_back(&e);
        }
        // Stable, so entries that share a step stay in registration order.
        std::stable_sort(setup.begin(), setup.end(), [](auto* a, auto* b) { return *a->setup < *b->setup; });
        std::stable_sort(frame.begin(), frame.end(), [](auto* a, auto* b) { return *a->frame < *b->frame; });
        for (const ManagerEntry* e : frame)
            if (e->plainObject) plain.push_back(e);
        for (const ManagerEntry& e : entries)
            if (e.plainObject && !e.frame) plain.push_back(&e);
        sorted = true;
    }
};

Table& TheTable() {
    // Made on the first call, so static initialisers in other source files can register whatever
    // order they run in.
    static Table table;
    return table;
}

}  // namespace

bool ManagerTable::Register(ManagerEntry entry) {
    Table& t = TheTable();
    t.entries.push_back(entry);
    t.setup.clear();
    t.frame.clear();
    t.plain.clear();
    t.sorted = false;
    return true;
}

const std::vector<const ManagerEntry*>& ManagerTable::SetupOrder() {
    TheTable().Sort();
    return TheTable().setup;
}

const std::vector<const ManagerEntry*>& ManagerTable::FrameOrder() {
    TheTable().Sort();
    return TheTable().frame;
}

const std::vector<const ManagerEntry*>& ManagerTable::PlainObjects() {
    TheTable().Sort();
    return TheTable().plain;
}

void ManagerTable::SetupMission() {
    for (const ManagerEntry* e : SetupOrder())
        if (e->initialize) e->initialize();
}

void ManagerTable::Update(bool missionSetUp) {
    for (const ManagerEntry* e : FrameOrder())
        if (e->update && (missionSetUp || !e->onlyInMission)) e->update();
}

void ManagerTable::ResetAll() {
    // A copy, because the frame-only entries are added to it. With A and B in set-up and C only in
    // the frame order, the resets run C, B, A.
    std::vector<const ManagerEntry*> order = SetupOrder();
    for (const ManagerEntry* e : FrameOrder())
        if (!e->setup) order.push_back(e);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->reset) (*it)->reset();
}

}  // namespace brakk
