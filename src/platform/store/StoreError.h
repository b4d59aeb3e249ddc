#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A device store or data folder that can't be used. The message names the file
// or folder and says what is wrong, ready to show the player.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) { }
};

} // namespace platform
