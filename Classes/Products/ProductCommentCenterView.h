#pragma once

#include "Platform/UIKit/ViewController.h"

// The member's product comments. Its content belongs to a later part of the client; until then it is a plain
// screen of this name, created with plain initialisation.
class ProductCommentCenterView : public ui::ViewController {};
