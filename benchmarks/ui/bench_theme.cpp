// The theme switch: dark to light and back, each followed by the layout and the paint it
// brings (the window is grabbed after the switch), beside a bare window of the same size.
//   BM_BareWindowPaint                  a bare Qt window of 1100x750: its layout and a grab
//   BM_ThemeSwitchSheet/<sessions>      an open archive of that many sessions, the last one's
//                                       sheet mounted
//   BM_ThemeSwitchStartScreen/<archives>  the start screen over that many archives (0: an
//                                       empty workspace)
// Each iteration switches once; the direction alternates, so the mean holds both.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "storage/file_manager.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/sample_archives.h"
#include "ui/start/start_screen.h"
#include "ui/workspace/app_window.h"
#include "ui/workspace_fixture.h"

namespace ombrivo {
namespace {

// A window of the main window's size holding one view.
struct Host {
    Host() {
        window.resize(1100, 750);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void show() {
        window.show();
        QApplication::processEvents();
        window.grab();
    }
    QWidget window;
    QVBoxLayout* layout;
};

// Switches the look, then lets the layout settle and paints the whole window.
void switch_and_paint(QWidget& window, bool& dark) {
    dark = !dark;
    Appearance::instance().set_mode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
}

void count_widgets(benchmark::State& state, const QWidget& window) {
    state.counters["widgets"] = static_cast<double>(window.findChildren<QWidget*>().size() + 1);
}

void BM_BareWindowPaint(benchmark::State& state) {
    Host host;
    host.show();
    for (auto _ : state) {
        host.window.update();
        QApplication::processEvents();
        benchmark::DoNotOptimize(host.window.grab());
    }
}
BENCHMARK(BM_BareWindowPaint)->Unit(benchmark::kMillisecond);

void BM_ThemeSwitchSheet(benchmark::State& state) {
    const test::TempWorkspace workspace;
    FileManager files((workspace / "data").string());
    std::vector<SessionSetup> sessions;
    for (std::int64_t id = 1; id <= state.range(0); ++id) {
        sessions.push_back(test::workspace_session(id));
    }
    const std::string archive = test::write_archive(files, test::workspace_profile(), sessions);
    Appearance::instance().set_mode(QStringLiteral("dark"));
    Host host;
    auto* view = new AppWindow(&host.window, archive, files, [] {});
    host.layout->addWidget(view);
    host.show();
    if (view->detail_widget() == nullptr) {
        state.SkipWithError("no sheet mounted");
        return;
    }
    bool dark = true;
    for (auto _ : state) {
        switch_and_paint(host.window, dark);
    }
    count_widgets(state, host.window);
    Appearance::instance().set_mode(QStringLiteral("dark"));
}
BENCHMARK(BM_ThemeSwitchSheet)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ThemeSwitchStartScreen(benchmark::State& state) {
    const test::TempWorkspace workspace;
    FileManager files((workspace / "data").string());
    for (int i = 0; i < state.range(0); ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 10 + i % 15, 1 + i % 12, 1 + i % 28);
        test::write_archive(files,
                            test::SampleArchive{"Model " + std::to_string(i % 25),
                                                "Track " + std::to_string(i % 40), date,
                                                "Rider " + std::to_string(i)},
                            3);
    }
    Appearance::instance().set_mode(QStringLiteral("dark"));
    Host host;
    host.layout->addWidget(new StartScreen(&host.window, files, [](const std::string&) {}));
    host.show();
    bool dark = true;
    for (auto _ : state) {
        switch_and_paint(host.window, dark);
    }
    count_widgets(state, host.window);
    Appearance::instance().set_mode(QStringLiteral("dark"));
}
BENCHMARK(BM_ThemeSwitchStartScreen)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ombrivo

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ombrivo::lang_manager();
    QApplication app(argc, argv);
    ombrivo::Appearance::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
