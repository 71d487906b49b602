/*
 * Recognises a stream by its first 12 bytes and cuts it into packets. parseBytes picks WAVE or
 * MPEG once, then sends each later piece to parseWave, a step machine over pending_, or to
 * parseMpeg, which leaves buffering and framing to libmpg123. Either one records the format and
 * announces it before its first packets go out. The property getters answer unsupportedProperty
 * until then.
 */
#include "Platform/Media/AudioFileStream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace media {

namespace {

// The library is set up once per process, however many streams are opened and on whatever threads.
void initMpg123() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

uint32_t le32(const uint8_t* p) {
    // The top byte is widened to unsigned before its shift, as a set high bit would not fit a
    // signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

// The longest frame a layer and version allow at this rate, padding included.
uint32_t mpegUpperBound(int layer, bool version1, long rate) {
    if (rate <= 0) return 0;
    switch (layer) {
        case 1:
            return uint32_t((12 * (version1 ? 448000 : 256000) / rate + 1) * 4);
        case 2:
            return uint32_t(144 * (version1 ? 384000 : 160000) / rate + 1);
        default:
            return uint32_t((version1 ? 144 * 320000 : 72 * 160000) / rate + 1);
    }
}

}  // namespace

struct AudioFileStream::Mpg {
    mpg123_handle* handle = nullptr;
    ~Mpg() {
        if (handle) mpg123_delete(handle);
    }
};

Status AudioFileStream::open(PropertyListener listener, PacketsCallback packets, uint32_t typeHint,
                             std::unique_ptr<AudioFileStream>& out) {
    // The packets callback is called without a check later, so it is required here; the listener
    // may be empty.
    if (!packets) return status::invalidParameter;
    std::unique_ptr<AudioFileStream> s(new AudioFileStream());
    s->listener_ = std::move(listener);
    s->packets_ = std::move(packets);
    s->typeHint_ = typeHint;
    out = std::move(s);
    return status::ok;
}

// Defined here because Mpg is only a forward declaration in the header, and unique_ptr needs the
// whole type to delete it.
AudioFileStream::~AudioFileStream() = default;

Status AudioFileStream::close() {
    if (closed_) return status::invalidParameter;
    closed_ = true;
    mpg_.reset();
    return status::ok;
}

Status AudioFileStream::parseBytes(const uint8_t* data, uint32_t size, bool) {
    if (closed_) return status::invalidParameter;
    if (size == 0) return status::ok;
    if (kind_ == Kind::unknown) {
        // Pieces are gathered until 12 bytes are there: after 5 and then 10 bytes, all 15 go to
        // the chosen parser in one call.
        pending_.insert(pending_.end(), data, data + size);
        if (pending_.size() < 12) return status::ok;
        std::vector<uint8_t> first;
        // The swap leaves pending_ empty. parseWave appends its input to pending_, so bytes left
        // there would be read twice.
        first.swap(pending_);
        bool wave =
            std::memcmp(first.data(), "RIFF", 4) == 0 && std::memcmp(first.data() + 8, "WAVE", 4) == 0;
        kind_ = wave ? Kind::wave : Kind::mpeg;
        if (!wave) {
            initMpg123();
            mpg_ = std::make_unique<Mpg>();
            int err = 0;
            mpg_->handle = mpg123_new(nullptr, &err);
            if (!mpg_->handle) return status::invalidFile;
            mpg123_param(mpg_->handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
            if (mpg123_open_feed(mpg_->handle) != MPG123_OK) return status::invalidFile;
        }
        return kind_ == Kind::wave ? parseWave(first.data(), uint32_t(first.size()))
                                   : parseMpeg(first.data(), uint32_t(first.size()));
    }
    return kind_ == Kind::wave ? parseWave(data, size) : parseMpeg(data, size);
}

void AudioFileStream::announceFormat() {
    // Set before the listener runs, so that it can already ask for dataFormat from inside the
    // call.
    formatKnown_ = true;
    if (!listener_) return;
    listener_(*this, Property::dataFormat);
    listener_(*this, Property::formatList);
    listener_(*this, Property::readyToProducePackets);
}

// Collects the frames completed by this piece in block_, with offsets in descs_, and hands them on
// in one callback unless a format change or an error splits them.
Status AudioFileStream::parseMpeg(const uint8_t* data, uint32_t size) {
    mpg123_handle* mh = mpg_->handle;
    if (mpg123_feed(mh, data, size) != MPG123_OK) return status::invalidFile;
    block_.clear();
    descs_.clear();
    auto flush = [&] {
        if (descs_.empty()) return;
        packets_(block_.data(), uint32_t(block_.size()), uint32_t(descs_.size()), descs_.data());
        block_.clear();
        descs_.clear();
    };
    for (;;) {
        int rc = mpg123_framebyframe_next(mh);
        // An incomplete frame stays inside the library until the next feed.
        if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            mpg123_frameinfo2 info{};
            mpg123_info2(mh, &info);
            // Frames gathered so far are delivered before the change is handled. Only the first
            // format is recorded and announced; later ones leave format_ alone.
            flush();
            if (!formatKnown_) {
                format_ = StreamFormat{};
                format_.sampleRate = double(rate);
                format_.formatID = format::mpegLayer3;
                format_.framesPerPacket = uint32_t(mpg123_spf(mh));
                format_.channelsPerFrame = uint32_t(channels);
                upperBound_ = mpegUpperBound(info.layer, info.version == MPG123_1_0, rate);
                announceFormat();
            }
        } else if (rc != MPG123_OK) {
            flush();
            return status::invalidFile;
        }
        unsigned long header = 0;
        unsigned char* body = nullptr;
        size_t bodyBytes = 0;
        // The frame that brought a new format also gets here, so it is not lost as a packet.
        if (mpg123_framedata(mh, &header, &body, &bodyBytes) != MPG123_OK) continue;
        PacketDescription d;
        d.startOffset = int64_t(block_.size());
        // The library returns the 4 header bytes apart from the body, so they are put back in
        // front, highest byte first. A body of 413 bytes makes a packet of 417, and the next one
        // starts at offset 417.
        d.dataByteSize = uint32_t(bodyBytes + 4);
        for (int shift = 24; shift >= 0; shift -= 8) block_.push_back(uint8_t(header >> shift));
        block_.insert(block_.end(), body, body + bodyBytes);
        maxPacket_ = std::max(maxPacket_, d.dataByteSize);
        descs_.push_back(d);
    }
    flush();
    return status::ok;
}

// Each step either consumes bytes by moving pos or breaks to wait for more. waveStep_ and
// chunkLeft_ carry the place in the file over to the next call.
Status AudioFileStream::parseWave(const uint8_t* data, uint32_t size) {
    pending_.insert(pending_.end(), data, data + size);
    size_t pos = 0;
    auto left = [&] { return pending_.size() - pos; };
    for (;;) {
        if (waveStep_ == WaveStep::riff) {
            if (left() < 12) break;
            pos += 12;
            waveStep_ = WaveStep::chunkHeader;
        } else if (waveStep_ == WaveStep::chunkHeader) {
            if (left() < 8) break;
            const uint8_t* h = pending_.data() + pos;
            chunkLeft_ = le32(h + 4);
            pos += 8;
            if (std::memcmp(h, "fmt ", 4) == 0) {
                // The format is read whole, so its size is bounded before anything waits for it.
                if (chunkLeft_ > kMaxFormatChunk) return status::invalidFile;
                // RIFF chunks are padded to an even length, so a size of 17 takes up 18 bytes.
                chunkLeft_ += chunkLeft_ & 1;
                waveStep_ = WaveStep::fmtChunk;
            } else if (std::memcmp(h, "data", 4) == 0) {
                // Samples cannot be cut without the packet size, so the format chunk must come
                // first.
                if (!formatKnown_) return status::invalidFile;
                // The pad byte is kept apart from chunkLeft_ so that it is never handed on as
                // sound.
                dataPad_ = chunkLeft_ & 1;
                waveStep_ = WaveStep::data;
            } else {
                chunkLeft_ += chunkLeft_ & 1;
                waveStep_ = WaveStep::skipChunk;
            }
        } else if (waveStep_ == WaveStep::fmtChunk) {
            // The fields read below reach up to byte 15 of the chunk.
            if (chunkLeft_ < 16) return status::invalidFile;
            if (left() < chunkLeft_) break;
            const uint8_t* f = pending_.data() + pos;
            uint16_t tag = le16(f), channels = le16(f + 2), blockAlign = le16(f + 12), bits = le16(f + 14);
            uint32_t rate = le32(f + 4);
            // A zero blockAlign must be refused, as the data step divides by it.
            if ((tag != 1 && tag != 0xFFFE) || channels == 0 || blockAlign == 0 || rate == 0 || bits == 0)
                return status::invalidFile;
            pos += chunkLeft_;
            if (!formatKnown_) {
                format_ = StreamFormat{};
                format_.sampleRate = rate;
                format_.formatID = format::linearPCM;
                format_.formatFlags = format::flagSignedInteger | format::flagPacked;
                format_.bytesPerPacket = blockAlign;
                format_.framesPerPacket = 1;
                format_.bytesPerFrame = blockAlign;
                format_.channelsPerFrame = channels;
                format_.bitsPerChannel = bits;
                upperBound_ = maxPacket_ = blockAlign;
                announceFormat();
            }
            waveStep_ = WaveStep::chunkHeader;
        } else if (waveStep_ == WaveStep::skipChunk) {
            // Skipped bytes are dropped as they come, so a large chunk never has to be held whole.
            uint64_t n = std::min<uint64_t>(chunkLeft_, left());
            pos += n;
            chunkLeft_ -= n;
            if (chunkLeft_ > 0) break;
            waveStep_ = WaveStep::chunkHeader;
        } else {
            if (chunkLeft_ < format_.bytesPerPacket) {
                // The end of the samples: a piece shorter than a packet is no packet, and it is
                // passed over with the pad byte of an odd-sized chunk rather than waited for.
                chunkLeft_ += dataPad_;
                waveStep_ = WaveStep::skipChunk;
                continue;
            }
            uint64_t whole = std::min<uint64_t>(chunkLeft_, left());
            // Only whole packets go out: with 4-byte packets and 10 bytes at hand, 8 are sent and
            // 2 wait. A chunk of 1003 bytes ends with 3 left, which are skipped with the pad byte.
            whole -= whole % format_.bytesPerPacket;
            if (whole == 0) break;
            const uint8_t* p = pending_.data() + pos;
            pos += whole;
            chunkLeft_ -= whole;
            // The pointer leads into pending_, which is trimmed below, so the callback must copy
            // what it wants to keep.
            packets_(p, uint32_t(whole), uint32_t(whole / format_.bytesPerPacket), nullptr);
            // The callback may have closed the stream, so no further packets are sent.
            if (closed_) return status::ok;
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + long(pos));
    return status::ok;
}

Status AudioFileStream::dataFormat(StreamFormat& out) const {
    if (!formatKnown_) return status::unsupportedProperty;
    out = format_;
    return status::ok;
}

Status AudioFileStream::formatListSize(uint32_t& bytes) const {
    if (!formatKnown_) return status::unsupportedProperty;
    bytes = sizeof(FormatListItem);
    return status::ok;
}

Status AudioFileStream::formatList(std::vector<FormatListItem>& out) const {
    if (!formatKnown_) return status::unsupportedProperty;
    out.assign(1, FormatListItem{format_, 0});
    return status::ok;
}

Status AudioFileStream::packetSizeUpperBound(uint32_t& out) const {
    // The bound is also 0 when the decoder gave no usable sample rate.
    if (!formatKnown_ || upperBound_ == 0) return status::unsupportedProperty;
    out = upperBound_;
    return status::ok;
}

Status AudioFileStream::maximumPacketSize(uint32_t& out) const {
    // For MPEG this grows as larger frames arrive; for WAVE it is the fixed packet size from the
    // start.
    if (!formatKnown_ || maxPacket_ == 0) return status::unsupportedProperty;
    out = maxPacket_;
    return status::ok;
}

Status AudioFileStream::magicCookieSize(uint32_t&) const {
    return status::unsupportedProperty;
}

Status AudioFileStream::magicCookie(std::vector<uint8_t>&) const {
    return status::unsupportedProperty;
}

}  // namespace media
