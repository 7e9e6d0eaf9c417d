#pragma once
// CDataSource: the rows of a data file (CSV or TSV, UTF-8 or code page 932) that a title's
// labels are merged with. The first record names the columns; every further record is a row.
//
// Opening reads the file once from end to end: it finds the encoding (UTF-8 when every byte is
// UTF-8, with or without a byte order mark, else code page 932), checks every record, and keeps
// where each row starts, never the rows themselves. Row(i) then reads the one row asked for, in
// code page 932 as the program's texts are; reading the rows in order costs one pass.
//
// The delimiter is a tab for ".tsv" and ".tab" files, a comma for ".csv", and otherwise the one
// of the two that the header line holds more of.

#include "platform/text/String.h"

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct CDataProblem {
    enum class Kind {
        None,
        Unreadable,        // the file cannot be opened or read (errnoValue)
        Empty,             // no header line
        NoRows,            // a header and nothing else
        UnterminatedQuote, // line, column: where the quoted field opens
        RecordTooLong,     // line
        Undecodable,       // line, column: a byte neither encoding reads
        NotInCodePage,     // line, column: a UTF-8 character code page 932 has no form for
        Changed,           // the file changed after it was opened
    };
    Kind kind = Kind::None;
    std::int64_t line = 0;
    std::int64_t column = 0; // 1-based byte in its line
    int errnoValue = 0;

    explicit operator bool() const { return kind != Kind::None; }
    // One line of English, without the file's name.
    std::string Reason() const;
};

class CDataSource {
public:
    enum class Encoding { Utf8, Cp932 };

    // The source, or the first problem of the file.
    static std::unique_ptr<CDataSource> Open(const std::string& path, CDataProblem& problem);
    // The same over bytes in memory (for the tests and the fuzz target).
    static std::unique_ptr<CDataSource> FromBytes(std::string bytes, char delimiter,
                                                  CDataProblem& problem);
    ~CDataSource();

    const std::vector<CString>& Columns() const { return m_columns; }
    // The index of the column named so (the first of that name), or -1.
    int ColumnIndex(const CString& name) const;
    std::int64_t RowCount() const { return static_cast<std::int64_t>(m_rows.size()); }
    Encoding GetEncoding() const { return m_encoding; }
    char Delimiter() const { return m_delimiter; }

    // Row i's values, one a column (empty for the columns a short row lacks), or null when i is
    // outside the rows or the file no longer reads as it did (Problem() then tells).
    const std::vector<CString>* Row(std::int64_t i);
    const CDataProblem& Problem() const { return m_problem; }

private:
    struct RowStart {
        std::int64_t offset;
        std::int64_t line;
    };
    CDataSource(std::unique_ptr<std::istream> in, char delimiter);
    bool Scan(CDataProblem& problem);
    std::optional<CString> Decode(const std::string& bytes, std::int64_t line, std::int64_t column,
                                  CDataProblem& problem) const;

    std::unique_ptr<std::istream> m_in;
    char m_delimiter;
    Encoding m_encoding = Encoding::Utf8;
    std::int64_t m_bodyStart = 0; // past a byte order mark
    std::vector<CString> m_columns;
    std::vector<RowStart> m_rows;
    std::int64_t m_current = -1; // the row in m_values
    std::vector<CString> m_values;
    CDataProblem m_problem;
};

// Merging a row into an item's text: "%{NAME}" stands for the value of column NAME.
inline constexpr const char* kColumnPlaceholderOpen = "%{";

// The column names a text refers to, in order, each once.
std::vector<CString> ColumnPlaceholders(const CString& text);
// The text with every "%{NAME}" of a known column replaced by the row's value; a "%{" without
// its "}" stays as typed.
CString MergeRow(const CString& text, const CDataSource& source, const std::vector<CString>& row);
