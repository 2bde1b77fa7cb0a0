#pragma once

// Path helpers of the FileManager (internal). Paths are compared lexically: absolute,
// normalised and component by component, never through links, so that what a path names is
// what its text says.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivo::paths {

namespace fs = std::filesystem;

inline constexpr const char* PROFILE_FILE = "config_scheda.json";

// The first part of the name of an import's own folder in the workspace, where it extracts the
// ZIP before moving the archive into place; the scan never lists such a folder.
inline constexpr std::string_view STAGING_PREFIX = ".ombrivo-import-";

// Throws ValueError naming `argument` when `path` holds a NUL character, which the file
// system would take as the end of the path.
void refuse_nul(std::string_view path, const char* argument);

// Gives `path` made absolute against the current folder (the empty path names it too),
// normalised, without a trailing separator.
fs::path absolute_normal(std::string_view path);

// Tells whether `inner` lies strictly below `outer`; both absolute and normalised.
bool strictly_below(const fs::path& inner, const fs::path& outer);

// Gives the paths from `outer` joined with the first step of `inner` down to `inner` itself;
// `inner` lies strictly below `outer`.
std::vector<fs::path> steps_below(const fs::path& outer, const fs::path& inner);

// Tells whether an entry of that name is a session file: "sessione_" ... ".json".
bool is_session_file_name(std::string_view name);

// Tells whether an entry of that name is a temporary file that a save of an archive file (the
// profile or a session file) writes on its way.
bool is_archive_temporary(std::string_view name);

// Gives `length` random letters and digits, for names that nobody could have chosen before.
std::string random_letters(int length);

// Tells whether anything, a dangling link included, stands at `path`.
bool entry_exists(const fs::path& path);

}  // namespace ombrivo::paths
