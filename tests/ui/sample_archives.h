#pragma once

// Archives written into a workspace the way the new-archive form writes them, for the start
// screen's tests, its render program and the start-up benchmark.

#include <string>
#include <utility>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/file_manager.h"
#include "ui/workspace_fixture.h"

namespace ombrivo::test {

struct SampleArchive {
    SampleArchive(std::string model_, std::string track_, std::string date_,
                  std::string rider_ = "Mario", std::string brand_ = "Yamaha",
                  std::string organizer_ = "")
        : model(std::move(model_)),
          track(std::move(track_)),
          date(std::move(date_)),
          rider(std::move(rider_)),
          brand(std::move(brand_)),
          organizer(std::move(organizer_)) {}

    std::string model;
    std::string track;
    std::string date;  // date_created
    std::string rider;
    std::string brand;
    std::string organizer;
    std::string surname;
};

// Writes the archive's profile and `sessions` session files; gives the archive's folder.
inline std::string write_archive(const FileManager& files, const SampleArchive& a,
                                 int sessions = 1) {
    ArchiveConfig config;
    config.rider.name = a.rider;
    config.rider.surname = a.surname;
    config.bike.brand = a.brand;
    config.bike.model = a.model;
    config.track.name = a.track;
    config.date_created = a.date;
    config.organizer = a.organizer;
    std::vector<SessionSetup> cards;
    for (int id = 1; id <= sessions; ++id) {
        cards.push_back(SessionSetup::make(id));
    }
    return write_archive(files, ArchiveConfig::make(config), cards);
}

}  // namespace ombrivo::test
