#pragma once
// Whether GL may be called now. Headless runs never set it, so nothing touches GL there.
#include <cstdint>

namespace eng {

class GLContext {
public:
    static bool available() { return available_; }
    // Objects remember the generation they were made in; a GL name from an older
    // context is gone with it and must not be deleted or bound.
    static uint64_t generation() { return generation_; }
    static void Begin() { available_ = true; ++generation_; }
    static void End() { available_ = false; ++generation_; }

private:
    static inline bool available_ = false;
    static inline uint64_t generation_ = 1;
};

}  // namespace eng
