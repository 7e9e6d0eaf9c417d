// The sheet catalogue: reading every installed label template, and the search the sheet dialog
// runs at every keystroke while a user types a part number ("a", "av", ... "avery 5196").
#include "settings/SheetCatalogue.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
const std::string& Folder() {
    static const std::string folder = CSheetCatalogue::DefaultFolder();
    return folder;
}

void BM_LoadCatalogue(benchmark::State& state) {
    std::size_t sheets = 0;
    for (auto _ : state) {
        const CSheetCatalogue cat = CSheetCatalogue::Load(Folder());
        sheets = cat.Sheets().size();
        benchmark::DoNotOptimize(sheets);
    }
    state.counters["sheets"] = static_cast<double>(sheets);
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// One search per typed character of "avery 5196", as the dialog filters its list.
void BM_SearchAsTyped(benchmark::State& state) {
    const CSheetCatalogue cat = CSheetCatalogue::Load(Folder());
    const std::string typed = "avery 5196";
    for (auto _ : state) {
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            std::vector<std::string> words;
            std::string word;
            for (char c : typed.substr(0, n)) {
                if (c == ' ') {
                    words.push_back(word);
                    word.clear();
                } else {
                    word += c;
                }
            }
            words.push_back(word);
            benchmark::DoNotOptimize(cat.Search(words));
        }
    }
    // Items are keystrokes: items_per_second is how many the search keeps up with.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * typed.size()));
}
BENCHMARK(BM_SearchAsTyped)->Unit(benchmark::kMillisecond);

void BM_NearestNames(benchmark::State& state) {
    const CSheetCatalogue cat = CSheetCatalogue::Load(Folder());
    for (auto _ : state)
        benchmark::DoNotOptimize(cat.Nearest("Avery 5169"));
}
BENCHMARK(BM_NearestNames)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
