// Opening profiles made to be hard for the reader's index (tests/support/GeneratedProfiles.h):
// names that differ only in bit 5 of their bytes or in chosen blocks of bytes above 0x7F, many
// ordinary keys, one 100 MB line. Each should open well under a second; the time includes
// reading the file and parsing it.
#include "platform/profile/ProfileStore.h"
#include "tests/support/GeneratedProfiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class GeneratedFile {
public:
    explicit GeneratedFile(const std::string& bytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "profile-open-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_dir = pattern;
        std::ofstream(Path(), std::ios::binary) << bytes;
        m_size = bytes.size();
    }
    ~GeneratedFile() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string Path() const { return m_dir + "/ZADAVIVI.INI"; }
    std::size_t Size() const { return m_size; }

private:
    std::string m_dir;
    std::size_t m_size = 0;
};

template <class Make>
void OpenGenerated(benchmark::State& state, Make make, const char* section, const char* key) {
    const GeneratedFile file(make());
    benchmark::IterationCount found = 0;
    for (auto _ : state) {
        CProfileStore store(file.Path());
        found += store.HasKey(section, key) ? 1 : 0;
    }
    if (found != state.iterations())
        state.SkipWithError("a name of the generated file was not found");
    state.counters["file_bytes"] = static_cast<double>(file.Size());
}

template <generated::NameOf Name>
void BM_OpenCollidingKeys(benchmark::State& state) {
    const std::string last = Name(99999);
    OpenGenerated(
        state, [] { return generated::CollidingKeys(100000, Name); }, "S", last.c_str());
}
BENCHMARK(BM_OpenCollidingKeys<generated::Bit5>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCollidingKeys<generated::BlockFlip>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCollidingKeys<generated::DigitFlip>)->Unit(benchmark::kMillisecond);

template <generated::NameOf Name>
void BM_OpenCollidingSections(benchmark::State& state) {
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

} // namespace

BENCHMARK_MAIN();
