// The data file reader: encodings found, RFC 4180 quoting, and every refusal with its place.
#include "settings/DataSource.h"
#include "settings/CsvReader.h"

#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Feeds raw bytes, and a few temporary files, to CDataSource and checks what it finds in them:
// encoding, delimiter, columns and rows, or the problem it reports. One table drives the inputs
// that must be read and a second those that must be refused, where a null source comes with a
// filled CDataProblem. The source hands out text in code page 932, so RowUtf8 and the loops turn
// it into UTF-8 before comparing. The last tests cover opening by path, jumping between rows, and
// MergeRow, which puts a row's values into text.
std::vector<std::string> RowUtf8(CDataSource& source, std::int64_t i) {
    std::vector<std::string> out;
    const std::vector<CString>* row = source.Row(i);
    // A missing row becomes a one-field marker, so the comparison fails with a readable difference
    // instead of following a null pointer.
    if (row == nullptr)
        return {"<no row>"};
    for (const CString& v : *row)
        out.push_back(Cp932ToUtf8(v));
    return out;
}

// One input that must be read. The expected text is UTF-8 whatever the encoding of the bytes, and
// the name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ReadCase {
    const char* name;
    std::string bytes;
    char delimiter;
    CDataSource::Encoding encoding;
    std::vector<std::string> columns; // UTF-8
    // Data rows only, without the header. Each is as wide as the header: the line "only" under
    // three columns is expected as "only" and two empty fields.
    std::vector<std::vector<std::string>> rows;
};

class DataSourceReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DataSourceReads, ColumnsAndRowsAsWritten) {
    const ReadCase& c = GetParam();
    CDataProblem problem;
    std::unique_ptr<CDataSource> source = CDataSource::FromBytes(c.bytes, c.delimiter, problem);
    // An assertion and not an expectation, because the lines below dereference the source.
    ASSERT_TRUE(source) << problem.Reason();
    EXPECT_EQ(source->GetEncoding(), c.encoding);
    std::vector<std::string> columns;
    for (const CString& name : source->Columns())
        columns.push_back(Cp932ToUtf8(name));
    EXPECT_EQ(columns, c.columns);
    // The loops below index by the expected rows, so a wrong count ends the test here. The header
    // and blank lines are not counted.
    ASSERT_EQ(source->RowCount(), static_cast<std::int64_t>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(RowUtf8(*source, static_cast<std::int64_t>(i)), c.rows[i]) << "row " << i;
    // Backwards too: a row is found again from where it starts.
    for (std::size_t i = c.rows.size(); i-- > 0;)
        EXPECT_EQ(RowUtf8(*source, static_cast<std::int64_t>(i)), c.rows[i]) << "row " << i;
    // Indexes run from 0 to RowCount() - 1; the first one past the end gives null, not an empty
    // row.
    EXPECT_EQ(source->Row(static_cast<std::int64_t>(c.rows.size())), nullptr);
}

// 0x96 can only continue a UTF-8 sequence, never begin one, so text starting with these bytes
// cannot pass as UTF-8.
const std::string kSjisName = "\x96\xbc\x91\x4f";         // 名前 in code page 932
const std::string kSjisSo = "\x83\x5c";                   // ソ: its second byte is a backslash
// The same two characters at three bytes each, for the input that begins with a byte order mark.
const std::string kUtf8Name = "\xe5\x90\x8d\xe5\x89\x8d"; // 名前

// Plain ASCII counts as UTF-8. Within quotes a doubled quote stands for one, and delimiters and
// line breaks are kept: "two\r\nlines" is one field, so three physical lines give two rows. A
// quote inside an unquoted field is an ordinary character, and text after a closing quote joins
// the field, so "q"tail reads as qtail. In the code page 932 case a field begins with 0x83 0x5c,
// whose second byte must not be taken as a character of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, DataSourceReads,
    ::testing::Values(
        ReadCase{"PlainAscii",
                 "name,owner\r\nA1,Bob\r\nA2,Ann\r\n",
                 ',',
                 CDataSource::Encoding::Utf8,
                 {"name", "owner"},
                 {{"A1", "Bob"}, {"A2", "Ann"}}},
        ReadCase{"LfAndNoFinalBreak",
                 "a,b\nx,y\nz,w",
                 ',',
                 CDataSource::Encoding::Utf8,
                 {"a", "b"},
                 {{"x", "y"}, {"z", "w"}}},
        ReadCase{"QuotedCommaQuoteAndBreak",
                 "a,b\n\"1,2\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",x\n",
                 ',',
                 CDataSource::Encoding::Utf8,
                 {"a", "b"},
                 {{"1,2", "say \"hi\""}, {"two\r\nlines", "x"}}},
        ReadCase{"EmptyFieldsAndShortRow",
                 "a,b,c\n,,\nonly\n",
                 ',',
                 CDataSource::Encoding::Utf8,
                 {"a", "b", "c"},
                 {{"", "", ""}, {"only", "", ""}}},
        ReadCase{"BlankLinesSkipped",
                 "a\n\n1\r\n\r\n2\n\n",
                 ',',
                 CDataSource::Encoding::Utf8,
                 {"a"},
                 {{"1"}, {"2"}}},
        ReadCase{"Tabs",
                 "a\tb\n1,5\t\"x\ty\"\n",
                 '\t',
                 CDataSource::Encoding::Utf8,
                 {"a", "b"},
                 {{"1,5", "x\ty"}}},
        ReadCase{"Utf8WithBom",
                 "\xEF\xBB\xBF" + kUtf8Name + "\n" + kUtf8Name + "\n",
                 ',',
                 CDataSource::Encoding::Utf8,
                 {"名前"},
                 {{"名前"}}},
        // The wave dash is taken as code page 932's 0x8160, which reads back as U+FF5E.
        ReadCase{
            "Utf8WaveDash", "a\n\xE3\x80\x9C\n", ',', CDataSource::Encoding::Utf8, {"a"}, {{"～"}}},
        ReadCase{"Cp932",
                 kSjisName + "," + kSjisSo + "\n" + kSjisSo + kSjisName + ",\x83\x7d\n",
                 ',',
                 CDataSource::Encoding::Cp932,
                 {"名前", "ソ"},
                 {{"ソ名前", "マ"}}},
        ReadCase{"Cp932HalfWidthKana",
                 "k\n\xb1\xb2\n",
                 ',',
                 CDataSource::Encoding::Cp932,
                 {"k"},
                 {{"ｱｲ"}}},
        ReadCase{"QuoteInsideUnquotedKept",
                 "a\nab\"c\n\"q\"tail\n",
                 ',',
                 CDataSource::Encoding::Utf8,
                 {"a"},
                 {{"ab\"c"}, {"qtail"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One input that must be refused, with the exact place and message expected. Line and column are
// both 0 when the problem is the file as a whole, as with an empty one.
struct RefuseCase {
    const char* name;
    std::string bytes;
    CDataProblem::Kind kind;
    std::int64_t line;
    // Counted from 1 in bytes, not characters. In x,"open the quote is byte 3.
    std::int64_t column;
    const char* reason; // what the message says
};

class DataSourceRefuses : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(DataSourceRefuses, TheProblemAndItsPlace) {
    const RefuseCase& c = GetParam();
    CDataProblem problem;
    // The refusal itself is a null pointer; the details arrive through the problem argument.
    EXPECT_FALSE(CDataSource::FromBytes(c.bytes, ',', problem));
    EXPECT_EQ(problem.kind, c.kind);
    EXPECT_EQ(problem.line, c.line);
    EXPECT_EQ(problem.column, c.column);
    EXPECT_EQ(problem.Reason(), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, DataSourceRefuses,
    ::testing::Values(RefuseCase{"NothingAtAll", "", CDataProblem::Kind::Empty, 0, 0,
                                 "the file is empty (it needs a header line naming the columns)"},
                      RefuseCase{"OnlyBlankLines", "\r\n\n\n", CDataProblem::Kind::Empty, 0, 0,
                                 "the file is empty (it needs a header line naming the columns)"},
                      RefuseCase{"OnlyBom", "\xEF\xBB\xBF", CDataProblem::Kind::Empty, 0, 0,
                                 "the file is empty (it needs a header line naming the columns)"},
                      RefuseCase{"HeaderOnly", "a,b\n", CDataProblem::Kind::NoRows, 0, 0,
                                 "the file has a header line but no rows"},
                      RefuseCase{"UnterminatedQuote", "a,b\n1,2\nx,\"open\nmore\nlines\n",
                                 CDataProblem::Kind::UnterminatedQuote, 3, 3,
                                 "line 3, byte 3: the quoted field opened here is never closed"},
                      RefuseCase{"UndecodableAfterUtf8", "a\n\xe5\x90\x8d\nx\xff\n",
                                 CDataProblem::Kind::Undecodable, 3, 2,
                                 "line 3, byte 2: a byte that is neither UTF-8 nor code page 932"},
                      RefuseCase{"UndecodableCp932", "a\n" + kSjisName + "\n\"q\nab\x80\"\n",
                                 CDataProblem::Kind::Undecodable, 4, 3,
                                 "line 4, byte 3: a byte that is neither UTF-8 nor code page 932"},
                      RefuseCase{"BomThenNotUtf8",
                                 "\xEF\xBB\xBF"
                                 "a\n\x96\xbc\n",
                                 CDataProblem::Kind::Undecodable, 2, 1,
                                 "line 2, byte 1: a byte that is neither UTF-8 nor code page 932"},
                      RefuseCase{"Utf8NotInCodePage", "a\nok \xF0\x9F\x98\x80\n",
                                 CDataProblem::Kind::NotInCodePage, 2, 4,
                                 "line 2, byte 4: a character that code page 932 cannot hold"},
                      RefuseCase{"RowPastOneMebibyte",
                                 "a\n" + std::string(CCsvReader::kMaxRecordBytes + 1, 'x'),
                                 CDataProblem::Kind::RecordTooLong, 2, 1,
                                 "line 2: the row is longer than 1 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataSource, FileOpenFindsDelimiterAndTellsAMissingFile) {
    // A writable array, since mkdtemp replaces the X's in place with the name it made.
    char dir[] = "/tmp/datasource-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string tsv = std::string(dir) + "/disks.tsv";
    const std::string other = std::string(dir) + "/disks.txt";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Open reads it. The header holds one comma and one tab, and for a .tsv the tab must win.
    std::ofstream(tsv) << "a,b\tc\n1,2\t3\n";
    // Here the extension does not settle it: two tabs stand against one comma, and the tab is
    // expected, giving the columns a, b and "c,d".
    std::ofstream(other) << "a\tb\tc,d\n1\t2\t3\n";
    CDataProblem problem;
    std::unique_ptr<CDataSource> source = CDataSource::Open(tsv, problem);
    ASSERT_TRUE(source) << problem.Reason();
    EXPECT_EQ(source->Delimiter(), '\t');
    EXPECT_EQ(RowUtf8(*source, 0), (std::vector<std::string>{"1,2", "3"}));
    source = CDataSource::Open(other, problem);
    ASSERT_TRUE(source) << problem.Reason();
    EXPECT_EQ(source->Delimiter(), '\t');
    EXPECT_EQ(source->Columns().size(), 3u);

    EXPECT_FALSE(CDataSource::Open(std::string(dir) + "/none.csv", problem));
    EXPECT_EQ(problem.kind, CDataProblem::Kind::Unreadable);
    // The system's own text for the error, without a line or byte, as nothing was read.
    EXPECT_EQ(problem.Reason(), "No such file or directory");
    // The files go first because rmdir removes only an empty directory.
    std::remove(tsv.c_str());
    std::remove(other.c_str());
    ::rmdir(dir);
}

TEST(DataSource, RowsAreReadOneAtATime) {
    // Many rows: the source answers any row while holding only the one asked for.
    std::string bytes = "n,v\n";
    // Row i holds i and seven times i, so a row read from the wrong place shows in both fields.
    // The quotes make finding a row again go through the quoting rules as well.
    for (int i = 0; i < 5000; ++i)
        bytes += std::to_string(i) + ",\"" + std::to_string(i * 7) + "\"\n";
    CDataProblem problem;
    std::unique_ptr<CDataSource> source = CDataSource::FromBytes(bytes, ',', problem);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->RowCount(), 5000);
    // 4321 * 7 = 30247. Going far ahead first and then back to row 17 shows that rows need not be
    // asked for in order.
    EXPECT_EQ(RowUtf8(*source, 4321), (std::vector<std::string>{"4321", "30247"}));
    EXPECT_EQ(RowUtf8(*source, 17), (std::vector<std::string>{"17", "119"}));
}

// One text to merge with a fixed row, and the placeholder names it should yield.
struct MergeCase {
    const char* name;
    const char* text; // UTF-8
    const char* merged;
    // In the order they appear, each once, including names that match no column.
    std::vector<std::string> names;
};

class MergeRowCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeRowCases, PlaceholdersBecomeTheRowsValues) {
    const MergeCase& c = GetParam();
    CDataProblem problem;
    std::unique_ptr<CDataSource> source =
        CDataSource::FromBytes("name,所有者,x}y,マ\nFD-01,山田,odd,P\n", ',', problem);
    ASSERT_TRUE(source) << problem.Reason();
    // Converted before merging, so that the placeholders are searched for in code page 932, where
    // the second byte of a character can look like ASCII.
    const CString text = Sjis(c.text);
    // Row(0) can be dereferenced because the bytes above hold exactly one data row.
    EXPECT_EQ(Cp932ToUtf8(MergeRow(text, *source, *source->Row(0))), c.merged);
    std::vector<std::string> names;
    for (const CString& n : ColumnPlaceholders(text))
        names.push_back(Cp932ToUtf8(n));
    EXPECT_EQ(names, c.names);
}

// A placeholder without a matching column stays in the text as written, and one that is never
// closed is not a placeholder at all. A name ends at the first real closing brace, so %{x}y} asks
// for x and leaves the column x}y out of reach.
INSTANTIATE_TEST_SUITE_P(
    Table, MergeRowCases,
    ::testing::Values(MergeCase{"None", "No.%i", "No.%i", {}},
                      MergeCase{"Two", "%{name} (%{所有者})", "FD-01 (山田)", {"name", "所有者"}},
                      MergeCase{"Repeated", "%{name}%{name}", "FD-01FD-01", {"name"}},
                      MergeCase{"Unknown", "%{nom}!", "%{nom}!", {"nom"}},
                      MergeCase{"Unclosed", "a %{name", "a %{name", {}},
                      MergeCase{"BraceInName", "%{x}y}", "%{x}y}", {"x"}},
                      // マ's second byte is "}": the name runs on to the real one.
                      MergeCase{"TrailByteBrace", "%{マ}", "P", {"マ"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
