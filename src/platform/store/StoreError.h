#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A device store or data folder that can't be used. The message names the file
// or folder and says what is wrong, ready to show the player.
class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Unusable,
        // Another program's database, or a store of a newer version of the
        // game: left as it is.
        NotOurs,
    };

    explicit StoreError(const std::string& message, Kind kind = Kind::Unusable)
        : std::runtime_error(message), kind_(kind)
    {
    }

    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace platform
