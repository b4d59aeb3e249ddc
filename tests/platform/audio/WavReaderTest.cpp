/*
 * Builds WAV files byte by byte in memory and checks what ParseWav makes of them: samples scaled
 * to floats, or a null clip with an error text. Put and PutTag write the fields, Wav joins them
 * into a whole file, and Truncated cuts bytes off the end to damage one. Two parameterised suites
 * run the readable and the refused files case by case, and a last test sends a real file on disk
 * through ReadWav.
 */
#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low width bytes of value, lowest first, as RIFF stores its numbers. 22050 is 0x5622,
// so a width of 4 appends 0x22, 0x56, 0, 0. The width may be 4 at most, since a 32-bit value
// cannot be shifted by 32.
void Put(Bytes& b, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// A RIFF WAVE with one format chunk and one data chunk of raw sample bytes.
Bytes Wav(std::uint16_t format, int channels, int bits, const Bytes& data, int sampleRate = 22050)
{
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size counts what follows it: the WAVE tag (4), the format chunk's header and body
    // (8 + 16), the data chunk's header (8) and the samples.
    Put(b, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()), 4);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put(b, 16, 4);
    Put(b, format, 2);
    Put(b, static_cast<std::uint32_t>(channels), 2);
    Put(b, static_cast<std::uint32_t>(sampleRate), 4);
    Put(b, static_cast<std::uint32_t>(sampleRate * channels * bits / 8), 4);
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4. The 4-bit mono case comes out as 0 by
    // integer division.
    Put(b, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(b, static_cast<std::uint32_t>(bits), 2);
    PutTag(b, "data");
    Put(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes FloatBytes(std::initializer_list<float> values)
{
    Bytes b;
    for (const float v : values) {
        std::uint32_t raw = 0;
        // Copies the bit pattern; a cast to an integer would convert the value instead.
        std::memcpy(&raw, &v, 4);
        Put(b, raw, 4);
    }
    return b;
}

struct FormatCase {
    std::string name;
    Bytes file;
    int channels;
    std::vector<float> expected;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class WavFormatTest : public testing::TestWithParam<FormatCase> { };

TEST_P(WavFormatTest, DecodesToFloats)
{
    const FormatCase& c = GetParam();
    const platform::ClipResult result = platform::ParseWav(c.file);
    // Stops the test before a null clip is dereferenced, and prints the reader's own reason.
    ASSERT_NE(result.clip, nullptr) << result.error;
    EXPECT_EQ(result.clip->sampleRate, 22050);
    EXPECT_EQ(result.clip->channels, c.channels);
    ASSERT_EQ(result.clip->samples.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(result.clip->samples[i], c.expected[i], 1e-6F) << "sample " << i;
    }
}

// 8-bit samples are unsigned around 0x80, so 0xC0 becomes (192 - 128) / 128 = 0.5. The wider
// integers are signed with the lowest byte first: 0x00 0x40 is 16384 / 32768 = 0.5, and 0xFF 0x7F
// ends one step short of 1.
INSTANTIATE_TEST_SUITE_P(Cases, WavFormatTest,
    testing::Values(FormatCase{"Pcm8Mono", Wav(1, 1, 8, {0x80, 0xC0, 0x00}), 1, {0.0F, 0.5F, -1.0F}},
        FormatCase{"Pcm16Stereo", Wav(1, 2, 16, {0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00}), 2,
            {0.5F, -1.0F, 32767.0F / 32768.0F, 0.0F}},
        FormatCase{"Pcm24Mono", Wav(1, 1, 24, {0x00, 0x00, 0xC0, 0x00, 0x00, 0x40}), 1, {-0.5F, 0.5F}},
        FormatCase{"Pcm32Mono", Wav(1, 1, 32, {0x00, 0x00, 0x00, 0xC0}), 1, {-0.5F}},
        FormatCase{"Float32Stereo", Wav(3, 2, 32, FloatBytes({0.25F, -0.75F})), 2, {0.25F, -0.75F}},
        // A trailing half frame is dropped rather than read past.
        FormatCase{"Pcm16StereoOddTail", Wav(1, 2, 16, {0x00, 0x40, 0x00, 0x40, 0x00, 0x40}), 2, {0.5F, 0.5F}}),
    [](const auto& testCase) { return testCase.param.name; });

// The error member needs to be only a piece of the reader's message, as the test searches for it.
struct ErrorCase {
    std::string name;
    Bytes file;
    std::string error;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class WavErrorTest : public testing::TestWithParam<ErrorCase> { };

TEST_P(WavErrorTest, SaysWhyThereIsNoClip)
{
    const platform::ClipResult result = platform::ParseWav(GetParam().file);
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// Leaves the sizes in the headers as they were, so they promise more than is there. The drop must
// not exceed the size of b, or the unsigned subtraction wraps.
Bytes Truncated(Bytes b, std::size_t drop)
{
    b.resize(b.size() - drop);
    return b;
}

// TruncatedData announces 4 sample bytes but keeps 2. NoData has no samples, so cutting 8 bytes
// removes exactly the data chunk's header and leaves the format chunk last.
INSTANTIATE_TEST_SUITE_P(Cases, WavErrorTest,
    testing::Values(ErrorCase{"Empty", {}, "not a RIFF WAVE"},
        ErrorCase{"NotWave", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE"},
        ErrorCase{"TruncatedData", Truncated(Wav(1, 1, 16, {1, 2, 3, 4}), 2), "past the end"},
        ErrorCase{"Adpcm", Wav(2, 1, 4, {1, 2}), "unsupported sample format 2 with 4 bits"},
        ErrorCase{"Float64", Wav(3, 1, 64, Bytes(8)), "unsupported sample format 3 with 64 bits"},
        ErrorCase{"SixChannels", Wav(1, 6, 16, Bytes(12)), "unsupported channel count 6"},
        ErrorCase{"NoData", Truncated(Wav(1, 1, 16, {}), 8), "no data chunk"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(WavReaderTest, ReadsAFileAndNamesTheOneItCannotOpen)
{
    const auto path = std::filesystem::path(testing::TempDir()) / "drovenne-wav-reader-test.wav";
    {
        const Bytes file = Wav(1, 1, 16, {0x00, 0x40});
        // The enclosing block closes the stream, so the bytes are on disk before ReadWav opens the
        // path.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    const platform::ClipResult read = platform::ReadWav(path);
    ASSERT_NE(read.clip, nullptr) << read.error;
    EXPECT_FLOAT_EQ(read.clip->samples.front(), 0.5F);
    // With the file gone, the same path serves as the missing one below.
    std::filesystem::remove(path);

    const platform::ClipResult missing = platform::ReadWav(path);
    EXPECT_EQ(missing.clip, nullptr);
    EXPECT_NE(missing.error.find(path.string()), std::string::npos);
}

} // namespace
