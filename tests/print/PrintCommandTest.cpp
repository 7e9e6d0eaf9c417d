// The print and preview commands offscreen, with the print dialog and the messages answered by
// the test and the printed pages caught on the recording surface.
#include "platform/text/CodePage.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/PrintPrinter.h"
#include "platform/ui/PrintSeam.h"
#include "platform/ui/PrintTexts.h"
#include "render/VylcardView.h"
#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

using namespace printtest;

namespace {

// Keeps the pages of each print run that the command starts.
struct Catcher {
    // Ownership goes to the print command with the unique_ptr, so these pointers may dangle once
    // the command returns. The tests only ask whether the list is empty.
    std::vector<CRecordingPageOutput*> runs;
    std::function<void(int)> onBeginPage; // called with the page number, before it is drawn
};

class CatchingOutput : public CRecordingPageOutput {
public:
    explicit CatchingOutput(Catcher* catcher) : m_catcher(catcher) {}
    // The hook runs before the base class sees the page, so a test can count or cancel at the
    // moment a page begins.
    Result<CDC*> BeginPage(int page, bool printing) override {
        // Calling an empty std::function throws, and many tests set no hook.
        if (m_catcher->onBeginPage)
            m_catcher->onBeginPage(page);
        return CRecordingPageOutput::BeginPage(page, printing);
    }

private:
    Catcher* m_catcher;
};

class PrintCommand : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Clears whatever an earlier test left before this fixture puts in its own answers. The
        // lambdas below capture this, so TearDown has to take them out again.
        ResetPrintSeams();
        SetPrintOutputFactory([this] {
            auto out = std::make_unique<CatchingOutput>(&m_catcher);
            // The pointer is noted before release hands the object on as a CPageOutput.
            m_catcher.runs.push_back(out.get());
            return std::unique_ptr<CPageOutput>(out.release());
        });
        SetPrintMessageAnswer([this](const CString& text, bool question) {
            m_messages.push_back(Cp932ToUtf8(text));
            // Only a question depends on m_answerYes; a plain message is always acknowledged.
            return question ? m_answerYes : true;
        });
    }
    void TearDown() override {
        // A preview still open is closed while the test's message answer is in place and the
        // profile is still there, since closing writes the page count to it. The base class
        // therefore comes last.
        if (CPrintPreview* preview = CPrintPreview::Current())
            preview->Close();
        ResetPrintSeams();
        ProfileFixture::TearDown();
    }
    // Answers the dialog in place of the user. A from of 0 keeps the range the command offered,
    // and ok = false stands for Cancel.
    void AnswerDialog(int from, int to, bool ok = true) {
        SetPrintDialogAnswer([this, from, to, ok](PrintDialogRequest& request) {
            // Copied before the range is changed, so m_requests shows what the command offered and
            // not what the test chose.
            m_requests.push_back(request);
            if (from > 0) {
                request.fromPage = from;
                request.toPage = to;
            }
            return ok;
        });
    }

    Catcher m_catcher;
    std::vector<PrintDialogRequest> m_requests;
    std::vector<std::string> m_messages;
    bool m_answerYes = true;
};

TEST_F(PrintCommand, DialogOffersTheWholeRunAndPrintsTheChosenRange) {
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    AnswerDialog(2, 3);
    std::vector<int> pagesBegun;
    m_catcher.onBeginPage = [&](int page) { pagesBegun.push_back(page); };
    view.OnFilePrint();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].minPage, 1);
    EXPECT_EQ(m_requests[0].maxPage, 4);
    EXPECT_EQ(m_requests[0].fromPage, 1);
    EXPECT_EQ(m_requests[0].toPage, 4);
    EXPECT_EQ(pagesBegun, (std::vector<int>{2, 3}));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PrintCommand, PrintedPagesCarryTheirSerialNumbers) {
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    AnswerDialog(3, 4);
    std::vector<std::vector<int>> pages;
    // Replaces the factory from SetUp, so m_catcher sees nothing of this run. The serials are
    // copied out in EndJob because the command owns the output and the test cannot count on it
    // afterwards.
    SetPrintOutputFactory([&] {
        struct Keeping : CRecordingPageOutput {
            std::vector<std::vector<int>>* into;
            Status EndJob() override {
                *into = SerialsByPage(*this);
                return CRecordingPageOutput::EndJob();
            }
        };
        auto out = std::make_unique<Keeping>();
        out->into = &pages;
        return std::unique_ptr<CPageOutput>(std::move(out));
    });
    view.OnFilePrint();
    // Six labels a page: page 3 starts at 2 * 6 + 1 = 13 and ends at 18. Page 4 has only 19 and
    // 20, as the serial range stops at 20.
    EXPECT_EQ(pages, (std::vector<std::vector<int>>{Range(13, 18), {19, 20}}));
}

TEST_F(PrintCommand, CancelledDialogPrintsNothing) {
    UseProfile(SerialSheet());
    CVylcardView view;
    AnswerDialog(0, 0, false);
    view.OnFilePrint();
    EXPECT_EQ(m_requests.size(), 1u);
    // Not even an output was made: the factory is called only after the dialog is accepted.
    EXPECT_TRUE(m_catcher.runs.empty());
}

TEST_F(PrintCommand, JobWithoutPagesSaysSoWithoutDialog) {
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = "0";
    UseProfile(keys);
    CVylcardView view;
    // Should a dialog be asked for after all, it is recorded here instead of opening for real and
    // blocking the test.
    AnswerDialog(0, 0);
    view.OnFilePrint();
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(m_catcher.runs.empty());
    EXPECT_EQ(m_messages, (std::vector<std::string>{kTextNoPages}));
}

// The number of pages and the user's answer, then whether the question is expected and whether the
// pages are printed.
struct ManyCase {
    const char* maxPage;
    bool answerYes;
    bool asked;
    bool printed;
};
class ManyPages : public PrintCommand, public ::testing::WithParamInterface<ManyCase> {};

// More than 1,000 pages ask before the run starts; exactly 1,000 do not.
TEST_P(ManyPages, AskBeforeTheRun) {
    const ManyCase& c = GetParam();
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = c.maxPage;
    UseProfile(keys);
    CVylcardView view;
    AnswerDialog(0, 0);
    m_answerYes = c.answerYes;
    int pages = 0;
    m_catcher.onBeginPage = [&](int) { ++pages; };
    view.OnFilePrint();
    EXPECT_EQ(m_messages.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(m_messages[0], std::string(c.maxPage) + " ページを印刷します。よろしいですか?");
    }
    EXPECT_EQ(pages, c.printed ? std::atoi(c.maxPage) : 0);
}

// The 1000 case has "no" as its answer and still prints, which shows that the question was not
// put. The two 1001 cases differ only in the answer: 0 pages or all 1001.
INSTANTIATE_TEST_SUITE_P(Counts, ManyPages,
                         ::testing::Values(ManyCase{"1000", false, false, true},
                                           ManyCase{"1001", false, true, false},
                                           ManyCase{"1001", true, true, true}));

TEST_F(PrintCommand, OutputFailureIsShownNamingThePrinter) {
    UseProfile(SerialSheet());
    CVylcardView view;
    AnswerDialog(0, 0);
    SetPrintOutputFactory([] {
        auto out = std::make_unique<CRecordingPageOutput>();
        // The output gives the failure itself, so the test covers the way from a failed page to
        // the message the user sees.
        out->FailAtPage(2);
        return std::unique_ptr<CPageOutput>(std::move(out));
    });
    view.OnFilePrint();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("プリンタ (test) で印刷できませんでした。"), std::string::npos)
        << m_messages[0];
    EXPECT_NE(m_messages[0].find("page 2"), std::string::npos) << m_messages[0];
}

TEST_F(PrintCommand, CancelInThePrintingDialogStopsBeforeTheNextPage) {
    UseProfile(SerialSheet());
    CVylcardView view;
    AnswerDialog(0, 0);
    std::vector<int> pagesBegun;
    bool sawDialog = false;
    // This runs inside the print loop, while the progress dialog is up. Cancelling during page 2
    // lets that page begin but not page 3, so the pages begun are 1 and 2.
    m_catcher.onBeginPage = [&](int page) {
        pagesBegun.push_back(page);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w);
                progress && progress->isVisible()) {
                // Set anew on each page, so the final value is that of page 2. The label must
                // already name a page when that page begins.
                sawDialog = progress->labelText().contains(
                    QStringLiteral("ページ %1 を印刷しています").arg(page));
                if (page == 2)
                    progress->cancel();
            }
    };
    view.OnFilePrint();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(pagesBegun, (std::vector<int>{1, 2}));
}

// The real print dialog, answered by the test: it offers the whole run and Cancel prints nothing.
TEST_F(PrintCommand, RealPrintDialogOffersTheRun) {
    UseProfile(SerialSheet());
    CVylcardView view;
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    bool found = false;
    // No answer is set in this test, so OnFilePrint opens the real dialog and blocks in its event
    // loop. The timer is queued beforehand and fires inside that loop; without the reject the call
    // would not return.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible()) {
                found = true;
                minPage = dialog->minPage();
                maxPage = dialog->maxPage();
                fromPage = dialog->printer()->fromPage();
                toPage = dialog->printer()->toPage();
                dialog->reject();
            }
    });
    int pages = 0;
    m_catcher.onBeginPage = [&](int) { ++pages; };
    view.OnFilePrint();
    ASSERT_TRUE(found);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 4);
    EXPECT_EQ(fromPage, 1);
    EXPECT_EQ(toPage, 4);
    EXPECT_EQ(pages, 0);
}

// "Print to file" in the print dialog: the run goes to the printer object's PDF file, without a
// print system.
TEST_F(PrintCommand, PrintToFileChosenInTheDialog) {
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    // Takes the recording output away, so the run goes through the real printer object.
    SetPrintOutputFactory(nullptr);
    QPrinter& printer = CurrentPrinter();
    // CurrentPrinter returns a reference, so changes made here would stay for later users. The
    // name is kept to be put back after the run.
    const QString name = printer.printerName();
    const std::string pdf = m_dir + "/to-file.pdf";
    SetPrintDialogAnswer([&](PrintDialogRequest& request) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        request.fromPage = 2;
        request.toPage = 4;
        return true;
    });
    view.OnFilePrint();
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    // Pages 2 to 4 make three. The search text must match the padding pdfinfo puts after "Pages:".
    const std::string info = RunCommand("pdfinfo " + Quote(pdf), m_dir + "/pdfinfo.err").out;
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    const std::string text =
        RunCommand("pdftotext " + Quote(pdf) + " -", m_dir + "/pdftotext.err").out;
    // Page 2 starts with 7 and page 4 ends with 20. No.6 is the last label of page 1, so it must
    // be missing; no other number up to 20 starts with a 6, so the search cannot hit a wrong one.
    EXPECT_NE(text.find("No.7"), std::string::npos);
    EXPECT_NE(text.find("No.20"), std::string::npos);
    EXPECT_EQ(text.find("No.6"), std::string::npos);
}

class PrintPreviewCommand : public PrintCommand {};

TEST_F(PrintPreviewCommand, PreviewPageIsThePrintedPage) {
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    AnswerDialog(0, 0);
    std::vector<std::vector<std::string>> printed;
    SetPrintOutputFactory([&] {
        struct Keeping : CRecordingPageOutput {
            std::vector<std::vector<std::string>>* into;
            Status EndJob() override {
                // Each page is reduced to its digest while the output still exists; printed keeps
                // only these strings.
                for (const auto& p : Pages())
                    into->push_back(Digest(*p));
                return CRecordingPageOutput::EndJob();
            }
        };
        auto out = std::make_unique<Keeping>();
        out->into = &printed;
        return std::unique_ptr<CPageOutput>(std::move(out));
    });
    view.OnFilePrint();
    ASSERT_EQ(printed.size(), 4u);
    // If all pages had the same digest, a preview that drew the wrong page would pass the
    // comparison below.
    EXPECT_NE(printed[0], printed[1]) << "pages differ by their serial numbers";

    view.OnFilePrintPreview();
    CPrintPreview* preview = CPrintPreview::Current();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsOpen());
    EXPECT_EQ(m_requests.size(), 1u) << "the preview shows no print dialog";
    // Shown out of order on purpose: each page's numbers come from its own number.
    for (int page : {3, 1, 4, 2}) {
        // A new recorder for each page, so the digest holds that page alone. Pages count from 1
        // and printed from 0: page 3 is compared with printed[2].
        CRecordingDC shown(true);
        preview->DrawPage(&shown, page);
        EXPECT_EQ(Digest(shown), printed[page - 1]) << "page " << page;
    }
}

TEST_F(PrintPreviewCommand, PagesZoomAndTheKeptPageCount) {
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    CPrintPreview* preview = CPrintPreview::Open(&view);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->FirstPage(), 1);
    EXPECT_EQ(preview->LastPage(), 4);
    EXPECT_EQ(preview->PagesShown(), 1);
    // Paging stops at both ends: back from page 1 stays on 1, and five steps forward from 1 stop
    // at 4.
    preview->PrevPage();
    EXPECT_EQ(preview->CurrentPage(), 1);
    for (int i = 0; i < 5; ++i)
        preview->NextPage();
    EXPECT_EQ(preview->CurrentPage(), 4);
    // With two pages shown, the current page is the left one. Going back from 4 shows 3 and 4, and
    // forward from there stays, as 4 is already on the right.
    preview->SetPagesShown(2);
    preview->PrevPage();
    EXPECT_EQ(preview->CurrentPage(), 3);
    preview->NextPage();
    EXPECT_EQ(preview->CurrentPage(), 3) << "two pages end with the last page on the right";
    preview->ZoomIn();
    preview->ZoomIn();
    preview->ZoomIn();
    // Three steps in end at level 2, the highest; one step out then gives 1, so the extra step was
    // not stored up.
    EXPECT_EQ(preview->ZoomLevel(), 2);
    // The window paints its pages through the view without trouble at every zoom.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            EXPECT_FALSE(w->grab().isNull());
        }
    preview->ZoomOut();
    EXPECT_EQ(preview->ZoomLevel(), 1);
    preview->Close();
    EXPECT_FALSE(preview->IsOpen());
    // Closing writes the number of pages shown to the profile, with CRLF line ends, and the next
    // Open starts from it.
    EXPECT_NE(ReadFile(m_profile).find("[Settings]\r\nPreviewPages=2\r\n"), std::string::npos)
        << ReadFile(m_profile);

    CPrintPreview* again = CPrintPreview::Open(&view);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->PagesShown(), 2);
}

TEST_F(PrintPreviewCommand, EscapeClosesItFromWhereverTheFocusIs) {
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    for (const char* focus : {"page area", "a button"}) {
        SCOPED_TRACE(focus);
        CPrintPreview* preview = CPrintPreview::Open(&view);
        ASSERT_NE(preview, nullptr);
        QWidget* window = nullptr;
        // The preview's window is found by its content: the visible top-level window that has a
        // scroll area.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->findChild<QScrollArea*>())
                window = w;
        ASSERT_NE(window, nullptr);
        // Mouse and key events for the page area arrive at the scroll area's viewport, so that is
        // the target and not the scroll area.
        QWidget* target = std::string(focus) == "a button"
                              ? static_cast<QWidget*>(window->findChild<QPushButton*>())
                              : window->findChild<QScrollArea*>()->viewport();
        // Another key leaves it open; Esc closes it.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // sendEvent delivers the key at once, so IsOpen can be checked on the next line without
        // running an event loop.
        QApplication::sendEvent(target, &other);
        EXPECT_TRUE(preview->IsOpen());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &escape);
        EXPECT_FALSE(preview->IsOpen());
        // No event loop runs between the rounds, so pending deleteLater calls are carried out
        // here. Otherwise the closed window could linger into the next round.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrintPreviewCommand, PrintFromPreviewClosesItAndPrints) {
    UseProfile(SerialSheet());
    CVylcardView view;
    view.OnInitialUpdate();
    AnswerDialog(1, 1);
    int pages = 0;
    m_catcher.onBeginPage = [&](int) { ++pages; };
    CPrintPreview* preview = CPrintPreview::Open(&view);
    ASSERT_NE(preview, nullptr);
    // Print closes the preview and then goes the way of the print command: one dialog request, and
    // the chosen range 1 to 1 prints one page.
    preview->Print();
    EXPECT_FALSE(preview->IsOpen());
    EXPECT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(pages, 1);
}

TEST_F(PrintPreviewCommand, NoPagesOpensNoPreview) {
    TitleKeys keys = SerialSheet();
    keys["MaxPage"] = "-1";
    UseProfile(keys);
    CVylcardView view;
    // A negative MaxPage counts as no pages, just like 0 in the print command, and gives the same
    // message. Callers have to expect a null pointer from Open.
    EXPECT_EQ(CPrintPreview::Open(&view), nullptr);
    EXPECT_EQ(m_messages, (std::vector<std::string>{kTextNoPages}));
}

} // namespace
