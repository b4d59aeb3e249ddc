#pragma once

#include "kit/audio/ISoundSettings.h"
#include "progress/Stowly.h"

namespace drovenne {

// The music and effects switches of the device record, as stored now; the
// store must outlive it.
class DeviceSoundSettings final : public pebblekit::ISoundSettings {
public:
    explicit DeviceSoundSettings(Stowly& stowly) : stowly_(stowly) { }

    bool IsMusicOn() const override { return stowly_.StowlyLocal().MUSIC(); }
    bool IsEffectsOn() const override { return stowly_.StowlyLocal().EFFECTS(); }

private:
    Stowly& stowly_;
};

} // namespace drovenne
