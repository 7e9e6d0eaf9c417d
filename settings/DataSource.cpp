/*
 * Opens a delimited data file, checks it whole, and later serves single rows and merges them into
 * item texts. Open and FromBytes both end in Scan, which runs every record through the CSV reader,
 * tests the bytes against both encodings at once, and settles on one only after the last record.
 * Scan leaves behind the encoding, the column names and the start of each row; Row seeks to such a
 * start, reads that record again and decodes it. ColumnPlaceholders and MergeRow find the names in
 * a text by the same scan for the opening and closing marks.
 */
#include "settings/DataSource.h"

#include "platform/text/CodePage.h"
#include "settings/CsvReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {
// Where the first byte that does not belong to a well-formed character of one encoding lies.
struct ByteCheck {
    // While false, line and column mean nothing.
    bool bad = false;
    std::int64_t line = 0;
    std::int64_t column = 0;
};

// Walks a field's bytes and keeps the first ill-formed one of each encoding; line and column
// follow the field's own line breaks.
struct EncodingScan {
    ByteCheck utf8;
    ByteCheck cp932;
    bool utf8Multibyte = false; // a well-formed UTF-8 character of two or more bytes came first

    // Length in bytes of the character at i, 1 to 4, or 0 when it is ill-formed or cut off by the
    // end of the field.
    static std::size_t Utf8Length(const std::string& s, std::size_t i) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (b < 0x80)
            return 1;
        // C0 and C1 are left out because they could only begin overlong forms, and F5 upwards
        // because they would lead past U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            n = 2;
            cp = b & 0x1F;
            min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            cp = b & 0x0F;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            cp = b & 0x07;
            min = 0x10000;
        } else {
            return 0;
        }
        if (i + n > s.size())
            return 0;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return 0;
            // Each continuation byte adds six bits: E3 81 82 starts as 3, becomes 0xC1, and ends
            // as 0x3042.
            cp = (cp << 6) | (c & 0x3F);
        }
        // The lead byte alone does not rule out every bad form: E0 80 80 comes to 0, below the
        // 0x800 a three-byte form must reach; ED A0 80 is the surrogate D800; F4 90 80 80 is
        // 0x110000.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return n;
    }

    // The same contract as Utf8Length: 1 for ASCII and the single-byte half-width katakana, 2 for
    // a lead byte with a possible second byte, 0 otherwise. It checks the byte ranges only, not
    // whether the pair is assigned a character.
    static std::size_t Cp932Length(const std::string& s, std::size_t i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF))
            return 1;
        if (!IsCp932LeadByte(b) || i + 1 >= s.size())
            return 0;
        const auto t = static_cast<unsigned char>(s[i + 1]);
        return (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC) ? 2 : 0;
    }

    // Both encodings are followed side by side, as which one the file uses is not known until its
    // last record has been seen.
    void Field(const CCsvField& f) {
        Walk(f, true);
        Walk(f, false);
    }

    void Walk(const CCsvField& f, bool asUtf8) {
        ByteCheck& check = asUtf8 ? utf8 : cp932;
        // The first bad place is the one reported, so once an encoding has failed its later fields
        // need no walk.
        if (check.bad)
            return;
        std::int64_t line = f.line;
        std::int64_t column = f.column;
        const std::string& s = f.bytes;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t n = asUtf8 ? Utf8Length(s, i) : Cp932Length(s, i);
            if (n == 0) {
                check = {true, line, column};
                return;
            }
            if (asUtf8 && n > 1)
                utf8Multibyte = true;
            if (s[i] == '\n') {
                ++line;
                column = 1;
            } else {
                // Columns count bytes, not characters: a three-byte character moves the column by
                // 3.
                column += static_cast<std::int64_t>(n);
            }
            i += n;
        }
    }
};

// Whether code page 932 cannot hold a UTF-8 field, and where: the first character it has no
// form for (the field's start when only the whole field fails to convert).
bool FindUnheld(const CCsvField& f, std::int64_t& line, std::int64_t& column) {
    line = f.line;
    column = f.column;
    // The whole field is tried first; the search character by character runs only when that fails.
    if (Utf8ToCp932(f.bytes))
        return false;
    const std::string& s = f.bytes;
    for (std::size_t i = 0; i < s.size();) {
        // At least one byte is stepped over, so the loop ends even where Utf8Length gives 0.
        const std::size_t n = std::max<std::size_t>(1, EncodingScan::Utf8Length(s, i));
        if (n > 1 && !Utf8ToCp932(std::string_view(s).substr(i, n)))
            return true;
        if (s[i] == '\n') {
            ++line;
            column = 1;
        } else {
            column += static_cast<std::int64_t>(n);
        }
        i += n;
    }
    line = f.line;
    column = f.column;
    return true;
}

// Bytes below 0x80 read the same in both encodings here, so a field without a high byte needs
// neither an encoding check nor conversion.
bool HasHighByte(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (c & 0x80) != 0; });
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

char DelimiterOf(const std::string& path, std::istream& in) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: "data.d/list" has no extension, and its header line
    // is looked at instead.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        const std::string ext = Lower(path.substr(dot + 1));
        if (ext == "tsv" || ext == "tab")
            return '\t';
        if (ext == "csv")
            return ',';
    }
    // The header line decides (a quoted name may hold either; the count is only a guess).
    std::size_t tabs = 0;
    std::size_t commas = 0;
    // The limit bounds the guess for a file whose first line is very long or never ends.
    for (int i = 0; i < 65536; ++i) {
        const int c = in.rdbuf()->sbumpc();
        if (c == std::char_traits<char>::eof() || c == '\n')
            break;
        tabs += c == '\t';
        commas += c == ',';
    }
    // Scan looks for the byte order mark at the very start, so the bytes counted here have to be
    // given back.
    in.clear();
    in.rdbuf()->pubseekpos(0);
    // A tie, such as a single column with neither character, goes to the comma.
    return tabs > commas ? '\t' : ',';
}
} // namespace

std::string CDataProblem::Reason() const {
    const std::string at = "line " + std::to_string(line);
    const std::string atColumn = at + ", byte " + std::to_string(column);
    switch (kind) {
    case Kind::None:
        return "no problem";
    case Kind::Unreadable:
        return std::strerror(errnoValue);
    case Kind::Empty:
        return "the file is empty (it needs a header line naming the columns)";
    case Kind::NoRows:
        return "the file has a header line but no rows";
    case Kind::UnterminatedQuote:
        return atColumn + ": the quoted field opened here is never closed";
    case Kind::RecordTooLong:
        return at + ": the row is longer than 1 MiB";
    case Kind::Undecodable:
        return atColumn + ": a byte that is neither UTF-8 nor code page 932";
    case Kind::NotInCodePage:
        return atColumn + ": a character that code page 932 cannot hold";
    case Kind::Changed:
        return "the file changed while it was printed";
    }
    return "unknown problem";
}

CDataSource::CDataSource(std::unique_ptr<std::istream> in, char delimiter)
    : m_in(std::move(in)), m_delimiter(delimiter) {}

CDataSource::~CDataSource() = default;

std::unique_ptr<CDataSource> CDataSource::Open(const std::string& path, CDataProblem& problem) {
    problem = {};
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!file->is_open()) {
        problem.kind = CDataProblem::Kind::Unreadable;
        // The stream library need not set errno, so a zero falls back to a code that still gives
        // Reason something to say.
        problem.errnoValue = errno != 0 ? errno : ENOENT;
        return nullptr;
    }
    const char delimiter = DelimiterOf(path, *file);
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<CDataSource> source(new CDataSource(std::move(file), delimiter));
    if (!source->Scan(problem))
        return nullptr;
    return source;
}

std::unique_ptr<CDataSource> CDataSource::FromBytes(std::string bytes, char delimiter,
                                                    CDataProblem& problem) {
    problem = {};
    std::unique_ptr<CDataSource> source(
        new CDataSource(std::make_unique<std::istringstream>(std::move(bytes)), delimiter));
    if (!source->Scan(problem))
        return nullptr;
    return source;
}

bool CDataSource::Scan(CDataProblem& problem) {
    // A UTF-8 byte order mark settles the encoding and is no part of the first name.
    bool bom = false;
    {
        char head[3] = {};
        m_in->read(head, 3);
        bom = m_in->gcount() == 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0;
        // A file shorter than three bytes leaves the stream in the end and fail states, which
        // would spoil later reads.
        m_in->clear();
        m_bodyStart = bom ? 3 : 0;
        m_in->rdbuf()->pubseekpos(m_bodyStart);
    }
    CCsvReader reader(*m_in, m_delimiter);
    // Starting the reader at the true position makes its offsets count from the start of the file,
    // mark included, so Row can seek to them directly.
    reader.Seek(m_bodyStart, 1);
    EncodingScan scan;
    bool unheld = false; // a UTF-8 character code page 932 cannot hold
    std::int64_t unheldLine = 0;
    std::int64_t unheldColumn = 0;
    std::vector<CCsvField> header;
    std::vector<CCsvField> fields;
    bool haveHeader = false;
    for (;;) {
        // Taken before Next, so they may point at blank lines ahead of the record. That does no
        // harm: Row's reader starts from the same pair, skips the same lines and arrives at the
        // same line number.
        const std::int64_t offset = reader.Offset();
        const std::int64_t line = reader.Line();
        // The header's raw fields are kept in a vector of their own, because they cannot be
        // decoded until the encoding is settled after the loop.
        std::vector<CCsvField>& into = haveHeader ? fields : header;
        if (!reader.Next(into))
            break;
        for (const CCsvField& f : into) {
            if (!HasHighByte(f.bytes))
                continue;
            scan.Field(f);
            // Looked for only while everything so far is UTF-8, and only until the first hit. The
            // result is merely noted: a later byte may still show the file to be code page 932,
            // where it has no meaning.
            if (!scan.utf8.bad && !unheld)
                unheld = FindUnheld(f, unheldLine, unheldColumn);
        }
        if (haveHeader)
            m_rows.push_back({offset, line});
        haveHeader = true;
    }
    if (m_in->bad()) {
        problem.kind = CDataProblem::Kind::Unreadable;
        problem.errnoValue = errno != 0 ? errno : EIO;
        return false;
    }
    const CCsvProblem& csv = reader.Problem();
    if (csv.kind != CCsvProblem::Kind::None) {
        problem.kind = csv.kind == CCsvProblem::Kind::UnterminatedQuote
                           ? CDataProblem::Kind::UnterminatedQuote
                           : CDataProblem::Kind::RecordTooLong;
        problem.line = csv.line;
        problem.column = csv.column;
        return false;
    }
    if (!haveHeader) {
        problem.kind = CDataProblem::Kind::Empty;
        return false;
    }
    // UTF-8 wins when both encodings fit, so a file of plain ASCII counts as UTF-8. With a byte
    // order mark code page 932 is not considered, and a bad byte is refused even if it would fit
    // there.
    if (bom || !scan.utf8.bad) {
        if (scan.utf8.bad) {
            problem = {CDataProblem::Kind::Undecodable, scan.utf8.line, scan.utf8.column, 0};
            return false;
        }
        if (unheld) {
            problem = {CDataProblem::Kind::NotInCodePage, unheldLine, unheldColumn, 0};
            return false;
        }
        m_encoding = Encoding::Utf8;
    } else if (!scan.cp932.bad) {
        m_encoding = Encoding::Cp932;
    } else {
        // Neither reads it: tell the place in the encoding the file seems to be meant in.
        const ByteCheck& at = scan.utf8Multibyte ? scan.utf8 : scan.cp932;
        problem = {CDataProblem::Kind::Undecodable, at.line, at.column, 0};
        return false;
    }
    // Decode goes by m_encoding, so the names have to wait until it is set above.
    for (const CCsvField& f : header) {
        std::optional<CString> name = Decode(f.bytes, f.line, f.column, problem);
        if (!name)
            return false;
        m_columns.push_back(*name);
    }
    if (m_rows.empty()) {
        problem.kind = CDataProblem::Kind::NoRows;
        return false;
    }
    return true;
}

// Gives the bytes as code page 932. Text already in it, or without high bytes, passes unchanged;
// only UTF-8 with high bytes is converted, and a failure is reported at the line and column handed
// in.
std::optional<CString> CDataSource::Decode(const std::string& bytes, std::int64_t line,
                                           std::int64_t column, CDataProblem& problem) const {
    if (m_encoding == Encoding::Cp932 || !HasHighByte(bytes))
        return CString(bytes);
    std::optional<CString> converted = Utf8ToCp932(bytes);
    if (!converted)
        problem = {CDataProblem::Kind::NotInCodePage, line, column, 0};
    return converted;
}

int CDataSource::ColumnIndex(const CString& name) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer is to m_values, which the next call for a different row overwrites, so a caller must
// not hold on to it across rows.
const std::vector<CString>* CDataSource::Row(std::int64_t i) {
    // A problem sticks: after one failed row, every later call gives null, even for a row read
    // before.
    if (i < 0 || i >= RowCount() || m_problem)
        return nullptr;
    // Asking for the same row again, as for several copies of a label, costs no reading.
    if (i == m_current)
        return &m_values;
    CCsvReader reader(*m_in, m_delimiter);
    reader.Seek(m_rows[static_cast<std::size_t>(i)].offset,
                m_rows[static_cast<std::size_t>(i)].line);
    std::vector<CCsvField> fields;
    if (!reader.Next(fields)) {
        m_problem.kind = CDataProblem::Kind::Changed;
        m_current = -1;
        return nullptr;
    }
    // Sized by the header, not by the record: with three columns, the row "a,b" gives a, b and an
    // empty value, and a fourth field would be dropped.
    m_values.assign(m_columns.size(), CString());
    for (std::size_t k = 0; k < fields.size() && k < m_values.size(); ++k) {
        std::optional<CString> value =
            Decode(fields[k].bytes, fields[k].line, fields[k].column, m_problem);
        if (!value) {
            // m_values is partly overwritten by now, so it must not pass for the row it held
            // before.
            m_current = -1;
            return nullptr;
        }
        m_values[k] = std::move(*value);
    }
    m_current = i;
    return &m_values;
}

namespace {
// The "}" that closes a name begun at `from`, stepping over double-byte characters, whose second
// byte may be that of "}".
std::size_t FindClose(const std::string& s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Skips the second byte together with the loop's own step.
        if (IsCp932LeadByte(b))
            ++i;
        else if (b == '}')
            return i;
    }
    return std::string::npos;
}
} // namespace

std::vector<CString> ColumnPlaceholders(const CString& text) {
    std::vector<CString> names;
    const std::string& s = text.bytes();
    std::size_t at = 0;
    // A plain byte search is enough for the opening mark: "%" is 0x25, below any second byte of a
    // code page 932 character, so a match cannot begin inside one.
    while ((at = s.find(kColumnPlaceholderOpen, at)) != std::string::npos) {
        // The 2 is the length of "%{", here and in the substr calls.
        const std::size_t close = FindClose(s, at + 2);
        if (close == std::string::npos)
            break;
        const CString name(s.substr(at + 2, close - at - 2));
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        // Going on after the closing brace means a "%{" inside a name does not open another one.
        at = close + 1;
    }
    return names;
}

// Copies the text piece by piece: with ID holding 7, "No. %{ID}!" yields "No. ", then "7", then
// "!". Inserted values go to out and are not searched again, so a value that itself contains "%{"
// stays as it is.
CString MergeRow(const CString& text, const CDataSource& source, const std::vector<CString>& row) {
    std::string out;
    const std::string& s = text.bytes();
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(kColumnPlaceholderOpen, from);
        const std::size_t close = at == std::string::npos ? at : FindClose(s, at + 2);
        // Covers both a text with no further "%{" and one whose last "%{" is never closed; either
        // way the rest is copied and the work is done.
        if (close == std::string::npos) {
            out.append(s, from, std::string::npos);
            return CString(std::move(out));
        }
        const int column = source.ColumnIndex(CString(s.substr(at + 2, close - at - 2)));
        out.append(s, from, at - from);
        // A name without a column, or a row shorter than the column's index, leaves the
        // placeholder in the text, braces included.
        if (column >= 0 && static_cast<std::size_t>(column) < row.size())
            out += row[static_cast<std::size_t>(column)].bytes();
        else
            out.append(s, at, close + 1 - at);
        from = close + 1;
    }
}
