#pragma once

namespace pebblekit {

// The player's two sound switches, read whenever a sound is asked for.
class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;
    virtual bool IsMusicOn() const = 0;
    virtual bool IsEffectsOn() const = 0;
};

} // namespace pebblekit
