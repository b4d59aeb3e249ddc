/*
 * Names the ambiences, playback states and sound effects that the audio classes pass around.
 */
#pragma once

namespace pebblekit {

enum class AmbientTypes { MenuAmbient = 0, RainAmbient = 1 };

// Of an ambience and of the game music.
enum class AmbientMusicState { Play = 0, Pause = 1, Stop = 2 };

// The values are written out, so adding or moving a name doesn't renumber the others.
enum class EffectsTypes {
    UIButtonClick = 0,
    UIBackButtonClick = 1,
    ScrollClick = 2,
    StationAdded = 3,
    StationRemoved = 4,
    LevelCardAnim = 5,
    PackageLost = 6,
    DayCompleteEnter = 7,
    StorageUpgrade = 8,
    ConnectionUpgrade = 9,
    PackageReceivedC = 10,
    PackageReceivedD = 11,
    PackageReceivedE = 12,
    PackageReceivedF = 13,
    PackageReceivedG = 14,
    StarEarned = 15,
    Highscore = 16,
};

} // namespace pebblekit
