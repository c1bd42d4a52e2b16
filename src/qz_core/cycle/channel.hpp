// A small unbounded first-in-first-out channel between two threads, with one sending end and one
// receiving end. Either end closes the channel when it is dropped (or closed by hand): the other
// side then learns that nobody is listening or that nothing more will come. The game cycle and
// the screen host talk only through two of these and the shared-state mutex.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace qz {

namespace channel_detail {

template <typename T>
struct Inner {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<T> queue;
    bool sender_open = true;
    bool receiver_open = true;
};

}  // namespace channel_detail

// What a non-blocking receive found.
template <typename T>
struct TryReceived {
    std::optional<T> value;  // the next message, when one was waiting
    bool closed = false;     // nothing waits and nothing more can come
};

template <typename T>
class Sender {
public:
    Sender() = default;
    explicit Sender(std::shared_ptr<channel_detail::Inner<T>> inner) : inner_(std::move(inner)) {}
    Sender(Sender&&) noexcept = default;
    Sender& operator=(Sender&& other) noexcept {
        if (this != &other) {
            close();
            inner_ = std::move(other.inner_);
        }
        return *this;
    }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;
    ~Sender() { close(); }

    // Puts the value on the channel; never blocks. When the receiving end is gone (or this end
    // was closed) the value comes back instead.
    [[nodiscard]] std::optional<T> send(T value) {
        if (!inner_) return std::optional<T>(std::move(value));
        {
            std::lock_guard lock(inner_->mutex);
            if (!inner_->receiver_open) return std::optional<T>(std::move(value));
            inner_->queue.push_back(std::move(value));
        }
        inner_->arrived.notify_one();
        return std::nullopt;
    }

    // Ends this side: the receiver gets what is queued, then sees the channel closed.
    void close() {
        if (!inner_) return;
        {
            std::lock_guard lock(inner_->mutex);
            inner_->sender_open = false;
        }
        inner_->arrived.notify_all();
        inner_.reset();
    }

private:
    std::shared_ptr<channel_detail::Inner<T>> inner_;
};

template <typename T>
class Receiver {
public:
    Receiver() = default;
    explicit Receiver(std::shared_ptr<channel_detail::Inner<T>> inner) : inner_(std::move(inner)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            close();
            inner_ = std::move(other.inner_);
        }
        return *this;
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { close(); }

    // Blocks until a message arrives; none once the channel is closed and empty.
    std::optional<T> receive() {
        if (!inner_) return std::nullopt;
        std::unique_lock lock(inner_->mutex);
        inner_->arrived.wait(lock, [&] { return !inner_->queue.empty() || !inner_->sender_open; });
        return take(lock);
    }

    // Never blocks.
    TryReceived<T> try_receive() {
        if (!inner_) return {std::nullopt, true};
        std::unique_lock lock(inner_->mutex);
        auto value = take(lock);
        const bool closed = !value && !inner_->sender_open;
        return {std::move(value), closed};
    }

    // Ends this side: later sends fail and give their value back; queued messages are dropped.
    void close() {
        if (!inner_) return;
        std::deque<T> dropped;
        {
            std::lock_guard lock(inner_->mutex);
            inner_->receiver_open = false;
            dropped.swap(inner_->queue);
        }
        inner_.reset();
    }

private:
    std::optional<T> take(std::unique_lock<std::mutex>&) {
        if (inner_->queue.empty()) return std::nullopt;
        std::optional<T> value(std::move(inner_->queue.front()));
        inner_->queue.pop_front();
        return value;
    }

    std::shared_ptr<channel_detail::Inner<T>> inner_;
};

// A new open channel: its sending and its receiving end.
template <typename T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto inner = std::make_shared<channel_detail::Inner<T>>();
    return {Sender<T>(inner), Receiver<T>(inner)};
}

}  // namespace qz
