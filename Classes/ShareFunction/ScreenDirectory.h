#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace ui {
class ViewController;
}

// How a library opens what a library above it builds: a module's screen, the preview's sign-in
// screen, a page of the open app. The owner of an entry declares it once, as an inline constant
// in a header that every caller can include (the modules' screens in Screens.h; a link that only
// one library calls next to that caller, e.g. PageLink.h); the library that builds it installs a
// function for it at start-up; callers open the entry with its arguments.
//
//   inline constexpr Screen<const std::string&> productDetail{"products.detail"};   // declared
//   ScreenDirectory::install(productDetail, [](const std::string& id) { ... });     // start-up
//   if (auto screen = ScreenDirectory::open(productDetail, id)) nav->pushViewController(screen, true);
//
// A screen entry makes a new screen and returns it (nullptr while nothing is installed); the
// caller pushes or presents it. An entry of another signature does what it names (opens a page).
// Tests put a recording function in place with ScreenDirectory::Replacement. Main thread only.
template <class Signature>
struct DirectoryEntry;

template <class Result, class... Args>
struct DirectoryEntry<Result(Args...)> {
    using Function = std::function<Result(Args...)>;
    std::string_view name;  // unique in the program, "<owner>.<what>"
};

// A screen made from Args.
template <class... Args>
using Screen = DirectoryEntry<std::shared_ptr<ui::ViewController>(Args...)>;

class ScreenDirectory {
public:
    template <class Result, class... Args>
    static void install(const DirectoryEntry<Result(Args...)>& entry,
                        std::type_identity_t<std::function<Result(Args...)>> function) {
        slot(entry.name, typeid(Result(Args...))) =
            function ? std::make_shared<std::function<Result(Args...)>>(std::move(function)) : nullptr;
    }

    template <class Result, class... Args>
    static bool installed(const DirectoryEntry<Result(Args...)>& entry) {
        return slot(entry.name, typeid(Result(Args...))) != nullptr;
    }

    // Calls the installed function; a default Result (nullptr for a screen) when none is.
    template <class Result, class... Args, class... Given>
    static Result open(const DirectoryEntry<Result(Args...)>& entry, Given&&... args) {
        // A copy, so that the function may install another one for its entry while it runs.
        auto function = std::static_pointer_cast<std::function<Result(Args...)>>(
            slot(entry.name, typeid(Result(Args...))));
        if (!function) return Result();
        return (*function)(std::forward<Given>(args)...);
    }

    // Puts a function in place of an entry's for its own life time, then the earlier one back.
    template <class Signature>
    class Replacement {
    public:
        Replacement(const DirectoryEntry<Signature>& entry,
                    std::type_identity_t<std::function<Signature>> function)
            : entry_(entry), earlier_(slot(entry.name, typeid(Signature))) {
            install(entry_, std::move(function));
        }
        ~Replacement() { slot(entry_.name, typeid(Signature)) = std::move(earlier_); }
        Replacement(const Replacement&) = delete;
        Replacement& operator=(const Replacement&) = delete;

    private:
        DirectoryEntry<Signature> entry_;
        std::shared_ptr<void> earlier_;
    };

private:
    // The installed function of the entry of that name. Two entries of one name with different
    // signatures are a programming error: the program stops with a message naming the entry.
    static std::shared_ptr<void>& slot(std::string_view name, std::type_index signature);
};
