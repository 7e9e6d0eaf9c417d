#pragma once
// The whole program offscreen: the application object on a profile in a fresh temporary
// directory, its main frame with menus, toolbar and the sheet's view, and the recorder that
// answers message boxes, beeps, the colour dialog and drives every modal dialog from inside its
// loop. The view counts its redraws (OnUpdate) so that a test sees whether a command redrew.

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "app/VylcardApp.h"
#include "app/ZEvaveruDer.h"
#include "dialogs/ItemDlg.h"
#include "dialogs/OptionDlg.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/ActionCmdUI.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WndImpl.h"
#include "render/VylcardView.h"
#include "tests/support/DialogInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

class CCountingView : public CVylcardView {
    DECLARE_DYNCREATE(CCountingView)
public:
    void OnUpdate(CView* pSender, long lHint, CObject* pHint) override {
        ++m_nUpdates;
        CVylcardView::OnUpdate(pSender, lHint, pHint);
    }
    int m_nUpdates = 0;
};

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        m_dir = std::filesystem::temp_directory_path() /
                ("zadavivi-app-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_dir);
        m_app = std::make_unique<CVylcardApp>();
        m_app->SetProfilePath(ProfilePath());
        m_app->InitFramework();
        m_ui = std::make_unique<CUiRecorder>();
    }
    void TearDown() override {
        if (!m_app)
            return; // skipped before the set-up
        // Closed as a window, not as the program's end: the program's end quits the toolkit's
        // loops, and every later modal loop of this test process would return at once.
        if (CWnd* main = m_app->m_pMainWnd) {
            m_app->m_pMainWnd = nullptr;
            main->DestroyWindow();
        }
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        m_ui.reset();
        m_app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Starts as the program does (InitInstance), but with the counting view in the template.
    void Start() {
        m_app->SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
        m_app->LoadStdProfileSettings();
        CVylcardView::SetItemDlgMaker(&CItemDlg::OpenFor);
        CVylcardView::SetOptionsDlgRunner(&COptionDlg::RunModal);
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(ZEvaveruDer),
                                                     RUNTIME_CLASS(CMainFrame),
                                                     RUNTIME_CLASS(CCountingView)));
        m_app->OnFileNew();
        ASSERT_NE(Frame(), nullptr);
        ASSERT_NE(View(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainWindow()));
        QApplication::processEvents();
        View()->m_nUpdates = 0;
    }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }
    CCountingView* View() const {
        return Frame() ? dynamic_cast<CCountingView*>(Frame()->GetActiveView()) : nullptr;
    }
    QMainWindow* MainWindow() const { return qobject_cast<QMainWindow*>(WidgetOf(Frame())); }
    // The view as the program makes it (StartProgram: not a counting one).
    CVylcardView* SheetView() const {
        return Frame() ? dynamic_cast<CVylcardView*>(Frame()->GetActiveView()) : nullptr;
    }
    QWidget* Viewport() const { return WidgetOf(SheetView()); }

    // The command's action in the menu bar, after its menu ran the enabling as it opens (the
    // bar's own commands take theirs at idle time).
    QAction* MenuAction(UINT id) const {
        Frame()->OnIdleUpdateCmdUI();
        for (QAction* top : MainWindow()->menuBar()->actions()) {
            if (QMenu* menu = top->menu()) {
                emit menu->aboutToShow();
                for (QAction* a : menu->actions())
                    if (CommandIdOf(a) == id)
                        return a;
            } else if (CommandIdOf(top) == id) {
                return top;
            }
        }
        return nullptr;
    }
    // The command's toolbar button, after the idle-time enabling.
    QAction* ToolbarAction(UINT id) const {
        Frame()->OnIdleUpdateCmdUI();
        for (QToolBar* bar : MainWindow()->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (CommandIdOf(a) == id)
                    return a;
        return nullptr;
    }

    // The item input dialogs that exist now (the view keeps no pointer to its dialog).
    static std::vector<CItemDlg*> ItemDialogs() {
        std::vector<CItemDlg*> found;
        // A window that is gone may still wait for its deletion: only visible ones count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto* dlg = dynamic_cast<CItemDlg*>(WndOf(w)))
                    found.push_back(dlg);
        return found;
    }

    std::string ProfilePath() const { return (m_dir / "ZADAVIVI.INI").string(); }
    bool FileExists() const { return std::filesystem::exists(ProfilePath()); }
    std::string FileBytes() const {
        std::ifstream in(ProfilePath(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void WriteFile(const std::string& utf8Lines) {
        std::ofstream out(ProfilePath(), std::ios::binary);
        out << Sjis(utf8Lines).bytes();
        out.close();
        m_app->Profile().Revalidate();
    }
    static std::string Bytes(const std::string& utf8) { return Sjis(utf8).bytes(); }

    std::filesystem::path m_dir;
    std::unique_ptr<CVylcardApp> m_app;
    std::unique_ptr<CUiRecorder> m_ui;
};
