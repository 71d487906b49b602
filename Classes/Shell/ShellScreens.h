#pragma once

// Fills the screen directory at start-up with what the shell builds for the libraries below it
// (opening a page, directions) and with the screens of the modules it is built on.
class ShellScreens {
public:
    static void install();
};
