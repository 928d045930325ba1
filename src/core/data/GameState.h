#pragma once
// The state of the running game. Every registry and manager keeps its fields in one `State` struct
// (defaults at the declarations) and reaches it through GameState::Of; the states are made on first
// use and destroyed with the engine, last made first, so a fresh engine is a fresh game.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"

namespace brakk {

class GameState final : public eng::EngineSystem {
public:
    explicit GameState(eng::Engine&);
    ~GameState() override;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // The running game's state of type S; throws std::logic_error when no engine runs.
    template <class S>
    static S& Of() {
        GameState& game = Running();
        size_t slot = SlotOf<S>();
        if (slot >= game.slots_.size() || !game.slots_[slot]) game.Keep(slot, game.Make<S>());
        return static_cast<Holder<S>&>(*game.slots_[slot]).value;
    }

private:
    struct AnyState {
        virtual ~AnyState() = default;
    };
    template <class S>
    struct Holder final : AnyState {
        S value{};
    };

    static GameState& Running();
    // Each state type gets a slot number the first time it is asked for, the same in every engine.
    static size_t NextSlot();
    template <class S>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    template <class S>
    std::unique_ptr<AnyState> Make() {
        CheckOpen();
        return std::make_unique<Holder<S>>();
    }
    void CheckOpen() const;
    // A state is stored once it is made: its constructor may have asked for other states.
    void Keep(size_t slot, std::unique_ptr<AnyState> state);

    std::vector<std::unique_ptr<AnyState>> slots_;
    // Slots in the order their states were made, for destruction in reverse.
    std::vector<size_t> made_;
    bool closing_ = false;
};

}  // namespace brakk
