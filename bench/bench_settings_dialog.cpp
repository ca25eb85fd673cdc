#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "mainunit.h"
#include "propertieunit.h"
#include "settings_store.h"

namespace {

using namespace tamlo;

// The window the dialog belongs to, with its settings in a folder of its own.
struct Window {
    Window()
    {
        folder = std::filesystem::temp_directory_path() / ("tamlo-bench-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = std::make_unique<SettingsStore>(folder);
        store->WriteSetting(CardAnimation, 0);
        store->WriteSetting(FirstStartDone, 1);
        window = std::make_unique<TFormMain>(*store, QStringLiteral(TAMLO_BENCH_RESOURCES));
        window->Start();
    }
    ~Window()
    {
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TFormMain> window;
};

// The first opening in a run: the tree, every page's controls and the first page loaded, the
// deck sample drawn from its design's file.
void SettingsDialogFirstOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>();
        state.ResumeTiming();
        {
            TPropertieForm form(*w->window);
            benchmark::DoNotOptimize(&form);
        }
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(SettingsDialogFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening again, and showing the 42 thumbnails of the background and back pages.
void SettingsDialogOpenWithThumbnails(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        TPropertieForm form(*w.window);
        form.TreeView1Change(PageBackground);
        form.TreeView1Change(PageBack);
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(SettingsDialogOpenWithThumbnails)->Unit(benchmark::kMillisecond);

// Apply with all 21 pages loaded: 215 values written and put in force.
void SettingsDialogApplyAllPages(benchmark::State& state)
{
    Window w;
    TPropertieForm form(*w.window);
    for (int node = 0; node < kSettingsNodeCount; ++node) form.TreeView1Change(node);
    for (auto _ : state) benchmark::DoNotOptimize(form.ButtonOKClick(false));
}
BENCHMARK(SettingsDialogApplyAllPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
