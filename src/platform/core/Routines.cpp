#include "platform/core/Routines.h"

#include "platform/core/EngineClock.h"
#include "platform/core/FrameLoop.h"

#include <algorithm>

namespace platform {
namespace {

// The clock is a sum of float frame times; a little slack keeps a wait of a
// whole number of frames from slipping one frame late on rounding.
constexpr double kClockSlack = 1e-6;

bool IsOver(const Routine::Wait& wait, const EngineClock& clock)
{
    switch (wait.kind) {
    case Routine::Wait::Kind::Frame:
        return true;
    case Routine::Wait::Kind::Seconds:
        return clock.Now() + kClockSlack >= wait.resumeAt;
    case Routine::Wait::Kind::Until:
        return !wait.condition || wait.condition();
    }
    return true;
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) {
        handle_.destroy();
    }
}

detail::RoutineAwaiter WaitForSeconds(float seconds)
{
    Routine::Wait wait;
    wait.kind = Routine::Wait::Kind::Seconds;
    wait.seconds = seconds;
    return detail::RoutineAwaiter{std::move(wait)};
}

detail::RoutineAwaiter WaitForFrame() { return detail::RoutineAwaiter{Routine::Wait{}}; }

detail::RoutineAwaiter WaitUntil(std::function<bool()> condition)
{
    Routine::Wait wait;
    wait.kind = Routine::Wait::Kind::Until;
    wait.condition = std::move(condition);
    return detail::RoutineAwaiter{std::move(wait)};
}

// While the runner is busy (ticking, resuming or destroying a routine) entries
// are only marked as stopped; they leave the list once it is idle again, so
// routines may start and stop routines, themselves included, at any point.
class RoutineRunner::BusyScope {
public:
    explicit BusyScope(RoutineRunner& runner) : runner_(runner) { ++runner_.busy_; }
    ~BusyScope()
    {
        if (--runner_.busy_ == 0) {
            runner_.Sweep();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    RoutineRunner& runner_;
};

RoutineRunner::RoutineRunner(const EngineClock& clock) : clock_(clock) { }

RoutineRunner::RoutineRunner(FrameLoop& loop) : clock_(loop.Clock())
{
    subscriptions_.Add(loop.Routines, [this](float) { Tick(); });
}

RoutineRunner::~RoutineRunner()
{
    subscriptions_.Reset();
    BusyScope busy(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->isStopped) {
            Finish(*entries_[i]);
        }
    }
}

RoutineHandle RoutineRunner::Start(const void* owner, Routine routine)
{
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId_;
    entry->owner = owner;
    entry->handle = routine.Release();
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{started.id};
    BusyScope busy(*this);
    Resume(started);
    return started.isStopped ? RoutineHandle{} : handle;
}

bool RoutineRunner::Stop(RoutineHandle handle)
{
    Entry* entry = Find(handle);
    if (entry == nullptr) {
        return false;
    }
    if (entry->isResuming) {
        // A routine stopping itself: its frame goes once the current step ends.
        entry->isStopped = true;
    } else {
        BusyScope busy(*this);
        Finish(*entry);
    }
    return true;
}

void RoutineRunner::StopAll(const void* owner)
{
    BusyScope busy(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == owner) {
            Stop(RoutineHandle{entries_[i]->id});
        }
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    return std::any_of(entries_.begin(), entries_.end(),
        [&](const auto& entry) { return entry->id == handle.id && !entry->isStopped; });
}

std::size_t RoutineRunner::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->isStopped; }));
}

std::size_t RoutineRunner::Count(const void* owner) const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
        [&](const auto& entry) { return entry->owner == owner && !entry->isStopped; }));
}

void RoutineRunner::Tick()
{
    BusyScope busy(*this);
    // Entries are never erased while busy, and those appended by this tick
    // lie past the count taken here.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.isStopped && !entry.isResuming && IsOver(entry.handle.promise().wait, clock_)) {
            Resume(entry);
        }
    }
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineHandle handle)
{
    for (auto& entry : entries_) {
        if (entry->id == handle.id && !entry->isStopped) {
            return entry.get();
        }
    }
    return nullptr;
}

void RoutineRunner::Resume(Entry& entry)
{
    entry.isResuming = true;
    entry.handle.resume();
    entry.isResuming = false;
    Routine::Wait& wait = entry.handle.promise().wait;
    if (wait.kind == Routine::Wait::Kind::Seconds) {
        wait.resumeAt = clock_.Now() + static_cast<double>(wait.seconds);
    }
    const std::exception_ptr failure = entry.handle.promise().exception;
    if (failure || entry.isStopped || entry.handle.done()) {
        Finish(entry);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void RoutineRunner::Finish(Entry& entry)
{
    entry.isStopped = true;
    // Taken out first: destroying the frame runs its locals' destructors,
    // which may call back into the runner.
    if (const Routine::Handle handle = std::exchange(entry.handle, {})) {
        handle.destroy();
    }
}

void RoutineRunner::Sweep()
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->isStopped; }),
        entries_.end());
}

} // namespace platform
