/*
 * Splits a byte stream into records, reading straight from its stream buffer. Next drives the
 * scan: it takes bytes through Get, which moves the offset, line and column along, and looks one
 * byte ahead through Peek, which moves nothing. Fail records a problem, and from then on Next
 * refuses at once until Seek clears it.
 */
#include "settings/CsvReader.h"

int CCsvReader::Get() {
    const int c = m_in.rdbuf()->sbumpc();
    if (c == std::char_traits<char>::eof())
        return -1;
    ++m_offset;
    // Only LF starts a new line, so a CRLF pair counts as one.
    if (c == '\n') {
        ++m_line;
        m_column = 1;
    } else {
        ++m_column;
    }
    return c;
}

int CCsvReader::Peek() {
    const int c = m_in.rdbuf()->sgetc();
    return c == std::char_traits<char>::eof() ? -1 : c;
}

bool CCsvReader::Fail(CCsvProblem::Kind kind, std::int64_t line, std::int64_t column) {
    m_problem = {kind, line, column};
    return false;
}

// The column restarts at 1, so the offset has to be the start of a line, paired with that line's
// own number.
void CCsvReader::Seek(std::int64_t offset, std::int64_t line) {
    m_in.clear();
    m_in.rdbuf()->pubseekpos(offset);
    m_offset = offset;
    m_line = line;
    m_column = 1;
    m_problem = {};
}

bool CCsvReader::Next(std::vector<CCsvField>& fields) {
    fields.clear();
    if (m_problem.kind != CCsvProblem::Kind::None)
        return false;
    // Blank lines carry no record.
    for (;;) {
        const int c = Peek();
        if (c == '\n') {
            Get();
        } else if (c == '\r') {
            Get();
        } else {
            break;
        }
    }
    if (Peek() < 0)
        return false;

    // Counts the bytes kept over all fields of the record; delimiters and enclosing quotes are not
    // counted.
    std::size_t total = 0;
    CCsvField field{{}, m_line, m_column};
    for (;;) {
        int c = Get();
        if (c == '"' && field.bytes.empty()) {
            // A quoted field: everything up to the closing quote, "" standing for one quote.
            const std::int64_t quoteLine = field.line;
            const std::int64_t quoteColumn = field.column;
            for (;;) {
                c = Get();
                if (c < 0)
                    return Fail(CCsvProblem::Kind::UnterminatedQuote, quoteLine, quoteColumn);
                if (c == '"') {
                    // A quote followed by another keeps one of them and goes on: "a""b" gives a"b.
                    if (Peek() != '"')
                        break;
                    Get();
                }
                field.bytes.push_back(static_cast<char>(c));
                if (++total > kMaxRecordBytes)
                    return Fail(CCsvProblem::Kind::RecordTooLong, field.line, 1);
            }
            c = Get();
        }
        // Unquoted bytes up to the delimiter or the line's end.
        while (c >= 0 && c != m_delimiter && c != '\n' && c != '\r') {
            field.bytes.push_back(static_cast<char>(c));
            if (++total > kMaxRecordBytes)
                return Fail(CCsvProblem::Kind::RecordTooLong, field.line, 1);
            c = Get();
        }
        // The end of the input closes a field too, so a last record without a line break is
        // complete, and "a," gives two fields, the second empty.
        fields.push_back(std::move(field));
        if (c == m_delimiter) {
            field = CCsvField{{}, m_line, m_column};
            continue;
        }
        if (c == '\r' && Peek() == '\n')
            Get();
        return true;
    }
}
