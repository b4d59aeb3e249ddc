#pragma once

#include "platform/core/Event.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class EngineClock;
class FrameLoop;

// A timed routine: a coroutine that waits between frames.
//
//   platform::Routine Blink(Lamp& lamp) {
//       lamp.on = true;
//       co_await platform::WaitForSeconds(0.5F);
//       lamp.on = false;
//   }
//   runner.Start(&lamp, Blink(lamp));
//
// Nothing runs until a RoutineRunner starts it; a Routine that is never
// started is simply destroyed.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the suspended routine waits for; checked once per runner tick.
    struct Wait {
        enum class Kind { Frame, Seconds, Until };
        Kind kind = Kind::Frame;
        // Seconds waits: the runner's clock reading to resume at, set from
        // seconds when the routine suspends.
        float seconds = 0.0F;
        double resumeAt = 0.0;
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) { }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineRunner;
    explicit Routine(Handle handle) : handle_(handle) { }
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

namespace detail {
struct RoutineAwaiter {
    Routine::Wait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept { }
};
} // namespace detail

// Every wait gives up the rest of the current frame, so a routine resumes at
// the earliest on the next tick of its runner.

// Resumes on the first tick at which the runner's clock has advanced `seconds`.
detail::RoutineAwaiter WaitForSeconds(float seconds);
// Resumes on the next tick.
detail::RoutineAwaiter WaitForFrame();
// Resumes on the first later tick at which `condition` holds.
detail::RoutineAwaiter WaitUntil(std::function<bool()> condition);

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs routines between frames on the one game thread. Each routine belongs
// to an owner (any object address); an owner stops its routines before it goes
// away, after which none of them ever resumes.
class RoutineRunner {
public:
    // Ticked by hand; waits in seconds read the clock.
    explicit RoutineRunner(const EngineClock& clock);
    // Ticks in the loop's Routines phase for as long as the runner lives;
    // waits in seconds read the loop's clock.
    explicit RoutineRunner(FrameLoop& loop);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait. Returns an empty handle
    // when it finished without waiting.
    RoutineHandle Start(const void* owner, Routine routine);
    // Returns false when the routine already ended or was stopped.
    bool Stop(RoutineHandle handle);
    void StopAll(const void* owner);

    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    std::size_t Count(const void* owner) const;

    // Resumes every routine whose wait is over. Routines started during the
    // tick first get a chance on the next one.
    void Tick();

private:
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        Routine::Handle handle;
        bool isResuming = false;
        bool isStopped = false;
    };

    class BusyScope;

    Entry* Find(RoutineHandle handle);
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Sweep();

    const EngineClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
    int busy_ = 0;
    ScopedSubscriptions subscriptions_;
};

} // namespace platform
