/*
 * Moves JSON between memory and one file, turning the failures it detects into an IoError that
 * names the path and the cause. Saving formats the whole text before files::replace_file is
 * called, so a formatting error leaves the disk untouched. Loading checks the opened descriptor,
 * reads it under a size limit, closes it and only then parses. The two directions share no state.
 */
#include "storage/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "storage/errors.h"
#include "storage/replace_file.h"

namespace ombrivo {

using nlohmann::ordered_json;

namespace {

// Names the kind for the error text of load_json_file, which has already dealt with null and
// objects; here both would fall to the default.
const char* kind_name(const ordered_json& value) {
    switch (value.type()) {
        case ordered_json::value_t::array:
            return "an array";
        case ordered_json::value_t::string:
            return "a string";
        case ordered_json::value_t::boolean:
            return "a boolean";
        case ordered_json::value_t::number_integer:
        case ordered_json::value_t::number_unsigned:
        case ordered_json::value_t::number_float:
            return "a number";
        default:
            return "another kind of value";
    }
}

}  // namespace

void save_json_file(const std::string& filepath, const ordered_json& data) {
    auto failure = [&](const std::string& cause) {
        return IoError("Failed to write JSON to " + filepath + ": " + cause);
    };
    if (filepath.empty()) {
        throw failure("the path is empty");
    }
    // A C string ends at the first NUL, so "a\0b" would otherwise name the file "a".
    if (filepath.find('\0') != std::string::npos) {
        throw failure("the path contains a NUL character");
    }
    std::string text;
    try {
        text = write_json_text(data);
    } catch (const JsonError& e) {
        throw failure(e.what());
    }

    // A fresh name of our own: whatever stands at a name chosen in advance (a link planted
    // there, a leftover of another writer) is never opened, so nothing is written through it.
    if (const auto failed =
            files::replace_file(filepath, [&text](int fd) { return files::write_all(fd, text); })) {
        throw failure(failed->text());
    }
}

std::optional<ordered_json> load_json_file(const std::string& filepath) {
    auto failure = [&](const std::string& cause) {
        return IoError("Failed to read JSON from " + filepath + ": " + cause);
    };
    if (filepath.find('\0') != std::string::npos) {
        throw failure("the path contains a NUL character");
    }
    // Without O_NONBLOCK a FIFO of this name would block the open until a writer came.
    const int fd = ::open(filepath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw failure(std::strerror(errno));
    }
    std::string text;
    int error = 0;
    bool too_large = false;
    struct stat info {};
    // Asking the descriptor rather than the path ties the answer to the file that is read. A
    // directory can be opened read-only too and is refused here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw failure("not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_JSON_FILE_SIZE) {
        too_large = true;
    } else {
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buf[65536];
    while (!too_large) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Kept before the close below, which may overwrite errno.
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        text.append(buf, static_cast<std::size_t>(got));
        // The file may grow after fstat, so the limit is checked again per block; text exceeds it
        // by at most one buffer, 65536 bytes.
        too_large = text.size() > MAX_JSON_FILE_SIZE;
    }
    ::close(fd);
    if (error != 0) {
        throw failure(std::strerror(error));
    }
    if (too_large) {
        throw failure("the file is larger than 32 MiB");
    }
    ordered_json value;
    try {
        value = read_json_text(text);
    } catch (const JsonError& e) {
        throw failure(e.what());
    }
    // Tested before the object check, which would refuse null as a wrong kind.
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_object()) {
        throw failure(std::string("expected a JSON object, found ") + kind_name(value));
    }
    return value;
}

}  // namespace ombrivo
