// One keystroke in the item dialog's text field, from the key to the repainted label: the key
// reaches the edit, the dialog writes the item (text, x and y position) to the profile file and
// asks for a redraw, and the view paints the single label with its guide grid. Offscreen, with
// the profile on the disk under the given directory (ZADAVIVI_BENCH_DIR, else the system's
// temporary directory). Each iteration is one key: a letter, then a backspace, so the text stays
// short. Figures: mean per keystroke, and the slowest and the 99th percentile as counters.
#include "bench/ToolkitBenchMain.h"
#include "dialogs/ItemDlg.h"
#include "platform/text/CodePage.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"
#include "render/CommandIds.h"
#include "render/VylcardView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
constexpr UINT kRes = 9400;

class CBenchDoc : public CDocument {
    DECLARE_DYNCREATE(CBenchDoc)
};
IMPLEMENT_DYNCREATE(CBenchDoc, CDocument)

class CBenchFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CBenchFrame)
};
IMPLEMENT_DYNCREATE(CBenchFrame, CFrameWnd)

// Counts the paints that reach the drawing.
class CPaintCountingView : public CVylcardView {
    DECLARE_DYNCREATE(CPaintCountingView)
public:
    void OnDraw(CDC* pDC) override {
        CVylcardView::OnDraw(pDC);
        ++s_paints;
    }
    static inline long s_paints = 0;
};
IMPLEMENT_DYNCREATE(CPaintCountingView, CVylcardView)

const StringResource kStrings[] = {{kRes, "キー入力の計測\nBench"}};

// A title as users keep them: every item with a text, a font and a position.
std::string ProfileText() {
    std::string text =
        "[Option]\r\nCurTitle=FD\r\n[FD]\r\nColumn=2\r\nLine=5\r\nWidth=275\r\nHeight=100\r\n";
    const char* items[] = {"タイトル1", "タイトル2", "サブタイトル1", "サブタイトル2", "社名1",
                           "社名2",     "シリアル",  "その他1",       "その他2"};
    int n = 0;
    for (const char* item : items) {
        const std::string name = item;
        text += name + "=" +
                (name == "シリアル" ? "No.%i" : "フロッピー 第" + std::to_string(n) + "巻") +
                "\r\n";
        text += name + "xpos=" + std::to_string(10 + n * 3) + "\r\n" + name +
                "ypos=" + std::to_string(5 + n * 10) + "\r\n";
        text +=
            name + "Font=-" + std::to_string(10 + n % 4) + " 0 0 0 400 0 0 0 128 3 2 1 49 0\r\n";
        text += name + "FontFace=" + (n % 2 ? "ＭＳ 明朝" : "FixedSys") + "\r\n";
        ++n;
    }
    text += "Initial=1\r\nMax=10\r\nLine1sx=5\r\nLine1sy=40\r\nLine1ex=260\r\nLine1ey="
            "40\r\nLine1Width=2\r\n";
    return text;
}

void BM_KeystrokeToPaintedLabel(benchmark::State& state) {
    const char* base = std::getenv("ZADAVIVI_BENCH_DIR");
    const std::filesystem::path dir =
        std::filesystem::path(base && *base ? base
                                            : std::filesystem::temp_directory_path().string()) /
        ("zadavivi-keystroke-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "ZADAVIVI.INI", std::ios::binary);
        out << Sjis(ProfileText()).bytes();
    }

    CWinApp app("VYL Raziza");
    app.SetProfilePath((dir / "ZADAVIVI.INI").string());
    AfxRegisterStrings(kStrings, std::size(kStrings));
    app.AddDocTemplate(new CSingleDocTemplate(kRes, RUNTIME_CLASS(CBenchDoc),
                                              RUNTIME_CLASS(CBenchFrame),
                                              RUNTIME_CLASS(CPaintCountingView)));
    app.OnFileNew();
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    QWidget* window = WidgetOf(frame);
    window->resize(1000, 800);
    window->show();
    CVylcardView::SetItemDlgMaker(&CItemDlg::OpenFor);
    frame->OnCommand(ID_ITEM_INPUT, CN_COMMAND);

    QLineEdit* edit = nullptr;
    QWidget* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString("項目入力"))
            dialog = w;
    if (dialog)
        edit = qobject_cast<QLineEdit*>(WidgetOf(WndOf(dialog)->GetDlgItem(104)));
    if (!edit) {
        state.SkipWithError("the item dialog did not open");
        return;
    }
    edit->setFocus();
    edit->end(false);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    std::vector<double> times;
    bool letter = true;
    for (auto _ : state) {
        const long before = CPaintCountingView::s_paints;
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(edit, letter ? Qt::Key_A : Qt::Key_Backspace);
        while (CPaintCountingView::s_paints == before &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
            QApplication::processEvents(QEventLoop::AllEvents);
        const auto end = std::chrono::steady_clock::now();
        if (CPaintCountingView::s_paints == before) {
            state.SkipWithError("the label was not repainted after a keystroke");
            break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        letter = !letter;
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["max_ms"] = times.back();
        state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        state.counters["median_ms"] = times[times.size() / 2];
    }

    WndOf(dialog)->DestroyWindow();
    app.m_pMainWnd = nullptr; // no quit: the benchmark may run again
    frame->DestroyWindow();
    QApplication::processEvents();
    CVylcardView::SetItemDlgMaker(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_KeystrokeToPaintedLabel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(400);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithToolkit<QApplication>(argc, argv);
}
