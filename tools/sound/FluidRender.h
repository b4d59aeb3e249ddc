#pragma once

#include "Score.h"

#include <cstddef>
#include <string>
#include <vector>

namespace soundtool {

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

// A General MIDI instrument playing its notes on a channel of its own.
struct Track {
    int program = 0; // 0-based General MIDI program
    bool isDrums = false;
    int volume = 100; // controller 7
    int pan = 64; // controller 10
    int reverb = 40; // controller 91
    int chorus = 0; // controller 93
    double swing = 0.0; // beats each off-beat eighth is pushed late
    int humanize = 0; // the most a velocity strays, up or down
    std::vector<Note> notes;
};

struct Room {
    double size = 0.6;
    double damp = 0.4;
    double width = 0.9;
    double level = 0.5;
};

// The tracks through FluidSynth with the soundfont, frames long at the
// given rate. Notes still sounding at the end are cut there, with the
// reverb's tail: render longer and fold the tail over the start for a loop.
// Throws std::runtime_error when the synth or the soundfont fails.
Stereo RenderTracks(const std::string& soundfont, int sampleRate, double framesPerBeat,
    const std::vector<Track>& tracks, const Room& room, std::size_t frames);

} // namespace soundtool
