// drovenne-sound: renders the game's music, ambience and effects from their
// score (notes as text, played on a General MIDI soundfont with FluidSynth,
// and sounds shaped in code) into the Ogg Vorbis clips the game ships.
//   drovenne-sound SCORE OUT_DIR [SOUNDFONT]

#include "FluidRender.h"
#include "OggWriter.h"
#include "Procedural.h"
#include "Score.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

using nlohmann::json;
using soundtool::Stereo;

constexpr int kRate = 48000;

float Peak(const Stereo& sound)
{
    // An empty sound has peak 0.
    float peak = 0.0F;
    for (std::size_t i = 0; i < sound.left.size(); ++i) {
        peak = std::max({peak, std::abs(sound.left[i]), std::abs(sound.right[i])});
    }
    return peak;
}

void Scale(Stereo& sound, float gain)
{
    for (std::size_t i = 0; i < sound.left.size(); ++i) {
        sound.left[i] *= gain;
        sound.right[i] *= gain;
    }
}

// Two one-pole low-passes; a loop's filters first run a whole period so its
// start joins its end.
void LowPass(Stereo& sound, double hz, bool isLoop)
{
    const double a = 1.0 - std::exp(-2.0 * 3.141592653589793 * hz / kRate);
    for (std::vector<float>* channel : {&sound.left, &sound.right}) {
        double y1 = 0.0;
        double y2 = 0.0;
        // A loop starts at pass 0, which only moves y1 and y2 and leaves the samples unfiltered
        // for pass 1. A one-shot goes straight to pass 1 with its filters at rest.
        for (int pass = isLoop ? 0 : 1; pass < 2; ++pass) {
            for (float& s : *channel) {
                y1 += a * (s - y1);
                y2 += a * (y1 - y2);
                if (pass == 1) {
                    s = static_cast<float>(y2);
                }
            }
        }
    }
}

// The tail past the loop's end sounds over its start, as it does when the
// loop comes round.
void FoldTail(Stereo& sound, std::size_t loopFrames)
{
    // The remainder lets a tail longer than the loop wrap several times: with 1000 loop frames,
    // frame 2300 lands on 300. Reads stay at or past loopFrames and writes below it, so nothing is
    // folded twice. loopFrames must be above zero.
    for (std::size_t i = loopFrames; i < sound.left.size(); ++i) {
        sound.left[i % loopFrames] += sound.left[i];
        sound.right[i % loopFrames] += sound.right[i];
    }
    sound.left.resize(loopFrames);
    sound.right.resize(loopFrames);
}

// A one-shot ends where it falls below -66 dB, with a short fade.
void TrimSilence(Stereo& sound)
{
    // Relative to the sound's own peak, so a later gain does not change where it ends: a peak of
    // 0.8 gives a floor of 0.0004. A silent sound has floor 0, and as nothing is below that, it
    // keeps its full length.
    const float floor = Peak(sound) * 0.0005F;
    std::size_t end = sound.left.size();
    while (end > 0 && std::abs(sound.left[end - 1]) < floor && std::abs(sound.right[end - 1]) < floor) {
        --end;
    }
    // 240 frames, or 5 ms, and less if the sound is shorter. The loop walks back from the last
    // sample, which gets gain 0, so the cut makes no click.
    const std::size_t fade = std::min<std::size_t>(end, kRate / 200);
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        sound.left[end - 1 - i] *= g;
        sound.right[end - 1 - i] *= g;
    }
    sound.left.resize(end);
    sound.right.resize(end);
}

Stereo RenderProcedural(const json& spec)
{
    // A missing key throws from at(), and main reports it like any other error.
    const std::string kind = spec.at("kind");
    const double seconds = spec.at("seconds");
    if (kind == "rain") {
        return soundtool::Rain(kRate, static_cast<std::size_t>(seconds * kRate));
    }
    if (kind == "pop") {
        return soundtool::Pop(kRate, spec.at("fromHz"), spec.at("toHz"), spec.at("decay"), seconds);
    }
    if (kind == "whoosh") {
        return soundtool::Whoosh(kRate, seconds);
    }
    if (kind == "thud") {
        return soundtool::Thud(kRate, seconds);
    }
    throw std::runtime_error("unknown procedural kind " + kind);
}

Stereo RenderNotes(
    const json& clip, const std::map<std::string, std::string>& defines, const std::string& soundfont, bool isLoop)
{
    const double tempo = clip.at("tempo");
    const double beats = clip.at("beats");
    // At tempo 120 a beat is 24000 frames, so 32 beats make 768000.
    const double framesPerBeat = kRate * 60.0 / tempo;
    const double loopFrames = beats * framesPerBeat;
    // At tempo 110, 11 beats are 288000 frames and pass, but 8 beats are 209454.5 and are refused:
    // rounding would make the loop drift against its own tempo. The tolerance absorbs
    // floating-point error.
    if (isLoop && std::abs(loopFrames - std::round(loopFrames)) > 1e-6) {
        throw std::runtime_error("a loop must be a whole number of frames long");
    }
    std::vector<soundtool::Track> tracks;
    for (const json& t : clip.at("tracks")) {
        soundtool::Track track;
        track.program = t.value("program", 0);
        track.isDrums = t.value("drums", false);
        track.volume = t.value("volume", 100);
        track.pan = t.value("pan", 64);
        track.reverb = t.value("reverb", 40);
        track.chorus = t.value("chorus", 0);
        track.swing = t.value("swing", 0.0);
        track.humanize = t.value("humanize", 0);
        double trackBeats = 0.0;
        track.notes = soundtool::ParseNotes(
            t.at("notes").get<std::string>(), defines, t.value("gate", 0.95), t.value("velocity", 80), trackBeats);
        // A track shorter or longer than the loop would put its notes out of step with the other
        // tracks on the repeat, so a wrong sum of lengths stops here. One-shots are not checked.
        if (isLoop && std::abs(trackBeats - beats) > 1e-9) {
            throw std::runtime_error(
                "a track lasts " + std::to_string(trackBeats) + " beats, not the loop's " + std::to_string(beats));
        }
        tracks.push_back(std::move(track));
    }
    soundtool::Room room;
    if (clip.contains("room")) {
        const json& r = clip["room"];
        // Fields left out of the score keep the defaults of the room just made.
        room = {r.value("size", room.size), r.value("damp", room.damp), r.value("width", room.width),
            r.value("level", room.level)};
    }
    // Seconds rendered past the last beat for releases and reverb, to be folded into a loop's
    // start or trimmed from a one-shot. With 768000 loop frames, the default of 3 gives 912000 in
    // all.
    const double tail = clip.value("tail", 3.0);
    Stereo sound = soundtool::RenderTracks(soundfont, kRate, framesPerBeat, tracks, room,
        static_cast<std::size_t>(std::llround(loopFrames + tail * kRate)));
    if (isLoop) {
        FoldTail(sound, static_cast<std::size_t>(std::llround(loopFrames)));
    }
    return sound;
}

int Run(const std::string& scoreFile, const std::filesystem::path& outDir, const std::string& soundfont)
{
    // Clips are rendered and written one after another, so an error stops the run at that clip and
    // leaves the files before it in place.
    std::ifstream in(scoreFile);
    if (!in) {
        throw std::runtime_error("cannot read " + scoreFile);
    }
    const json score = json::parse(in);
    // Gathered before the first clip, as any track's notes may use them.
    std::map<std::string, std::string> defines;
    const json definitions = score.value("define", json::object());
    for (const auto& [name, text] : definitions.items()) {
        defines[name] = text.get<std::string>();
    }
    std::uintmax_t total = 0;
    for (const json& clip : score.at("clips")) {
        const std::string file = clip.at("file");
        const bool isLoop = clip.value("loop", false);
        // Procedural clips do not get isLoop: their own code decides whether they join end to
        // start, as rain does.
        Stereo sound = clip.contains("procedural") ? RenderProcedural(clip["procedural"])
                                                   : RenderNotes(clip, defines, soundfont, isLoop);
        // Filtering comes before trimming and levelling because it changes both the tail and the
        // peak.
        if (clip.contains("lowpass")) {
            LowPass(sound, clip["lowpass"], isLoop);
        }
        if (!isLoop) {
            TrimSilence(sound);
        }
        if (clip.contains("peak")) {
            // A peak in the score wins over a gain: a sound peaking at 0.5 with a target of 0.8 is
            // scaled by 1.6. The small floor keeps silence from dividing by zero.
            Scale(sound, clip["peak"].get<float>() / std::max(Peak(sound), 1e-9F));
        } else {
            Scale(sound, clip.value("gain", 1.0F));
        }
        const float peak = Peak(sound);
        // Measured after scaling, so a peak target above 0.99 is refused as well. The check comes
        // before writing, so a clip that fails it leaves no new file.
        if (peak > 0.99F) {
            throw std::runtime_error(file + " clips (peak " + std::to_string(peak) + "); lower its gain");
        }
        const std::filesystem::path path = outDir / file;
        soundtool::WriteOgg(path, sound, clip.value("channels", 1), kRate, clip.value("quality", 0.1F));
        // Read after WriteOgg has closed the file, so the count is complete.
        const std::uintmax_t bytes = std::filesystem::file_size(path);
        total += bytes;
        std::printf("%-28s %6.2f s  peak %.2f  %7ju bytes\n", file.c_str(),
            static_cast<double>(sound.left.size()) / kRate, static_cast<double>(peak), bytes);
    }
    std::printf("%-28s %26ju bytes\n", "total", total);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fputs("usage: drovenne-sound SCORE OUT_DIR [SOUNDFONT]\n", stderr);
        return 2;
    }
    // JSON, filesystem and rendering errors all derive from std::exception and end here with
    // status 1; wrong usage returns 2.
    try {
        return Run(argv[1], argv[2], argc == 4 ? argv[3] : "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drovenne-sound: %s\n", e.what());
        return 1;
    }
}
