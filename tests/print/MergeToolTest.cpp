// zadavivi-print --data: one label a row in the PDF, the title's own DataFile, and every bad data
// file refused with its reason before anything is written.
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <regex>
#include <sys/stat.h>

using namespace printtest;

namespace {

// Drives the real tool on a profile whose title text takes its two parts from the data columns
// "name" and "owner", then reads the finished PDF back through pdftotext and pdfinfo. The files go
// into m_dir, so the base SetUp has to run before a path is built from it.
class MergeTool : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        TitleKeys keys = SerialSheet();
        keys["Max"] = "32767";
        keys["タイトル1"] = "%{name}/%{owner}";
        WriteProfile(m_profile, keys);
        m_err = m_dir + "/stderr.txt";
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = m_dir + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed
        // and closed before the tool opens the file. Binary mode keeps line ends and undecodable
        // bytes exactly as the test gives them.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    ToolResult Run(std::vector<std::string> args) { return RunTool(args, m_err); }
    std::string PdfText(const std::string& pdf, int page) {
        return RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                              " " + Quote(pdf) + " -",
                          m_dir + "/pdftotext.err")
            .out;
    }
    int PdfPages(const std::string& pdf) {
        const std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
        std::smatch m;
        // Without a "Pages:" line the result is -1, which fails a page count check instead of
        // throwing.
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }
    std::string m_err;
};

// The merged texts of a page in reading order.
std::vector<std::string> Merged(const std::string& text) {
    std::vector<std::string> out;
    // The second group runs to the end of the line, so commas and spaces in a value stay in it,
    // and the "No." lines do not match.
    const std::regex merged("(D\\d+)/([^\\n]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), merged);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str() + "/" + (*it)[2].str());
    return out;
}

TEST_F(MergeTool, EveryRowIsOneLabelOfThePdf) {
    std::string csv = "name,owner\r\n";
    // Each owner is quoted, and row 3 holds a comma inside its quotes, which must not split the
    // field.
    for (int i = 1; i <= 8; ++i)
        csv += "D" + std::to_string(i) + ",\"" + (i == 3 ? "山田, 太郎" : "x" + std::to_string(i)) +
               "\"\r\n";
    const std::string data = Write("disks.csv", csv);
    const std::string pdf = m_dir + "/run.pdf";
    const ToolResult r = Run({"--profile", m_profile, "--data", data, "-o", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(PdfPages(pdf), 2); // 8 rows, 6 labels a page; "MaxPage" 4 does not count
    const std::string first = PdfText(pdf, 1);
    const std::vector<std::string> page1 = Merged(first);
    EXPECT_EQ(page1, (std::vector<std::string>{"D1/x1", "D2/x2", "D3/山田, 太郎", "D4/x4", "D5/x5",
                                               "D6/x6"}));
    EXPECT_NE(first.find("No.6"), std::string::npos);
    const std::string second = PdfText(pdf, 2);
    EXPECT_EQ(Merged(second), (std::vector<std::string>{"D7/x7", "D8/x8"}));
    // The numbers run on from the first page, and the cells left after the eighth row get none, so
    // "No.9" must be absent.
    EXPECT_NE(second.find("No.7"), std::string::npos);
    EXPECT_NE(second.find("No.8"), std::string::npos);
    EXPECT_EQ(second.find("No.9"), std::string::npos);
}

TEST_F(MergeTool, TheTitlesOwnDataFileAndItsCopies) {
    const std::string data =
        Write("rows.tsv", Sjis("name\towner\nD1\t鈴木\nD2\t佐藤\n").bytes()); // code page 932
    TitleKeys keys = SerialSheet();
    keys["Max"] = "32767";
    keys["タイトル1"] = "%{name}/%{owner}";
    // Run gets no --data below, so the rows can come only from this key. Two rows with two copies
    // each give four labels on one page, the copies side by side.
    keys["DataFile"] = data;
    keys["DataCopies"] = "2";
    WriteProfile(m_profile, keys);
    const std::string pdf = m_dir + "/own.pdf";
    const ToolResult r = Run({"--profile", m_profile, "-o", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(Merged(PdfText(pdf, 1)),
              (std::vector<std::string>{"D1/鈴木", "D1/鈴木", "D2/佐藤", "D2/佐藤"}));
}

// The status is 2 for a column the title needs and 1 for unusable contents; the message is a part
// of standard error, and the name ends the test's name, so it must be a valid identifier piece.
struct BadData {
    const char* name;
    std::string bytes;
    int status;
    const char* message;
};

class MergeToolRefuses : public MergeTool, public ::testing::WithParamInterface<BadData> {};

TEST_P(MergeToolRefuses, ToldAndNothingWritten) {
    const BadData& c = GetParam();
    const std::string data = Write("data.csv", c.bytes);
    const std::string pdf = m_dir + "/never.pdf";
    const ToolResult r = Run({"--profile", m_profile, "--data", data, "-o", pdf});
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The message must name the file as well as the reason.
    EXPECT_NE(r.err.find(data), std::string::npos) << r.err;
    struct stat st {};
    EXPECT_NE(::stat(pdf.c_str(), &st), 0) << "a file was written";
}

// Lines and bytes count from 1: in D2,"y the quote is byte 4, and in the last case \xc3 follows
// "D2,a" as byte 5. There \xc3 alone would be a valid code page 932 character; it is \x8d before
// the line end in row D1 that rules that code page out, so keep that row.
INSTANTIATE_TEST_SUITE_P(
    Hostile, MergeToolRefuses,
    ::testing::Values(BadData{"MissingColumn", "name,who\nD1,x\n", 2,
                              "has no column 'owner' that title 'Disk' names with %{owner}"},
                      BadData{"Empty", "", 1, "the file is empty"},
                      BadData{"HeaderOnly", "name,owner\r\n", 1, "a header line but no rows"},
                      BadData{"UnterminatedQuote", "name,owner\nD1,x\nD2,\"y\nD3,z\n", 1,
                              "line 3, byte 4: the quoted field opened here is never closed"},
                      BadData{"Undecodable", "name,owner\nD1,\xe5\x90\x8d\nD2,a\xc3(\n", 1,
                              "line 3, byte 5: a byte that is neither UTF-8 nor code page 932"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTool, AMissingDataFileIsTold) {
    const ToolResult r =
        Run({"--profile", m_profile, "--data", m_dir + "/none.csv", "-o", m_dir + "/x.pdf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none.csv: No such file or directory"), std::string::npos) << r.err;
    // An empty --data value ends with status 2, unlike the unreadable file above with 1.
    EXPECT_EQ(Run({"--profile", m_profile, "--data=", "-o", m_dir + "/x.pdf"}).status, 2);
}

} // namespace
