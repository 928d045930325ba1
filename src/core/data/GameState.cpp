/*
 * Holds the running game's states, one slot per type. A lookup goes through Running, and the first
 * one for a type ends in Keep. One counter numbers the types for all engines, so a later engine
 * can have empty slots.
 */
#include "core/data/GameState.h"

#include <atomic>
#include <stdexcept>

#include "engine/app/Engine.h"

namespace brakk {

BRAKK_ENGINE_SYSTEM(GameState, eng::SystemOrder::Game);

namespace {
GameState* running = nullptr;
}

GameState::GameState(eng::Engine&) { running = this; }

GameState::~GameState() {
    // Set before the loop, so CheckOpen refuses new states and made_ cannot grow while it is
    // walked.
    closing_ = true;
    // A state's destructor may still read states made before it.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) slots_[*it].reset();
    if (running == this) running = nullptr;
}

GameState& GameState::Running() {
    if (!running) throw std::logic_error("no game is running");
    return *running;
}

size_t GameState::NextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void GameState::CheckOpen() const {
    if (closing_) throw std::logic_error("a game state was asked for while the game closes");
}

void GameState::Keep(size_t slot, std::unique_ptr<AnyState> state) {
    // With 2 slots, slot 5 grows the vector to 6 and leaves 2 to 4 null.
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    slots_[slot] = std::move(state);
    made_.push_back(slot);
}

}  // namespace brakk
