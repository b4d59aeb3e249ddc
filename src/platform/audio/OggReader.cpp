/*
 * Decodes a whole Ogg Vorbis file into a float clip, and picks the reader for a sound file by its
 * extension. ReadOgg loads the bytes; ParseOgg opens them with libvorbisfile through callbacks
 * over a MemoryFile, checks channels and length, then decodes block by block. Failures come back
 * as a reason without a clip, and ReadOgg puts the path in front of it.
 */
#include "platform/audio/OggReader.h"

#include "platform/audio/WavReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

namespace {

// Longer than any loop the game plays; a bigger claim is a broken file.
constexpr ogg_int64_t kMaxFrames = 48000LL * 60 * 20;

// A view of the caller's bytes, which must outlive the decoder. The position never passes their
// end; ReadMemory relies on that when it subtracts.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& file = *static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, file.bytes.size() - file.position);
    std::memcpy(out, file.bytes.data() + file.position, n);
    file.position += n;
    // Like fread, this reports whole items, not bytes, and a zero size must not reach the
    // division.
    return size == 0 ? 0 : n / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto& file = *static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(file.position);
    } else if (whence == SEEK_END) {
        base = size;
    }
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, as libvorbisfile seeks there to measure the stream. A
    // refused seek leaves the position as it was.
    if (target < 0 || target > size) {
        return -1;
    }
    file.position = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

ClipResult Fail(std::string why) { return {nullptr, std::move(why)}; }

} // namespace

ClipResult ParseOgg(std::span<const std::uint8_t> bytes)
{
    MemoryFile file{bytes};
    OggVorbis_File vorbis;
    // There is no close callback because the memory belongs to the caller.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) {
        return Fail("not an Ogg Vorbis file");
    }
    // Declared only after a successful open, so each return below, errors included, releases the
    // decoder.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vorbis};

    const vorbis_info* info = ov_info(&vorbis, -1);
    if (info == nullptr || (info->channels != 1 && info->channels != 2)) {
        return Fail("Ogg Vorbis with " + std::to_string(info != nullptr ? info->channels : 0) +
            " channels (mono or stereo only)");
    }
    const ogg_int64_t total = ov_pcm_total(&vorbis, -1);
    // Checked before the length sizes the reservation below. The limit is 57,600,000 frames, 20
    // minutes at 48 kHz; a negative total is an error code.
    if (total < 0 || total > kMaxFrames) {
        return Fail("Ogg Vorbis of " + std::to_string(total) + " frames (at most " + std::to_string(kMaxFrames) + ")");
    }
    const int channels = info->channels;
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (frames == 0) {
            break;
        }
        // The sign is tested first, since a negative count cast to size_t would become huge. Gaps
        // in the stream also come back negative and count as damage.
        if (frames < 0 ||
            samples.size() / static_cast<std::size_t>(channels) + static_cast<std::size_t>(frames) >
                static_cast<std::size_t>(total)) {
            return Fail("Ogg Vorbis data is damaged");
        }
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                // The decoder gives one array per channel, so stereo is interleaved here as
                // pcm[0][0], pcm[1][0], pcm[0][1] and so on. Lossy decoding can overshoot full
                // scale, hence the clamp.
                samples.push_back(std::clamp(pcm[c][i], -1.0F, 1.0F));
            }
        }
    }
    return {MakeClip(static_cast<int>(info->rate), channels, std::move(samples)), {}};
}

ClipResult ReadOgg(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail("cannot open " + path.string());
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ClipResult result = ParseOgg(bytes);
    if (!result.clip) {
        result.error = path.string() + ": " + result.error;
    }
    return result;
}

ClipResult ReadSoundFile(const std::filesystem::path& path)
{
    // The comparison is exact, so the extension must be in lower case.
    if (path.extension() == ".ogg") {
        return ReadOgg(path);
    }
    if (path.extension() == ".wav") {
        return ReadWav(path);
    }
    return Fail(path.string() + ": not a .wav or .ogg file");
}

} // namespace platform
