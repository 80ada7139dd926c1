// Ogg Vorbis encoding through libvorbisenc: three header packets, then blocks of analysed PCM.
#include "sound/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kSerial = 0x564C4D58;  // fixed: repeatable output
// Frames handed to the analysis buffer per pass: 2500 frames go in as 1024, 1024 and 452.
constexpr size_t kBlockFrames = 1024;

// A page's header and body are written back to back, so out is a plain Ogg byte stream.
void append_page(const ogg_page& page, std::vector<uint8_t>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished block of the encoder into pages.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<uint8_t>& out)
{
    ogg_packet packet;
    ogg_page page;
    // Each ready block is analysed, then passed through bitrate management, which may hold packets
    // back until more blocks arrive; pageout emits only full pages and keeps the rest in the
    // stream.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) append_page(page, out);
        }
    }
}

}  // namespace

bool encode_ogg(const int16_t* samples, size_t frames, int channels, uint32_t rate, float quality,
                std::vector<uint8_t>& out)
{
    // Cleared first, so a failed encode leaves out empty.
    out.clear();
    vorbis_info info;
    vorbis_info_init(&info);
    // Only info has been set up here, so a rejected channel count, rate or quality clears just
    // that.
    if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_packet id, comments, codebooks;
    // The comment header is written with no tags added.
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The audio starts on a page of its own.
    while (ogg_stream_flush(&stream, &page)) append_page(page, out);

    for (size_t done = 0; done < frames;) {
        const size_t count = frames - done < kBlockFrames ? frames - done : kBlockFrames;
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Samples scale to the range -1 to 1: -32768 gives -1.0 and 16384 gives 0.5.
                buffer[c][i] =
                    samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain(dsp, block, stream, out);
        done += count;
    }
    // Writing zero frames marks the end, so the encoder releases its last partial block and the
    // end-of-stream packet for the drain and flush below.
    vorbis_analysis_wrote(&dsp, 0);
    drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page)) append_page(page, out);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}
