#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "Platform/Foundation/RunLoop.h"

// A screen's slow step (a service call) runs on a worker; what it gives comes back to the screen on
// the main thread, and only while the screen still exists. The worker holds the screen weakly, so
// no worker keeps a screen alive, and the last reference to a screen never goes on a worker.
namespace ScreenWork {

// Runs work() on a worker, then done(screen, result) on the main thread (done(screen) when work
// gives nothing) unless the screen has gone meanwhile.
template <class Screen, class Work, class Done>
void run(const std::shared_ptr<Screen>& screen, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    std::weak_ptr<Screen> weak = screen;
    ns::RunLoop::main().detach([weak, work = std::move(work), done = std::move(done)]() mutable {
        if constexpr (std::is_void_v<Result>) {
            work();
            ns::RunLoop::main().post([weak, done] {
                if (auto me = weak.lock()) done(*me);
            });
        } else {
            auto result = std::make_shared<Result>(work());
            ns::RunLoop::main().post([weak, done, result] {
                if (auto me = weak.lock()) done(*me, std::move(*result));
            });
        }
    });
}

}  // namespace ScreenWork
