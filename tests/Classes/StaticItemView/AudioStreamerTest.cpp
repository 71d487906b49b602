/*
 * Checks an audio player that streams over HTTP or plays a local file, by driving it through
 * start, pause and stop against a local server. Real time and clock time are separate here:
 * runUntil() lets the stream thread and the main loop work while the clock stands still, and
 * advance() makes the audio play. Notifications gather in finished_ and states_ as the main loop
 * delivers them, so tests wait or drain before reading them. Server faults cut or hold a transfer
 * after a given number of bytes.
 */
#include "Classes/ShareFunction/AppState.h"
#include "Classes/StaticItemView/AudioStreamer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Media/AudioSession.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

namespace {

// A frame averages 24241 / 116 = 209 bytes and holds 1152 samples, so at 44100 Hz the track lasts
// 116 x 1152 / 44100 = 3.03 seconds. Byte limits and clock steps in the tests depend on these
// figures.
const uint64_t kToneAudioBytes = 24241;  // the 116 frames of the sample MP3
const uint64_t kTonePackets = 116;

class AudioStreamerTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        AppState::reset();
        // The last flag stands for Wi-Fi. With it set, start() streams without asking for consent,
        // which the other streaming tests count on.
        net::Reachability::setOverride(net::ReachabilityFlags{true, false, false, true});
        ASSERT_TRUE(server_.start()) << server_.error();
        std::filesystem::copy_file(platform_server::Server::sampleAudioFile(),
                                   server_.filesDir() / "tone.mp3",
                                   std::filesystem::copy_options::overwrite_existing);
        // The log belongs to the AudioQueue class and not to one player, so entries of an earlier
        // test would be taken for this one's.
        media::AudioQueue::clearPlayedLog();
        ns::NotificationCenter::defaultCenter().addObserver(
            this, AudioStreamer::playTrackFinishedPlayingNotification, nullptr,
            [this](const ns::Notification& n) { finished_.push_back(n); });
        ns::NotificationCenter::defaultCenter().addObserver(this, AudioStreamer::ASStatusChangedNotification,
                                                            nullptr, [this](const ns::Notification& n) {
                                                                // The state is read on delivery, not on posting, so
                                                                // a quick change can show the later state twice and
                                                                // the earlier one not at all.
                                                                if (player_ && n.object == player_.get())
                                                                    states_.push_back(player_->state());
                                                            });
    }
    void TearDown() override {
        // A test that ended on a failed assertion may leave its stream running, so the player is
        // stopped before the server and the clock go away.
        if (player_) player_->stop();
        player_.reset();
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        server_.stop();
        net::Reachability::setOverride(std::nullopt);
        ManualClockTest::TearDown();
        AppState::reset();
    }

    std::string url(const std::string& name) { return server_.baseUrl() + name; }
    std::shared_ptr<AudioStreamer> stream(const std::string& name) {
        // The second argument 1 selects streaming from an address; 0 is used for a local file.
        player_ = AudioStreamer::initWithURL(url(name), 1);
        return player_;
    }
    bool waitForState(int32_t state) {
        return runUntil([&] { return player_->state() == state; });
    }
    // Moves the clock in slices until the player is idle again (the stream thread keeps up).
    bool playOut(double maxSeconds = 20) {
        // Moving the clock in one go could outrun the thread that fills the buffers, so up to 0.05
        // s of waiting precedes each 0.25 s slice. The last wait lets the thread finish with the
        // clock at rest. A player not yet started is idle too and would pass at once, so start()
        // comes first.
        for (double t = 0; t < maxSeconds; t += 0.25) {
            if (runUntil([&] { return player_->state() == AudioStreamer::idle; }, 0.05)) return true;
            advance(0.25);
        }
        return runUntil([&] { return player_->state() == AudioStreamer::idle; });
    }
    media::AudioQueue::Played lastPlayed() {
        auto log = media::AudioQueue::playedLog();
        // The log is empty when a stream failed before its queue started, and back() on an empty
        // vector is undefined.
        return log.empty() ? media::AudioQueue::Played{} : log.back();
    }

    platform_server::Server server_;
    std::shared_ptr<AudioStreamer> player_;
    std::vector<ns::Notification> finished_;
    std::vector<int32_t> states_;
};

}  // namespace

TEST_F(AudioStreamerTest, StreamPlaysThroughItsStatesToTheEnd) {
    auto p = stream("tone.mp3");
    p->start();
    ASSERT_TRUE(waitForState(AudioStreamer::playing));
    // The queue starts with 15 buffers of 1045 bytes; the clock has not moved, nothing is played.
    EXPECT_EQ(p->packetBufferSize(), 1045u);
    EXPECT_GE(p->buffersUsed(), 15);
    EXPECT_LE(p->buffersUsed(), AudioStreamer::kNumBuffers);
    EXPECT_EQ(p->progress(), 0);
    EXPECT_TRUE(p->isPlaying());
    advance(1.0);
    // The leeway of 0.03 s is a little more than one frame, 1152 / 44100 = 0.026 s.
    EXPECT_NEAR(p->progress(), 1.0, 0.03);

    ASSERT_TRUE(playOut());
    EXPECT_EQ(p->stopReason(), AudioStreamer::endOfStream);
    EXPECT_EQ(p->errorCode(), AudioStreamer::noError);
    // The player can be idle before the main loop has delivered the notification. The drain after
    // it lets a duplicate show up in the count.
    ASSERT_TRUE(runUntil([&] { return !finished_.empty(); }));
    loop().drain();
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0].object, p.get());
    EXPECT_TRUE(finished_[0].userInfo.isMissing());
    // Every frame of the file came out of the queue, decodable and loud.
    auto played = lastPlayed();
    EXPECT_EQ(played.bytes, kToneAudioBytes);
    EXPECT_EQ(played.packets, kTonePackets);
    // Allows for nearly two frames missing from the decoder's output: more than 114 x 1152 =
    // 131328 of 133632 samples must appear.
    EXPECT_GT(played.framesDecoded, (kTonePackets - 2) * 1152);
    EXPECT_GT(played.peakLevel, 0.25);
    // The states as seen on the main thread (the thread moves on meanwhile), ending idle.
    ASSERT_FALSE(states_.empty());
    EXPECT_EQ(states_.front(), AudioStreamer::starting);
    EXPECT_EQ(states_.back(), AudioStreamer::idle);
    EXPECT_NE(std::find(states_.begin(), states_.end(), AudioStreamer::playing), states_.end());
    EXPECT_FALSE(media::AudioSession::shared().isActive());
}

TEST_F(AudioStreamerTest, ADroppedConnectionEndsIdleAndEndsTheTrackForThePage) {
    // Before the queue has started, and while it plays.
    for (size_t after : {size_t(6000), size_t(20000)}) {
        // The queue starts with 15 buffers of 1045 bytes, which is 15675 bytes: 6000 falls short
        // of that, while 20000 lies past it and below the full 24241.
        SCOPED_TRACE(after);
        finished_.clear();
        media::AudioQueue::clearPlayedLog();
        server_.setFault("files", "/tone.mp3", {platform_server::Fault::Kind::Drop, 0, after});
        auto p = stream("tone.mp3");
        p->start();
        ASSERT_TRUE(playOut());
        EXPECT_EQ(p->errorCode(), AudioStreamer::noAudioData);
        EXPECT_FALSE(p->isPlaying());
        // The track is over for the page: its audio button goes back to its idle look.
        ASSERT_TRUE(runUntil([&] { return !finished_.empty(); }));
        EXPECT_EQ(finished_[0].object, p.get());
        EXPECT_EQ(finished_[0].userInfo["errorCode"].intValue(), AudioStreamer::noAudioData);
        EXPECT_LT(lastPlayed().bytes, after);
        p->stop();  // stopping a failed player returns at once
    }
}

TEST_F(AudioStreamerTest, AStalledStreamBuffersAndPlaysOnToTheEnd) {
    // 18000 bytes cover the 15675 needed to start the queue and leave 6241 held back, so the
    // player runs dry in mid-track.
    server_.setFault("files", "/tone.mp3", {platform_server::Fault::Kind::Hold, 0, 18000});
    auto p = stream("tone.mp3");
    p->start();
    ASSERT_TRUE(waitForState(AudioStreamer::playing));
    // 40 slices of 0.25 s make 10 s, well over the length of the track. The assertion after the
    // loop tells a stall from a loop that ran out.
    for (int i = 0; i < 40 && p->state() != AudioStreamer::buffering; ++i) {
        advance(0.25);
        runUntil([&] { return p->state() == AudioStreamer::buffering; }, 0.05);
    }
    ASSERT_EQ(p->state(), AudioStreamer::buffering);
    double stalledAt = p->progress();
    advance(1.0);
    EXPECT_DOUBLE_EQ(p->progress(), stalledAt);
    server_.releaseHeld();
    ASSERT_TRUE(playOut());
    EXPECT_EQ(p->stopReason(), AudioStreamer::endOfStream);
    ASSERT_TRUE(runUntil([&] { return finished_.size() == 1; }));
    EXPECT_EQ(lastPlayed().bytes, kToneAudioBytes);
}

// A WAVE stream reports packets of 2 bytes and gives its data without descriptions: no buffer may
// be filled past the size it was allocated with, and no byte may be lost.
TEST_F(AudioStreamerTest, DataWithoutDescriptionsStaysInsideItsBuffers) {
    // Builds one second of sound: 8000 samples of 2 bytes, 16000 bytes in all, at 8000 samples per
    // second. Literals with zero bytes inside need their explicit length, or they would end at the
    // first zero.
    auto wav = [] {
        std::string data;
        for (int i = 0; i < 8000; ++i)
            data += (i % 40 < 20) ? std::string("\x10\x27", 2) : std::string("\xf0\xd8", 2);
        // RIFF stores numbers low byte first: 8000 (0x1F40) becomes 40 1F 00 00.
        auto le32 = [](uint32_t v) {
            return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        };
        std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) +
                          std::string("\x02\x00\x10\x00", 4);
        // The format part is 4 + 4 + 4 + 4 = 16 bytes. The body comes to 8 + 4 + 16 + 4 + 4 +
        // 16000 = 16036 bytes, and the size after RIFF does not count those first 8 bytes of the
        // file.
        std::string body = "WAVEfmt " + le32(16) + fmt + "data" + le32(uint32_t(data.size())) + data;
        return "RIFF" + le32(uint32_t(body.size())) + body;
    }();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // player asks for it.
    std::ofstream(server_.filesDir() / "beep.wav", std::ios::binary) << wav;
    auto p = stream("beep.wav");
    p->start();
    ASSERT_TRUE(playOut());
    EXPECT_EQ(p->errorCode(), AudioStreamer::noError);
    EXPECT_EQ(p->stopReason(), AudioStreamer::endOfStream);
    EXPECT_EQ(lastPlayed().bytes, 16000u);
    EXPECT_NEAR(lastPlayed().seconds, 1.0, 1e-9);
}

TEST_F(AudioStreamerTest, StreamsThatNeverGiveAudioFailWithoutPlaying) {
    struct Case {
        std::string address;
        int32_t error;
    };
    std::ofstream(server_.filesDir() / "empty.mp3") << "";
    const Case cases[] = {
        {url("missing.mp3"), AudioStreamer::noAudioData},  // a 404 page is no audio
        {url("empty.mp3"), AudioStreamer::noAudioData},
        {"not an address", AudioStreamer::noError},  // no read stream is opened at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        finished_.clear();
        player_ = AudioStreamer::initWithURL(c.address, 1);
        player_->start();
        ASSERT_TRUE(playOut());
        EXPECT_EQ(player_->errorCode(), c.error);
        // A start that fails still has to report one finished track, even where no error code is
        // set.
        ASSERT_TRUE(runUntil([&] { return finished_.size() == 1; }));
    }
}

TEST_F(AudioStreamerTest, PauseTogglesAndInterruptionsPauseAndResume) {
    auto p = stream("tone.mp3");
    p->start();
    ASSERT_TRUE(waitForState(AudioStreamer::playing));
    advance(0.5);
    // pause() is a toggle: this call pauses, and the next one, after a second of clock time
    // without progress, resumes.
    p->pause();
    EXPECT_TRUE(p->isPaused());
    EXPECT_FALSE(p->isPlaying());
    double at = p->progress();
    EXPECT_NEAR(at, 0.5, 0.03);
    advance(1.0);
    EXPECT_DOUBLE_EQ(p->progress(), at);
    p->pause();
    EXPECT_TRUE(p->isPlaying());
    p->pause();
    p->start();  // start on a paused stream resumes it
    EXPECT_TRUE(p->isPlaying());

    media::AudioSession::shared().beginInterruption();
    EXPECT_TRUE(p->isPaused());
    media::AudioSession::shared().endInterruption();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(media::AudioSession::shared().isActive());

    p->stop();
    EXPECT_EQ(p->state(), AudioStreamer::idle);
    EXPECT_EQ(p->stopReason(), AudioStreamer::stoppedByCaller);
    double stoppedAt = p->progress();
    advance(1.0);
    EXPECT_DOUBLE_EQ(p->progress(), stoppedAt);
    // Drained first, so that a notification already posted would be seen. A stop by the caller
    // reports no finished track, unlike an end or a failure.
    loop().drain();
    EXPECT_TRUE(finished_.empty());
}

TEST_F(AudioStreamerTest, StopRightAfterStartEndsTheThreadAtOnce) {
    auto p = stream("tone.mp3");
    p->stop();  // idle: returns at once
    p->start();
    p->stop();
    EXPECT_EQ(p->state(), AudioStreamer::idle);
    // States recorded so far may be of various kinds; those delivered after the worker has ended
    // must all be idle.
    const size_t statesAtStop = states_.size();
    loop().joinWorkers();
    loop().drain();
    // A thread that went on would buffer the track and play it as the clock runs.
    advance(5);
    loop().drain();
    EXPECT_EQ(p->state(), AudioStreamer::idle);
    for (size_t i = statesAtStop; i < states_.size(); ++i)
        EXPECT_EQ(states_[i], AudioStreamer::idle) << "no other state after the stop";
    EXPECT_TRUE(media::AudioQueue::playedLog().empty()) << "nothing of the track was played";
    EXPECT_TRUE(finished_.empty());
}

TEST_F(AudioStreamerTest, OffWifiTheStreamAsksForConsentOnce) {
    struct Case {
        bool wifi;
        int playEnadle;
        const char* choice;  // nullptr: no question expected
        bool streams;
    };
    const Case cases[] = {
        {true, 0, nullptr, true},
        {false, 1, nullptr, true},
        {false, 0, "取消", false},
        {false, 0, "确定", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.choice ? c.choice : "-") + (c.wifi ? " wifi" : " cellular"));
        net::Reachability::setOverride(net::ReachabilityFlags{true, false, false, c.wifi});
        // Set anew for each case, because an accepted question leaves the flag at 1.
        AppState::shared().playEnadle = c.playEnadle;
        // The list can hold alerts of earlier cases, so the checks compare with the count from
        // before the start.
        size_t alertsBefore = ui::Application::shared().shownAlerts().size();
        auto p = stream("tone.mp3");
        p->start();
        loop().drain();
        auto alerts = ui::Application::shared().shownAlerts();
        if (!c.choice) {
            EXPECT_EQ(alerts.size(), alertsBefore);
        } else {
            ASSERT_EQ(alerts.size(), alertsBefore + 1);
            auto alert = alerts.back();
            EXPECT_EQ(alert->alertTitle(), "提示");
            EXPECT_EQ(alert->alertMessage(), "你不在wifi环境是否播放!");
            EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
            EXPECT_EQ(p->state(), AudioStreamer::idle);
            ASSERT_TRUE(alert->chooseButton(std::string(c.choice)));
        }
        EXPECT_EQ(p->state() != AudioStreamer::idle, c.streams);
        if (c.streams) {
            // Consent is remembered by setting the flag to 1; on Wi-Fi it stays as it was, here 0.
            EXPECT_EQ(AppState::shared().playEnadle, c.wifi ? c.playEnadle : 1);
            ASSERT_TRUE(waitForState(AudioStreamer::playing));
            // Paused and resumed off Wi-Fi with consent: no new question.
            p->pause();
            p->start();
            EXPECT_EQ(ui::Application::shared().shownAlerts().size(), alerts.size());
        }
        p->stop();
    }
}

TEST_F(AudioStreamerTest, LocalFilePlaysOnTheClock) {
    // Not kept in player_, so its states are not recorded, but its end still lands in finished_.
    auto p = AudioStreamer::initWithURL(platform_server::Server::sampleAudioFile().string(), 0);
    ASSERT_TRUE(p->audioPlayer());
    p->start();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isPaused());
    advance(1.0);
    double duration = p->audioPlayer()->duration();
    EXPECT_NEAR(duration, 116 * 1152 / 44100.0, 1e-9);
    // For a local file progress() is a fraction of the duration, 1 / 3.03 = 0.33, whereas a stream
    // reports seconds.
    EXPECT_NEAR(p->progress(), 1.0 / duration, 1e-9);
    p->pause();
    advance(5.0);
    EXPECT_TRUE(finished_.empty());
    p->start();
    // One second was played before the pause, so a full duration more than covers the remaining
    // 2.03 s.
    advance(duration);
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0].object, p.get());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->state(), AudioStreamer::idle);

    auto missing = AudioStreamer::initWithURL("/no/such/file.mp3", 0);
    EXPECT_FALSE(missing->audioPlayer());
    // Without an audio player these calls do nothing, and the count of finished tracks stays at 1.
    missing->start();
    missing->pause();
    EXPECT_FALSE(missing->isPlaying());
    missing->stop();
    advance(10);
    EXPECT_EQ(finished_.size(), 1u);
}

// The match is case-sensitive: "MP3" gets the same adts hint as an empty extension, not the one
// for "mp3".
TEST(AudioStreamerHintTest, FileTypeHintComesFromTheExactExtension) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"mp3", media::filetype::mp3},   {"wav", media::filetype::wave}, {"aifc", media::filetype::aifc},
        {"aiff", media::filetype::aiff}, {"m4a", media::filetype::m4a},  {"mp4", media::filetype::mp4},
        {"caf", media::filetype::caf},   {"aac", media::filetype::adts}, {"MP3", media::filetype::adts},
        {"", media::filetype::adts},
    };
    for (const auto& [ext, hint] : cases) EXPECT_EQ(AudioStreamer::hintForFileExtension(ext), hint) << ext;
}
