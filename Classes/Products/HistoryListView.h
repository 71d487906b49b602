#pragma once

#include "Platform/UIKit/ViewController.h"

// The products the member has looked at. Its content belongs to a later part of the client; until then it is
// a plain screen of this name, created with plain initialisation.
class HistoryListView : public ui::ViewController {};
