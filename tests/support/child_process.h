#pragma once

// Child processes for the tests that need a second program: one that holds a lock while the
// test works, or one that runs as an ordinary user; and a count of this process's threads. Root's
// children become nobody, because permissions and process limits bind nobody as they bind a rider,
// and not root.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace ombrivo::test {

// The threads this process runs at this moment, by the system's count (/proc/self/task).
std::size_t running_threads();

// Runs `work` in a child process that is not root and gives what it returned; the test fails
// when the child does not end normally.
std::string run_unprivileged(const std::function<std::string()>& work);

// A child process that runs `take` (which gives whether it got what it is to hold, such as a
// lock, and leaves it held when it returns) and then keeps it until end() or the object's end
// kill the child.
class HoldingChild {
  public:
    explicit HoldingChild(const std::function<bool()>& take);
    ~HoldingChild();
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    // Whether the child got what it holds.
    bool holds() const { return holds_; }
    // Kills the child and waits for it, so what it held is free again.
    void end();

  private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

}  // namespace ombrivo::test
