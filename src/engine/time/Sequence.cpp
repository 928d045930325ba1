/*
 * Records on a coroutine's SequenceRun what a wait needs when it suspends: the innermost handle,
 * the kind of wait, and a deadline, counter stamp or condition. An exception that leaves a
 * sequence body is logged and marks its run stopped.
 */
#include "engine/time/Sequence.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace eng {

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Sequence] stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("[Sequence] stopped by an unknown error");
    }
    // FinalAwaiter tests this flag and then does not continue the awaiting parent, so an error in
    // a nested sequence keeps the outer one from carrying on.
    if (run) run->stopped = true;
}

namespace {
void BeginWait(SequenceRun& run, Sequence::Handle h, WaitKind kind) {
    run.leaf = h;
    run.wait = kind;
    run.stamp = kind == WaitKind::PhysicsStep ? Time::fixedStepCount() : Time::frameCount();
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) {
    SequenceRun& run = RunOf(h);
    BeginWait(run, h, WaitKind::GameSeconds);
    // Reads the game clock directly, since Time::time() would return fixedTime inside a physics
    // step.
    run.until = Time::state().time + seconds;
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) {
    SequenceRun& run = RunOf(h);
    BeginWait(run, h, WaitKind::RealSeconds);
    run.until = Time::realtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) { BeginWait(RunOf(h), h, WaitKind::Frame); }

void NextPhysicsStep::await_suspend(Sequence::Handle h) { BeginWait(RunOf(h), h, WaitKind::PhysicsStep); }

void WaitUntil::await_suspend(Sequence::Handle h) {
    SequenceRun& run = RunOf(h);
    BeginWait(run, h, WaitKind::Until);
    run.condition = std::move(condition);
}

}  // namespace eng
