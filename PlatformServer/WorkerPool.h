#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace platform_server {

// Runs each job (a connection) on a worker thread: the one that went idle last, whose caches are
// still warm, or a new one while fewer than `maxWorkers` exist. Beyond that, jobs wait in line.
class WorkerPool final : public httplib::TaskQueue {
public:
    explicit WorkerPool(size_t maxWorkers);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job) override;
    // Lets the jobs given so far run, then ends the workers.
    void shutdown() override;

private:
    struct Worker {
        std::function<void()> job;
        std::condition_variable wake;
    };
    void run(Worker& self);

    const size_t maxWorkers_;
    std::mutex mutex_;
    std::list<Worker> workers_;
    std::vector<std::thread> threads_;
    std::vector<Worker*> idle_;  // the last one to go idle at the back
    std::deque<std::function<void()>> waiting_;
    bool shuttingDown_ = false;
};

}  // namespace platform_server
