#pragma once

// The scan's walk through the workspace (internal), by readdir: top-down, each folder before
// the folders inside it, those in listing order. Links to folders are not followed, and the kind
// of each entry is the one the listing gives, so no entry is looked up on its own (only a link
// named like the profile, which counts when it leads to no folder). An import's staging folder
// directly in the workspace is never entered.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ombrivo::paths {

// Gives `folder` and `name` joined by one "/".
std::string child_path(const std::string& folder, std::string_view name);

// Calls `found` with each folder at or below `workspace` that holds a profile file, in walk
// order, and the number of its entries named like session files; removes leftover temporary
// files of saves in those folders; passes over a folder that cannot be listed with one console
// line. Does nothing when `workspace` is not there.
void walk_archives(
    const std::string& workspace,
    const std::function<void(std::string folder, std::int64_t session_count)>& found);

}  // namespace ombrivo::paths
