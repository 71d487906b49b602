/*
 * Builds and runs the long text, the big picture, video and audio of a page. The video and audio
 * loaders put a button on the scroll view and store in it what its tap handler reads back: the
 * parsed info for a video, file and picture names for a sound. The app delegate holds one movie
 * player and one audio player for the whole app, so starting an item first stops or resets the
 * previous one, which may belong to another page. Notifications report the end of a film or track,
 * and their handlers put the screen or the button back.
 */
#include <filesystem>

#include "Classes/Config/AudioItemInfoJson.h"
#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/MoreTextInfoJson.h"
#include "Classes/Config/VideoItemInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BigPicScrollView.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/iToast.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/ShownText.h"
#include "Classes/StaticItemView/AudioStreamer.h"
#include "Classes/StaticItemView/MoreTextView.h"
#include "Classes/StaticItemView/WebVideoView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/MoviePlayerController.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/VideoThumbnail.h"
#include "Platform/UIKit/Window.h"

namespace {

using MoviePlayer = ui::MoviePlayerController;

// The item loaders' source has the same helper; the unnamed namespaces keep the two apart at link
// time, so a change to one does not reach the other.
std::shared_ptr<ui::Image> resourceImage(const std::string& dir, const std::string& name) {
    auto path = ConfigValue::resourcePath(dir, shownText(name));
    return path ? ui::Image::imageWithContentsOfFile(*path) : nullptr;
}

// The app's one movie player stops and leaves the screen.
void stopMoviePlayer() {
    // The pointer is kept after the stop, so a later call stops the same player again without harm
    // to the null test; playVideo puts a new player in its place.
    auto& player = LumoraAppDelegate::shared().thePlayerMovie;
    if (!player) return;
    player->stop();
    player->view()->removeFromSuperview();
}

// The address of a video: a web address, or the file URL of a file of the client resource
// directory; nothing for an absent value or a name that would leave the directory.
std::string videoURL(const std::string& videoFile, const std::string& dir) {
    const ConfigValue::Media media = ConfigValue::media(shownText(videoFile), dir);
    switch (media.kind) {
        case ConfigValue::Media::Kind::Web:
            return media.location;
        case ConfigValue::Media::Kind::File:
            return "file://" + media.location;
        default:
            return {};
    }
}

// The lengths are compared first, because the unsigned subtraction would wrap round for a text
// shorter than the ending. Letter case counts: a.mp4 ends with .mp4, a.MP4 does not.
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The audio button's picture view shows one of the button's pictures; one that does not load
// leaves the view as it is.
void showAudioPicture(const CustomButton& button, const std::string& picture, const std::string& dir) {
    auto view = button.objectAs<ui::ImageView>();
    auto image = resourceImage(dir, picture);
    if (view && image) view->setImage(image);
}

}  // namespace

// observeTrackFinished fills appDelegate_. No shared owner of the page is left at this point, so
// the cleanup has to work without making a shared pointer to it; the observers are removed by the
// plain this they were registered with.
MainController::~MainController() {
    // A page that goes with the app delegate (the end of the program) leaves both alone.
    if (!appDelegate_.lock()) return;
    stopOwnAudio();
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

// The film stops when the page leaves the screen, whichever page started it, since there is one
// player. Audio is not touched here and can play on while another page covers this one.
void MainController::viewDidDisappear(bool animated) {
    stopMoviePlayer();
    IOS7ViewController::viewDidDisappear(animated);
}

// Long text

double MainController::loadMoreTextViewWithItem(const ns::Value& item) {
    auto info = MoreTextInfoJson().parserJson(item);
    info->text = shownText(info->text);
    const double y = ns::Value(info->y).floatValue();
    // Only a height of exactly 0 is filled in, with what the main view has left below y: a body of
    // 460 and y = 100 give 360. itemFrame and its rule for heights play no part here.
    if (ns::Value(info->h).floatValue() == 0) {
        const double body = mainView ? mainView->frame().height() : 0;
        info->h = std::to_string(body - y);
    }
    info->autoh = true;
    const ui::Rect frame{ns::Value(info->x).floatValue(), y, ns::Value(info->w).floatValue(),
                         ns::Value(info->h).floatValue()};
    auto view = MoreTextView::create(frame, info);
    scrollView->addSubview(view);
    view->setMainController(me());
    // Read from the view and not from frame, so that a height the view has given itself counts.
    return view->frame().maxY();
}

// Big picture

void MainController::smallPicBtn(CustomButton& sender) {
    // Lays the picture over the whole window and lets it grow by timer. A web picture goes in as
    // an address; for a file the address is empty and the image counts. The button stays disabled
    // until the growth ends, because a second tap would reset timerCount while the first run still
    // uses it.
    auto& state = AppState::shared();
    const std::string bigPic = shownText(sender.netUrl());
    const std::string url =
        ConfigValue::isWebAddress(bigPic) ? ConfigValue::webAddress(bigPic) : std::string();
    const ui::Rect screen = ui::Screen::main().bounds();
    auto view = BigPicScrollView::create({0, 0, screen.width(), screen.height()}, url,
                                         resourceImage(state.clientResourcesDir, bigPic));
    if (state.window) state.window->addSubview(view);
    // Hidden until the first tick, as the view would otherwise show at full size before it gets
    // its first small scale. Touches stay off until the growth is complete.
    view->setHidden(true);
    view->setUserInteractionEnabled(false);

    smallPicBtn_ = std::static_pointer_cast<CustomButton>(sender.shared_from_this());
    smallPicBtn_->setEnabled(false);
    timerCount = 0;
    std::weak_ptr<MainController> weak = me();
    // A hundred ticks of 3 ms make a growth of about 0.3 seconds. The closure shares ownership of
    // the view for as long as the timer runs; if the page goes first, the next tick ends the
    // timer.
    ns::RunLoop::main().scheduleTimer(0.003, true, [weak, view](ns::Timer& timer) {
        if (auto self = weak.lock()) {
            self->bigPicTimer(timer, *view);
        } else {
            timer.invalidate();
        }
    });
}

void MainController::bigPicTimer(ns::Timer& timer, BigPicScrollView& view) {
    timerCount += 1;
    view.setHidden(false);
    // Grows evenly to exactly full size: tick 1 gives 0.0409375, tick 50 gives 0.515625 and tick
    // 100 gives 0.96875 + 0.03125 = 1. The same value serves as opacity. The factor and the final
    // count of 100 belong together, so change both or neither.
    const double scale = timerCount * 0.0096875 + 0.03125;
    view.setTransform(ui::AffineTransform::scale(scale, scale));
    view.setAlpha(scale);
    if (timerCount == 100) {
        if (smallPicBtn_) smallPicBtn_->setEnabled(true);
        view.setUserInteractionEnabled(true);
        ui::Application::shared().setStatusBarHidden(true, ui::StatusBarAnimation::Fade);
        timer.invalidate();
    }
}

// Video

double MainController::loadVideoViewWithItem(const ns::Value& item) {
    const std::string dir = resourcesDir();
    auto info = VideoItemInfoJson().parserJson(item, dir);
    const ui::Rect frame = itemFrame(*info);
    // Loading a page with a video already ends a film that is still running, even before any tap.
    stopMoviePlayer();

    const std::string url = videoURL(info->videoFile, dir);
    auto button = CustomButton::buttonWithType(ui::ButtonType::Custom);
    button->setBackgroundColor(ui::Color::redColor());
    button->setFrame(frame);
    scrollView->addSubview(button);
    // playVideo works from this object, and a button without it ignores the tap.
    button->setObject(info);
    auto thumbnail = ui::ImageView::create({0, 0, frame.width(), frame.height()});
    thumbnail->setContentMode(ui::ContentMode::ScaleAspectFit);
    if (!url.empty()) thumbnail->setImage(ui::videoThumbnail(url, 1, {600, 450}));
    button->addSubview(thumbnail);

    switch (ns::Value(info->bgType).intValue()) {
        case 2:
            // The thumbnail lies over the button's own image and would cover it, so it is hidden,
            // but only once the picture has loaded. If it does not load, the thumbnail remains as
            // the fallback.
            if (auto picture = resourceImage(dir, info->bgPic)) {
                thumbnail->setHidden(true);
                button->setImage(picture, ui::ControlStateNormal);
            }
            break;
        case 1:
            button->setBackgroundColor(getColor(info->bgColor, 1.0));
            break;
        default:
            break;
    }

    const bool fullScreen = info->fullPlayFlag == "1";
    std::weak_ptr<MainController> weak = me();
    button->addTarget(
        [weak, fullScreen](ui::Control& sender) {
            auto self = weak.lock();
            if (!self) return;
            auto& button = static_cast<CustomButton&>(sender);
            fullScreen ? self->videoViewFullScreen(button) : self->videoViewNotFullScreen(button);
        },
        ui::ControlEventTouchUpInside);
    return frame.maxY();
}

void MainController::videoViewFullScreen(CustomButton& sender) {
    playVideo(sender, true);
}

void MainController::videoViewNotFullScreen(CustomButton& sender) {
    playVideo(sender, false);
}

// The old film is stopped only after the new file has been found, so a missing file shows its
// message and leaves a running film alone. Files are tested on disk; a web address is taken as it
// is.
void MainController::playVideo(CustomButton& sender, bool fullScreen) {
    auto info = sender.objectAs<VideoItemInfo>();
    if (!info) return;
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const std::string dir = state.clientResourcesDir;
    const std::string file = shownText(info->videoFile);
    const std::string url = videoURL(file, dir);
    bool missing = url.empty();
    if (!missing && !ConfigValue::isWebAddress(file))
        missing = !std::filesystem::is_regular_file(url.substr(7));
    if (missing) {
        iToast::showText("视频文件不存在!", iToast::Center, 1000);
        return;
    }
    stopMoviePlayer();

    // The test looks at the configured text, so an address with something after the ending, such
    // as clip.mp4?id=1, opens in the web view. Without a navigation controller nothing opens.
    if (!endsWith(file, ".mp4")) {
        if (auto navigation = navigationController())
            navigation->pushViewController(WebVideoView::create(url, me()), true);
        return;
    }
    auto player = MoviePlayer::create(url);
    // Stored before the observers are added, because notifyingPlayer compares a notification's
    // sender with this pointer.
    app.thePlayerMovie = player;
    player->setScalingMode(ui::MovieScalingMode::AspectFit);
    player->setShouldAutoplay(true);
    player->prepareToPlay();
    // Relative to the button, hence the 0, 0. The height is the one that itemFrame wrote into info
    // when the item was loaded.
    const ui::Rect bounds{0, 0, ns::Value(info->w).floatValue(), ns::Value(info->h).floatValue()};
    player->view()->setFrame(bounds);
    sender.addSubview(player->view());

    // The page observes only the player it has just made.
    auto& center = ns::NotificationCenter::defaultCenter();
    for (const char* name :
         {MoviePlayer::kWillEnterFullscreenNotification, MoviePlayer::kWillExitFullscreenNotification,
          MoviePlayer::kPlaybackDidFinishNotification})
        center.removeObserver(this, name);
    std::weak_ptr<MainController> weak = me();
    // Passing player.get() limits the handler to this player's notifications. The inner closure
    // outlives playVideo, so it copies weak and handler, while the outer one may use references.
    auto observe = [&](const char* name, void (MainController::*handler)(const ns::Notification&)) {
        center.addObserver(this, name, player.get(), [weak, handler](const ns::Notification& n) {
            if (auto self = weak.lock()) ((*self).*handler)(n);
        });
    };
    observe(MoviePlayer::kWillEnterFullscreenNotification, &MainController::playMovieWillEnterFullscreen);
    // The handlers are registered before play, so even an early notification finds them. This
    // branch alone watches for leaving full screen; inline playback has no play call and starts
    // through the autoplay set above.
    if (fullScreen) {
        observe(MoviePlayer::kWillExitFullscreenNotification, &MainController::playMovieWillExitFullscreen);
        observe(MoviePlayer::kPlaybackDidFinishNotification, &MainController::playMoviePlaybackDidFinish);
        player->play();
        player->setFullscreen(true, true);
        return;
    }
    observe(MoviePlayer::kPlaybackDidFinishNotification, &MainController::playMoviePlaybackDidFinish);
    switch (ns::Value(info->bgType).intValue()) {
        case 2:
            if (auto picture = resourceImage(dir, info->bgPic)) {
                // The background belongs to the player's own view, so it leaves the button
                // together with the film.
                auto background = ui::ImageView::create(bounds);
                background->setImage(picture);
                player->backgroundView()->addSubview(background);
            }
            break;
        case 1: {
            auto background = ui::View::create(bounds);
            background->setBackgroundColor(getColor(info->bgColor, 1.0));
            player->backgroundView()->addSubview(background);
            break;
        }
        default:
            break;
    }
}

namespace {

// The player whose notification this is, when it is still the app's player.
std::shared_ptr<MoviePlayer> notifyingPlayer(const ns::Notification& notification) {
    // Returns a copy of the shared pointer, so the player lives through the handler even if
    // thePlayerMovie changes meanwhile. On null the handlers still reset the rotation state but
    // leave the views alone.
    const auto& player = LumoraAppDelegate::shared().thePlayerMovie;
    return player && player.get() == notification.object ? player : nullptr;
}

void portraitStatusBar() {
    if (AppState::shared().systemVersion >= 6)
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait, true);
}

}  // namespace

// Removes its own registration and so acts once for each playVideo. canRotate then stays true
// until the exit or finish handler clears it.
void MainController::playMovieWillEnterFullscreen(const ns::Notification&) {
    AppState::shared().canRotate = true;
    ns::NotificationCenter::defaultCenter().removeObserver(this,
                                                           MoviePlayer::kWillEnterFullscreenNotification);
}

// Registered for full-screen playback only. The finish handler stays registered, as the end of
// playback is reported separately.
void MainController::playMovieWillExitFullscreen(const ns::Notification& notification) {
    AppState::shared().canRotate = false;
    portraitStatusBar();
    ns::NotificationCenter::defaultCenter().removeObserver(this,
                                                           MoviePlayer::kWillExitFullscreenNotification);
    if (auto player = notifyingPlayer(notification)) player->view()->removeFromSuperview();
}

// Clears canRotate as well, because inline playback has no exit handler to do it. Full screen is
// left first, without animation, and only then is the view taken off the button.
void MainController::playMoviePlaybackDidFinish(const ns::Notification& notification) {
    AppState::shared().canRotate = false;
    portraitStatusBar();
    auto player = notifyingPlayer(notification);
    if (player) player->setFullscreen(false, false);
    ns::NotificationCenter::defaultCenter().removeObserver(this, MoviePlayer::kPlaybackDidFinishNotification);
    if (player) player->view()->removeFromSuperview();
}

// Audio

double MainController::loadAudioViewWithItem(const ns::Value& item) {
    const std::string dir = resourcesDir();
    auto info = AudioItemInfoJson().parserJson(item, dir);
    const ui::Rect frame = itemFrame(*info);
    auto button = CustomButton::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    scrollView->addSubview(button);
    // startPlayBtn reads these fields back: netUrl is the sound, nexttext the picture shown while
    // it is silent, nextparam the one shown while it plays. The image view below becomes the
    // button's object, where showAudioPicture finds it.
    button->setNetUrl(shownText(info->audioFile));
    button->setNexttext(shownText(info->startPic));
    button->setNextparam(shownText(info->pausePic));

    auto picture = ui::ImageView::create({0, 0, frame.width(), frame.height()});
    picture->setBackgroundColor(ui::Color::clear());
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    button->addSubview(picture);
    button->setObject(picture);
    if (auto image = resourceImage(dir, info->startPic)) picture->setImage(image);

    std::weak_ptr<MainController> weak = me();
    button->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->startPlayBtn(static_cast<CustomButton&>(sender));
        },
        ui::ControlEventTouchUpInside);
    return frame.maxY();
}

// Compares the button's source with playUrl: the same source is paused if it plays and started
// again if it does not, and a different source replaces the track. The tag follows, 1 while
// playing and 0 otherwise. A missing file returns before any state changes, so a running track
// goes on.
void MainController::startPlayBtn(CustomButton& sender) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const std::string dir = state.clientResourcesDir;
    const std::string file = sender.netUrl();
    const bool web = ConfigValue::isWebAddress(file);
    std::string source;
    if (web) {
        source = ConfigValue::webAddress(file);
    } else {
        auto path = ConfigValue::resourcePath(dir, file);
        if (!path || !std::filesystem::is_regular_file(*path)) {
            iToast::showText("音频文件不存在!", iToast::Center, 1000);
            return;
        }
        source = *path;
    }

    auto button = std::static_pointer_cast<CustomButton>(sender.shared_from_this());
    if (app.audioPlay && app.audioPlay->playUrl() == source) {
        if (app.audioPlay->isPlaying()) {
            app.audioPlay->pause();
            sender.setTag(0);
            // The stored names have already passed through shownText, and resourceImage sends them
            // through it again. They match the picture set at loading only as long as a second
            // pass changes nothing.
            showAudioPicture(sender, sender.nexttext(), dir);
        } else {
            app.audioPlay->start();
            sender.setTag(1);
            showAudioPicture(sender, sender.nextparam(), dir);
        }
    } else {
        // This button may sit on another page. Its track is about to be replaced, so it must drop
        // its playing look before app.audioBtn moves on to the new one.
        if (auto previous = app.audioBtn) {
            previous->setTag(0);
            showAudioPicture(*previous, previous->nexttext(), dir);
        }
        app.playAudioWithString(source, web ? 0 : -2);
        sender.setTag(1);
        showAudioPicture(sender, sender.nextparam(), dir);
    }
    // The page's pointer tells playFinished and stopOwnAudio which button is its own; the app's
    // pointer lets the next button tapped, on whatever page, reset this one.
    audioBtn = button;
    app.audioBtn = button;
}

void MainController::observeTrackFinished() {
    // The destructor cleans up only while this weak pointer still leads to the delegate, so
    // setting it belongs with the registration.
    appDelegate_ = LumoraAppDelegate::sharedDelegate();
    std::weak_ptr<MainController> weak = me();
    ns::NotificationCenter::defaultCenter().addObserver(this,
                                                        AudioStreamer::playTrackFinishedPlayingNotification,
                                                        nullptr, [weak](const ns::Notification& n) {
                                                            if (auto self = weak.lock())
                                                                self->playFinished(n);
                                                        });
}

void MainController::playFinished(const ns::Notification&) {
    // Null until an audio button of this page has been started. The handler does not ask which
    // track ended: it resets the button this page used last.
    if (!audioBtn) return;
    audioBtn->setTag(0);
    const std::string dir = resourcesDir();
    if (auto image = resourceImage(dir, audioBtn->nexttext()))
        audioBtn->setImage(image, ui::ControlStateNormal);
    // The picture view lies over the button's own picture: it must not keep the pause look.
    showAudioPicture(*audioBtn, audioBtn->nexttext(), dir);
}

// Stops the track only if it is playing and its source is the file of the button this page used
// last. A track that another page has started from a different file plays on, and a paused one
// stays paused.
void MainController::stopOwnAudio() {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    if (!audioBtn || !app.audioPlay || !app.audioPlay->isPlaying()) return;
    auto path = ConfigValue::resourcePath(state.clientResourcesDir, audioBtn->netUrl());
    if (path && app.audioPlay->playUrl() == *path) app.audioPlay->stop();
}
