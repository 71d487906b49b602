#pragma once

#include <string>

// What a scanned text leads to.
struct ScanRoute {
    enum Kind {
        Template,    // a page template address
        LinkDialog,  // an address shown in the link dialog
        AppDetails,  // an app address: its details are asked of the platform
        Nothing,     // an app address without a usable app id
        System,      // an itms-services: address handed to the system
        Text,        // any other text
    };
    Kind kind = Text;
    std::string appId;

    static ScanRoute of(const std::string& text);
    // Whether the text goes into the history as a plain entry at once.
    bool recordsPlainEntry() const { return kind != AppDetails && kind != Nothing; }
};
