/*
 * Callbacks by which a search bar reports editing, text changes and button taps; each has a
 * default body, so a delegate overrides only those it needs.
 */
#pragma once

#include <string>

namespace ui {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    // True by default, so a delegate without an override raises no objection.
    virtual bool searchBarShouldBeginEditing(SearchBar& searchBar) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& searchBar) {}
    virtual void searchBarTextDidEndEditing(SearchBar& searchBar) {}
    virtual void searchBarTextDidChange(SearchBar& searchBar, const std::string& text) {}
    // The keyboard's search key.
    virtual void searchBarSearchButtonClicked(SearchBar& searchBar) {}
    virtual void searchBarCancelButtonClicked(SearchBar& searchBar) {}
};

}  // namespace ui
