// Music as Ogg Vorbis: a tenth of the size of the same samples as PCM, and the mixer streams it.

#include "Sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace art {

namespace {

// A low quality suits a mono tune of plain tones at 22 kHz: about 18 kbit/s, a twentieth of its
// 16-bit samples, with the coding's noise some 23 dB under the music.
constexpr float kQuality = 0.1f;
constexpr int kBlock = 1024; // samples handed to the encoder at a time

} // namespace

bool writeOgg(const std::string& path, const Samples& s, uint32_t serial) {
    std::ofstream out(path, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSoundRate, kQuality) != 0) {
        std::fprintf(stderr, "artgen: the Vorbis encoder refuses mono at %d Hz\n", kSoundRate);
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial)); // fixed, so the file is the same on every build

    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        while (ogg_stream_flush(&stream, &page)) writePage(); // the audio starts on a page of its own
    }

    bool ended = false;
    for (size_t at = 0; !ended;) {
        const size_t n = std::min<size_t>(kBlock, s.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage();
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0 && !ended) { // the last packets wait for a full page: flush them
            while (ogg_stream_flush(&stream, &page)) writePage();
            ended = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!out) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

} // namespace art
