/*
 * Puts a row of labels into the main window's status bar and maps pane indexes to them.
 * SetIndicators names the labels "pane0", "pane1" and so on, and stores the command ids in the
 * same order in m_ids; PaneLabel later finds a label by that name. Prompts are not written into
 * pane 0: they are the toolkit's temporary message, which covers the idle text and uncovers it
 * when cleared. Create must succeed before the other calls have a bar to work on.
 */
#include "platform/ui/StatusBar.h"

#include "platform/text/QtText.h"
#include "platform/ui/ControlBarAttach.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/WndImpl.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

namespace {
// The search stays among direct children, and gives null for a missing bar or an index without a
// pane.
QLabel* PaneLabel(QStatusBar* bar, int index) {
    return bar ? bar->findChild<QLabel*>(QStringLiteral("pane%1").arg(index),
                                         Qt::FindDirectChildrenOnly)
               : nullptr;
}
} // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    auto* window = qobject_cast<QMainWindow*>(WidgetOf(parent));
    if (!frame || !window)
        return FALSE;
    auto* bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("statusbar"));
    bar->setSizeGripEnabled(false);
    // The main window takes ownership of the bar and deletes one set earlier.
    window->setStatusBar(bar);
    AttachControlBar(*this, bar, *frame, style, id);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    auto* bar = qobject_cast<QStatusBar*>(WidgetOf(this));
    if (!bar || !ids || count < 0)
        return FALSE;
    // All texts are loaded before anything is changed, so an id without a string returns FALSE
    // with the old panes still in place.
    std::vector<CString> texts;
    for (int i = 0; i < count; ++i) {
        CString text;
        if (ids[i] != ID_SEPARATOR && !AfxLoadString(ids[i], text))
            return FALSE;
        texts.push_back(text);
    }
    for (QLabel* old : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        bar->removeWidget(old);
        // Deleted at once, not later, because a surviving old label would carry the same name as a
        // new one and PaneLabel could find it first.
        delete old;
    }
    m_ids.assign(ids, ids + count);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Only a separator in first place becomes the stretching message pane. For separator, A,
        // B, pane 0 fills the left side and A and B sit at the right as permanent widgets, which
        // temporary messages do not hide. A separator further along becomes an empty indicator.
        if (m_ids[static_cast<std::size_t>(i)] == ID_SEPARATOR && i == 0) {
            label->setText(ToQString(AfxLoadString(AFX_IDS_IDLEMESSAGE)));
            bar->addWidget(label, 1);
        } else {
            label->setText(ToQString(texts[static_cast<std::size_t>(i)]));
            label->setAlignment(Qt::AlignCenter);
            // The extra 12 pixels leave room around the text inside the sunken frame.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 12);
            // The toolkit gives no portable way to read the lock keys' states, so the
            // indicators show their names dimmed rather than a state that may be wrong.
            label->setEnabled(false);
            bar->addPermanentWidget(label);
        }
    }
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_ids[static_cast<std::size_t>(index)] : 0;
}

CString CStatusBar::GetPaneText(int index) const {
    auto* bar = qobject_cast<QStatusBar*>(WidgetOf(this));
    if (!bar || index < 0 || index >= GetCount())
        return {};
    // A prompt lives in the bar and not in the label, so it has to be asked for first. Text that
    // cannot be converted comes back empty.
    if (index == 0 && !bar->currentMessage().isEmpty())
        return FromQString(bar->currentMessage()).value_or(CString());
    QLabel* label = PaneLabel(bar, index);
    return label ? FromQString(label->text()).value_or(CString()) : CString();
}

void CStatusBar::SetMessageText(const char* text) {
    auto* bar = qobject_cast<QStatusBar*>(WidgetOf(this));
    if (!bar)
        return;
    if (!text || !*text)
        bar->clearMessage();
    else
        bar->showMessage(ToQString(CString(text)));
}
