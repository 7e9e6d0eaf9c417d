// The bash completion of zadavivi-print, run in bash as the shell runs it: the words typed so
// far in COMP_WORDS, the replies read back from COMPREPLY.
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <algorithm>
#include <set>
#include <sstream>

using namespace printtest;

namespace {

// Each case sources the completion script in a fresh bash, calls its function directly and
// compares the replies as a set. The fixture first fills a scratch directory, since file replies
// depend on what lies there; Complete() then builds the bash command and parses its output. A
// table covers single situations, while two further tests hold the script against the tool's own
// --help and check its registration with bash.
const std::string kScript = std::string(ZADAVIVI_SOURCE_DIR) + "/tools/print/zadavivi-print.bash";

struct CompletionCase {
    const char* name;
    // An empty last word stands for a cursor after a space, where every candidate fits.
    std::vector<std::string> words; // after the program's name; the last one is being typed
    std::set<std::string> replies;  // "@D" is the test's directory
};

// The TEST_F tests share this fixture but have no parameter, so they must not call GetParam().
class Completion : public ProfileFixture, public ::testing::WithParamInterface<CompletionCase> {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The upper-case extension shows that formats match in any case; notes.txt and
        // ZADAVIVI.INI must be offered for --profile but not for --output.
        for (const char* name : {"run.pdf", "page.SVG", "notes.txt", "ZADAVIVI.INI"})
            std::ofstream(m_dir + "/" + name) << "x";
        std::filesystem::create_directory(m_dir + "/out");
    }
    // The replies for the words, in any order.
    std::set<std::string> Complete(const std::vector<std::string>& words) {
        std::string array = "zadavivi-print";
        for (const std::string& w : words)
            array += " " + Quote(w);
        // The program's name is element 0, so the word count is also the index of the last word:
        // {"--paper", ""} gives COMP_CWORD=2.
        const std::string script = "source " + Quote(kScript) + "; COMP_WORDS=(" + array +
                                   "); COMP_CWORD=" + std::to_string(words.size()) +
                                   "; _zadavivi_print; printf '%s\\n' \"${COMPREPLY[@]}\"";
        // No print system: the printer list is "default" alone.
        const ToolResult r =
            RunCommand("cd " + Quote(m_dir) + " && CUPS_SERVER=" + Quote(m_dir + "/no.sock") +
                           " bash -c " + Quote(script),
                       "/dev/null");
        std::set<std::string> out;
        std::istringstream lines(r.out);
        // With an empty COMPREPLY, printf still writes one blank line; skipping it makes "no
        // replies" an empty set.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                out.insert(line);
        return out;
    }
};

TEST_P(Completion, RepliesForTheWordsTyped) {
    const CompletionCase& c = GetParam();
    EXPECT_EQ(Complete(c.words), c.replies);
}

// Bash breaks words at "=", so "--paper=L" arrives as three words. The ShortAndLong list is
// written out by hand and needs each new option too.
INSTANTIATE_TEST_SUITE_P(
    Words, Completion,
    ::testing::Values(
        CompletionCase{"LongOptions", {"--pa"}, {"--pages", "--paper"}},
        CompletionCase{"ShortAndLong",
                       {"-"},
                       {"--profile",
                        "--title",
                        "--pages",
                        "--view",
                        "--guides",
                        "--output",
                        "--paper",
                        "--dpi",
                        "--printer",
                        "--calibration",
                        "--calibration-page",
                        "--data",
                        "--sheet",
                        "--list-sheets",
                        "--first",
                        "--continue",
                        "--strict",
                        "--help",
                        "--version",
                        "-t",
                        "-o",
                        "-p",
                        "-h",
                        "-V"}},
        CompletionCase{"CalibrationOptions", {"--cal"}, {"--calibration", "--calibration-page"}},
        CompletionCase{"PaperSizes", {"--paper", ""}, {"A4", "B5", "Letter"}},
        CompletionCase{"PaperAfterEquals", {"--paper", "=", "L"}, {"Letter"}},
        CompletionCase{"PaperRightAfterEquals", {"--paper", "="}, {"A4", "B5", "Letter"}},
        CompletionCase{
            "OutputFilesOfKnownFormats", {"-o", ""}, {"run.pdf", "page.SVG", "out", "-"}},
        CompletionCase{"OutputPrefix", {"--output", "r"}, {"run.pdf"}},
        CompletionCase{"ProfileAnyFileOrStandardInput",
                       {"--profile", ""},
                       {"run.pdf", "page.SVG", "notes.txt", "ZADAVIVI.INI", "out", "-"}},
        CompletionCase{"PrinterWithoutPrintSystem", {"-p", ""}, {"default"}},
        CompletionCase{"FreeValues", {"--dpi", ""}, {}},
        CompletionCase{"TitleIsFree", {"-t", "D"}, {}}, CompletionCase{"NoArguments", {"r"}, {}},
        CompletionCase{"NothingAfterDoubleDash", {"--", "--pa"}, {}}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) {
        // gtest accepts only letters, digits and underscores here, and each name must be unique.
        return std::string(info.param.name);
    });

// Every long option of --help is offered, and nothing else: the completion follows the parser.
TEST_F(Completion, OffersExactlyTheOptionsOfHelp) {
    const ToolResult help = RunTool({"--help"}, m_dir + "/help.err");
    ASSERT_EQ(help.status, 0);
    // The option words of the help: "-t," "--title" ... (dashes, then letters).
    std::set<std::string> fromHelp;
    std::istringstream words(help.out);
    for (std::string word; words >> word;) {
        if (!word.empty() && word.back() == ',')
            word.pop_back();
        // rfind(prefix, 0) == 0 tests for a leading prefix, with the longer one tried first.
        const std::size_t dashes = word.rfind("--", 0) == 0 ? 2 : (word.rfind('-', 0) == 0 ? 1 : 0);
        // Long names may hold a dash inside ("--calibration-page").
        const std::string allowed =
            std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") +
            (dashes == 2 ? "-" : "");
        // The size test comes first: a lone "," is empty by now, and back() needs a character. It
        // also drops a bare "-", while "--" falls to the trailing-dash test.
        const bool letters = word.size() > dashes && word.back() != '-' &&
                             word.find_first_not_of(allowed, dashes) == std::string::npos;
        // A single dash takes exactly one letter: "-t" counts, "-abc" does not.
        if (dashes > 0 && letters && (dashes == 2 || word.size() == 2))
            fromHelp.insert(word);
    }
    // Guards the comparison below against passing on two nearly empty sets.
    ASSERT_GE(fromHelp.size(), 16u) << help.out;
    EXPECT_EQ(Complete({"-"}), fromHelp);
}

TEST_F(Completion, RegistersForTheProgram) {
    // The inner Quote protects the path inside the script, the outer one makes the whole script a
    // single argument of bash -c.
    const ToolResult r =
        RunCommand("bash -c " + Quote("source " + Quote(kScript) + "; complete -p zadavivi-print"),
                   "/dev/null");
    // complete -p prints the full registration, so adding any option to it changes this line.
    EXPECT_EQ(r.out, "complete -F _zadavivi_print zadavivi-print\n");
}

} // namespace
