// Speed of the archive storage over generated workspaces of 10, 100 and 1,000 archives of 20
// realistic session files each. The scan is set against its floor, a walk of the same tree that
// reads the profile files' bytes without parsing them; the ratio is printed after the run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sample_records.h"
#include "storage/file_manager.h"
#include "storage/json_file.h"

namespace {

namespace fs = std::filesystem;
using namespace ombrivo;

constexpr int SESSIONS_PER_ARCHIVE = 20;

void write_bytes(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A temporary folder for the whole run, removed at its end.
class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "ombrivo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

// Writes an archive folder the way the program lays one out, without the cost of safe saves.
void write_archive(const fs::path& folder, int index, int sessions) {
    fs::create_directories(folder);
    const std::string date =
        "2024-" + std::to_string(1 + index % 12) + "-" + std::to_string(1 + index % 28);
    write_bytes(
        folder / "config_scheda.json",
        write_json_text(test::sample_profile("Rider " + std::to_string(index), date).to_dict()));
    for (int id = 1; id <= sessions; ++id) {
        write_bytes(folder / ("sessione_" + std::to_string(id) + ".json"),
                    write_json_text(test::sample_session(id).to_dict()));
    }
}

// The workspace of `archives` archives: ten bikes, each with tracks holding the weekends.
const FileManager& workspace_of(int archives) {
    static std::map<int, std::unique_ptr<FileManager>> made;
    auto& manager = made[archives];
    if (!manager) {
        const fs::path ws = scratch().root() / ("ws" + std::to_string(archives));
        for (int i = 0; i < archives; ++i) {
            write_archive(ws / ("Bike_" + std::to_string(i % 10)) /
                              ("Track_" + std::to_string(i / 10 % 10)) /
                              ("Weekend_" + std::to_string(i)),
                          i, SESSIONS_PER_ARCHIVE);
        }
        manager = std::make_unique<FileManager>(ws.string());
    }
    return *manager;
}

void BM_ScanArchives(benchmark::State& state) {
    const FileManager& manager = workspace_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.scan_archives());
    }
}
BENCHMARK(BM_ScanArchives)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor: the same walk, the profile bytes read, nothing parsed.
std::size_t walk_and_read(const fs::path& folder) {
    std::size_t bytes = 0;
    std::vector<fs::path> subfolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        if (fs::is_directory(status)) {
            subfolders.push_back(entry.path());
        } else if (entry.path().filename() == "config_scheda.json") {
            const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            char buf[65536];
            for (ssize_t got; (got = ::read(fd, buf, sizeof buf)) > 0;) {
                bytes += static_cast<std::size_t>(got);
            }
            ::close(fd);
        }
    }
    for (const fs::path& sub : subfolders) {
        bytes += walk_and_read(sub);
    }
    return bytes;
}

void BM_ScanFloor(benchmark::State& state) {
    const FileManager& manager = workspace_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(walk_and_read(manager.workspace_path));
    }
}
BENCHMARK(BM_ScanFloor)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

const std::string& archive_with(int sessions) {
    static std::map<int, std::string> made;
    std::string& folder = made[sessions];
    if (folder.empty()) {
        folder = (scratch().root() / ("load" + std::to_string(sessions)) / "Weekend").string();
        write_archive(folder, 0, sessions);
    }
    return folder;
}

void BM_LoadArchive(benchmark::State& state) {
    const FileManager& manager = workspace_of(10);
    const std::string& folder = archive_with(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.load_archive(folder));
    }
}
BENCHMARK(BM_LoadArchive)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SaveSession(benchmark::State& state) {
    const FileManager& manager = workspace_of(10);
    const std::string& folder = archive_with(20);
    const SessionSetup card = test::sample_session(21);
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.save_session(folder, card));
    }
}
BENCHMARK(BM_SaveSession)->Unit(benchmark::kMicrosecond);

void BM_ExportArchive(benchmark::State& state) {
    const FileManager& manager = workspace_of(10);
    const std::string& folder = archive_with(20);
    const std::string zip = (scratch().root() / "export.zip").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.export_archive(folder, zip));
    }
}
BENCHMARK(BM_ExportArchive)->Unit(benchmark::kMillisecond);

void BM_ImportArchive(benchmark::State& state) {
    const FileManager exporter(scratch().root().string());
    const std::string zip =
        exporter.export_archive(archive_with(20), (scratch().root() / "import.zip").string());
    const FileManager manager((scratch().root() / "import_ws").string());
    for (auto _ : state) {
        const std::string folder = manager.import_archive(zip);
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportArchive)->Unit(benchmark::kMillisecond);

// Prints each scan's time against its floor once the run is over.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* size : {"10", "100", "1000"}) {
            const auto scan = times_.find(std::string("BM_ScanArchives/") + size);
            const auto floor = times_.find(std::string("BM_ScanFloor/") + size);
            if (scan != times_.end() && floor != times_.end()) {
                std::printf("scan/floor ratio, %4s archives: %.2f\n", size,
                            scan->second / floor->second);
            }
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
