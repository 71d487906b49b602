#pragma once

#include "Platform/UIKit/ViewController.h"

// The member sign-in screen used when the built app's SMS sign-in is off. Its content belongs to
// the member centre; until then it is a plain screen of this name.
class MemberLoginView : public ui::ViewController {};
