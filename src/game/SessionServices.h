#pragma once

namespace pebblekit {
class IAnalytics;
class IHaptics;
class ISocial;
} // namespace pebblekit

namespace drovenne {

class IAchievementsChecker;

// Where a game reports its results and plays its pulses; none for nothing.
// Not owned.
struct SessionServices {
    pebblekit::ISocial* social = nullptr;
    IAchievementsChecker* achievements = nullptr;
    pebblekit::IAnalytics* analytics = nullptr;
    pebblekit::IHaptics* haptics = nullptr;
};

} // namespace drovenne
