#pragma once
// A title bound to a data file: new keys in the title's section, which the old program never
// reads, so it prints the title's texts as typed.
//
//   DataFile    the file's path (code page 932, as every stored text); empty or absent: none
//   DataCopies  labels made from each row, 1 when absent or below 1

#include "platform/text/String.h"
#include "settings/DataSource.h"

#include <cstdint>
#include <optional>

inline constexpr const char* kKeyDataFile = "DataFile";
inline constexpr const char* kKeyDataCopies = "DataCopies";
inline constexpr const char* kDefaultDataCopies = "1";

// The data file the title names, or empty.
CString ReadDataFile(const CString& title);
// Labels made from each row: DataCopies, at least 1.
int ReadDataCopies(const CString& title);

// The first column named by "%{NAME}" in one of the title's nine items that the source has no
// column for; nullopt when every name is a column.
std::optional<CString> MissingColumn(const CString& title, const CDataSource& source);

// How many labels a run from `rows` rows makes, `copies` a row.
constexpr std::int64_t MergedLabels(std::int64_t rows, int copies) {
    return rows * (copies < 1 ? 1 : copies);
}
