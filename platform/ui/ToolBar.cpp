/*
 * Builds a Qt tool bar in the frame's main window and turns clicks into frame commands. The order
 * of calls matters: Create makes the widget, LoadBitmap checks and keeps the image strip, and
 * SetButtons needs both to cut the strip into icons. Enabling later works on the actions that
 * SetButtons made.
 */
#include "platform/ui/ToolBar.h"

#include "platform/ui/ActionCmdUI.h"
#include "platform/ui/ControlBarAttach.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MenuBuilder.h"
#include "platform/ui/PixelIconEngine.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/WndImpl.h"

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>

IMPLEMENT_DYNAMIC(CToolBar, CWnd)

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    auto* window = qobject_cast<QMainWindow*>(WidgetOf(parent));
    if (!frame || !window)
        return FALSE;
    auto* bar = new QToolBar(window);
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(kImageWidth, kImageHeight));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    window->addToolBar((style & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea,
                       bar);
    AttachControlBar(*this, bar, *frame, style, id);
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT id) {
    const char* const* xpm = AfxFindBitmap(id);
    if (!xpm)
        return FALSE;
    const QImage image(xpm);
    // A 48 x 15 strip passes and holds three images; a width of 50 is refused. The members are set
    // only after this test, so a failed load keeps the earlier bitmap.
    if (image.isNull() || image.width() % kImageWidth != 0 || image.height() != kImageHeight)
        return FALSE;
    m_bitmap = xpm;
    m_nImages = image.width() / kImageWidth;
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    auto* bar = qobject_cast<QToolBar*>(WidgetOf(this));
    if (!bar || !ids || count < 0)
        return FALSE;
    // Separators use up no image, so only real commands count against the strip.
    int images = 0;
    for (int i = 0; i < count; ++i)
        if (ids[i] != ID_SEPARATOR)
            ++images;
    // Tested before the bar is cleared, so a refusal leaves the old buttons standing.
    if (images > m_nImages)
        return FALSE;
    bar->clear();
    m_ids.assign(ids, ids + count);
    const QImage strip(m_bitmap);
    // Moves on only for commands: with a command, a separator and a command, the buttons get
    // images 0 and 1.
    int image = 0;
    CWnd* frame = GetParent();
    for (UINT cmd : m_ids) {
        if (cmd == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        // Sharp at every scale factor: the pixels are repeated, not blended.
        const QIcon icon(
            new CPixelIconEngine(strip.copy(image++ * kImageWidth, 0, kImageWidth, kImageHeight)
                                     .convertToFormat(QImage::Format_ARGB32)));
        QAction* action = bar->addAction(icon, QString());
        // The command id travels with the action.
        action->setData(cmd);
        action->setStatusTip(AfxCommandPrompt(cmd));
        action->setToolTip(QString());
        QObject::connect(action, &QAction::triggered, action, [frame, cmd] {
            if (frame)
                frame->OnCommand(cmd, CN_COMMAND);
        });
    }
    return TRUE;
}

UINT CToolBar::GetItemID(int index) const {
    // The index counts separators as well, as m_ids holds the list just as it was given.
    return index >= 0 && index < GetCount() ? m_ids[static_cast<std::size_t>(index)] : 0;
}

void CToolBar::OnUpdateCmdUI(CWnd* target, BOOL) {
    if (auto* bar = qobject_cast<QToolBar*>(WidgetOf(this)))
        AfxUpdateActions(bar->actions(), target);
}
