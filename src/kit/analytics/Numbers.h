#pragma once

#include "kit/analytics/IAnalytics.h"

#include <memory>
#include <vector>

namespace pebblekit {

// One analytics service the game reports to.
class NumbersBase {
public:
    virtual ~NumbersBase() = default;
    virtual void SendEvent(const std::string& key, const std::map<std::string, std::string>& data) = 0;
};

// Hands each event to every service, in the order they were added.
class Numbers : public IAnalytics {
public:
    void Add(std::unique_ptr<NumbersBase> service) { numbersServices_.push_back(std::move(service)); }
    void SendEvent(const std::string& key, const std::map<std::string, std::string>& data) override
    {
        for (const auto& service : numbersServices_) {
            service->SendEvent(key, data);
        }
    }

private:
    std::vector<std::unique_ptr<NumbersBase>> numbersServices_;
};

} // namespace pebblekit
