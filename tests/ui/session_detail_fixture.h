#pragma once

// What the setup sheet's tests and its render programs need: a workspace context of their own,
// filled from the sample profiles and cards.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/file_manager.h"
#include "support/sample_cards.h"
#include "ui/sheet/sheet_tab.h"

namespace ombrivo::test {

// A workspace for a sheet: a profile, the cards in ascending id, a FileManager and an archive
// path (none open while it is empty). Tests change the members freely between sheets.
class SheetContext : public SessionContext {
  public:
    explicit SheetContext(const std::string& workspace_path) : files_(workspace_path) {}

    const ArchiveConfig& config() const override { return profile; }
    const std::vector<std::shared_ptr<SessionSetup>>& sessions() const override { return cards; }
    std::optional<std::vector<SessionSetup>> stored_sessions() const override {
        if (archive.empty()) {
            return std::nullopt;
        }
        return files_.load_archive(archive).sessions;
    }
    const FileManager& file_manager() const { return files_; }

    ArchiveConfig profile;
    std::vector<std::shared_ptr<SessionSetup>> cards;
    std::string archive;

  private:
    FileManager files_;
};

}  // namespace ombrivo::test
