/*
 * Turns tracks of notes timed in beats into stereo samples. Notes become on and off events stamped
 * with a frame, the events of all tracks are merged into one sorted list, and the synth is run up
 * to an event's frame before that event is sent. Velocity strays come from one generator shared by
 * the tracks, so adding a note to an early track shifts the strays that later notes draw.
 */
#include "FluidRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace soundtool {

namespace {

struct Event {
    std::size_t frame;
    bool isOn;
    int channel;
    int key;
    int velocity;
};

// The same strays on every render, so the clips come out the same.
class Strays {
public:
    // Draws from -most to most: for most 3 the remainder is 0 to 6, less 3. The state advances
    // even when most is 0, so a track without strays still uses one draw per note. The high bits
    // are taken because the low ones of such a generator repeat quickly.
    int Next(int most)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return most == 0 ? 0 : static_cast<int>((state_ >> 33U) % static_cast<std::uint64_t>(2 * most + 1)) - most;
    }

private:
    std::uint64_t state_ = 20261225;
};

double Swung(double beats, double swing)
{
    // Beat 1.5 is eighth 3, which is odd, so it is pushed; beat 1 is eighth 2 and beat 0.25 is
    // half an eighth, so both stay. The tolerance takes in beats summed from fractions.
    const double eighth = beats * 2.0;
    const bool isOffBeat =
        std::abs(eighth - std::round(eighth)) < 1e-9 && static_cast<long>(std::round(eighth)) % 2 == 1;
    return isOffBeat ? beats + swing : beats;
}

} // namespace

Stereo RenderTracks(const std::string& soundfont, int sampleRate, double framesPerBeat,
    const std::vector<Track>& tracks, const Room& room, std::size_t frames)
{
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(
        new_fluid_settings(), delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.polyphony", 512);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", room.size);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", room.damp);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", room.width);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", room.level);
    // Declared after the settings so that it is deleted before them.
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth(
        new_fluid_synth(settings.get()), delete_fluid_synth);
    if (!synth) {
        throw std::runtime_error("FluidSynth did not start");
    }
    if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("cannot load the soundfont " + soundfont);
    }

    Strays strays;
    std::vector<Event> events;
    int nextChannel = 0;
    for (const Track& track : tracks) {
        // Channel 9 is General MIDI percussion. Melodic tracks take 0 to 8, then 10 to 15, so a
        // sixteenth one throws. Drum tracks share channel 9, where the last one's controllers win.
        if (nextChannel == 9) {
            ++nextChannel;
        }
        const int channel = track.isDrums ? 9 : nextChannel++;
        if (channel > 15) {
            throw std::runtime_error("more tracks than MIDI channels");
        }
        if (!track.isDrums) {
            fluid_synth_program_change(synth.get(), channel, track.program);
        }
        fluid_synth_cc(synth.get(), channel, 7, track.volume);
        fluid_synth_cc(synth.get(), channel, 10, track.pan);
        fluid_synth_cc(synth.get(), channel, 91, track.reverb);
        fluid_synth_cc(synth.get(), channel, 93, track.chorus);
        for (const Note& note : track.notes) {
            const double start = Swung(note.start, track.swing);
            const auto on = static_cast<std::size_t>(std::llround(start * framesPerBeat));
            const auto off = static_cast<std::size_t>(std::llround((start + note.length) * framesPerBeat));
            // A MIDI note-on with velocity 0 means note-off, hence the floor of 1.
            const int velocity = std::clamp(note.velocity + strays.Next(track.humanize), 1, 127);
            events.push_back({on, true, channel, note.key, velocity});
            // At least one frame after the on: with both at frame 100 the off would sort first and
            // leave the note without an end.
            events.push_back({std::max(off, on + 1), false, channel, note.key, 0});
        }
    }
    // Offs first, so a repeated note is struck again.
    std::stable_sort(events.begin(), events.end(),
        [](const Event& a, const Event& b) { return a.frame != b.frame ? a.frame < b.frame : (!a.isOn && b.isOn); });

    Stereo out{std::vector<float>(frames, 0.0F), std::vector<float>(frames, 0.0F)};
    std::size_t done = 0;
    auto renderTo = [&](std::size_t until) {
        // Capped so that an event past the end cannot write beyond the buffers.
        until = std::min(until, frames);
        while (done < until) {
            const int chunk = static_cast<int>(std::min<std::size_t>(until - done, 4096));
            fluid_synth_write_float(synth.get(), chunk, out.left.data(), static_cast<int>(done), 1, out.right.data(),
                static_cast<int>(done), 1);
            done += static_cast<std::size_t>(chunk);
        }
    };
    for (const Event& event : events) {
        renderTo(event.frame);
        if (event.isOn) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    renderTo(frames);
    return out;
}

} // namespace soundtool
