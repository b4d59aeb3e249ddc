/*
 * Builds sounds from noise, sine waves and decaying envelopes, sample by sample. Rain makes two
 * independently seeded channels, levels them together and then adds drops that wrap round the end.
 * The one-shots compute a single channel and duplicate it through Mono. Filters and oscillators
 * carry state from one sample to the next, so the loops must run in order from the first frame.
 */
#include "Procedural.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace soundtool {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Fixed seeds: every render gives the same clip.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) { }
    double Next() // uniform in [-1, 1)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits, as many as a double holds exactly, divided by 2^52 give 0 up to 2, then
        // shifted down by 1.
        return static_cast<double>(state_ >> 11U) / 4503599627370496.0 - 1.0;
    }

private:
    std::uint64_t state_;
};

// A one-pole low-pass step towards x.
struct LowPass {
    // The share of the gap to x closed per step: for 900 Hz at 48000 it is about 0.11, so from 0 a
    // steady input of 1 gives 0.11, then 0.21. A higher cutoff follows faster.
    double a;
    double y = 0.0;
    LowPass(double hz, int rate) : a(1.0 - std::exp(-kTwoPi * hz / rate)) { }
    double Step(double x) { return y += a * (x - y); }
};

// Filtered noise for one channel, periodic over frames: the filters run a
// whole period first so the kept period starts in their steady state.
std::vector<float> RainChannel(int rate, std::size_t frames, std::uint64_t seed)
{
    Noise noise(seed);
    // Kept in a buffer because both passes must filter the very same noise for the end to join the
    // start.
    std::vector<double> white(frames);
    for (double& w : white) {
        w = noise.Next();
    }
    LowPass body1(900.0, rate);
    LowPass body2(2400.0, rate);
    LowPass rumble(140.0, rate);
    std::vector<float> out(frames);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double soft = body2.Step(body1.Step(white[i]));
            // Taking away what lies below roughly 140 Hz leaves the hiss without its rumble.
            const double highPassed = soft - rumble.Step(soft);
            if (pass == 1) {
                out[i] = static_cast<float>(highPassed);
            }
        }
    }
    // Gusts whose periods divide the loop.
    const double phase = static_cast<double>(seed % 7U);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        // Two and five whole cycles over the loop, so the gust has the same value at t = 0 and t =
        // 1. It stays between 0.74 and 1.26.
        const double gust =
            1.0 + 0.18 * std::sin(kTwoPi * 2.0 * t + phase) + 0.08 * std::sin(kTwoPi * 5.0 * t + 2 * phase);
        out[i] = static_cast<float>(out[i] * gust);
    }
    return out;
}

void Normalise(Stereo& sound, float rms)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < sound.left.size(); ++i) {
        sum += sound.left[i] * sound.left[i] + sound.right[i] * sound.right[i];
    }
    // The level is taken over both channels together and one gain serves both, which keeps their
    // balance. A silent sound fails the test below and keeps gain 1.
    const double present = std::sqrt(sum / static_cast<double>(2 * sound.left.size()));
    const auto gain = static_cast<float>(present > 0.0 ? rms / present : 1.0);
    for (std::size_t i = 0; i < sound.left.size(); ++i) {
        sound.left[i] *= gain;
        sound.right[i] *= gain;
    }
}

Stereo Mono(std::vector<float> samples) { return {samples, samples}; }

} // namespace

Stereo Rain(int sampleRate, std::size_t frames)
{
    // The noise bed is levelled before the drops are added, so the 0.1 holds for the bed alone.
    Stereo rain{RainChannel(sampleRate, frames, 11), RainChannel(sampleRate, frames, 23)};
    Normalise(rain, 0.1F);
    // Drops: short soft ticks scattered across the field, wrapping round the
    // loop's end.
    Noise place(37);
    // About 18 drops a second: ten seconds give 180. Each drop takes five draws from the same
    // generator, so reordering them changes every drop.
    const auto drops = static_cast<std::size_t>(18.0 * static_cast<double>(frames) / sampleRate);
    for (std::size_t d = 0; d < drops; ++d) {
        const auto at = static_cast<std::size_t>((place.Next() + 1.0) / 2.0 * static_cast<double>(frames));
        const double level = 0.02 + 0.05 * (place.Next() + 1.0) / 2.0;
        const double pan = (place.Next() + 1.0) / 2.0;
        const double hz = 1100.0 + 900.0 * (place.Next() + 1.0) / 2.0;
        const double decay = 0.004 + 0.006 * (place.Next() + 1.0) / 2.0;
        // Six decay times, where the tick has fallen to about 0.25% of its level; a decay of 0.01
        // s gives 2880 frames at 48000.
        const auto length = static_cast<std::size_t>(decay * 6.0 * sampleRate);
        for (std::size_t i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double s = level * std::exp(-t / decay) * std::sin(kTwoPi * hz * t);
            const std::size_t j = (at + i) % frames;
            // Square roots keep the power the same wherever the drop sits: at pan 0.5 both sides
            // get 0.71.
            rain.left[j] += static_cast<float>(s * std::sqrt(1.0 - pan));
            rain.right[j] += static_cast<float>(s * std::sqrt(pan));
        }
    }
    return rain;
}

Stereo Pop(int sampleRate, double fromHz, double toHz, double decaySeconds, double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> out(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.012);
        // The phase is summed step by step because the pitch moves; computing it from hz times t
        // would bend the glide. From 900 to 500 Hz, the pitch is near 647 Hz after 12 ms.
        phase += kTwoPi * hz / sampleRate;
        // A 1.5 ms ramp from zero avoids a click at the start.
        const double attack = std::min(1.0, t / 0.0015);
        const double envelope = attack * std::exp(-t / decaySeconds);
        out[i] = static_cast<float>(envelope * (std::sin(phase) + 0.15 * std::sin(2.0 * phase)));
    }
    return Mono(std::move(out));
}

Stereo Whoosh(int sampleRate, double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> out(frames);
    Noise noise(5);
    // A resonant band-pass (state-variable filter) swept up as the card comes.
    double low = 0.0;
    double band = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        // Rises by equal ratios, from 350 Hz to 1750 Hz at the end.
        const double hz = 350.0 * std::pow(5.0, t);
        const double f = 2.0 * std::sin(std::numbers::pi * hz / sampleRate);
        // The 0.5 damps the resonance; a smaller value would ring more. The order matters: band
        // takes in the new high, then low takes in the new band.
        const double high = noise.Next() - low - 0.5 * band;
        band += f * high;
        low += f * band;
        // Zero at both ends and highest at about 37% of the length, so the sound swells faster
        // than it fades. Squaring softens both ends.
        const double envelope = std::sin(std::numbers::pi * std::pow(t, 0.7));
        out[i] = static_cast<float>(band * envelope * envelope);
    }
    return Mono(std::move(out));
}

Stereo Thud(int sampleRate, double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> out(frames);
    Noise noise(9);
    LowPass knock(260.0, sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Drops from 116 Hz towards 46 Hz, most of the way within 0.1 s.
        const double hz = 46.0 + 70.0 * std::exp(-t / 0.05);
        phase += kTwoPi * hz / sampleRate;
        const double attack = std::min(1.0, t / 0.002);
        const double tone = std::sin(phase) * std::exp(-t / 0.11);
        // The filter takes away much of the noise's level, which the factor 3 partly restores.
        // This burst dies in a fraction of the tone's time.
        const double click = knock.Step(noise.Next()) * 3.0 * std::exp(-t / 0.02);
        out[i] = static_cast<float>(attack * (tone + click));
    }
    return Mono(std::move(out));
}

} // namespace soundtool
