// A print run prints one version of the design. Another program writes the profile before
// every page (a new title text and a new first number) and the application takes the file in
// again, as it does at every message it handles; the batch printer, the print command and the
// print preview still draw every page of the run from the design as it was when the run began.
#include "platform/ui/PrintLoop.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/PrintSeam.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tools/print/BatchProgress.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace printtest;

namespace {

enum class Route { BatchPrinter, PrintCommand, Preview };

struct RouteCase {
    const char* name;
    Route route;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class OneVersion : public ProfileFixture, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        ResetPrintSeams();
        SetPrintDialogAnswer([](PrintDialogRequest&) { return true; });
        SetPrintMessageAnswer([](const CString&, bool) { return true; });
    }
    void TearDown() override {
        if (CPrintPreview* preview = CPrintPreview::Current())
            preview->Close();
        ResetPrintSeams();
        ProfileFixture::TearDown();
    }
    // The other program's edit before page `page`, then the application's look at the file.
    void OtherProgramWrites(int page) {
        CProfileStore other(m_profile);
        ASSERT_TRUE(other.WriteString("Disk", Sjis("タイトル1").c_str(),
                                      Sjis("版" + std::to_string(page)).c_str()));
        ASSERT_TRUE(other.WriteString("Disk", "Initial", std::to_string(100 * page).c_str()));
        m_app->Profile().Revalidate();
        ++m_writes;
    }
    int m_writes = 0;
};

// Keeps the pages, the other program writing before each one is drawn.
class WritingOutput : public CRecordingPageOutput {
public:
    explicit WritingOutput(std::function<void(int)> write) : m_write(std::move(write)) {}
    Result<CDC*> BeginPage(int page, bool printing) override {
        m_write(page);
        return CRecordingPageOutput::BeginPage(page, printing);
    }

private:
    std::function<void(int)> m_write;
};

std::vector<std::string> TitleTexts(const CRecordingDC& page) {
    std::vector<std::string> out;
    for (const auto& op : page.Texts())
        if (op.text.view().rfind("No.", 0) != 0)
            out.push_back(Cp932ToUtf8(op.text));
    return out;
}

TEST_P(OneVersion, EveryPageShowsTheDesignAsTheRunBegan) {
    UseProfile(SerialSheet(), GetParam().route == Route::BatchPrinter
                                  ? CProfileStore::Access::ReadOnly
                                  : CProfileStore::Access::ReadWrite);
    if (GetParam().route == Route::BatchPrinter) // as zadavivi-print --title Disk sets it up
        m_app->Profile().SetReadOverride("Option", "CurTitle", "Disk");
    CVylcardView view;
    view.OnInitialUpdate();
    const auto write = [this](int page) { OtherProgramWrites(page); };

    std::vector<std::vector<int>> serials;
    std::vector<std::vector<std::string>> titles;
    auto keep = [&](const CRecordingDC& page) {
        serials.push_back(Serials(page));
        titles.push_back(TitleTexts(page));
    };
    switch (GetParam().route) {
    case Route::BatchPrinter: {
        CPrintInfo info;
        info.m_bDirect = TRUE;
        ASSERT_TRUE(view.OnPreparePrinting(&info));
        WritingOutput output(write);
        CBatchProgress progress(false);
        const PrintResult result = PrintPreparedJob(&view, info, output, "Disk", &progress);
        ASSERT_EQ(result.status, PrintStatus::Printed) << result.output.Text();
        for (const auto& page : output.Pages())
            keep(*page);
        break;
    }
    case Route::PrintCommand: {
        WritingOutput* made = nullptr;
        SetPrintOutputFactory([&] {
            struct Keeping : WritingOutput {
                using WritingOutput::WritingOutput;
                std::function<void(const CRecordingDC&)> onEnd;
                Status EndJob() override {
                    for (const auto& p : Pages())
                        onEnd(*p);
                    return WritingOutput::EndJob();
                }
            };
            auto out = std::make_unique<Keeping>(write);
            out->onEnd = keep;
            made = out.get();
            return std::unique_ptr<CPageOutput>(std::move(out));
        });
        view.OnFilePrint();
        ASSERT_NE(made, nullptr) << "the print command printed nothing";
        break;
    }
    case Route::Preview: {
        CPrintPreview* preview = CPrintPreview::Open(&view);
        ASSERT_NE(preview, nullptr);
        for (int page = 1; page <= preview->LastPage(); ++page) {
            write(page);
            CRecordingDC shown(true);
            preview->DrawPage(&shown, page);
            keep(shown);
        }
        break;
    }
    }

    ASSERT_EQ(m_writes, 4) << "the other program wrote before every page";
    EXPECT_EQ(serials,
              (std::vector<std::vector<int>>{Range(1, 6), Range(7, 12), Range(13, 18), {19, 20}}));
    ASSERT_EQ(titles.size(), 4u);
    for (std::size_t page = 0; page < titles.size(); ++page) {
        const std::size_t labelsWithText = page < 3 ? 6 : 2;
        EXPECT_EQ(titles[page], std::vector<std::string>(labelsWithText, "見出し"))
            << "page " << page + 1;
    }
    // The application reads the other program's last edit once the run is over.
    EXPECT_EQ(Cp932ToUtf8(m_app->GetProfileString("Disk", Sjis("タイトル1").c_str(), "")), "版4");
}

INSTANTIATE_TEST_SUITE_P(Routes, OneVersion,
                         ::testing::Values(RouteCase{"BatchPrinter", Route::BatchPrinter},
                                           RouteCase{"PrintCommand", Route::PrintCommand},
                                           RouteCase{"Preview", Route::Preview}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
