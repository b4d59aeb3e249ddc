#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace drovenne {

// A stored record that can't be read: not an object, or a member of the
// wrong type. The message names the member.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace record_json {

// The value must be a JSON object to hold a record's members.
inline void RequireObject(const nlohmann::json& value, const std::string& what)
{
    if (!value.is_object()) {
        throw RecordError(what + " is not an object");
    }
}

// Reads the member into out when present; an absent member leaves out as it
// is, a member of another type throws.
template <typename T> void Read(const nlohmann::json& object, const char* name, T& out)
{
    const auto it = object.find(name);
    if (it == object.end()) {
        return;
    }
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) {
        fits = it->is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        if (it->is_number_unsigned()) {
            fits = it->template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        } else if (it->is_number_integer()) {
            const auto value = it->template get<std::int64_t>();
            fits = value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        // Finite and within the type: a record from elsewhere may hold 1e39 for a float.
        fits = it->is_number() &&
            std::abs(it->template get<double>()) <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        fits = it->is_string();
    }
    if (!fits) {
        throw RecordError(std::string("member \"") + name + "\" has the wrong type");
    }
    out = it->template get<T>();
}

} // namespace record_json
} // namespace drovenne
