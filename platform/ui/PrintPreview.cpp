/*
 * Shows a prepared print job on screen, one or two sheets side by side, drawn by the same page
 * step as printing. Open prepares the job, takes the profile snapshot and builds the window. The
 * paging and zoom buttons change the page, sheet count or zoom in the shared Impl and then call
 * Refresh, which updates the controls and asks for a repaint; the canvas reads the same Impl to
 * scale and place the sheets. Close takes the window away, but the object stays in g_current until
 * the next successful Open replaces it.
 */
#include "platform/ui/PrintPreview.h"

#include "platform/gdi/QtDC.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/PrintLoop.h"
#include "platform/ui/PrintPrinter.h"
#include "platform/ui/ShownFrameFit.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Owns the preview. After Close it still holds the object, so a non-null Current() does not mean
// that a window is open; ask IsOpen.
std::unique_ptr<CPrintPreview> g_current;

constexpr const char* kSettings = "Settings";
constexpr const char* kPreviewPages = "PreviewPages";
constexpr int kGapPixels = 16; // around and between the pages

// Paper of the current printer and the drawing's origin on it, in inches.
struct PaperGeometry {
    QSizeF paper;
    QPointF printableOrigin;
};
// A point is 1/72 inch: paper 576 by 720 points gives 8 by 10 inches. The printer is asked anew at
// each call, so the next repaint follows a changed paper.
PaperGeometry CurrentPaper() {
    const QRectF full = CurrentPrinter().pageLayout().fullRectPoints();
    return {QSizeF(full.width() / 72.0, full.height() / 72.0),
            DrawingOriginInches(CurrentPrinter())};
}
} // namespace

class CPreviewCanvas;

struct CPrintPreview::Impl {
    CView* view = nullptr;
    CPrintInfo info;
    // The design as it was when the preview opened: every page it shows is drawn from it.
    std::unique_ptr<CProfileStore> version;
    // The leftmost page shown; with two sheets the other one is page + 1.
    int page = 1;
    int pagesShown = 1;
    // The value the profile is taken to hold; Close writes the profile only when pagesShown
    // differs from it.
    int storedPagesShown = 1;
    int zoom = 0;
    // Becomes null by itself when the window is destroyed, for instance along with its parent. The
    // plain widget pointers below belong to this window, so they may be used only while it is not
    // null.
    QPointer<QWidget> window;
    CPreviewCanvas* canvas = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* pageLabel = nullptr;
    QPushButton* next = nullptr;
    QPushButton* prev = nullptr;
    QPushButton* pages = nullptr;
    QPushButton* zoomIn = nullptr;
    QPushButton* zoomOut = nullptr;

    int Last() const { return info.LastPage(); }
    void Refresh();
};

// Esc closes the preview, as the close button does: the key reaches the window from whichever
// of its buttons or its page area had the focus and left it unused.
class CPreviewEscape : public QObject {
public:
    // The parent owns the filter, so it goes away with the window it watches.
    CPreviewEscape(QObject* parent, std::function<void()> close)
        : QObject(parent), m_close(std::move(close)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            m_close();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_close;
};

// The pages at the preview's scale: white paper, the page drawn from the printable area's
// top-left by the view.
class CPreviewCanvas : public QWidget {
public:
    explicit CPreviewCanvas(CPrintPreview::Impl* impl) : m_impl(impl) {}

    // At zoom 1 or 2 the scale is the screen's resolution times the zoom, so 96 dpi gives 96 or
    // 192. At zoom 0 it is the largest scale at which the sheets and their gaps fit the viewport.
    // For 8 by 10 inch paper in a viewport of 848 by 832 pixels, two sheets give min((832 - 32) /
    // 10, (848 - 48) / 16) = min(80, 50) = 50.
    double PixelsPerInch() const {
        const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
        if (m_impl->zoom > 0)
            return screenDpi * m_impl->zoom;
        const PaperGeometry paper = CurrentPaper();
        const QSize room = m_impl->scroll ? m_impl->scroll->viewport()->size() : size();
        const double byHeight = (room.height() - 2 * kGapPixels) / paper.paper.height();
        const double byWidth = (room.width() - (m_impl->pagesShown + 1) * kGapPixels) /
                               (paper.paper.width() * m_impl->pagesShown);
        // The floor of 8 keeps the scale positive when the viewport is smaller than the gaps.
        return std::max(8.0, std::min(byHeight, byWidth));
    }
    // Must agree with the layout in paintEvent: a gap before, between and after the sheets. Two 8
    // by 10 inch sheets at 96 pixels per inch need 1536 + 48 by 960 + 32 pixels.
    QSize Needed() const {
        const PaperGeometry paper = CurrentPaper();
        const double ppi = PixelsPerInch();
        return QSize(static_cast<int>(paper.paper.width() * ppi * m_impl->pagesShown) +
                         (m_impl->pagesShown + 1) * kGapPixels,
                     static_cast<int>(paper.paper.height() * ppi) + 2 * kGapPixels);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const PaperGeometry paper = CurrentPaper();
        const double ppi = PixelsPerInch();
        const QSizeF pagePixels(paper.paper.width() * ppi, paper.paper.height() * ppi);
        for (int i = 0; i < m_impl->pagesShown; ++i) {
            const int page = m_impl->page + i;
            // With two sheets shown and the last page on the left, the right half stays grey.
            if (page > m_impl->Last())
                break;
            const QRectF sheet(kGapPixels + i * (pagePixels.width() + kGapPixels), kGapPixels,
                               pagePixels.width(), pagePixels.height());
            painter.fillRect(sheet, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(sheet);
            painter.save();
            // Set before the translation, because the sheet's rectangle is in widget coordinates.
            // It keeps the view's drawing from running into the gap or the neighbouring sheet.
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft() + paper.printableOrigin * ppi);
            painter.setRenderHint(QPainter::Antialiasing);
            // The device takes a whole-number scale, rounded to the nearest: 65.7 becomes 66.
            CQtDC dc(&painter, static_cast<int>(ppi + 0.5), static_cast<int>(ppi + 0.5), true);
            dc.SetPaperOffset(
                CPoint(static_cast<int>(std::lround(paper.printableOrigin.x() * ppi)),
                       static_cast<int>(std::lround(paper.printableOrigin.y() * ppi))));
            PrintOnePage(m_impl->view, m_impl->info, &dc, page, m_impl->version.get());
            // Drops the clip and the translation, so the next sheet is again placed from the
            // widget's corner.
            painter.restore();
        }
    }

private:
    CPrintPreview::Impl* m_impl;
};

void CPrintPreview::Impl::Refresh() {
    if (!window)
        return;
    // Cut off at the job's end: of 5 pages with two shown, page 2 gives "2 - 3 / 5" and page 5
    // gives "5 / 5".
    const int last = std::min(Last(), page + pagesShown - 1);
    pageLabel->setText(last > page ? QStringLiteral("%1 - %2 / %3").arg(page).arg(last).arg(Last())
                                   : QStringLiteral("%1 / %2").arg(page).arg(Last()));
    next->setEnabled(page + pagesShown - 1 < Last());
    prev->setEnabled(page > info.FirstPage());
    // The button names the layout that a click switches to, not the present one.
    pages->setText(ToQString(Sjis(pagesShown == 1 ? "2 ページ(&T)" : "1 ページ(&O)")));
    zoomIn->setEnabled(zoom < 2);
    zoomOut->setEnabled(zoom > 0);
    // At zoom 0 the scroll area stretches the canvas over its viewport and the scale follows from
    // that. At a fixed zoom the canvas needs its own size, or there would be nothing to scroll.
    scroll->setWidgetResizable(zoom == 0);
    if (zoom > 0)
        canvas->resize(canvas->Needed());
    canvas->update();
}

CPrintPreview::CPrintPreview(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

CPrintPreview::~CPrintPreview() {
    // Deleted at once if still there. After Close the pointer is null and the event loop does the
    // deleting.
    if (m_impl->window)
        delete m_impl->window.data();
}

CPrintPreview* CPrintPreview::Current() {
    return g_current.get();
}

CPrintPreview* CPrintPreview::Open(CView* view) {
    // Comes before the preparation because Close puts the printer's own paper back, which would
    // otherwise undo a paper set for the new job.
    if (g_current)
        g_current->Close();
    auto impl = std::make_unique<Impl>();
    impl->view = view;
    impl->info.m_bPreview = TRUE;
    if (!view->OnPreparePrinting(&impl->info))
        return nullptr;
    impl->page = impl->info.FirstPage();
    impl->version = TakeRunVersion();
    if (CWinApp* app = AfxGetApp()) {
        // Stored values other than 2 count as 1, so pagesShown stays within 1 and 2.
        impl->storedPagesShown = app->GetProfileInt(kSettings, kPreviewPages, 1) == 2 ? 2 : 1;
        impl->pagesShown = impl->storedPagesShown;
    }

    // Stays valid after the move below: the unique_ptr changes hands, the Impl itself stays where
    // it is.
    Impl* raw = impl.get();
    g_current.reset(new CPrintPreview(std::move(impl)));
    CPrintPreview* preview = g_current.get();

    QWidget* owner = WidgetOf(view);
    auto* window = new QWidget(owner ? owner->window() : nullptr, Qt::Window);
    // Closing from the title bar thus only hides the window and the widget pointers stay good.
    // IsOpen therefore has to test visibility as well as the pointer.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const CWinApp* app = AfxGetApp();
    window->setWindowTitle(app ? ToQString(app->m_pszAppName) : QString());
    auto* layout = new QVBoxLayout(window);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    auto button = [&](const char* text, std::function<void()> act) {
        auto* b = new QPushButton(ToQString(Sjis(text)), window);
        bar->addWidget(b);
        // With the window as context object, the connection ends when the window is destroyed.
        QObject::connect(b, &QPushButton::clicked, window, std::move(act));
        return b;
    };
    button("印刷(&P)...", [preview] { preview->Print(); });
    raw->next = button("次ページ(&N)", [preview] { preview->NextPage(); });
    raw->prev = button("前ページ(&V)", [preview] { preview->PrevPage(); });
    raw->pages = button("2 ページ(&T)",
                        [preview] { preview->SetPagesShown(preview->PagesShown() == 1 ? 2 : 1); });
    raw->zoomIn = button("拡大(&I)", [preview] { preview->ZoomIn(); });
    raw->zoomOut = button("縮小(&O)", [preview] { preview->ZoomOut(); });
    button("閉じる(&C)", [preview] { preview->Close(); });
    raw->pageLabel = new QLabel(window);
    bar->addWidget(raw->pageLabel);
    bar->addStretch();
    raw->scroll = new QScrollArea(window);
    raw->canvas = new CPreviewCanvas(raw);
    raw->scroll->setWidget(raw->canvas);
    raw->scroll->setWidgetResizable(true);
    layout->addWidget(raw->scroll, 1);
    // Has to be set before Refresh, which returns at once while there is no window.
    raw->window = window;
    window->installEventFilter(new CPreviewEscape(window, [preview] { preview->Close(); }));

    // Placed in the middle of the screen the main window is on, not where the window manager
    // or an earlier run would put it: the whole window, title bar too, stays on the screen.
    QScreen* screen = owner ? owner->window()->screen() : window->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Three quarters of the usable width and nine tenths of its height: 1920 by 1080 gives
        // 1440 by 972.
        const QSize size(area.width() * 3 / 4, area.height() * 9 / 10);
        window->setGeometry(
            QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
    raw->Refresh();
    window->show();
    if (screen)
        FitShownFrame(window, *screen);
    return preview;
}

bool CPrintPreview::IsOpen() const {
    return m_impl->window && m_impl->window->isVisible();
}
int CPrintPreview::CurrentPage() const {
    return m_impl->page;
}
int CPrintPreview::FirstPage() const {
    return m_impl->info.FirstPage();
}
int CPrintPreview::LastPage() const {
    return m_impl->Last();
}
int CPrintPreview::PagesShown() const {
    return m_impl->pagesShown;
}
int CPrintPreview::ZoomLevel() const {
    return m_impl->zoom;
}

// Moves by one page even when two are shown, so 2 - 3 is followed by 3 - 4. It stops once the last
// page is visible: of 5 pages with two shown, page 4 is the furthest, since 4 + 2 - 1 is not below
// 5.
void CPrintPreview::NextPage() {
    if (m_impl->page + m_impl->pagesShown - 1 < m_impl->Last())
        ++m_impl->page;
    m_impl->Refresh();
}

void CPrintPreview::PrevPage() {
    if (m_impl->page > m_impl->info.FirstPage())
        --m_impl->page;
    m_impl->Refresh();
}

void CPrintPreview::SetPagesShown(int pages) {
    // The current page does not move, so going to two sheets on the last page leaves the second
    // place empty.
    m_impl->pagesShown = pages == 2 ? 2 : 1;
    m_impl->Refresh();
}

void CPrintPreview::ZoomIn() {
    m_impl->zoom = std::min(2, m_impl->zoom + 1);
    m_impl->Refresh();
}

void CPrintPreview::ZoomOut() {
    m_impl->zoom = std::max(0, m_impl->zoom - 1);
    m_impl->Refresh();
}

// The framework keeps the number of pages shown for the next preview.
void CPrintPreview::Close() {
    // Does nothing when no paper was kept, so a second Close is harmless here.
    RestorePrinterPaper();
    if (m_impl->pagesShown != m_impl->storedPagesShown) {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt(kSettings, kPreviewPages, m_impl->pagesShown);
        m_impl->storedPagesShown = m_impl->pagesShown;
    }
    if (m_impl->window) {
        m_impl->window->hide();
        // Deferred, because Close is called from the window's own buttons and event filter, which
        // are still running at this point.
        m_impl->window->deleteLater();
        // Cleared by hand, as the QPointer would keep its value until the deferred deletion; from
        // here Refresh and the destructor see no window.
        m_impl->window = nullptr;
    }
}

void CPrintPreview::Print() {
    CView* view = m_impl->view;
    // Closes first, so that the print command starts with the printer's own paper and not the
    // preview's.
    Close();
    view->OnFilePrint();
}

void CPrintPreview::DrawPage(CDC* dc, int page) {
    // Needs no window: the job and its snapshot outlive Close, but the view must still exist.
    PrintOnePage(m_impl->view, m_impl->info, dc, page, m_impl->version.get());
}
