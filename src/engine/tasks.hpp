// A small pool of worker threads for background work (decoding, say), and tasks whose result the
// frame's systems poll without waiting.
//
//   engine::Task<Result> task = engine::compute_pool().spawn([path] { return decode(path); });
//   ... every frame:
//   if (auto done = task.poll()) use(*done);
//
// Where the result is needed at once, `wait` blocks until the work is done.
//
// A task's function runs on a worker thread and must not touch the World. Dropping a Task that
// has not started cancels it; one that is running finishes and its result is thrown away.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

template <class T>
struct TaskShared {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<T> result;
    bool done = false;
    bool cancelled = false;
};

}  // namespace detail

template <class T>
class Task {
public:
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskShared<T>> shared) : shared_(std::move(shared)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            cancel();
            shared_ = std::move(other.shared_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { cancel(); }

    bool valid() const { return shared_ != nullptr; }

    // The result when the work is done, once; none while it is still running (never blocks).
    std::optional<T> poll() {
        if (!shared_) return std::nullopt;
        std::lock_guard lock(shared_->mutex);
        if (!shared_->done) return std::nullopt;
        auto out = std::move(shared_->result);
        shared_->result.reset();
        return out;
    }
    // The result once the work is done, waiting for it; none when it was taken before. The task
    // must have been given to a pool that is still running.
    std::optional<T> wait() {
        if (!shared_) return std::nullopt;
        std::unique_lock lock(shared_->mutex);
        shared_->finished.wait(lock, [this] { return shared_->done; });
        auto out = std::move(shared_->result);
        shared_->result.reset();
        return out;
    }
    bool is_finished() const {
        if (!shared_) return false;
        std::lock_guard lock(shared_->mutex);
        return shared_->done;
    }

private:
    void cancel() {
        if (!shared_) return;
        std::lock_guard lock(shared_->mutex);
        shared_->cancelled = true;
    }
    std::shared_ptr<detail::TaskShared<T>> shared_;
};

class TaskPool {
public:
    // `threads` 0: one less than the machine's hardware threads, at least one.
    explicit TaskPool(unsigned threads = 0);
    // Lets running jobs finish and drops jobs that have not started.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    template <class F>
    auto spawn(F fn) -> Task<std::invoke_result_t<F&>> {
        using T = std::invoke_result_t<F&>;
        static_assert(!std::is_void_v<T>, "a task returns its result");
        auto shared = std::make_shared<detail::TaskShared<T>>();
        push([shared, f = std::move(fn)]() mutable {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->cancelled) return;
            }
            T value = f();
            {
                std::lock_guard lock(shared->mutex);
                shared->result = std::move(value);
                shared->done = true;
            }
            shared->finished.notify_all();
        });
        return Task<T>(std::move(shared));
    }

    unsigned size() const { return static_cast<unsigned>(workers_.size()); }

private:
    void push(std::function<void()> job);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// The shared pool for background computation, made on first use.
TaskPool& compute_pool();

}  // namespace engine
