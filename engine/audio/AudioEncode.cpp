/*
 * Turns interleaved float samples into a complete Ogg Vorbis file in memory. Samples go through
 * libvorbis in chunks and come back as packets, which libogg gathers into pages, and each finished
 * page is appended to the output. The three header packets go first, then the audio, then an empty
 * write that marks the end. All encoder state is local to one call and is released before it
 * returns.
 */
#include "engine/audio/AudioEncode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace Engine::Audio {

namespace {

// Header and body sit in separate buffers that belong to the ogg stream and are reused by later
// calls on it, so both are copied at once.
void AppendPage(const ogg_page& page, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool EncodeVorbis(int channels, int frequency, std::span<const float> samples, float quality, int serialNumber,
                  std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    // Also keeps the division by the channel count further down from dividing by zero. The output
    // is already cleared, so a refused call leaves it empty.
    if (channels <= 0 || frequency <= 0) {
        error = "the encoder needs at least one channel and a sample rate";
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, frequency, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder refuses this channel count, rate or quality";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serialNumber);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here, before any audio is submitted, makes the first audio packet start on a new
    // page, as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

    // Rounds down, so a last incomplete frame is dropped: 7 stereo samples give 3 frames.
    const long frames = static_cast<long>(samples.size() / static_cast<std::size_t>(channels));
    constexpr long kChunk = 1024;
    long at = 0;
    bool eos = false;
    while (!eos) {
        // 2500 frames go in as 1024, 1024 and 452; the next round gets 0 and signals the end.
        // Empty input signals it in the first round.
        const long n = std::min(kChunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long f = 0; f < n; ++f) {
                for (int c = 0; c < channels; ++c) buffer[c][f] = samples[static_cast<std::size_t>((at + f) * channels + c)];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        // The encoder holds samples back until it has a full block, so one chunk can give no block
        // or several; all that are ready are drained before more goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(page, out);
                    if (ogg_page_eos(&page) != 0) eos = true;
                }
            }
        }
        // Ends the loop even if no page carried the end mark, after writing out whatever the
        // stream still holds.
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
            eos = true;
        }
    }
    // The block and the dsp state refer to the info, so the info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace Engine::Audio
