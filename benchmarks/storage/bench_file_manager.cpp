// Speed of the archive storage over generated workspaces of 10, 100 and 1,000 archives of 20
// realistic session files each. The scan is set against its floor, a readdir walk of the same
// tree that takes each entry's kind from the listing and reads the profile files' bytes without
// parsing them, timed in turn with it; its CPU time, helper threads included, against the CPU
// time of the same walk parsing each profile on the calling thread alone. The load's CPU time is
// set against one thread reading and parsing the same session files. The import of a deep chain
// of folders and of a deep member name is set beside the export of the chain. The ratios are
// printed after the run.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/file_manager.h"
#include "storage/json_file.h"
#include "support/sample_cards.h"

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

enum class Profiles { read, parsed };
std::size_t walk(const std::string& folder, Profiles profiles);

// The CPU seconds of every thread of the process so far.
double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times `run`, adding its wall seconds to `wall` and its CPU seconds, all threads, to `cpu`.
template <typename Run>
double timed(Run&& run, double& wall, double& cpu) {
    using Clock = std::chrono::steady_clock;
    const double cpu_start = process_cpu_seconds();
    const auto start = Clock::now();
    run();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    wall += seconds;
    cpu += process_cpu_seconds() - cpu_start;
    return seconds;
}

// Sets the counter `name` to `seconds` per iteration, in milliseconds.
void per_iteration_ms(benchmark::State& state, const char* name, double seconds) {
    state.counters[name] =
        state.iterations() > 0 ? seconds * 1e3 / static_cast<double>(state.iterations()) : 0;
}

// The scan's time. Each iteration also runs the floor and the one-thread parse, the three in a
// turning order, and the ratios of their sums are the "ratio" (wall time against the floor) and
// "cpu_ratio" (CPU time against the one-thread parse) counters: this machine's speed drifts by
// more than the gaps between them, and runs timed side by side see the same drift.
void BM_ScanArchives(benchmark::State& state) {
    const FileManager& manager = workspace_of(static_cast<int>(state.range(0)));
    double scan_seconds = 0;
    double scan_cpu = 0;
    double floor_seconds = 0;
    double one_thread_cpu = 0;
    double unused = 0;
    int turn = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int step = 0; step < 3; ++step) {
            switch ((turn + step) % 3) {
                case 0:
                    timed(
                        [&] {
                            benchmark::DoNotOptimize(walk(manager.workspace_path, Profiles::read));
                        },
                        floor_seconds, unused);
                    break;
                case 1:
                    timed(
                        [&] {
                            benchmark::DoNotOptimize(
                                walk(manager.workspace_path, Profiles::parsed));
                        },
                        unused, one_thread_cpu);
                    break;
                default:
                    seconds = timed([&] { benchmark::DoNotOptimize(manager.scan_archives()); },
                                    scan_seconds, scan_cpu);
            }
        }
        turn = (turn + 1) % 3;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = floor_seconds > 0 ? scan_seconds / floor_seconds : 0;
    state.counters["cpu_ratio"] = one_thread_cpu > 0 ? scan_cpu / one_thread_cpu : 0;
    per_iteration_ms(state, "cpu_ms", scan_cpu);
    per_iteration_ms(state, "one_thread_cpu_ms", one_thread_cpu);
    per_iteration_ms(state, "floor_ms", floor_seconds);
}
BENCHMARK(BM_ScanArchives)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The floor: the same walk by readdir, each entry's kind taken from the listing (no stat), the
// profile bytes read, nothing parsed; or, as the one-thread reference, each profile read and
// parsed into its record.
std::size_t walk(const std::string& folder, Profiles profiles) {
    std::size_t bytes = 0;
    std::vector<std::string> subfolders;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (entry->d_type == DT_DIR) {
            subfolders.push_back(folder + "/" + entry->d_name);
        } else if (name == "config_scheda.json" && profiles == Profiles::parsed) {
            const auto data = load_json_file(folder + "/" + entry->d_name);
            bytes += ArchiveConfig::from_dict(data ? *data : nullptr).date_created.size();
        } else if (name == "config_scheda.json") {
            const int fd = ::open((folder + "/" + entry->d_name).c_str(), O_RDONLY | O_CLOEXEC);
            char buf[65536];
            for (ssize_t got; (got = ::read(fd, buf, sizeof buf)) > 0;) {
                bytes += static_cast<std::size_t>(got);
            }
            ::close(fd);
        }
    }
    ::closedir(dir);
    for (const std::string& sub : subfolders) {
        bytes += walk(sub, profiles);
    }
    return bytes;
}

void BM_ScanFloor(benchmark::State& state) {
    const FileManager& manager = workspace_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(walk(manager.workspace_path, Profiles::read));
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

// One thread reading and parsing the session files of `folder`, in listing order.
std::size_t load_on_one_thread(const std::string& folder) {
    std::size_t sessions = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("sessione_")) {
            const auto data = load_json_file(entry.path().string());
            sessions += SessionSetup::from_dict(data ? *data : nullptr).session_id > 0;
        }
    }
    return sessions;
}

// The load's time; its CPU time, all threads, against one thread's, the two in turn, is the
// "cpu_ratio" counter.
void BM_LoadArchive(benchmark::State& state) {
    const FileManager& manager = workspace_of(10);
    const std::string& folder = archive_with(static_cast<int>(state.range(0)));
    double load_cpu = 0;
    double one_thread_cpu = 0;
    double unused = 0;
    bool one_thread_first = false;
    for (auto _ : state) {
        const auto one_thread = [&] {
            timed([&] { benchmark::DoNotOptimize(load_on_one_thread(folder)); }, unused,
                  one_thread_cpu);
        };
        one_thread_first = !one_thread_first;
        if (one_thread_first) {
            one_thread();
        }
        state.SetIterationTime(timed(
            [&] { benchmark::DoNotOptimize(manager.load_archive(folder)); }, unused, load_cpu));
        if (!one_thread_first) {
            one_thread();
        }
    }
    state.counters["cpu_ratio"] = one_thread_cpu > 0 ? load_cpu / one_thread_cpu : 0;
    per_iteration_ms(state, "cpu_ms", load_cpu);
    per_iteration_ms(state, "one_thread_cpu_ms", one_thread_cpu);
}
BENCHMARK(BM_LoadArchive)->Arg(20)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// An archive whose folder holds a chain of folders as deep as an import accepts (256 levels
// for the deepest member name), and a ZIP of the same depth in one member name with no folder
// entries; then one whose twenty names run 8,000 levels deep, which the import refuses.
constexpr int CHAIN_FOLDERS = 254;

const std::string& deep_chain_folder() {
    static std::string folder;
    if (folder.empty()) {
        fs::path deepest = scratch().root() / "chain" / "Chain";
        write_archive(deepest, 0, 1);
        folder = deepest.string();
        for (int i = 0; i < CHAIN_FOLDERS; ++i) {
            deepest /= "d";
        }
        fs::create_directories(deepest);
        write_bytes(deepest / "bottom.txt", "the end of the chain");
    }
    return folder;
}

std::string write_deep_name_zip(const std::string& file, int levels, int members) {
    const std::string path = (scratch().root() / file).string();
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    static const std::string profile = "{}";
    static const std::string content = "deep";
    const auto add = [&](const std::string& name, const std::string& bytes) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    };
    add("Deep/config_scheda.json", profile);
    for (int m = 0; m < members; ++m) {
        std::string name = "Deep/";
        for (int i = 0; i < levels; ++i) {
            name += "d/";
        }
        add(name + std::to_string(m), content);
    }
    zip_close(zip);
    return path;
}

void BM_ExportDeepChain(benchmark::State& state) {
    const FileManager manager(scratch().root().string());
    const std::string zip = (scratch().root() / "chain_export.zip").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.export_archive(deep_chain_folder(), zip));
    }
}
BENCHMARK(BM_ExportDeepChain)->Unit(benchmark::kMillisecond);

void import_repeatedly(benchmark::State& state, const std::string& zip, const char* workspace) {
    const FileManager manager((scratch().root() / workspace).string());
    for (auto _ : state) {
        const std::string folder = manager.import_archive(zip);
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
}

void BM_ImportDeepChain(benchmark::State& state) {
    const FileManager exporter(scratch().root().string());
    import_repeatedly(state,
                      exporter.export_archive(deep_chain_folder(),
                                              (scratch().root() / "chain_import.zip").string()),
                      "chain_ws");
}
BENCHMARK(BM_ImportDeepChain)->Unit(benchmark::kMillisecond);

void BM_ImportDeepName(benchmark::State& state) {
    import_repeatedly(state, write_deep_name_zip("deep_name.zip", CHAIN_FOLDERS, 1),
                      "deep_name_ws");
}
BENCHMARK(BM_ImportDeepName)->Unit(benchmark::kMillisecond);

void BM_ImportRefusedDeepNames(benchmark::State& state) {
    const std::string zip = write_deep_name_zip("deep_names.zip", 8000, 20);
    const FileManager manager((scratch().root() / "refused_ws").string());
    for (auto _ : state) {
        try {
            manager.import_archive(zip);
        } catch (const std::exception&) {
        }
    }
}
BENCHMARK(BM_ImportRefusedDeepNames)->Unit(benchmark::kMillisecond);

// Prints each scan's time against its floor, and the deep chain's import against its export,
// once the run is over.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the medians are set against each other, else the single runs.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration && medians_.count(run.run_name.str()) == 0) ||
                median) {
                if (median) {
                    medians_.insert(run.run_name.str());
                }
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
                for (const char* counter : {"ratio", "cpu_ratio"}) {
                    const auto ratio = run.counters.find(counter);
                    if (ratio != run.counters.end()) {
                        ratios_[run.run_name.str() + " " + counter] = ratio->second.value;
                    }
                }
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto print = [this](const char* label, const std::string& run, const char* size) {
            const auto ratio = ratios_.find(run);
            if (ratio != ratios_.end()) {
                std::printf("%s, %4s: %.2f\n", label, size, ratio->second);
            }
        };
        for (const char* size : {"10", "100", "1000"}) {
            const std::string run = std::string("BM_ScanArchives/") + size + "/manual_time";
            print("scan/floor wall ratio, archives", run + " ratio", size);
            print("scan/one-thread CPU ratio, archives", run + " cpu_ratio", size);
        }
        for (const char* size : {"20", "500"}) {
            print("load/one-thread CPU ratio, sessions",
                  std::string("BM_LoadArchive/") + size + "/manual_time cpu_ratio", size);
        }
        const auto imported = times_.find("BM_ImportDeepChain");
        const auto exported = times_.find("BM_ExportDeepChain");
        if (imported != times_.end() && exported != times_.end()) {
            std::printf("deep chain import/export ratio: %.2f\n",
                        imported->second / exported->second);
        }
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, double> ratios_;  // "<run> <counter>": the paired ratios
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
