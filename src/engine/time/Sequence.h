#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//     eng::Sequence Reveal() { co_await eng::WaitSeconds(0.5f); panel->SetActive(true); co_await Fade(); }
//     StartSequence(Reveal());
// A sequence runs until its first wait at once, then resumes from the frame loop.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using SequenceId = uint64_t;

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, PhysicsStep, Until };

// The state of one running sequence (its root and the innermost frame that waits).
struct SequenceRun {
    SequenceId id = 0;
    class Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t stamp = 0;  // frame or physics step in which the wait began
    std::function<bool()> condition;
    bool stopped = false;
    bool running = false;
};

class Sequence {
public:
    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation && !(p.run && p.run->stopped)) return p.continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it as a step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().continuation = parent;
        handle_.promise().run = parent.promise().run;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    static SequenceRun& RunOf(Sequence::Handle h) { return *h.promise().run; }
};
}  // namespace detail

// Waits the given game seconds (stretched by the time scale; stopped at scale 0).
struct WaitSeconds : detail::WaitBase {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Sequence::Handle h);
};

// Waits real seconds, whatever the time scale.
struct WaitRealSeconds : detail::WaitBase {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(Sequence::Handle h);
};

// Resumes in the next frame.
struct NextFrame : detail::WaitBase {
    void await_suspend(Sequence::Handle h);
};

// Resumes after the next physics step.
struct NextPhysicsStep : detail::WaitBase {
    void await_suspend(Sequence::Handle h);
};

// Checks the condition once per frame and resumes in the first frame it holds.
struct WaitUntil : detail::WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h);
};

}  // namespace eng
