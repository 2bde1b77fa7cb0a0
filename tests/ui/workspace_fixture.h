#pragma once

// Archives for the workspace and wizard views: writers that put the sample profiles and cards
// into a FileManager's workspace.

#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/file_manager.h"
#include "support/sample_cards.h"

namespace ombrivo::test {

// Creates an archive with config and sessions in the workspace and gives its folder.
inline std::string write_archive(const FileManager& files, const ArchiveConfig& config,
                                 const std::vector<SessionSetup>& sessions) {
    const std::string dir = files.create_new_archive(config);
    for (const SessionSetup& session : sessions) {
        files.save_session(dir, session);
    }
    return dir;
}

// Writes a season's archive of count sessions and gives its folder.
inline std::string write_season(const FileManager& files, int count) {
    return write_archive(files, season_profile(), season_sessions(count));
}

}  // namespace ombrivo::test
