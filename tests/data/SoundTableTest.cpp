/*
 * Loads the shipped sound table and measures whether its loops join smoothly, then feeds the
 * loader faulty tables and checks its errors. For the shipped sounds, StepsOf reduces each clip to
 * two numbers that the test compares. For the faulty ones, each BadTable row is written into a
 * temporary folder beside small silent WAV files, loaded, and matched against the message it must
 * cause.
 */
#include "data/SoundTable.h"

#include "data/DataError.h"
#include "platform/core/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clip = std::shared_ptr<const platform::AudioClip>;

// The step from the last sample round to the first, and the step between
// neighbouring samples that only one in a thousand exceeds. A click at the
// join stands far out of the steps of the sound around it; an onset that
// starts a bar is one of many alike.
struct Steps {
    // The threshold, taken from the steps of all channels pooled together.
    float rare = 0.0F;
    // The largest jump at the join over the channels, so a click in one channel is enough to show.
    float atLoop = 0.0F;
};

// Needs at least one channel and two frames; with fewer there is no inner step to pick from.
Steps StepsOf(const platform::AudioClip& clip)
{
    Steps steps;
    const auto channels = static_cast<std::size_t>(clip.channels);
    const std::size_t frames = clip.Frames();
    std::vector<float> inside;
    inside.reserve(channels * frames);
    for (std::size_t c = 0; c < channels; ++c) {
        for (std::size_t i = 1; i < frames; ++i) {
            // Samples are interleaved, so neighbours in one channel lie a whole frame apart. In
            // stereo, frame 3 of channel 1 is sample 7 and is compared with sample 5.
            inside.push_back(std::abs(clip.samples[i * channels + c] - clip.samples[(i - 1) * channels + c]));
        }
        steps.atLoop = std::max(steps.atLoop, std::abs(clip.samples[c] - clip.samples[(frames - 1) * channels + c]));
    }
    // Multiplying before dividing keeps the integer result exact enough: 10000 steps give index
    // 9990, leaving nine steps after it. The index stays below the size as long as there is a
    // step.
    const auto rare = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() * 999 / 1000);
    // Puts the value that a full sort would place at this position there, without sorting the
    // rest.
    std::nth_element(inside.begin(), rare, inside.end());
    steps.rare = *rare;
    return steps;
}

TEST(SoundTable, TheShippedSoundsAreAllThereAndTheirLoopsJoinWithoutAJump)
{
    const drovenne::SoundTable table = drovenne::LoadSoundTable(platform::AssetDir());
    // A set, so a kind listed twice counts once and the 17 below are distinct kinds.
    std::set<pebblekit::EffectsTypes> effects;
    for (const pebblekit::EffectsData& effect : table.radio.allEffects) {
        effects.insert(effect.effectsType);
        EXPECT_GT(effect.effectsClip->Frames(), 0u) << effect.refName;
    }
    EXPECT_EQ(effects.size(), 17u);
    ASSERT_EQ(table.radio.allAmbientMusic.size(), 2u);

    std::vector<std::pair<std::string, Clip>> loops{{"mainLoop", table.music.mainLoop}, {"bass", table.music.bass},
        {"kick", table.music.kick}, {"hiHat", table.music.hiHat}};
    EXPECT_GE(table.music.mainLoop->Seconds(), 60.0);
    for (const pebblekit::AmbientData& ambient : table.radio.allAmbientMusic) {
        EXPECT_TRUE(ambient.isLoop);
        // The name only labels the output and failures; whatever is not the menu's ambient is
        // called rain.
        loops.emplace_back(
            ambient.ambientType == pebblekit::AmbientTypes::MenuAmbient ? "menu" : "rain", ambient.ambientClip);
    }
    for (const auto& [name, clip] : loops) {
        const Steps steps = StepsOf(*clip);
        // The floor of 0.001 keeps a nearly silent loop from failing over a tiny step. With a rare
        // step of 0.0002, a join of 0.0005 still passes; with 0.02, the join must stay below 0.02.
        EXPECT_LT(steps.atLoop, std::max(1e-3F, steps.rare)) << name;
        std::cout << "[ figures  ] " << name << ": step at the loop " << steps.atLoop << ", one step in a thousand "
                  << "inside over " << steps.rare << "\n";
    }
}

// A mono 16-bit WAV of the given frames of silence.
void WriteWav(const fs::path& file, std::uint32_t frames)
{
    // WAV numbers are little-endian, so the low byte goes first: 960 becomes C0 03 00 00 in hex.
    const auto u32 = [](std::uint32_t v) {
        return std::string{
            static_cast<char>(v), static_cast<char>(v >> 8U), static_cast<char>(v >> 16U), static_cast<char>(v >> 24U)};
    };
    const auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8U)}; };
    // The RIFF size counts the 36 header bytes that follow it plus the data. For 480 frames the
    // data takes 960 bytes and the size is 996. The byte rate of 96000 is 48000 frames of 2 bytes.
    std::string bytes = "RIFF" + u32(36 + frames * 2) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(48000) +
        u32(96000) + u16(2) + u16(16) + "data" + u32(frames * 2) + std::string(frames * 2, '\0');
    testsupport::WriteBytes(file, bytes);
}

struct BadTable {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    const char* table; // "%E" stands for a good list of effects
    // A piece of the expected message, found anywhere in it.
    const char* says;
};

class BadSoundTable : public ::testing::TestWithParam<BadTable> { };

TEST_P(BadSoundTable, StopsStartUpNamingTheFileTheMemberAndTheFault)
{
    const testsupport::TempDir dir;
    fs::create_directories(dir / "audio");
    WriteWav(dir / "audio/a.wav", 480);
    // Half as long as a.wav, for the row whose kick layer must not match the main loop.
    WriteWav(dir / "audio/short.wav", 240);
    std::string table = GetParam().table;
    const std::string music = R"("music": {"mainLoop": "a.wav", "bass": "a.wav", "kick": "a.wav", "hiHat": "a.wav"})";
    // Rows with this mark get a valid music block in its place; a row without it brings its own.
    if (const auto at = table.find("%M"); at != std::string::npos) {
        table.replace(at, 2, music);
    }
    testsupport::WriteBytes(dir / "audio/sounds.json", table);
    // Stays in place if loading succeeds, so both searches below fail and print it.
    std::string error = "no error";
    try {
        drovenne::LoadSoundTable(dir.Path());
    } catch (const drovenne::DataError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find((dir / "audio/sounds.json").string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Each row has a single fault, so the message can only be about that one. The path in it counts
// from zero: in KindTwice the second entry is the one reported, as /allEffects/1. MissingClip
// names rain.ogg, which the test never writes.
INSTANTIATE_TEST_SUITE_P(SoundTable, BadSoundTable,
    ::testing::Values(
        BadTable{"UnknownKind",
            R"({%M, "allAmbientMusic": [], "allEffects": [{"effectsType": "Fanfare", "effectsClip": "a.wav"}]})",
            "/allEffects/0/effectsType: unknown EffectsTypes \"Fanfare\""},
        BadTable{"KindTwice",
            R"({%M, "allAmbientMusic": [], "allEffects": [{"effectsType": "StarEarned", "effectsClip": "a.wav"},
                {"effectsType": "StarEarned", "effectsClip": "a.wav"}]})",
            "/allEffects/1: StarEarned is listed twice"},
        BadTable{"MissingClip",
            R"({%M, "allAmbientMusic": [{"ambientType": "RainAmbient", "ambientClip": "rain.ogg"}], "allEffects": []})",
            "/allAmbientMusic/0/ambientClip: cannot open"},
        BadTable{"LayerOfAnotherLength",
            R"({"music": {"mainLoop": "a.wav", "bass": "a.wav", "kick": "short.wav", "hiHat": "a.wav"},
                "allAmbientMusic": [], "allEffects": []})",
            "/music/kick: the layer's length differs from the main loop's"},
        BadTable{"VolumeAboveOne",
            R"({%M, "allAmbientMusic": [], "allEffects": [{"effectsType": "Highscore", "effectsClip": "a.wav",
                "volume": 1.5}]})",
            "/allEffects/0/volume: expected a volume from 0 to 1"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
