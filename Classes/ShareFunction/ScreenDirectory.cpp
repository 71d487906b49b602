/*
 * Keeps the one table behind every directory entry: a type-erased function per name, with the
 * signature recorded at the name's first use.
 */
#include "Classes/ShareFunction/ScreenDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

struct Slot {
    std::type_index signature;
    std::shared_ptr<void> function;
};

std::map<std::string, Slot, std::less<>>& slots() {
    static std::map<std::string, Slot, std::less<>> all;
    return all;
}

}  // namespace

std::shared_ptr<void>& ScreenDirectory::slot(std::string_view name, std::type_index signature) {
    auto found = slots().find(name);
    // A mere query through installed() or open() also creates the slot, empty, and so fixes the
    // signature for that name.
    if (found == slots().end()) found = slots().emplace(std::string(name), Slot{signature, nullptr}).first;
    if (found->second.signature != signature) {
        std::fprintf(stderr, "ScreenDirectory: \"%.*s\" is declared with two signatures\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return found->second.function;
}
