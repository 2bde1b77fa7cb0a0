/*
 * Turns text into absolute, normalised paths, compares them component by component and classifies
 * entry names. Both strictly_below and steps_below work on the text alone, so they need paths as
 * absolute_normal gives them. Only entry_exists looks at an entry on disk.
 */
#include "storage/paths.h"

#include <iterator>
#include <random>
#include <system_error>

#include "storage/errors.h"
#include "storage/replace_file.h"

namespace ombrivo::paths {

void refuse_nul(std::string_view path, const char* argument) {
    if (path.find('\0') != std::string_view::npos) {
        throw ValueError(std::string("Argument '") + argument + "' contains a NUL character");
    }
}

fs::path absolute_normal(std::string_view path) {
    fs::path result = path.empty() ? fs::current_path() : fs::absolute(fs::path(path));
    result = result.lexically_normal();
    // Normalised "/a/b/" ends in an empty component that would count as a further step; "/" has no
    // relative path and stays.
    if (!result.has_filename() && result.has_relative_path()) {
        result = result.parent_path();
    }
    return result;
}

bool strictly_below(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o) {
            return false;
        }
    }
    return i != inner.end();
}

std::vector<fs::path> steps_below(const fs::path& outer, const fs::path& inner) {
    std::vector<fs::path> steps;
    fs::path step = outer;
    // With outer "/w" and inner "/w/a/b", the components "/" and "w" are skipped, giving "/w/a"
    // and "/w/a/b".
    for (auto it = std::next(inner.begin(), std::distance(outer.begin(), outer.end()));
         it != inner.end(); ++it) {
        step /= *it;
        steps.push_back(step);
    }
    return steps;
}

bool is_session_file_name(std::string_view name) {
    return name.starts_with("sessione_") && name.ends_with(".json");
}

bool is_archive_temporary(std::string_view name) {
    const auto target = files::temporary_target(name);
    return target && (*target == PROFILE_FILE || is_session_file_name(*target));
}

std::string random_letters(int length) {
    static constexpr char LETTERS[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // Both bounds are inclusive and sizeof counts the closing NUL: 63 - 2 = 61, the last
    // character.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof LETTERS - 2);
    std::string letters;
    for (int i = 0; i < length; ++i) {
        letters += LETTERS[pick(random)];
    }
    return letters;
}

bool entry_exists(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling one still counts.
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace ombrivo::paths
