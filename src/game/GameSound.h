#pragma once

#include "data/SoundTable.h"
#include "game/GameSession.h"
#include "kit/audio/GameplayAudio.h"
#include "kit/audio/ISoundSettings.h"
#include "kit/audio/Radio.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

#include <memory>

namespace drovenne {

// All the game's sound for the life of the process: the effects and ambience
// and the layered game music, mixed into one output. The menu and every game
// play through it; the settings must outlive it.
class GameSound {
public:
    GameSound(
        SoundTable table, const pebblekit::ISoundSettings& settings, std::unique_ptr<platform::AudioOutput> output);
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    pebblekit::Radio& Radio() { return radio_; }
    pebblekit::GameplayAudio& Music() { return music_; }
    // For the games it plays.
    SessionSound ForSession() { return {&radio_, &music_}; }

    // Once a frame with its real time: fades and routines, then the output
    // takes what its device has used up.
    void Update(float dt);

private:
    platform::Mixer mixer_;
    pebblekit::GameplayAudio music_;
    pebblekit::Radio radio_;
    std::unique_ptr<platform::AudioOutput> output_;
};

} // namespace drovenne
