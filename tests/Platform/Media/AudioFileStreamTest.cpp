/*
 * Checks the audio stream parser, which takes a file's bytes in pieces and hands back properties
 * and packets through callbacks. A Collector opens the stream, feeds it and joins the packet
 * bytes, so that the tests can compare them with the end of the input. MPEG packets come with
 * descriptions of their place and size, and PCM packets without, as they all have the same size.
 * The last tests feed data that is no audio and WAVE chunks with misleading sizes.
 */
#include "Platform/Media/AudioFileStream.h"

#include <gtest/gtest.h>

#include "PlatformServer/Server.h"
#include "tests/Platform/Media/MediaTestSupport.h"

using namespace media;

namespace {

// The callbacks hold a pointer to this object, so it must stay where it is while the stream is
// open. The stream is declared last and is therefore destroyed first, before the members its
// callbacks write to.
struct Collector {
    std::vector<AudioFileStream::Property> properties;
    std::string bytes;  // packet bytes in order, cut out by their descriptions
    uint64_t packets = 0;
    bool described = false;
    bool undescribed = false;
    std::unique_ptr<AudioFileStream> stream;

    Status open(uint32_t hint) {
        return AudioFileStream::open(
            [this](AudioFileStream&, AudioFileStream::Property p) { properties.push_back(p); },
            [this](const uint8_t* d, uint32_t n, uint32_t count, const PacketDescription* descs) {
                packets += count;
                // Without descriptions the packets lie back to back, so the whole block is taken
                // as it is.
                if (!descs) {
                    undescribed = true;
                    bytes.append(reinterpret_cast<const char*>(d), n);
                    return;
                }
                described = true;
                for (uint32_t i = 0; i < count; ++i) {
                    // Added up in 64 bits, so that a large offset cannot wrap around and slip
                    // under n. A failure leaves the callback before any byte is copied.
                    ASSERT_LE(uint64_t(descs[i].startOffset) + descs[i].dataByteSize, n);
                    bytes.append(reinterpret_cast<const char*>(d) + descs[i].startOffset,
                                 descs[i].dataByteSize);
                }
            },
            hint, stream);
    }
    // The last piece may be shorter than the others. A failed assertion ends only this method, not
    // the test that called it.
    void feed(const std::string& data, size_t piece) {
        for (size_t at = 0; at < data.size(); at += piece) {
            size_t n = std::min(piece, data.size() - at);
            ASSERT_EQ(
                stream->parseBytes(reinterpret_cast<const uint8_t*>(data.data() + at), uint32_t(n), false),
                status::ok);
        }
    }
};

}  // namespace

TEST(AudioFileStreamTest, MpegFramesAreTheSameWhateverThePieces) {
    std::string mp3 = media_test::readFile(platform_server::Server::sampleAudioFile());
    ASSERT_GT(mp3.size(), 20000u);
    std::string reference;
    // One byte at a time splits every frame header, 7 cuts at shifting places, and the last size
    // hands over the whole file at once.
    for (size_t piece : {size_t(1), size_t(7), size_t(2048), mp3.size()}) {
        SCOPED_TRACE(piece);
        Collector c;
        ASSERT_EQ(c.open(filetype::mp3), status::ok);
        c.feed(mp3, piece);
        ASSERT_GE(c.properties.size(), 3u);
        // The format must be known before the stream says it is ready, since a client sets up its
        // playback from it.
        EXPECT_EQ(c.properties[0], AudioFileStream::Property::dataFormat);
        EXPECT_EQ(c.properties[1], AudioFileStream::Property::formatList);
        EXPECT_EQ(c.properties[2], AudioFileStream::Property::readyToProducePackets);
        StreamFormat f;
        ASSERT_EQ(c.stream->dataFormat(f), status::ok);
        EXPECT_EQ(f.sampleRate, 44100);
        EXPECT_EQ(f.formatID, format::mpegLayer3);
        EXPECT_EQ(f.framesPerPacket, 1152u);
        EXPECT_EQ(f.channelsPerFrame, 1u);
        // Zero means that the packets vary in size, which is why they need descriptions.
        EXPECT_EQ(f.bytesPerPacket, 0u);
        uint32_t upper = 0, largest = 0;
        ASSERT_EQ(c.stream->packetSizeUpperBound(upper), status::ok);
        ASSERT_EQ(c.stream->maximumPacketSize(largest), status::ok);
        // Worked out as 144 * 320000 / 44100 = 1044.9, cut to 1044, plus one byte of padding. This
        // is the limit for the format, whereas the 209 below is the same sum at 64 kbit/s: 208 +
        // 1.
        EXPECT_EQ(upper, 1045u);  // 320 kbit/s at 44.1 kHz, padded
        EXPECT_EQ(largest, 209u);
        EXPECT_TRUE(c.described);
        // Every audio frame of the file, headers included; only the leading tag frame is left out.
        EXPECT_EQ(c.packets, 116u);
        // The packets must equal the last bytes of the file, so nothing is lost or repeated
        // between the first frame and the end.
        EXPECT_EQ(c.bytes, mp3.substr(mp3.size() - c.bytes.size()));
        // The first piece size provides the reference, and each later one must give the same
        // bytes.
        if (reference.empty()) reference = c.bytes;
        EXPECT_EQ(c.bytes, reference);
    }
}

TEST(AudioFileStreamTest, WaveDataComesWithoutDescriptionsInWholePackets) {
    // Half a second at 8000 samples per second makes 4000 samples of two bytes, hence the 8000
    // bytes and 4000 packets expected below.
    std::string wav = media_test::waveTone(8000, 0.5);
    Collector c;
    ASSERT_EQ(c.open(filetype::wave), status::ok);
    c.feed(wav, 333);  // odd pieces split samples; packets must stay whole
    StreamFormat f;
    ASSERT_EQ(c.stream->dataFormat(f), status::ok);
    EXPECT_EQ(f.formatID, format::linearPCM);
    EXPECT_EQ(f.bytesPerPacket, 2u);
    uint32_t upper = 0;
    ASSERT_EQ(c.stream->packetSizeUpperBound(upper), status::ok);
    EXPECT_EQ(upper, 2u);
    EXPECT_TRUE(c.undescribed);
    EXPECT_FALSE(c.described);
    EXPECT_EQ(c.bytes.size(), 8000u);
    EXPECT_EQ(c.packets, 4000u);
    EXPECT_EQ(c.bytes, wav.substr(wav.size() - 8000));
}

TEST(AudioFileStreamTest, OtherDataGivesNoPacketsAndAClosedStreamRefusesBytes) {
    Collector c;
    ASSERT_EQ(c.open(filetype::adts), status::ok);
    // The 48 bytes arrive as four pieces of 10 and one of 8. feed expects ok for each, so data
    // without frames is no error in itself; it just yields neither packets nor a format.
    c.feed("<html><body><h1>404 Not Found</h1></body></html>", 10);
    EXPECT_EQ(c.packets, 0u);
    StreamFormat f;
    EXPECT_NE(c.stream->dataFormat(f), status::ok);
    ASSERT_EQ(c.stream->close(), status::ok);
    // The byte is real and the length is right, so the refusal comes from the closed stream and
    // not from the arguments.
    uint8_t b = 0;
    EXPECT_NE(c.stream->parseBytes(&b, 1, false), status::ok);
}

TEST(AudioFileStreamTest, HostileWaveChunksNeitherStallTheStreamNorHoldItsBytes) {
    // These write numbers with the lowest byte first, as WAVE stores them: le16(4) gives the bytes
    // 4 and 0.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string head = "RIFF" + le32(0xFFFFFFFF) + "WAVE";
    // 16-bit stereo: packets of 4 bytes.
    const std::string fmtBody = le16(1) + le16(2) + le32(8000) + le32(32000) + le16(4) + le16(16);
    const std::string fmt = "fmt " + le32(16) + fmtBody;
    const std::string junk(100000, 'x');
    const std::string tail = "LIST" + le32(uint32_t(junk.size())) + junk;
    struct Case {
        const char* name;
        std::string stream;
        Status status;
        uint64_t packets;
    };
    // In the second case 9 bytes hold two packets of 4 and one byte left over; the pad byte makes
    // the chunk even and must be skipped, or the LIST header would be read one byte off. In the
    // third, the empty data chunk must not end the search, and the 8 bytes after it give 2
    // packets.
    for (const Case& c : {
             // The claimed size never arrives. The stream has to refuse it from the header instead
             // of collecting bytes until the chunk is complete.
             Case{"a format chunk of 4 GB", head + "fmt " + le32(0xFFFFFFF0) + fmtBody + junk,
                  status::invalidFile, 0},
             Case{"samples ending in part of a packet, with the pad byte",
                  head + fmt + "data" + le32(9) + std::string(9, 's') + "p" + tail, status::ok, 2},
             Case{"an empty data chunk before the next one",
                  head + fmt + "data" + le32(0) + tail + "data" + le32(8) + std::string(8, 's') + tail,
                  status::ok, 2},
         }) {
        SCOPED_TRACE(c.name);
        Collector collector;
        ASSERT_EQ(collector.open(filetype::wave), status::ok);
        Status last = status::ok;
        size_t mostBuffered = 0;
        // Stops at the first failure, so last keeps the status that ended the stream.
        for (size_t at = 0; at < c.stream.size() && last == status::ok; at += 1000) {
            const size_t n = std::min<size_t>(1000, c.stream.size() - at);
            last = collector.stream->parseBytes(reinterpret_cast<const uint8_t*>(c.stream.data() + at),
                                                uint32_t(n), false);
            mostBuffered = std::max(mostBuffered, collector.stream->bufferedBytes());
        }
        EXPECT_EQ(last, c.status);
        EXPECT_EQ(collector.packets, c.packets);
        // Allows for one piece of 1000 bytes and a small remainder. The 100,000 bytes of junk must
        // therefore be passed over as they come in, not stored.
        EXPECT_LT(mostBuffered, 1100u);
        if (c.packets) {
            // Two packets make 8 bytes, all of them 's', so neither the pad byte nor anything from
            // the LIST chunk has got in among the samples.
            EXPECT_EQ(collector.bytes, std::string(c.packets * 4, 's'));
        }
    }
}
