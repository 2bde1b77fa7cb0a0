// Speed of the archive workspace with its sheet mounted, on generated archives of 20 and 500
// sessions, each figure taken from the window shown at 1100x750 until the event loop has laid
// out and painted it again:
//   BM_LoadArchive/<n>     load_archive alone: the storage's share of opening an archive
//   BM_OpenArchive/<n>     building the workspace (its load_archive included) and showing the
//                          last session's sheet; its counters split it into load_ms and view_ms
//   BM_MountSheet/<n>      picking another session: its sheet replaces the mounted one
//   BM_LanguageSwitch/<n>  a language pick: the workspace and its sheet rebuilt
//   BM_ThemeSwitch/<n>     a theme pick with the sheet mounted
// Each iteration's time is measured by hand around the action and the event loop's work, so
// the setup between iterations (closing the workspace again) does not count.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QVBoxLayout>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "storage/file_manager.h"
#include "translations/translations.h"
#include "ui/app_window.h"
#include "ui/common/appearance.h"
#include "ui/workspace_fixture.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generated archives below one temporary workspace, made once per session count.
class Archives {
  public:
    Archives()
        : root_(fs::temp_directory_path() / ("ombrivo_bench_ws_" + std::to_string(getpid()))),
          files_(root_.string()) {}
    ~Archives() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    FileManager& files() { return files_; }

    const std::string& archive(int sessions) {
        auto found = made_.find(sessions);
        if (found == made_.end()) {
            found = made_.emplace(sessions, test::write_season(files_, sessions)).first;
        }
        return found->second;
    }

  private:
    fs::path root_;
    FileManager files_;
    std::map<int, std::string> made_;
};

Archives& archives() {
    static Archives the;
    return the;
}

// Lets the event loop finish what an action left: deferred deletes, layouts and the paint.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The main window's stand-in: a shown 1100x750 window that holds the workspace.
class Host {
  public:
    Host() {
        window_.resize(1100, 750);
        layout_ = new QVBoxLayout(&window_);
        layout_->setContentsMargins(0, 0, 0, 0);
        window_.show();
        settle();
    }
    ~Host() {
        close();
        settle();
    }

    AppWindow& open(const std::string& archive) {
        close();
        workspace_ = new AppWindow(&window_, archive, archives().files(), [] {});
        layout_->addWidget(workspace_);
        return *workspace_;
    }
    void close() {
        delete workspace_;
        workspace_ = nullptr;
    }

  private:
    QWidget window_;
    QVBoxLayout* layout_ = nullptr;
    AppWindow* workspace_ = nullptr;
};

// Times one action with the event loop's work after it.
template <typename Action>
void time_iteration(benchmark::State& state, Action&& action) {
    const auto start = Clock::now();
    action();
    settle();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

void BM_LoadArchive(benchmark::State& state) {
    const std::string& archive = archives().archive(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        time_iteration(state, [&] {
            benchmark::DoNotOptimize(archives().files().load_archive(archive));
        });
    }
}

// Also counts, beside each opening, a load_archive of its own: load_ms is the storage's share,
// view_ms what the workspace adds to it.
void BM_OpenArchive(benchmark::State& state) {
    const std::string& archive = archives().archive(static_cast<int>(state.range(0)));
    Host host;
    double open_s = 0;
    double load_s = 0;
    for (auto _ : state) {
        host.close();
        settle();
        const auto start = Clock::now();
        host.open(archive);
        settle();
        const double open = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(open);
        open_s += open;
        state.PauseTiming();
        const auto load_start = Clock::now();
        benchmark::DoNotOptimize(archives().files().load_archive(archive));
        load_s += std::chrono::duration<double>(Clock::now() - load_start).count();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000 * load_s / n;
    state.counters["view_ms"] = 1000 * (open_s - load_s) / n;
}

void BM_MountSheet(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Host host;
    AppWindow& workspace = host.open(archives().archive(count));
    settle();
    bool last = false;
    for (auto _ : state) {
        last = !last;
        time_iteration(state, [&] { workspace.load_session_detail(last ? count : count - 1); });
    }
}

// Switches between two choices, one each iteration, with the sheet mounted; ends on the first.
template <typename Switch>
void time_switches(benchmark::State& state, Switch&& to_second) {
    Host host;
    host.open(archives().archive(static_cast<int>(state.range(0))));
    settle();
    bool second = false;
    for (auto _ : state) {
        second = !second;
        time_iteration(state, [&] { to_second(second); });
    }
    to_second(false);
}

void BM_LanguageSwitch(benchmark::State& state) {
    time_switches(state, [](bool english) { lang_manager().set_language(english ? "en" : "it"); });
}

void BM_ThemeSwitch(benchmark::State& state) {
    time_switches(state,
                  [](bool light) { Appearance::instance().set_mode(light ? "light" : "dark"); });
}

#define WORKSPACE_BENCHMARK(name) \
    BENCHMARK(name)->Arg(20)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)

WORKSPACE_BENCHMARK(BM_LoadArchive);
WORKSPACE_BENCHMARK(BM_OpenArchive);
WORKSPACE_BENCHMARK(BM_MountSheet);
WORKSPACE_BENCHMARK(BM_LanguageSwitch);
WORKSPACE_BENCHMARK(BM_ThemeSwitch);

}  // namespace
}  // namespace ombrivo

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ombrivo::Appearance::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
