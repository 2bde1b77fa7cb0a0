// Start-up and list speed.
//   BM_Process/bare         a bare Qt window of the main window's size: start, first paint, quit
//   BM_Process/app/<n>      the program's main window on a workspace of n archives, the same way
//   BM_StartScreenRefresh/<n>  rescanning n archives and rebuilding the cards
// The process figures are wall-clock times of whole processes (startup_probe), so they hold
// loading the libraries and starting Qt; the main window should stay close to the bare one.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/file_manager.h"
#include "translations/translations.h"
#include "ui/sample_archives.h"
#include "ui/start_screen.h"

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

// Runs the probe with XDG_DATA_HOME set to data_home; gives its exit status.
int run_probe(const char* mode, const fs::path& data_home) {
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
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, env.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ProcessBare(benchmark::State& state) {
    const fs::path home = workspaces().data_home(0);
    for (auto _ : state) {
        if (run_probe("bare", home) != 0) {
            state.SkipWithError("startup_probe failed");
            break;
        }
    }
}
BENCHMARK(BM_ProcessBare)->Name("BM_Process/bare")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ProcessApp(benchmark::State& state) {
    const fs::path home = workspaces().data_home(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (run_probe("app", home) != 0) {
            state.SkipWithError("startup_probe failed");
            break;
        }
    }
}
BENCHMARK(BM_ProcessApp)
    ->Name("BM_Process/app")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartScreenRefresh(benchmark::State& state) {
    FileManager files(
        (workspaces().data_home(static_cast<int>(state.range(0))) / "ombrivo").string());
    QWidget host;
    host.resize(1100, 750);
    auto* layout = new QVBoxLayout(&host);
    auto* screen = new StartScreen(&host, files, [](const std::string&) {});
    layout->addWidget(screen);
    host.show();
    QApplication::processEvents();
    for (auto _ : state) {
        screen->refresh_archives_list();
        // The old cards go once control is back in the event loop; that is part of the cost.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    state.counters["cards"] = static_cast<double>(screen->archive_buttons().size());
}
BENCHMARK(BM_StartScreenRefresh)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ombrivo

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
