#pragma once

// Reading files side by side with finding them (internal). Reading and parsing the profiles of
// a scan or the cards of a load is most of their time, and each file is read and turned into
// its record on its own; so while the calling thread walks the folders, a few helper threads
// read what it has found so far. The caller puts the results together in its own order at the
// end, so what it gives and writes is the same as in one pass.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace ombrivo::parallel {

// Hands `job` to an idle helper thread of the process, starting one (up to eight, kept for the
// rest of the run, so a later scan pays no thread start) when none is idle; gives false when
// no helper can take it.
bool lend_helper(std::function<void()> job);

template <typename Item>
class Pipeline {
  public:
    // `work` fills in one item; it must not throw.
    explicit Pipeline(std::function<void(Item&)> work) : state_(std::make_shared<State>()) {
        state_->work = std::move(work);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
    ~Pipeline() { finish(); }

    // Hands one more item over; from the calling thread only. A helper is asked for at the
    // 2nd, 8th, 32nd and 128th item, so that one file alone costs no hand-over at all.
    void add(Item item) {
        std::size_t count = 0;
        bool waiting = false;
        {
            const std::lock_guard lock(state_->mutex);
            state_->items.push_back(std::move(item));
            count = state_->items.size();
            waiting = state_->waiting > 0;
        }
        // Waking a helper costs a system call, and one that is busy needs no call: a waiting
        // helper is woken for each of the first few items, so that a small scan is not left
        // to the caller's final pass, and then for a handful of items at once.
        if (waiting && (count < BATCH || count % BATCH == 0)) {
            state_->ready.notify_all();
        }
        if (count == next_ask_) {
            next_ask_ = next_ask_ < 128 ? next_ask_ * 4 : 0;
            ask_helper();
        }
    }

    // Reads what is left together with the helpers and gives every item, in the order added.
    std::deque<Item>& finish() {
        State& state = *state_;
        std::unique_lock lock(state.mutex);
        if (!state.closed) {
            state.done = true;
            state.ready.notify_all();
            state.drain(lock);
            state.idle.wait(lock, [&] { return state.active == 0; });
            state.closed = true;  // a helper that comes later touches nothing
        }
        return state.items;
    }

  private:
    static constexpr std::size_t BATCH = 8;

    void ask_helper() {
        lend_helper([state = state_] { state->help(); });
    }

    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::condition_variable idle;
        std::deque<Item> items;
        std::function<void(Item&)> work;
        std::size_t next = 0;
        std::size_t active = 0;  // helpers inside drain()
        std::size_t waiting = 0;  // helpers asleep until more items come
        bool done = false;       // no more items come
        bool closed = false;     // finished: the items belong to the caller

        void help() {
            std::unique_lock lock(mutex);
            if (closed) {
                return;
            }
            ++active;
            drain(lock);
            --active;
            idle.notify_all();
        }

        void drain(std::unique_lock<std::mutex>& lock) {
            while (true) {
                ++waiting;
                ready.wait(lock, [this] { return next < items.size() || done; });
                --waiting;
                if (next >= items.size()) {
                    return;
                }
                // A deque keeps its elements in place as it grows, so the item is safe to use
                // without the lock while more are added.
                Item& item = items[next++];
                lock.unlock();
                work(item);
                lock.lock();
            }
        }
    };

    std::shared_ptr<State> state_;
    std::size_t next_ask_ = 2;
};

}  // namespace ombrivo::parallel
