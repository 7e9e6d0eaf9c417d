// The profile engine's costs on a realistic 20 KB profile: the reads of one redraw of a sheet of
// 200 labels (65 reads per label, as the drawing makes them), one write (an atomic replace of the
// whole file) and a Revalidate() when nothing changed; and one keystroke's writes in a 10 MB one.
#include "bench/GeneratedProfileFile.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/CodePage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kItemNames[] = {"タイトル1",     "タイトル2", "サブタイトル1",
                                  "サブタイトル2", "社名1",     "社名2",
                                  "シリアル",      "その他1",   "その他2"};
const char* const kItemSuffixes[] = {"", "xpos", "ypos", "Font", "FontFace"};
const char* const kLineSuffixes[] = {"sx", "sy", "ex", "ey", "Width", "Col"};

std::string TitleSection(const CString& name) {
    std::string s = "[" + name.bytes() + "]\r\n";
    for (const char* key : {"Column", "Line", "MaxPage", "UnitMode", "Width", "Height", "Gap",
                            "Top", "Left", "NoCutLine", "Initial", "Max"})
        s += std::string(key) + "=" + std::to_string(std::string(key).size() * 7) + "\r\n";
    for (const char* item : kItemNames) {
        const std::string n = Sjis(item).bytes();
        s += n + "=" + Sjis("ラベルの文字 No.%i").bytes() + "\r\n";
        s += n + "xpos=25\r\n" + n + "ypos=40\r\n";
        s += n + "Font=-21,0,0,0,700,0,0,0,128,1,2,1,49,255\r\n";
        s += n + "FontFace=" + Sjis("ＭＳ 明朝").bytes() + "\r\n";
    }
    for (int line = 1; line <= 3; ++line)
        for (const char* suffix : kLineSuffixes)
            s += "Line" + std::to_string(line) + suffix + "=" + std::to_string(line * 11) + "\r\n";
    return s + "\r\n";
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The realistic profile: the current title, the print mode, twelve titles with every key.
std::string RealisticProfile() {
    std::string bytes =
        "[Option]\r\nCurTitle=" + Sjis("タイトル見本").bytes() + "\r\nHojosen=255\r\n\r\n";
    bytes += "[PrintMode]\r\nbTransparent=1\r\n\r\n[CurSetting]\r\nTitles=";
    const std::vector<CString> titles = {
        Sjis("タイトル見本"),   "Default",      Sjis("社内用"),     "MO-640",
        Sjis("配布用ディスク"), "Backup",       Sjis("見積書"),     "FD 1.44MB",
        Sjis("請求書控え"),     "Archive 1999", Sjis("ドライバ集"), "Tools"};
    for (const CString& t : titles)
        bytes += t.bytes() + "|";
    bytes += "\r\n\r\n[Recent File List]\r\n\r\n[Settings]\r\nPreviewPages=1\r\n\r\n";
    for (const CString& t : titles)
        bytes += TitleSection(t);
    return bytes;
}

struct ProfileFile : GeneratedProfileFile {
    ProfileFile() : GeneratedProfileFile(RealisticProfile()) {}
};

// One redraw's reads: per label the current title, the transparency flag, six keys of each of
// three decoration lines and five of each of nine text items; 200 labels.
void BM_ProfileSheetReads(benchmark::State& state) {
    ProfileFile file;
    CProfileStore store(file.Path());
    std::vector<CString> keys;
    for (int line = 1; line <= 3; ++line)
        for (const char* suffix : kLineSuffixes)
            keys.push_back(FormatString("Line%d%s", line, suffix));
    for (const char* item : kItemNames)
        for (const char* suffix : kItemSuffixes)
            keys.push_back(Sjis(item) + suffix);
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int label = 0; label < 200; ++label) {
            const CString title = store.GetString("Option", "CurTitle", "Default");
            bytes += store.GetString("PrintMode", "bTransparent", "0").GetLength();
            for (const CString& key : keys)
                bytes += store.GetString(title, key, "0").GetLength();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["reads"] = static_cast<double>(200 * (2 + keys.size()));
    state.counters["file_bytes"] = static_cast<double>(file.Size());
    state.counters["value_bytes"] = static_cast<double>(bytes / state.iterations());
}
BENCHMARK(BM_ProfileSheetReads)->Unit(benchmark::kMicrosecond);

// One write that changes a value: lock, re-read, atomic replace (fsync, rename) of the 20 KB file.
void BM_ProfileWrite(benchmark::State& state) {
    ProfileFile file;
    CProfileStore store(file.Path());
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.WriteString(Sjis("タイトル見本"), Sjis("タイトル1xpos"),
                                                   FormatString("%d", ++n % 1000)));
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMicrosecond);

// The profile file grown with 5,000 more titles to 10 MB; its size.
std::size_t GrowToTenMegabytes(const ProfileFile& file) {
    std::string bytes = ReadWhole(file.Path());
    for (int i = 0; bytes.size() < 10u * 1024 * 1024; ++i)
        bytes += TitleSection(CString("Title" + std::to_string(i)));
    std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << bytes;
    return bytes.size();
}

// One keystroke in the item dialog in a 10 MB profile (5,000 titles): the item's text changes,
// its x and y positions are written again unchanged, as the dialog writes them at every key.
void BM_ProfileKeystroke10MB(benchmark::State& state) {
    ProfileFile file;
    const std::size_t bytes = GrowToTenMegabytes(file);
    CProfileStore store(file.Path());
    const CString title = Sjis("タイトル見本");
    const CString text = Sjis("タイトル1");
    const CString x = Sjis("タイトル1xpos");
    const CString y = Sjis("タイトル1ypos");
    int n = 0;
    for (auto _ : state) {
        const std::string typed = "A" + std::to_string(++n % 2);
        benchmark::DoNotOptimize(store.WriteString(title, text, typed.c_str()));
        benchmark::DoNotOptimize(store.WriteString(title, x, "25"));
        benchmark::DoNotOptimize(store.WriteString(title, y, "40"));
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProfileKeystroke10MB)->Unit(benchmark::kMillisecond);

// The same keystroke's two writes of values the file holds already, in the 10 MB profile.
void BM_ProfileUnchangedWrites10MB(benchmark::State& state) {
    ProfileFile file;
    const std::size_t bytes = GrowToTenMegabytes(file);
    CProfileStore store(file.Path());
    const CString title = Sjis("タイトル見本");
    const CString x = Sjis("タイトル1xpos");
    const CString y = Sjis("タイトル1ypos");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.WriteString(title, x, "25"));
        benchmark::DoNotOptimize(store.WriteString(title, y, "40"));
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProfileUnchangedWrites10MB)->Unit(benchmark::kMicrosecond);

void BM_ProfileRevalidateUnchanged(benchmark::State& state) {
    ProfileFile file;
    CProfileStore store(file.Path());
    for (auto _ : state)
        store.Revalidate();
}
BENCHMARK(BM_ProfileRevalidateUnchanged)->Unit(benchmark::kMicrosecond);

// Parsing the 20 KB file (what a Revalidate() costs after another instance wrote).
void BM_ProfileOpen(benchmark::State& state) {
    ProfileFile file;
    for (auto _ : state) {
        CProfileStore store(file.Path());
        benchmark::DoNotOptimize(&store);
    }
}
BENCHMARK(BM_ProfileOpen)->Unit(benchmark::kMicrosecond);

// A file no user should have but the reader must take quickly: 100,000 sections of one key.
void BM_ProfileOpen100000Sections(benchmark::State& state) {
    ProfileFile file;
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "[S" + std::to_string(i) + "]\r\nK=" + std::to_string(i) + "\r\n";
    std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << bytes;
    for (auto _ : state) {
        CProfileStore store(file.Path());
        benchmark::DoNotOptimize(&store);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ProfileOpen100000Sections)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
