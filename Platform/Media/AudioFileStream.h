#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Media/MediaTypes.h"

namespace media {

// Cuts the bytes of an audio file, given piece by piece as they arrive, into packets and reports
// the stream's properties as it learns them. MPEG audio (layers 1 to 3, framed with libmpg123)
// comes as packets with descriptions; a WAVE file of integer PCM comes as bytes of constant
// packet size without descriptions. The type hint is kept but the bytes decide: other kinds of
// data yield no packets.
//
// The listener and the packets callback are called from inside parseBytes, on its thread. Before
// the first packets the listener hears dataFormat, formatList and readyToProducePackets, in that
// order.
class AudioFileStream {
public:
    enum class Property { readyToProducePackets, dataFormat, formatList };
    using PropertyListener = std::function<void(AudioFileStream&, Property)>;
    // data, numberBytes, numberPackets, descriptions (nullptr for data of constant packet size)
    using PacketsCallback = std::function<void(const uint8_t*, uint32_t, uint32_t, const PacketDescription*)>;

    static Status open(PropertyListener listener, PacketsCallback packets, uint32_t typeHint,
                       std::unique_ptr<AudioFileStream>& out);
    ~AudioFileStream();

    Status parseBytes(const uint8_t* data, uint32_t size, bool discontinuity);
    // Bytes received but not yet handed on as packets (a header or packet still incomplete). A
    // WAVE stream never keeps more than its format chunk or one packet.
    size_t bufferedBytes() const { return pending_.size(); }
    Status close();

    uint32_t typeHint() const { return typeHint_; }
    Status dataFormat(StreamFormat& out) const;
    Status formatListSize(uint32_t& bytes) const;
    Status formatList(std::vector<FormatListItem>& out) const;
    // The largest packet the format allows, and the largest packet seen so far.
    Status packetSizeUpperBound(uint32_t& out) const;
    Status maximumPacketSize(uint32_t& out) const;
    // MPEG and WAVE streams carry no magic cookie.
    Status magicCookieSize(uint32_t& bytes) const;
    Status magicCookie(std::vector<uint8_t>& out) const;

private:
    AudioFileStream() = default;
    Status parseMpeg(const uint8_t* data, uint32_t size);
    Status parseWave(const uint8_t* data, uint32_t size);
    void announceFormat();

    enum class Kind { unknown, mpeg, wave };
    PropertyListener listener_;
    PacketsCallback packets_;
    uint32_t typeHint_ = 0;
    bool closed_ = false;
    Kind kind_ = Kind::unknown;
    std::vector<uint8_t> pending_;  // bytes kept until the kind or a whole header or packet is known
    struct Mpg;
    std::unique_ptr<Mpg> mpg_;
    StreamFormat format_;
    bool formatKnown_ = false;
    uint32_t upperBound_ = 0;
    uint32_t maxPacket_ = 0;
    // WAVE reading
    enum class WaveStep { riff, chunkHeader, fmtChunk, skipChunk, data };
    // The largest format chunk taken; real ones hold 16 to 40 bytes.
    static constexpr uint64_t kMaxFormatChunk = 1024;
    WaveStep waveStep_ = WaveStep::riff;
    uint64_t chunkLeft_ = 0;
    uint64_t dataPad_ = 0;
    std::vector<uint8_t> block_;
    std::vector<PacketDescription> descs_;
};

}  // namespace media
