#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Media/AudioFileStream.h"

// Hands bytes to an audio file stream and checks what it hands on: the format is announced before
// any packet, described packets lie inside their block, undescribed ones come in whole packets of
// the format's size, and a WAVE stream keeps no more than a chunk header, its format chunk or one
// packet waiting.
class AudioStreaming {
public:
    explicit AudioStreaming(uint32_t typeHint) {
        const media::Status opened = media::AudioFileStream::open(
            [this](media::AudioFileStream& s, media::AudioFileStream::Property p) {
                if (p == media::AudioFileStream::Property::readyToProducePackets) {
                    if (s.dataFormat(format_) != media::status::ok) std::abort();
                    ready_ = true;
                }
            },
            [this](const uint8_t* data, uint32_t bytes, uint32_t count,
                   const media::PacketDescription* descs) { take(data, bytes, count, descs); },
            typeHint, stream_);
        if (opened != media::status::ok) std::abort();
    }

    // The bytes in pieces of the given size; the status of the first piece that fails, or ok.
    media::Status feed(std::string_view bytes, size_t piece, bool wave) {
        for (size_t at = 0; at < bytes.size(); at += piece) {
            const size_t n = std::min(piece, bytes.size() - at);
            const media::Status s =
                stream_->parseBytes(reinterpret_cast<const uint8_t*>(bytes.data() + at), uint32_t(n), false);
            if (wave && stream_->bufferedBytes() > 0x10000) std::abort();
            if (s != media::status::ok) return s;
        }
        return media::status::ok;
    }

    const std::string& packets() const { return packets_; }

private:
    void take(const uint8_t* data, uint32_t bytes, uint32_t count, const media::PacketDescription* descs) {
        if (!ready_ || count == 0) std::abort();
        if (!descs) {
            if (format_.bytesPerPacket == 0 || bytes != uint64_t(count) * format_.bytesPerPacket)
                std::abort();
            packets_.append(reinterpret_cast<const char*>(data), bytes);
            return;
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (descs[i].startOffset < 0 || uint64_t(descs[i].startOffset) + descs[i].dataByteSize > bytes)
                std::abort();
            packets_.append(reinterpret_cast<const char*>(data) + descs[i].startOffset,
                            descs[i].dataByteSize);
        }
    }

    std::unique_ptr<media::AudioFileStream> stream_;
    media::StreamFormat format_;
    bool ready_ = false;
    std::string packets_;
};
