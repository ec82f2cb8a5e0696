/*
 * Turns float sample buffers into a complete WAV or Ogg Vorbis file held in a string, and puts
 * such bytes on disk. Both encoders take the frame count from the first channel and read that many
 * samples from each of the others, so no channel may be shorter. Encoder state is local to each
 * call, and the encoded string is the only thing handed on to the disk writer.
 */
#include "AudioFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sfx {
namespace {

// Low byte first whatever the host's byte order, as WAV fields require: 0x1234 goes out as 34 12.
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// Clamping first makes loud samples saturate instead of wrapping in the cast. -1.0 maps to -32767,
// not -32768; 0.5 gives 16383.5, which rounds away from zero to 16384.
int16_t toPcm(float v) {
    double s = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(std::lround(s));
}

}  // namespace

std::string encodeWav(const std::vector<Buffer>& channels, int rate) {
    const uint16_t nch = static_cast<uint16_t>(channels.size());
    const size_t frames = channels.empty() ? 0 : channels[0].size();
    const uint32_t bytes = static_cast<uint32_t>(frames * nch * 2);
    std::string out;
    out.reserve(44 + bytes);
    out += "RIFF";
    // The RIFF size leaves out the tag and the size field itself: 44 header bytes less 8 is 36,
    // plus the samples.
    put32(out, 36 + bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, nch);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * 2 * nch));
    put16(out, static_cast<uint16_t>(2 * nch));
    put16(out, 16);
    out += "data";
    put32(out, bytes);
    for (size_t i = 0; i < frames; ++i)
        for (const auto& ch : channels) put16(out, static_cast<uint16_t>(toPcm(ch[i])));
    return out;
}

std::string encodeOgg(const std::vector<Buffer>& channels, int rate, double quality) {
    if (channels.empty()) return {};
    const size_t frames = channels[0].size();
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, static_cast<long>(channels.size()), rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "sfx-synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x54414d42);  // fixed serial: identical input, identical file

    std::string out;
    ogg_page og;
    ogg_packet hdr, hdrComm, hdrCode;
    vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
    ogg_stream_packetin(&os, &hdr);
    ogg_stream_packetin(&os, &hdrComm);
    ogg_stream_packetin(&os, &hdrCode);
    // Flush, unlike pageout, forces out a page that is not full, so the audio starts on a fresh
    // page after the three headers, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&os, &og) != 0) {
        out.append(reinterpret_cast<const char*>(og.header), og.header_len);
        out.append(reinterpret_cast<const char*>(og.body), og.body_len);
    }

    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // Reaches 0 once the input is used up: 10000 frames go in as 4096, 4096, 1808, then 0.
        size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            // A count of zero tells libvorbis that the input has ended, so it can finish the last
            // blocks and mark the final packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t c = 0; c < channels.size(); ++c)
                std::memcpy(buf[c], channels[c].data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // One chunk may yield no block or several, so each stage is drained until it has nothing
        // more to give.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    out.append(reinterpret_cast<const char*>(og.header), og.header_len);
                    out.append(reinterpret_cast<const char*>(og.body), og.body_len);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything is written; the last page carries the end marker.
            while (ogg_stream_flush(&os, &og) != 0) {
                out.append(reinterpret_cast<const char*>(og.header), og.header_len);
                out.append(reinterpret_cast<const char*>(og.body), og.body_len);
            }
            eos = true;
        }
    }
    // Reverse order of setup: the block and the DSP state refer to vi, so vi goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

bool writeFileAtomic(const std::string& path, const std::string& data, std::string& error) {
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands on the left so that it runs even after a short write; buffered data may also
    // fail only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        // The message is built before remove, which could overwrite errno.
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace sfx
