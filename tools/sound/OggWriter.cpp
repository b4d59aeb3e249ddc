/*
 * Encodes a stereo sound as Ogg Vorbis and writes it page by page. Samples pass through a chain:
 * the analysis state cuts them into blocks, blocks become packets, and the Ogg stream gathers
 * packets into pages for the file. The three header packets must go in before any audio, and a
 * final write of zero samples ends the stream.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace soundtool {

void WriteOgg(const std::filesystem::path& file, const Stereo& sound, int channels, int sampleRate, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        // The libraries' C structs have no destructors, so what was set up is cleared by hand
        // before throwing.
        vorbis_info_clear(&info);
        throw std::runtime_error("Vorbis refuses these settings for " + file.string());
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "drovenne tools/sound");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    ogg_page page;
    // A page points into the stream's own memory, so it is written before the next one is asked
    // for.
    const auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };

    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the headers out even though the page is not full, so that audio starts on a
    // fresh page as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }

    const std::size_t frames = sound.left.size();
    // Takes out whatever the encoder has ready, which may be nothing: it holds samples back until
    // a block is complete. Pageout gives full pages, so a part-filled one waits for later packets.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                }
            }
        }
    };
    for (std::size_t done = 0; done < frames;) {
        const std::size_t chunk = std::min<std::size_t>(frames - done, 4096);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
        for (std::size_t i = 0; i < chunk; ++i) {
            const float l = sound.left[done + i];
            const float r = sound.right[done + i];
            if (channels == 1) {
                buffer[0][i] = 0.5F * (l + r);
            } else {
                buffer[0][i] = l;
                buffer[1][i] = r;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
        drain();
        done += chunk;
    }
    // Zero samples mark the end, which lets the encoder release its last blocks; the flush then
    // writes the part-filled page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing flushes the buffer, so a full disk may show up only here. Earlier write errors
    // persist in the stream state and are caught by the same test.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace soundtool
