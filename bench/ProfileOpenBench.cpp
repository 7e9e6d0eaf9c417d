// Opening profiles made to be hard for the reader's index (tests/support/GeneratedProfiles.h):
// names that differ only in bit 5 of their bytes or in chosen blocks of bytes above 0x7F, many
// ordinary keys, one 100 MB line. Each should open well under a second; the time includes
// reading the file and parsing it.
#include "bench/GeneratedProfileFile.h"
#include "platform/profile/ProfileStore.h"
#include "tests/support/GeneratedProfiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

template <class Make>
void OpenGenerated(benchmark::State& state, Make make, const char* section, const char* key) {
    const GeneratedProfileFile file(make());
    benchmark::IterationCount found = 0;
    for (auto _ : state) {
        CProfileStore store(file.Path());
        found += store.HasKey(section, key) ? 1 : 0;
    }
    if (found != state.iterations())
        state.SkipWithError("a name of the generated file was not found");
    state.counters["file_bytes"] = static_cast<double>(file.Size());
}

template <generated::NameOf Name> void BM_OpenCollidingKeys(benchmark::State& state) {
    const std::string last = Name(99999);
    OpenGenerated(
        state, [] { return generated::CollidingKeys(100000, Name); }, "S", last.c_str());
}
BENCHMARK(BM_OpenCollidingKeys<generated::Bit5>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCollidingKeys<generated::BlockFlip>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCollidingKeys<generated::DigitFlip>)->Unit(benchmark::kMillisecond);

template <generated::NameOf Name> void BM_OpenCollidingSections(benchmark::State& state) {
    const std::string last = Name(99999);
    OpenGenerated(
        state, [] { return generated::CollidingSections(100000, Name); }, last.c_str(), "K");
}
BENCHMARK(BM_OpenCollidingSections<generated::Bit5>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCollidingSections<generated::BlockFlip>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCollidingSections<generated::DigitFlip>)->Unit(benchmark::kMillisecond);

void BM_OpenMillionKeys(benchmark::State& state) {
    OpenGenerated(
        state, [] { return generated::OrdinaryKeys(1000000); }, "S", "Key999999");
}
BENCHMARK(BM_OpenMillionKeys)->Unit(benchmark::kMillisecond);

void BM_Open100MBLine(benchmark::State& state) {
    OpenGenerated(
        state, [] { return generated::HugeLine(100u << 20); }, "S", "After");
}
BENCHMARK(BM_Open100MBLine)->Unit(benchmark::kMillisecond);

// The peak resident memory since the last reset (VmHWM), in bytes; the reset (clear_refs 5)
// makes the peak the current size, so the figure is what the work after it took at most.
long long StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atoll(line.c_str() + prefix.size()) * 1024;
    return -1;
}
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A profile of `MB` megabytes of ordinary designs: time to open it and read one value of one
// title, and the peak memory that took beyond what the process held before (run each size in a
// process of its own for the figure: --benchmark_filter=BM_OpenDesigns/100).
template <class Make>
void OpenMeasured(benchmark::State& state, Make make, const char* section, const char* key,
                  const char* expected) {
    std::size_t size = 0;
    std::unique_ptr<GeneratedProfileFile> file;
    {
        std::string made = make();
        size = made.size();
        file = std::make_unique<GeneratedProfileFile>(made);
    }
    // Freed memory given back, and big blocks always mapped on their own (glibc would otherwise
    // raise its threshold after the first big free and keep later blocks in the heap), so the
    // resident size before is the process without the generated text.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    ::malloc_trim(0);
    const long long before = StatusBytes("VmRSS");
    ResetPeak();
    benchmark::IterationCount found = 0;
    for (auto _ : state) {
        CProfileStore store(file->Path());
        found += store.GetString(section, key, "") == expected ? 1 : 0;
    }
    const long long peak = StatusBytes("VmHWM");
    if (found != state.iterations())
        state.SkipWithError("a value of the generated file was not found");
    state.counters["file_MB"] = static_cast<double>(size) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peak - before) / (1 << 20);
    state.counters["peak_per_file"] =
        static_cast<double>(peak - before) / static_cast<double>(size);
}

// A profile of `MB` megabytes of ordinary designs: time to open it and read one value of one
// title, and the peak memory that took beyond what the process held before (run each size in a
// process of its own for the figure: --benchmark_filter=BM_OpenDesigns/100).
void BM_OpenDesigns(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
    OpenMeasured(
        state, [bytes] { return generated::Titles(bytes); }, "Title7", "Title1FontFace",
        "FixedSys");
}
BENCHMARK(BM_OpenDesigns)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The shapes that cost the index most per byte: 100 MB of sections of one key each, and 100 MB
// of keys in one section (all of whose keys a read indexes).
void BM_Open100MBOfTinySections(benchmark::State& state) {
    OpenMeasured(
        state, [] { return generated::OrdinarySections(5500000); }, "T4999999", "K", "4999999");
}
BENCHMARK(BM_Open100MBOfTinySections)->Unit(benchmark::kMillisecond);

void BM_Open100MBOfKeysInOneSection(benchmark::State& state) {
    OpenMeasured(
        state, [] { return generated::OrdinaryKeys(5600000); }, "S", "Key4999999", "4999999");
}
BENCHMARK(BM_Open100MBOfKeysInOneSection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
