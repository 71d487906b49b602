/*
 * Hands each job to an idle worker, to a new thread, or to a queue that workers empty before they
 * go idle. mutex_ guards the shared lists and is released while a job runs. Shutdown still drains
 * the queue, because a worker looks for waiting jobs before it checks shuttingDown_.
 */
#include "PlatformServer/WorkerPool.h"

namespace platform_server {

WorkerPool::WorkerPool(size_t maxWorkers) : maxWorkers_(maxWorkers) {}

WorkerPool::~WorkerPool() {
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
        Worker* worker = idle_.back();
        idle_.pop_back();
        worker->job = std::move(job);
        worker->wake.notify_one();
    } else if (threads_.size() < maxWorkers_) {
        // The thread keeps a reference to this element, which stays valid because a std::list does
        // not move its elements.
        Worker& worker = workers_.emplace_back();
        worker.job = std::move(job);
        threads_.emplace_back([this, &worker] { run(worker); });
    } else {
        waiting_.push_back(std::move(job));
    }
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        for (Worker* worker : idle_) worker->wake.notify_one();
        idle_.clear();
    }
    for (auto& thread : threads_)
        if (thread.joinable()) thread.join();
}

void WorkerPool::run(Worker& self) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!self.job && !waiting_.empty()) {
            self.job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        if (!self.job) {
            if (shuttingDown_) return;
            idle_.push_back(&self);
            self.wake.wait(lock, [&] { return self.job || shuttingDown_; });
            continue;
        }
        auto job = std::move(self.job);
        // A moved-from std::function may still test as set, so it is cleared before the next
        // round.
        self.job = nullptr;
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace platform_server
