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
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->handler = std::move(handler);
        entries_.push_back(entry);
        return entry->id;
    }

    // Returns false when the id is not subscribed.
    bool Unsubscribe(SubscriptionId id)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->active = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const
    {
        // A snapshot keeps the walk stable while handlers change the list.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->active) {
                entry->handler(args...);
            }
        }
    }

    void Clear()
    {
        for (auto& entry : entries_) {
            entry->active = false;
        }
        entries_.clear();
    }

    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        SubscriptionId id = 0;
        bool active = true;
        Handler handler;
    };

    std::vector<std::shared_ptr<Entry>> entries_;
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
