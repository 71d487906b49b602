#include "Classes/Shell/RootController.h"

// The background checks of an open app come with their own work; until then these operations
// are called where the app's start and navigation call them, and do nothing.

void RootController::checkAppStateWS() {}

void RootController::createCheckThread() {}

void RootController::checkThread() {}

void RootController::checkUpdateFlag() {}

void RootController::commitLocation() {}

void RootController::clearUserInfoDict() {}
