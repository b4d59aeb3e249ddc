#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace pebblekit {

// A stack of idle objects. Take hands out the most recently returned one, or
// a newly created one when none is idle; onTake runs on every object handed
// out and onReturn on every object put back (typically showing and hiding it).
// T is whatever the caller passes around: a pointer or an owning handle.
template <typename T> class SimplePool {
public:
    using Create = std::function<T()>;
    using Action = std::function<void(T&)>;

    explicit SimplePool(Create create, Action onTake = {}, Action onReturn = {})
        : create_(std::move(create)), onTake_(std::move(onTake)), onReturn_(std::move(onReturn))
    {
    }

    T Take()
    {
        T item = idle_.empty() ? create_() : PopIdle();
        if (onTake_) {
            onTake_(item);
        }
        return item;
    }

    void Return(T item)
    {
        if (onReturn_) {
            onReturn_(item);
        }
        idle_.push_back(std::move(item));
    }

    std::size_t IdleCount() const { return idle_.size(); }

private:
    T PopIdle()
    {
        T item = std::move(idle_.back());
        idle_.pop_back();
        return item;
    }

    Create create_;
    Action onTake_;
    Action onReturn_;
    std::vector<T> idle_;
};

} // namespace pebblekit
