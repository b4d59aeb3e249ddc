#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using SubscriptionId = std::uint64_t;

// Multicast callback raised synchronously in subscription order. A handler may
// unsubscribe itself or any other handler while the event is being raised:
// nobody is skipped and nobody runs twice. Handlers added during a raise first
// run on the next raise.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler)
    {
        auto entry = std::make_unique<Entry>();
        entry->id = ++lastId_;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        ++activeCount_;
        return entries_.back()->id;
    }

    // Returns false when the id is not subscribed.
    bool Unsubscribe(SubscriptionId id)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id && (*it)->active) {
                Deactivate(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const
    {
        // Entries are only marked while a raise walks them and erased when
        // the outermost raise ends, so the walk needs no copy of the list;
        // those added meanwhile lie past `count`.
        const RaiseScope scope(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = *entries_[i];
            if (entry.active) {
                entry.handler(args...);
            }
        }
    }

    void Clear()
    {
        for (auto it = entries_.begin(); it != entries_.end();) {
            it = (*it)->active ? Deactivate(it) : it + 1;
        }
    }

    std::size_t Count() const { return activeCount_; }

private:
    struct Entry {
        SubscriptionId id = 0;
        bool active = true;
        Handler handler;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    class RaiseScope {
    public:
        explicit RaiseScope(const Event& event) : event_(event) { ++event_.raiseDepth_; }
        ~RaiseScope()
        {
            if (--event_.raiseDepth_ == 0 && event_.hasInactive_) {
                std::erase_if(event_.entries_, [](const auto& entry) { return !entry->active; });
                event_.hasInactive_ = false;
            }
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        const Event& event_;
    };

    // The entry after the one taken out.
    typename Entries::iterator Deactivate(typename Entries::iterator it)
    {
        (*it)->active = false;
        --activeCount_;
        if (raiseDepth_ > 0) {
            // A raise may be running this very handler.
            hasInactive_ = true;
            return it + 1;
        }
        return entries_.erase(it);
    }

    mutable Entries entries_;
    mutable int raiseDepth_ = 0;
    mutable bool hasInactive_ = false;
    std::size_t activeCount_ = 0;
    SubscriptionId lastId_ = 0;
};

// Unsubscribes on destruction; for owners that come and go.
class ScopedSubscriptions {
public:
    ScopedSubscriptions() = default;
    ScopedSubscriptions(const ScopedSubscriptions&) = delete;
    ScopedSubscriptions& operator=(const ScopedSubscriptions&) = delete;
    ~ScopedSubscriptions() { Reset(); }

    template <typename... Args, typename F> void Add(Event<Args...>& event, F&& handler)
    {
        const SubscriptionId id = event.Subscribe(std::forward<F>(handler));
        undo_.push_back([&event, id] { event.Unsubscribe(id); });
    }

    void Reset()
    {
        for (auto& undo : undo_) {
            undo();
        }
        undo_.clear();
    }

private:
    std::vector<std::function<void()>> undo_;
};

} // namespace platform
