#pragma once

// Reading files side by side with finding them (internal). Reading and parsing the profiles of
// a scan or the cards of a load is most of their time, and each file is read and turned into
// its record on its own; so while the calling thread walks the folders, a few helper threads
// read what it has found so far. The caller puts the results together in its own order at the
// end, so what it gives and writes is the same as in one pass. A helper that runs out of items
// sleeps until the walk has found a handful more: it never spins.
//
// The threads of the program. Four mechanisms start threads, each only to do ahead of time
// what the calling thread would otherwise do itself, and each does it itself when no thread can
// be started:
// - this pool: up to eight helpers, started on first need and kept for the run, lent to the
//   scan and the load of archives;
// - the font-configuration read-ahead (main/font_configuration.cpp): one thread at the
//   program's entry, waited for before the font list;
// - the font-list loader (main/motorbike_setup_app.h): one thread while the main window is
//   built, joined when the window goes;
// - the logo read-ahead (ui/common/shell_controls.cpp): one task for the start screen's logo,
//   taken by the first load_logo of that logo.
// Only this pool runs code of the storage; the three others touch no widget. The pool's tests
// (tests/storage/test_parallel.cpp) and the storage tests also run under ThreadSanitizer.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "storage/storage_export.h"

namespace ombrivo::parallel {

// Hands `job` to an idle helper thread of the process, starting one (up to eight, kept for the
// rest of the run, so a later scan pays no thread start) when none is idle; gives false when
// no helper can take it.
OMBRIVO_STORAGE_EXPORT bool lend_helper(std::function<void()> job);

// Whatever hands a job to a helper thread as lend_helper does; tests put their own in its place.
using Lender = std::function<bool(std::function<void()> job)>;

// How the items come: `sparse` when the walk takes about as long to find the next item as a
// helper takes to fill one in (a scan finds one profile per archive folder), so two helpers keep
// up and more would only cost their waking; `dense` when they come in a rush (a load lists one
// folder).
enum class Arrival { sparse, dense };

template <typename Item>
class Pipeline {
  public:
    // `work` fills in one item; it must not throw.
    Pipeline(Arrival arrival, std::function<void(Item&)> work, Lender lend = lend_helper)
        : state_(std::make_shared<State>()),
          lend_(std::move(lend)),
          ask_factor_(arrival == Arrival::sparse ? 16 : 4),
          last_ask_(arrival == Arrival::sparse ? 32 : 128) {
        state_->work = std::move(work);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
    ~Pipeline() { finish(); }

    // Hands one more item over; from the calling thread only. A helper is asked for at the
    // 2nd and 32nd item when they come sparse (a third would cost more CPU time in wake-ups
    // than it saves in wall time), at the 2nd, 8th, 32nd and 128th when dense, so that one
    // file alone costs no hand-over at all.
    void add(Item item) {
        std::size_t count = 0;
        bool wake = false;
        {
            const std::lock_guard lock(state_->mutex);
            state_->items.push_back(std::move(item));
            count = state_->items.size();
            // Waking a helper costs a system call, and one that is busy needs none: a sleeping
            // helper is woken for each of the first few items, so that a small scan is not left
            // to the caller's final pass, and then for a handful of items at once.
            wake = state_->waiting > 0 && (count < BATCH || count % BATCH == 0);
        }
        if (wake) {
            state_->ready.notify_all();
        }
        if (count == next_ask_) {
            next_ask_ = next_ask_ < last_ask_ ? next_ask_ * ask_factor_ : 0;
            lend_([state = state_] { state->help(); });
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

    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::condition_variable idle;
        std::deque<Item> items;
        std::function<void(Item&)> work;
        std::size_t next = 0;
        std::size_t active = 0;   // helpers inside drain()
        std::size_t waiting = 0;  // helpers asleep until more items come
        bool done = false;        // no more items come
        bool closed = false;      // finished: the items belong to the caller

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
    Lender lend_;
    std::size_t ask_factor_;
    std::size_t last_ask_;
    std::size_t next_ask_ = 2;
};

}  // namespace ombrivo::parallel
