#pragma once

#include <functional>
#include <string>

namespace ombrivo::test {

// Runs `action` and gives the message of the `Error` it throws, or "(no error of that kind)".
template <typename Error>
std::string message_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error of that kind)";
}

}  // namespace ombrivo::test
