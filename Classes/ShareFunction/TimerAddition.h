#pragma once

#include "Platform/Foundation/RunLoop.h"

// Pausing and resuming a repeating timer by moving its next fire date. Each does nothing once the
// timer is no longer valid.
void pauseTimer(ns::Timer& timer);
void resumeTimer(ns::Timer& timer);
void resumeTimerAfterTimeInterval(ns::Timer& timer, double seconds);
