/*
 * Plays music through one shared player and steps through the play list kept in the client's
 * database. Next and previous find their place by the play URL of the current player, pick an
 * entry and end in playAudioWithString, which replaces the player. The cache functions are
 * separate and keep property-list arrays in the Documents directory.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/SQLiteOperation.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/StaticItemView/AudioStreamer.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"

namespace {

// An empty result means that no client directory is set; callers then skip the database.
std::string databasePath(const std::string& clientResourcesDir) {
    if (clientResourcesDir.empty()) return {};
    return (std::filesystem::path(clientResourcesDir) / "data.sqlite3").string();
}

}  // namespace

void LumoraAppDelegate::playAudioWithString(const std::string& text, int type) {
    std::shared_ptr<AudioStreamer> player;
    // For type -2 the text is the file to play, so the database is not asked.
    if (type == -2) {
        if (audioPlay) audioPlay->stop();
        player = AudioStreamer::initWithURL(text, 0);
    } else {
        SQLiteOperation op;
        std::optional<std::vector<SimplePageDownLoadCell>> rows;
        std::string path = databasePath(AppState::shared().clientResourcesDir);
        if (sqlite3* db = path.empty() ? nullptr : op.openDataBase(path)) {
            rows = op.getData(db, "SELECT * FROM TBL_MUSIC WHERE DOWNURL = ?", {text});
            sqlite3_close(db);
        }
        if (audioPlay) audioPlay->stop();
        // Only a row with status "1", set when the download finished, is played from its file. If
        // several rows share the URL, the last one decides.
        if (rows && !rows->empty() && rows->back().status == "1")
            player = AudioStreamer::initWithURL(rows->back().path, 0);
        else
            player = AudioStreamer::initWithURL(text, 1);
    }
    // The replaced player is observed no longer.
    auto& center = ns::NotificationCenter::defaultCenter();
    if (audioPlayObservation_) center.removeObserver(audioPlayObservation_);
    audioPlay = player;
    // Keeps the requested text even when a downloaded file is playing, because playListEntry
    // compares it with the list's audioUrl.
    audioPlay->setPlayUrl(text);
    audioPlay->start();
    // The observation is tied to this player object, so each new player needs its own.
    audioPlayObservation_ =
        center.addObserver(this, AudioStreamer::playTrackFinishedPlayingNotification, audioPlay.get(),
                           [](const ns::Notification& n) { shared().playbackStateChanged(n); });
}

void LumoraAppDelegate::playbackStateChanged(const ns::Notification&) {}

void LumoraAppDelegate::pauseAudioWithString(const std::string&, int) {
    if (audioPlay) audioPlay->pause();
}

double LumoraAppDelegate::upProgress() const {
    return audioPlay ? audioPlay->progress() : 0;
}

// Type 0 moves to the next entry whatever the mode. Otherwise "1" does the same, "0" replays the
// current URL, "2" picks at random, and another mode does nothing.
void LumoraAppDelegate::playNextAudioWithString(const std::string&, int type) {
    if (!audioPlay || audioPlay->playUrl().empty()) return;
    if (type == 0 || playMode == "1") return playListEntry(1);
    if (playMode == "0") return playAudioWithString(audioPlay->playUrl(), 1);
    if (playMode == "2") return playListEntry(0);
}

// The play mode has no say here: the call steps back one entry.
void LumoraAppDelegate::playPreAudioWithString(const std::string&, int) {
    if (!audioPlay || audioPlay->playUrl().empty()) return;
    playListEntry(-1);
}

// step 1: the entry after the current one, -1: the one before, 0: a random one.
void LumoraAppDelegate::playListEntry(int step) {
    SQLiteOperation op;
    std::optional<std::vector<SimplePagePlayCellInfo>> list;
    std::string path = databasePath(AppState::shared().clientResourcesDir);
    if (sqlite3* db = path.empty() ? nullptr : op.openDataBase(path)) {
        list = op.getPlayList(db, "SELECT * FROM TBL_MUSICLIST", {});
        sqlite3_close(db);
    }
    if (!list || list->empty()) return;
    long n = long(list->size());
    // Stays -1 when the current URL is not in the list; with duplicates the last match wins.
    long current = -1;
    for (long i = 0; i < n; ++i)
        if ((*list)[size_t(i)].audioUrl == audioPlay->playUrl()) current = i;
    // Steps wrap around. With five entries, going on from 4 gives (4 + 1 + 5) % 5 = 0, and back
    // from 0 gives (0 - 1 + 5) % 5 = 4; adding n keeps the remainder from turning negative. When
    // the current track is not listed, next starts at the first entry and previous at the last.
    long index = 0;
    if (step == 0)
        index = n < 2 ? 0 : std::rand() % (n - 1);
    else if (current < 0)
        index = step > 0 ? 0 : n - 1;
    else
        index = (current + step + n) % n;
    playAudioWithString((*list)[size_t(index)].audioUrl, 1);
}

// A missing Documents directory, a missing file and an unreadable list all give nothing. The error
// code keeps exists from throwing.
std::optional<ns::Array> LumoraAppDelegate::readCacheFromFile(const std::string& fileName) {
    std::filesystem::path path = ns::Sandbox::documents() / fileName;
    std::error_code ec;
    if (ns::Sandbox::documents().empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
    auto value = ns::PropertyList::arrayWithContentsOfFile(path);
    if (!value) return std::nullopt;
    return value->array();
}

// Without a Documents directory the array is dropped, and the caller is not told whether the write
// succeeded.
void LumoraAppDelegate::writeCacheToFile(const ns::Array& array, const std::string& fileName) {
    if (ns::Sandbox::documents().empty()) return;
    ns::PropertyList::writeToFile(ns::Value(array), ns::Sandbox::documents() / fileName);
}
