#pragma once
// Platform-private: menus of the toolkit built from loaded menu trees.

#include "platform/ui/Menu.h"

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class CWnd;

// Adds the node's items to menu. Each command action carries its id (CommandIdOf) and the
// command's prompt as status tip. When the menu is about to show, enabling runs through owner's
// command route. With sendOnTrigger, a triggered action is sent to owner as a menu command.
void AfxFillQMenu(QMenu* menu, const CMenuNode& node, CWnd* owner, bool sendOnTrigger = false);

// Fills a menu bar: popups become menus, items on the bar itself become bar commands.
void AfxFillMenuBar(QMenuBar* bar, const CMenuNode& root, CWnd* owner);

// Runs enabling for every command action among actions.
void AfxUpdateActions(const QList<QAction*>& actions, CWnd* owner);

// The prompt of a command for the status bar: its string, up to a line feed.
QString AfxCommandPrompt(UINT id);
// The window's status bar goes back from a command's prompt to its idle text.
void AfxClearCommandPrompt(CWnd* window);
