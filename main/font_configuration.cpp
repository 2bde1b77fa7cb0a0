#include "main/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>
#include <system_error>

namespace ombrivo {
namespace {

struct Reading {
    std::mutex mutex;
    std::shared_future<void> done;
};

Reading& reading() {
    static Reading the;
    return the;
}

}  // namespace

void read_font_configuration_ahead() {
    Reading& r = reading();
    const std::lock_guard lock(r.mutex);
    if (!r.done.valid()) {
        // The same default configuration the toolkit's font database loads on first use; once
        // loaded, its own call returns at once. A failure shows later, where the toolkit reads it.
        try {
            r.done = std::async(std::launch::async, [] { FcInit(); }).share();
        } catch (const std::system_error&) {
            // No thread to spare: the toolkit reads the configuration itself, as it would.
        }
    }
}

void wait_for_font_configuration() {
    std::shared_future<void> done;
    {
        Reading& r = reading();
        const std::lock_guard lock(r.mutex);
        done = r.done;
    }
    if (done.valid()) {
        done.wait();
    }
}

}  // namespace ombrivo
