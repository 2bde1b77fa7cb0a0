#pragma once

// Reading files side by side with finding them (internal). Reading and parsing the profiles of
// a scan or the cards of a load is most of their time, and each file is read and turned into
// its record on its own; so while the calling thread walks the folders, a few helper threads
// read what it has found so far. The caller puts the results together in its own order at the
// end, so what it gives and writes is the same as in one pass.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace ombrivo::parallel {

// Hands `job` to an idle helper thread of the process, starting one (up to eight, kept for the
// rest of the run, so a later scan pays no thread start) when none is idle; gives false when
// no helper can take it.
bool lend_helper(std::function<void()> job);

// How the items come: `sparse` when the walk takes longer to find the next item than a helper
// takes to fill one in (a scan finds one profile per archive folder), so one helper keeps up and
// more would only cost their waking; `dense` when they come in a rush (a load lists one folder).
enum class Arrival { sparse, dense };

template <typename Item>
class Pipeline {
  public:
    // `work` fills in one item; it must not throw.
    Pipeline(Arrival arrival, std::function<void(Item&)> work)
        : state_(std::make_shared<State>()), ask_factor_(arrival == Arrival::sparse ? 16 : 4) {
        state_->work = std::move(work);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
    ~Pipeline() { finish(); }

    // Hands one more item over; from the calling thread only. A helper is asked for at the
    // 2nd, 32nd and 512th item when they come sparse, at the 2nd, 8th, 32nd and 128th when
    // dense, so that one file alone costs no hand-over at all.
    void add(Item item) {
        std::size_t count = 0;
        bool waiting = false;
        {
            const std::lock_guard lock(state_->mutex);
            state_->items.push_back(std::move(item));
            count = state_->items.size();
            state_->added.store(count, std::memory_order_release);
            // Waking a helper costs a system call, and one that is busy or watching for the
            // next item needs none: a sleeping helper is woken for each of the first few items,
            // so that a small scan is not left to the caller's final pass, and then for a
            // handful of items at once.
            waiting = state_->waiting > 0 && (count < BATCH || count % BATCH == 0);
        }
        if (waiting) {
            state_->ready.notify_all();
        }
        if (count == next_ask_) {
            next_ask_ = next_ask_ < 128 ? next_ask_ * ask_factor_ : 0;
            ask_helper();
        }
    }

    // Reads what is left together with the helpers and gives every item, in the order added.
    std::deque<Item>& finish() {
        State& state = *state_;
        std::unique_lock lock(state.mutex);
        if (!state.closed) {
            state.done = true;
            state.finishing.store(true, std::memory_order_release);
            state.ready.notify_all();
            state.drain(lock);
            state.idle.wait(lock, [&] { return state.active == 0; });
            state.closed = true;  // a helper that comes later touches nothing
        }
        return state.items;
    }

  private:
    static constexpr std::size_t BATCH = 8;
    // How long a helper that ran out of items watches for the next one before it sleeps: a
    // little longer than the walk takes to find the next file when the folders are cached.
    static constexpr std::chrono::microseconds WATCH{200};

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
        std::size_t active = 0;              // helpers inside drain()
        std::size_t waiting = 0;             // helpers asleep until more items come
        bool done = false;                   // no more items come
        bool closed = false;                 // finished: the items belong to the caller
        std::atomic<std::size_t> added{0};   // items.size(), read without the lock
        std::atomic<bool> finishing{false};  // done, read without the lock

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
            bool watched = false;
            while (true) {
                // Between two files of a walk through cached folders a sleeping helper would
                // need waking (a system call for the walker, and a wake-up that may take longer
                // than reading the file), so a helper that ran out watches for a while first.
                if (next >= items.size() && !done && !watched) {
                    watched = true;
                    watch(items.size(), lock);
                    continue;
                }
                ++waiting;
                ready.wait(lock, [this] { return next < items.size() || done; });
                --waiting;
                if (next >= items.size()) {
                    return;
                }
                // A deque keeps its elements in place as it grows, so the item is safe to use
                // without the lock while more are added.
                Item& item = items[next++];
                watched = false;
                lock.unlock();
                work(item);
                lock.lock();
            }
        }

        // Returns, holding the lock again, once an item beyond `seen` was added, the caller
        // finishes or WATCH has passed.
        void watch(std::size_t seen, std::unique_lock<std::mutex>& lock) {
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + WATCH;
            while (added.load(std::memory_order_acquire) == seen &&
                   !finishing.load(std::memory_order_acquire) &&
                   std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#else
                std::this_thread::yield();
#endif
            }
            lock.lock();
        }
    };

    std::shared_ptr<State> state_;
    std::size_t ask_factor_;
    std::size_t next_ask_ = 2;
};

}  // namespace ombrivo::parallel
