/*
 * Chooses by title: the first exact match passes its number to the index overload.
 */
#include "Platform/UIKit/Alert.h"

namespace ui {

bool Alert::chooseButton(const std::string& title) {
    std::vector<std::string> titles = buttonTitles();
    for (size_t i = 0; i < titles.size(); ++i) {
        if (titles[i] == title) return chooseButton(i);
    }
    return false;
}

}  // namespace ui
