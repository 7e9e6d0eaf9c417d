/*
 * Builds toolkit menus from CMenuNode trees and ties them to the owner window. Each action stores
 * its command id as data, by which enabling and a triggered command find their way to the owner. A
 * menu refreshes its actions just before it shows and clears the status prompt when it hides. The
 * connections hold the plain owner pointer, so the owner must exist for as long as these menus can
 * be used.
 */
#include "platform/ui/MenuBuilder.h"

#include "platform/text/QtText.h"
#include "platform/ui/ActionCmdUI.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WndImpl.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>

namespace {
QAction* MakeCommandAction(QObject* parent, const CMenuNode& item, CWnd* owner,
                           bool sendOnTrigger) {
    auto* action = new QAction(QString::fromUtf8(MenuTextForDisplay(item.text)), parent);
    action->setData(item.id);
    action->setStatusTip(AfxCommandPrompt(item.id));
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    if (item.flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    if (sendOnTrigger && owner) {
        // The id is copied because the action can outlive the menu node it was made from.
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action,
                         [owner, id] { owner->OnCommand(id, CN_COMMAND); });
    }
    return action;
}
} // namespace

QString AfxCommandPrompt(UINT id) {
    CString s;
    if (!AfxLoadString(id, s))
        return {};
    // A string "Open a file\nOpen" gives "Open a file"; an id without a string gives an empty
    // prompt.
    const int lf = s.Find('\n');
    return ToQString(lf >= 0 ? s.Left(lf) : s);
}

void AfxClearCommandPrompt(CWnd* window) {
    if (QWidget* widget = WidgetOf(window)) {
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QStatusTipEvent idle{QString()};
        QApplication::sendEvent(widget, &idle);
    }
}

void AfxUpdateActions(const QList<QAction*>& actions, CWnd* owner) {
    for (QAction* action : actions) {
        const UINT id = CommandIdOf(action);
        // An entry that opens a submenu is passed over: the submenu updates its own actions when
        // it shows.
        if (id == 0 || action->isSeparator() || action->menu())
            continue;
        CActionCmdUI ui(action, id);
        ui.DoUpdate(owner, TRUE);
    }
}

void AfxFillQMenu(QMenu* menu, const CMenuNode& node, CWnd* owner, bool sendOnTrigger) {
    for (const CMenuNode& item : node.items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
        } else if (item.flags & MF_POPUP) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(MenuTextForDisplay(item.text)));
            // The recursion gives each popup its own show and hide connections, so opening one
            // updates just its direct items.
            AfxFillQMenu(sub, item, owner, sendOnTrigger);
        } else {
            menu->addAction(MakeCommandAction(menu, item, owner, sendOnTrigger));
        }
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, owner] { AfxUpdateActions(menu->actions(), owner); });
    // A closed menu leaves no prompt behind: the status bar goes back to its idle text.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [owner] { AfxClearCommandPrompt(owner); });
}

void AfxFillMenuBar(QMenuBar* bar, const CMenuNode& root, CWnd* owner) {
    for (const CMenuNode& item : root.items) {
        if (item.flags & MF_POPUP) {
            // The bar is passed as parent because addMenu does not take ownership of the menu.
            auto* menu = new QMenu(QString::fromUtf8(MenuTextForDisplay(item.text)), bar);
            AfxFillQMenu(menu, item, owner, true);
            bar->addMenu(menu);
        } else if (!(item.flags & MF_SEPARATOR)) {
            // Separators on the bar are dropped. No aboutToShow covers a command placed directly
            // on the bar, so its enabling is not connected here.
            bar->addAction(MakeCommandAction(bar, item, owner, true));
        }
    }
}
