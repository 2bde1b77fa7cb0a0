// Start-up and list speed.
//   BM_Process/bare         a bare Qt window of the main window's size: start to first paint
//   BM_Process/app/<n>      the program's main window on a workspace of n archives, the same way
//   BM_StartScreenScan/<n>      the workspace scan alone, the floor under a refresh
//   BM_StartScreenRefresh/<n>   the refresh button: rescanning n archives and showing the list
//   BM_StartScreenFilterPick/<n>  a filter pick, alternating between a model and "all"
//   BM_StartScreenLanguage/<n>  a language switch, which rebuilds the view and rescans
//   BM_StartScreenTheme/<n>     a theme switch with the list shown
//   BM_StartScreenScroll/<n>    one page down the full list and its repaint
// The process figures are wall-clock times from spawning a process (startup_probe) to its first
// paint, so they hold loading the libraries and starting Qt; the main window should stay close
// to the bare one (timed by hand: quitting is left out).
// Each process run also gives the child's peak resident memory (ru_maxrss). Each iteration of
// the main window also runs the bare window, the two in turn first; at the end the medians of
// the repetitions' ratios (main window against the bare windows run with it) are printed.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/file_manager.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/sample_archives.h"
#include "ui/start/archive_list.h"
#include "ui/start/start_screen.h"

extern char** environ;

namespace ombrivo {
namespace {

namespace fs = std::filesystem;

// Generated workspaces below one temporary folder, made once per archive count.
class Workspaces {
  public:
    Workspaces()
        : root_(fs::temp_directory_path() / ("ombrivo_bench_" + std::to_string(getpid()))) {}
    ~Workspaces() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The data folder ($XDG_DATA_HOME) whose "ombrivo" workspace holds `count` archives.
    fs::path data_home(int count) {
        const fs::path home = root_ / std::to_string(count);
        if (made_.insert(count).second) {
            const FileManager files((home / "ombrivo").string());
            for (int i = 0; i < count; ++i) {
                test::SampleArchive archive{"Model " + std::to_string(i % 25),
                                            "Track " + std::to_string(i % 40), date(i),
                                            "Rider " + std::to_string(i)};
                test::write_archive(files, archive, 3);
            }
        }
        return home;
    }

  private:
    static std::string date(int i) {
        char text[16];
        std::snprintf(text, sizeof text, "20%02d-%02d-%02d", 10 + i % 15, 1 + i % 12, 1 + i % 28);
        return text;
    }

    fs::path root_;
    std::set<int> made_;
};

Workspaces& workspaces() {
    static Workspaces the;
    return the;
}

fs::path probe_path() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "startup_probe";
}

// One process run: its exit status, its wall-clock time from the start to the first paint,
// and its peak resident memory.
struct ProbeRun {
    int status = -1;
    double seconds = 0;
    double peak_mib = 0;
};

// Runs the probe with XDG_DATA_HOME set to data_home.
ProbeRun run_probe(const char* mode, const fs::path& data_home) {
    std::vector<std::string> env_texts{"XDG_DATA_HOME=" + data_home.string(),
                                       "QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0) {
            env_texts.push_back(entry);
        }
    }
    std::vector<char*> env;
    for (std::string& text : env_texts) {
        env.push_back(text.data());
    }
    env.push_back(nullptr);
    const std::string program = probe_path().string();
    std::string mode_arg = mode;
    char* args[] = {const_cast<char*>(program.c_str()), mode_arg.data(), nullptr};
    ProbeRun run;
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return run;
    }
    // The probe's "painted" line marks the first paint; the time stops at its first byte.
    char byte = 0;
    const bool painted = read(pipe_ends[0], &byte, 1) == 1;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char rest[64];
    while (read(pipe_ends[0], rest, sizeof rest) > 0) {
    }
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.status = painted && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return run;
}

// Per-repetition means of the process figures, by benchmark name, for the closing ratios.
struct ProcessFigures {
    std::vector<double> seconds;
    std::vector<double> peak_mib;
    // Per repetition, against the bare window run in turn with it.
    std::vector<double> time_ratio;
    std::vector<double> memory_ratio;
};
std::map<std::string, ProcessFigures>& process_figures() {
    static std::map<std::string, ProcessFigures> the;
    return the;
}

// Times the probe in `mode`; with `paired`, each iteration also runs the bare window, the two
// in turn first, so that both see the same drift of this machine's speed.
void run_process(benchmark::State& state, const char* mode, int archives, const std::string& name,
                 bool paired) {
    const fs::path home = workspaces().data_home(archives);
    double seconds = 0;
    double peak = 0;
    double bare_seconds = 0;
    double bare_peak = 0;
    int runs = 0;
    for (auto _ : state) {
        const bool bare_first = paired && runs % 2 == 0;
        const auto run_bare = [&] {
            const ProbeRun bare = run_probe("bare", home);
            bare_seconds += bare.seconds;
            bare_peak = std::max(bare_peak, bare.peak_mib);
            return bare.status == 0;
        };
        if (bare_first && !run_bare()) {
            state.SkipWithError("startup_probe failed");
            return;
        }
        const ProbeRun run = run_probe(mode, home);
        if (run.status != 0 || (paired && !bare_first && !run_bare())) {
            state.SkipWithError("startup_probe failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        peak = std::max(peak, run.peak_mib);
        ++runs;
    }
    state.counters["peak_MiB"] = peak;
    if (runs > 0) {
        ProcessFigures& figures = process_figures()[name];
        figures.seconds.push_back(seconds / runs);
        figures.peak_mib.push_back(peak);
        if (paired && bare_seconds > 0 && bare_peak > 0) {
            figures.time_ratio.push_back(seconds / bare_seconds);
            figures.memory_ratio.push_back(peak / bare_peak);
            state.counters["ratio"] = seconds / bare_seconds;
        }
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void print_process_ratios() {
    const auto bare = process_figures().find("bare");
    if (bare == process_figures().end()) {
        return;
    }
    const double bare_s = median(bare->second.seconds);
    const double bare_m = median(bare->second.peak_mib);
    std::printf("\nmedians: bare window %.1f ms, %.1f MiB\n", bare_s * 1e3, bare_m);
    for (const auto& [name, figures] : process_figures()) {
        if (name == "bare") {
            continue;
        }
        const double s = median(figures.seconds);
        const double m = median(figures.peak_mib);
        std::printf("%-10s %7.1f ms = %.2fx bare   %6.1f MiB = %.2fx bare\n", name.c_str(), s * 1e3,
                    median(figures.time_ratio), m, median(figures.memory_ratio));
    }
}

void BM_ProcessBare(benchmark::State& state) {
    run_process(state, "bare", 0, "bare", false);
}
BENCHMARK(BM_ProcessBare)->Name("BM_Process/bare")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessApp(benchmark::State& state) {
    const int archives = static_cast<int>(state.range(0));
    run_process(state, "app", archives, "app/" + std::to_string(archives), true);
}
BENCHMARK(BM_ProcessApp)
    ->Name("BM_Process/app")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A main-window-sized start screen over a workspace of `count` archives, shown and painted.
struct ShownScreen {
    explicit ShownScreen(int count) : files((workspaces().data_home(count) / "ombrivo").string()) {
        host.resize(1100, 750);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new StartScreen(&host, files, [](const std::string&) {});
        layout->addWidget(screen);
        host.show();
        // As at the program's start, the list is filled after the first paint.
        for (int round = 0; round < 100 && screen->first_scan_pending(); ++round) {
            settle();
        }
    }

    // Runs what the event loop still owes: deferred deletions, layouts and the repaint.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    FileManager files;
    QWidget host;
    StartScreen* screen;
};

void BM_StartScreenScan(benchmark::State& state) {
    const FileManager files(
        (workspaces().data_home(static_cast<int>(state.range(0))) / "ombrivo").string());
    std::size_t found = 0;
    for (auto _ : state) {
        found = files.scan_archives().size();
    }
    state.counters["archives"] = static_cast<double>(found);
}
BENCHMARK(BM_StartScreenScan)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StartScreenRefresh(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        shown.screen->refresh_archives_list();
        ShownScreen::settle();
    }
    state.counters["cards"] = static_cast<double>(shown.screen->archive_buttons().size());
}
BENCHMARK(BM_StartScreenRefresh)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StartScreenFilterPick(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    const QString all = QString::fromStdString(t("all_bikes"));
    bool narrow = true;
    for (auto _ : state) {
        // What a pick does: the box shows the item, then the filter runs.
        shown.screen->widgets().filter_bike_cb->set_text(narrow ? QStringLiteral("Model 3") : all);
        shown.screen->apply_filters();
        ShownScreen::settle();
        narrow = !narrow;
    }
}
BENCHMARK(BM_StartScreenFilterPick)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StartScreenLanguage(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    bool english = true;
    for (auto _ : state) {
        lang_manager().set_language(english ? "en" : "it");
        ShownScreen::settle();
        english = !english;
    }
    lang_manager().set_language("it");
}
BENCHMARK(BM_StartScreenLanguage)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StartScreenTheme(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    bool light = true;
    for (auto _ : state) {
        Appearance::instance().set_mode(light ? "light" : "dark");
        ShownScreen::settle();
        light = !light;
    }
    Appearance::instance().set_mode("dark");
}
BENCHMARK(BM_StartScreenTheme)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StartScreenScroll(benchmark::State& state) {
    ShownScreen shown(static_cast<int>(state.range(0)));
    auto* area = shown.screen->widgets().archives_container->findChild<QAbstractScrollArea*>();
    QScrollBar* bar = area->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        area->viewport()->repaint();
    }
}
BENCHMARK(BM_StartScreenScroll)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ombrivo

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ombrivo::print_process_ratios();
    benchmark::Shutdown();
    return 0;
}
