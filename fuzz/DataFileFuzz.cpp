// The data file reader over arbitrary bytes: it either refuses the file with a place that lies
// in it, or gives a header and rows that every one reads back, the same each time, and merging a
// row into a text always ends.
#include "settings/DataSource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "data file: %s\n", promise);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const char delimiter = size > 0 && (data[0] & 1) ? '\t' : ',';
    CDataProblem problem;
    std::unique_ptr<CDataSource> source = CDataSource::FromBytes(bytes, delimiter, problem);
    if (!source) {
        if (!problem)
            Broken("refused without a problem");
        std::int64_t lines = 1;
        for (char c : bytes)
            lines += c == '\n';
        if (problem.line < 0 || problem.line > lines || problem.column < 0 ||
            problem.column > static_cast<std::int64_t>(size) + 1)
            Broken("a problem's place outside the file");
        if (problem.Reason().empty())
            Broken("a problem without a reason");
        return 0;
    }
    if (source->RowCount() < 1 || source->Columns().empty())
        Broken("opened without a header or rows");
    const CString text = CString("%{") + source->Columns()[0] + "}-%{" + CString("x") + "}";
    for (std::int64_t i = source->RowCount(); i-- > 0;) {
        const std::vector<CString>* row = source->Row(i);
        if (row == nullptr || row->size() != source->Columns().size())
            Broken("a row that was counted does not read");
        const CString merged = MergeRow(text, *source, *row);
        const std::vector<CString> again = *row;
        if (source->Row(0) == nullptr || *source->Row(i) != again)
            Broken("a row reads differently the second time");
        (void)merged;
    }
    return 0;
}
