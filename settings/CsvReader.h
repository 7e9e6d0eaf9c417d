#pragma once
// CCsvReader: the records of a CSV or TSV file, one at a time, as RFC 4180 has them: fields
// apart by the delimiter, a field in double quotes may hold the delimiter, line breaks and
// doubled quotes (""), records end at CRLF or LF. It works on bytes: the bytes it gives
// meaning to (quote, delimiter, CR, LF) are ASCII, and neither UTF-8 nor code page 932 uses
// them inside a character, so the same scan serves both encodings. Decoding is the caller's.
// As spreadsheets read them: a quote inside an unquoted field is kept as it is, and what follows
// a closing quote up to the delimiter is kept after the quoted text.
//
// Only the record being read is held; a record longer than kMaxRecordBytes is refused, so a
// file without line breaks cannot take the memory.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct CCsvProblem {
    enum class Kind { None, UnterminatedQuote, RecordTooLong };
    Kind kind = Kind::None;
    std::int64_t line = 0;   // 1-based physical line where it was found
    std::int64_t column = 0; // 1-based byte in that line
};

struct CCsvField {
    std::string bytes;
    std::int64_t line = 0;   // where the field starts
    std::int64_t column = 0; // 1-based byte in that line
};

class CCsvReader {
public:
    static constexpr std::size_t kMaxRecordBytes = 1 << 20;

    CCsvReader(std::istream& in, char delimiter) : m_in(in), m_delimiter(delimiter) {}

    // Reads the next record into fields. False at the end of the input or on a problem
    // (Problem() tells which). Blank lines are skipped.
    bool Next(std::vector<CCsvField>& fields);
    const CCsvProblem& Problem() const { return m_problem; }

    // Where the next record starts: the byte offset in the input and its line number, for
    // coming back to it with Seek.
    std::int64_t Offset() const { return m_offset; }
    std::int64_t Line() const { return m_line; }
    void Seek(std::int64_t offset, std::int64_t line);

private:
    int Get();
    int Peek();
    bool Fail(CCsvProblem::Kind kind, std::int64_t line, std::int64_t column);

    std::istream& m_in;
    char m_delimiter;
    std::int64_t m_offset = 0;
    std::int64_t m_line = 1;
    std::int64_t m_column = 1; // of the next byte
    CCsvProblem m_problem;
};
