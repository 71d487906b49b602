#include "Classes/ShareFunction/AppState.h"

#include "Classes/ShareFunction/ServiceSettings.h"

AppState& AppState::shared() {
    // Never destroyed: the window and its screens stay until the process ends, whatever the order
    // in which the other statics go.
    static AppState* const state = new AppState();
    return *state;
}

void AppState::reset() {
    shared() = AppState();
}

void AppState::openApp(const std::string& appId) {
    myCilentFlag = appId;
    ServiceSettings settings = ServiceSettings::current();
    settings.appId = appId;
    ServiceSettings::set(std::move(settings));
}
