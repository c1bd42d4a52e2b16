#include "engine/tasks.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/log.hpp"

namespace engine {

TaskPool::TaskPool(unsigned threads) {
    if (threads == 0) {
        const unsigned hw = std::thread::hardware_concurrency();
        threads = std::max(1u, hw > 1 ? hw - 1 : 1u);
    }
    workers_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

void TaskPool::push(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void TaskPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A job that throws would leave its task unfinished for ever and the caller polling in
        // vain; a worker never dies quietly, it takes the process down with a message.
        try {
            job();
        } catch (const std::exception& e) {
            logger("engine::tasks")->critical("background task failed: {}", e.what());
            std::abort();
        } catch (...) {
            logger("engine::tasks")->critical("background task failed");
            std::abort();
        }
    }
}

TaskPool& compute_pool() {
    static TaskPool pool;
    return pool;
}

}  // namespace engine
