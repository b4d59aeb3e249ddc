/*
 * Turns a RIFF WAVE file into a float clip. ReadWav loads the bytes and ParseWav walks the chunks:
 * the format chunk says how to read samples, the data chunk after it is decoded through
 * DecodeSample and ends the walk, and other chunks are stepped over. The byte helpers check no
 * bounds, so ParseWav has to compare sizes before it calls them.
 */
#include "platform/audio/WavReader.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built from shifts, so the result is little-endian on any host: the bytes 44 AC 00 00 in hex give
// 44100.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8U) |
        (static_cast<std::uint32_t>(b[at + 2]) << 16U) | (static_cast<std::uint32_t>(b[at + 3]) << 24U);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8U));
}

// Compares exactly four bytes without a terminator, which is why "fmt " carries its trailing
// space.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag)
{
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

float DecodeSample(std::span<const std::uint8_t> b, std::size_t at, std::uint16_t format, int bits)
{
    if (format == kFormatFloat) {
        return std::bit_cast<float>(ReadU32(b, at));
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 0.9921875.
        return (static_cast<float>(b[at]) - 128.0F) / 128.0F;
    case 16:
        // Wider samples are signed: -32768 gives -1 and 16384 gives 0.5.
        return static_cast<float>(static_cast<std::int16_t>(ReadU16(b, at))) / 32768.0F;
    case 24: {
        // Three FF bytes make 0x00FFFFFF; shifted up to 0xFFFFFF00 that is -256, and shifting back
        // gives -1.
        const std::uint32_t raw = b[at] | (b[at + 1] << 8U) | (b[at + 2] << 16U);
        const std::int32_t value = static_cast<std::int32_t>(raw << 8U) >> 8; // sign-extend
        return static_cast<float>(value) / 8388608.0F;
    }
    default:
        // 32-bit PCM, as ParseWav refuses other widths. A float cannot hold every 32-bit integer,
        // so the division is done in double and rounded at the end.
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(b, at))) / 2147483648.0);
    }
}

ClipResult Fail(std::string why) { return {nullptr, std::move(why)}; }

} // namespace

ClipResult ParseWav(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return Fail("not a RIFF WAVE file");
    }
    std::uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap; comparing
        // with what is left also avoids adding an unchecked size.
        if (size > bytes.size() - body) {
            return Fail("chunk runs past the end of the file");
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                return Fail("format chunk too short");
            }
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
            // The sub-format sits at bytes 24 and 25, hence the 26. In a shorter chunk the format
            // stays extensible and is refused at the data chunk.
            if (format == kFormatExtensible && size >= 26) {
                format = ReadU16(bytes, body + 24); // the sub-format's first two bytes
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) {
                return Fail("data before the format chunk");
            }
            const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = format == kFormatFloat && bits == 32;
            if (!pcm && !floats) {
                return Fail(
                    "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits");
            }
            if (channels != 1 && channels != 2) {
                return Fail("unsupported channel count " + std::to_string(channels));
            }
            // A header rate of 2^31 or more became negative in the cast to int, so it is refused
            // here along with zero.
            if (sampleRate <= 0) {
                return Fail("sample rate must be positive");
            }
            const std::size_t width = static_cast<std::size_t>(bits) / 8;
            // Dividing and multiplying back drops a partial frame at the end: 10 bytes of 16-bit
            // stereo are 5 samples, of which 4 are kept.
            const std::size_t count =
                size / width / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
            std::vector<float> samples(count);
            for (std::size_t i = 0; i < count; ++i) {
                samples[i] = DecodeSample(bytes, body + i * width, format, bits);
            }
            return {MakeClip(sampleRate, channels, std::move(samples)), {}};
        }
        at = body + size + (size & 1U); // chunks are padded to even sizes
    }
    return Fail("no data chunk");
}

ClipResult ReadWav(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail("cannot open " + path.string());
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ClipResult result = ParseWav(bytes);
    // ParseWav sees only bytes, so the path is added to its reason here.
    if (!result.clip) {
        result.error = path.string() + ": " + result.error;
    }
    return result;
}

} // namespace platform
