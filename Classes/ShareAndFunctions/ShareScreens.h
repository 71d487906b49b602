#pragma once

// Fills the screen directory with the share sheet for the modules beside this one (news and RSS
// details, product details).
class ShareScreens {
public:
    static void install();
};
