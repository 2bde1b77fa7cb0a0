#include "storage/parallel.h"

#include <system_error>
#include <thread>

namespace ombrivo::parallel {

namespace {

constexpr std::size_t MAX_HELPERS = 8;

// The helper threads; made on first use and never destroyed, so that no thread can outlive
// what it waits on when the program ends.
class Helpers {
  public:
    bool lend(std::function<void()> job) {
        std::unique_lock lock(mutex_);
        if (idle_ == 0) {
            if (threads_ == MAX_HELPERS) {
                return false;
            }
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error&) {
                return false;
            }
            ++threads_;
            ++idle_;
        }
        --idle_;
        jobs_.push_back(std::move(job));
        lock.unlock();
        wake_.notify_one();
        return true;
    }

  private:
    void serve() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // drops what the job holds before the helper counts as idle
            lock.lock();
            ++idle_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;  // helpers free for a job, counting the one being started
};

}  // namespace

bool lend_helper(std::function<void()> job) {
    static Helpers* const helpers = new Helpers;
    return helpers->lend(std::move(job));
}

}  // namespace ombrivo::parallel
