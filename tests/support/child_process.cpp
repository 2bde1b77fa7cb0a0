/*
 * Forks children that report to the parent through a pipe. run_unprivileged collects the whole
 * text its child writes and then reaps it, while HoldingChild reads a single byte and leaves its
 * child asleep until end() kills it.
 */
#include "support/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

namespace ombrivo::test {

namespace {

constexpr uid_t NOBODY = 65534;

// Gives the two ends of a new pipe, or fails the test.
bool make_pipe(int (&ends)[2]) {
    if (::pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return false;
    }
    return true;
}

}  // namespace

std::size_t running_threads() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

std::string run_unprivileged(const std::function<std::string()>& work) {
    int ends[2];
    if (!make_pipe(ends)) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        // The group goes first, because a process that has given up root's user id may no longer
        // change its group.
        if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
            _exit(2);
        }
        const std::string out = work();
        const bool written =
            ::write(ends[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        // _exit ends the child without the exit handlers and static destructors copied from the
        // test program.
        _exit(written ? 0 : 3);
    }
    ::close(ends[1]);
    std::string out;
    char buf[4096];
    // Reads to the end of the pipe before waiting: a child whose output overfills the pipe could
    // not exit until somebody reads.
    for (ssize_t got; (got = ::read(ends[0], buf, sizeof buf)) > 0;) {
        out.append(buf, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return out;
}

HoldingChild::HoldingChild(const std::function<bool()>& take) {
    int ends[2];
    if (!make_pipe(ends)) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        ::close(ends[0]);
        const char answer = take() ? '1' : '0';
        if (::write(ends[1], &answer, 1) != 1) {
            _exit(1);
        }
        pause();
        _exit(0);
    }
    ::close(ends[1]);
    char answer = '0';
    // A failed fork, a child that dies before answering and the answer '0' all give false.
    holds_ = pid_ > 0 && ::read(ends[0], &answer, 1) == 1 && answer == '1';
    ::close(ends[0]);
}

HoldingChild::~HoldingChild() {
    end();
}

void HoldingChild::end() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // Makes a second end(), such as the destructor's, do nothing.
        pid_ = -1;
    }
}

}  // namespace ombrivo::test
