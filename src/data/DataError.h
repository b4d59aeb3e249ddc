#pragma once

#include <stdexcept>
#include <string>

namespace drovenne {

// A bad authored or saved record. The message is one line:
// "<file>: <json path>: <problem>" (or "<json path>: <problem>" when the text
// did not come from a file).
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) { }
};

} // namespace drovenne
