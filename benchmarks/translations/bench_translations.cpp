/*
 * Times the lookup t() on single keys, with no fields, a text field or a number, and then over the
 * whole translation table. Each result goes through DoNotOptimize, so the compiler cannot drop the
 * call as unused.
 */
#include <benchmark/benchmark.h>

#include "translations/translations.h"

namespace ombrivo {
namespace {

void BM_TranslateWithoutFields(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(t("app_title"));
    }
}
BENCHMARK(BM_TranslateWithoutFields);

void BM_TranslateWithTextField(benchmark::State& state) {
    // Built before the loop, so the figure covers t() alone and not the making of the fields.
    const Fields fields{{"err", "No such file or directory: /home/rider/Archivio"}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(t("error_save_session", fields));
    }
}
BENCHMARK(BM_TranslateWithTextField);

void BM_TranslateWithGroupedNumber(benchmark::State& state) {
    const Fields fields{{"val", 13499.5}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(t("chart_rpm_max_label", fields));
    }
}
BENCHMARK(BM_TranslateWithGroupedNumber);

void BM_TranslateMissingKey(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(t("not_in_the_table"));
    }
}
BENCHMARK(BM_TranslateMissingKey);

// What a view's refresh costs at most: every key of the table once.
void BM_TranslateEveryKey(benchmark::State& state) {
    const auto rows = translation_table().rows();
    for (auto _ : state) {
        for (const TranslationRow& row : rows) {
            benchmark::DoNotOptimize(t(row.key));
        }
    }
    // One iteration is a full pass, so the time shown is per table; this adds a per-key rate. With
    // 200 rows, 1000 iterations count as 200000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}
BENCHMARK(BM_TranslateEveryKey);

}  // namespace
}  // namespace ombrivo
