// The main window as the program opens it: title, menus in order with their mnemonics, key
// texts and states, the toolbar's buttons and the status bar's panes.

#include "tests/app/AppFixture.h"

#include "app/AboutDlg.h"
#include "app/Resource.h"
#include "platform/ui/ActionCmdUI.h"
#include "platform/ui/Dialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include <set>

namespace {
using AppMainWindowTest = AppFixture;

// Counterpart of Sjis for what Qt holds: widget and action texts are Unicode, while the
// framework's strings are compared in code page 932.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The index counts the bar's actions, not its popups: 3 and 4 are plain commands and give null, so
// the help menu is 5.
QMenu* Popup(QMainWindow* window, int index) {
    return window->menuBar()->actions().at(index)->menu();
}

// One expected row of a menu. For a separator just the text counts; its id and enabled values are
// fillers that ExpectMenu never compares.
struct ItemState {
    const char* text; // "-" for a separator
    UINT id;
    bool enabled;
};

// Compares a whole menu with its rows, in order. A failed ASSERT here leaves this helper alone, so
// the calling test goes on to its next menu.
void ExpectMenu(QMenu* menu, const std::vector<ItemState>& items) {
    ASSERT_NE(menu, nullptr);
    // Stands in for opening the menu: the items' states are brought up to date on this signal, so
    // it must come before they are read.
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    // The loop indexes the actions by row, so a menu of another length has to stop here.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QAction* a = actions[static_cast<qsizetype>(i)];
        SCOPED_TRACE(items[i].text);
        if (std::string(items[i].text) == "-") {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        // The text is compared raw, with the "&" of the mnemonic and the key text after the tab,
        // so a change to either shows up here.
        EXPECT_EQ(a->text(), U(items[i].text));
        EXPECT_EQ(CommandIdOf(a), items[i].id);
        EXPECT_EQ(a->isEnabled(), items[i].enabled);
    }
}
} // namespace

// The framework's caption from the document string, then the current title's name.
TEST_F(AppMainWindowTest, TitleComesFromTheDocumentString) {
    // The same caption is checked twice: as the framework's code page 932 text, then as the
    // Unicode title that Qt puts on the window.
    EXPECT_EQ(frame->GetWindowText(),
              Sjis("フロッピーラベル印刷ソフト VYL Raziza - ZadAviviy [ﾀｲﾄﾙ名: Default]"));
    EXPECT_EQ(window->windowTitle(),
              U("フロッピーラベル印刷ソフト VYL Raziza - ZadAviviy [ﾀｲﾄﾙ名: Default]"));
    // Message boxes carry the application title, string 57344.
    EXPECT_EQ(app.m_pszAppName, Sjis("フロッピーラベル印刷ソフトVYL Raziza"));
    EXPECT_FALSE(window->windowIcon().isNull());
    // value(0) gives an invalid size when the icon lists none, so an empty list fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(window->windowIcon().availableSizes().value(0), QSize(32, 32));
}

TEST_F(AppMainWindowTest, MenuBarHoldsThePopupsAndTheTwoBarCommandsInOrder) {
    const QList<QAction*> bar = window->menuBar()->actions();
    const QString texts[] = {U("ﾌｧｲﾙ(&F)"), U("編集(&E)"),   U("表示(&V)"),
                             U("入力(&I)"), U("ｵﾌﾟｼｮﾝ(&O)"), U("ﾍﾙﾌﾟ(&H)")};
    // Must stop the test on a mismatch, since the lines below index the bar up to 5.
    ASSERT_EQ(bar.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bar[i]->text(), texts[i]);
    // "入力" and "ｵﾌﾟｼｮﾝ" are commands on the bar itself.
    EXPECT_EQ(bar[3]->menu(), nullptr);
    EXPECT_EQ(CommandIdOf(bar[3]), ID_ITEM_INPUT);
    EXPECT_EQ(bar[4]->menu(), nullptr);
    EXPECT_EQ(CommandIdOf(bar[4]), ID_OPTIONS);
}

TEST_F(AppMainWindowTest, FileMenuKeepsTheFileCommandsGrayed) {
    // Print and preview have no fixed state here: their rows ask the command routing, so the test
    // holds that the menu agrees with the frame, whichever way that goes. The other rows are
    // fixed.
    ExpectMenu(Popup(window, 0), {
                                     {"新規作成(&N)\tCtrl+N", ID_FILE_NEW, false},
                                     {"開く(&O)...\tCtrl+O", ID_FILE_OPEN, false},
                                     {"上書き保存(&S)\tCtrl+S", ID_FILE_SAVE, false},
                                     {"名前を付けて保存(&A)...", ID_FILE_SAVE_AS, false},
                                     {"-", 0, false},
                                     {"印刷(&P)...\tCtrl+P", ID_FILE_PRINT,
                                      AfxIsCommandEnabled(frame, ID_FILE_PRINT) != FALSE},
                                     {"印刷プレビュー(&V)", ID_FILE_PRINT_PREVIEW,
                                      AfxIsCommandEnabled(frame, ID_FILE_PRINT_PREVIEW) != FALSE},
                                     {"プリンタの設定(&R)...", ID_FILE_PRINT_SETUP, true},
                                     {"-", 0, false},
                                     {"以前開いたファイル", ID_FILE_MRU_FILE1, false},
                                     {"-", 0, false},
                                     {"終了(&X)", ID_APP_EXIT, true},
                                 });
}

TEST_F(AppMainWindowTest, EditViewAndHelpMenus) {
    // Undo and redo are disabled while nothing is done yet; nothing handles cut, copy and
    // paste, so they stay disabled.
    ExpectMenu(Popup(window, 1), {
                                     {"アンドゥ(&U)\tCtrl+Z", ID_EDIT_UNDO, false},
                                     {"リドゥ(&R)\tCtrl+Y", ID_EDIT_REDO, false},
                                     {"-", 0, false},
                                     {"切り取り(&T)\tCtrl+X", ID_EDIT_CUT, false},
                                     {"コピー(&C)\tCtrl+C", ID_EDIT_COPY, false},
                                     {"貼り付け(&P)\tCtrl+V", ID_EDIT_PASTE, false},
                                 });
    ExpectMenu(Popup(window, 2), {
                                     {"ツールバー(&T)", ID_VIEW_TOOLBAR, true},
                                     {"ステータス バー(&S)", ID_VIEW_STATUS_BAR, true},
                                     {"-", 0, false},
                                     {"拡大(&I)\tCtrl++", ID_VIEW_ZOOM_IN, true},
                                     {"縮小(&O)\tCtrl+-", ID_VIEW_ZOOM_OUT, true},
                                     {"実際のサイズ(&A)\tCtrl+0", ID_VIEW_ZOOM_ACTUAL, true},
                                     {"ウィンドウに合わせる(&W)", ID_VIEW_ZOOM_FIT, true},
                                 });
    ExpectMenu(Popup(window, 5), {
                                     {"目次(&C)\tF1", ID_HELP_INDEX, true},
                                     {"バージョン情報(&A)...", ID_APP_ABOUT, true},
                                 });
    // The bar items are checked while their bars show, and the command hides the bar.
    QAction* toolbarItem = Popup(window, 2)->actions().at(0);
    // Hiding the bar comes after the menu checks, and the fixture builds a new program for each
    // test, so no other test sees the toolbar hidden.
    EXPECT_TRUE(toolbarItem->isChecked());
    toolbarItem->trigger();
    EXPECT_FALSE(frame->m_wndToolBar.IsWindowVisible());
    // The check mark is read after the menu is announced again, because that is when it follows
    // the bar's visibility. The action pointer taken earlier is still used, so opening a menu must
    // update its actions and not replace them.
    emit Popup(window, 2)->aboutToShow();
    EXPECT_FALSE(toolbarItem->isChecked());
}

TEST_F(AppMainWindowTest, ToolbarHasThirteenButtonsWithTheirGapsAndIdleStates) {
    auto* bar = window->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // Toolbar buttons have no opening signal to refresh them; their states come from the idle
    // update, run here by hand before they are read.
    frame->OnIdleUpdateCmdUI();
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 13);
    struct Button {
        UINT id; // ID_SEPARATOR for a gap
        bool enabled;
    };
    // Gaps take a position like buttons do, so the thirteen entries are nine buttons and four
    // gaps, and the about button has index 12.
    const Button expected[13] = {
        {ID_FILE_NEW, false},
        {ID_FILE_OPEN, false},
        {ID_FILE_SAVE, false},
        {ID_SEPARATOR, false},
        {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false},
        {ID_EDIT_PASTE, false},
        {ID_SEPARATOR, false},
        {ID_FILE_PRINT, AfxIsCommandEnabled(frame, ID_FILE_PRINT) != FALSE},
        {ID_SEPARATOR, false},
        {ID_ITEM_INPUT, AfxIsCommandEnabled(frame, ID_ITEM_INPUT) != FALSE},
        {ID_SEPARATOR, false},
        {ID_APP_ABOUT, true},
    };
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        // The framework's own id is checked for gaps as well; the Qt action of a gap is only asked
        // whether it is a separator.
        EXPECT_EQ(frame->m_wndToolBar.GetItemID(i), expected[i].id);
        if (expected[i].id == ID_SEPARATOR) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(CommandIdOf(actions[i]), expected[i].id);
        EXPECT_EQ(actions[i]->isEnabled(), expected[i].enabled);
        // An icon may hand back a pixmap smaller than the one asked for, so equal sizes show that
        // a full 16 by 15 image is there.
        EXPECT_EQ(actions[i]->icon().pixmap(QSize(16, 15)).size(), QSize(16, 15));
    }
    // Every button shows its own image.
    for (int i = 0; i < 13; ++i)
        for (int j = i + 1; j < 13; ++j)
            if (!actions[i]->isSeparator() && !actions[j]->isSeparator()) {
                // Starting j at i + 1 compares each pair once, 36 pairs for nine buttons. Normal
                // mode is asked for so that disabled buttons such as New are compared by their
                // real images, not grayed ones.
                EXPECT_NE(actions[i]->icon().pixmap(16, 15, QIcon::Normal).toImage(),
                          actions[j]->icon().pixmap(16, 15, QIcon::Normal).toImage())
                    << i << " " << j;
            }
}

TEST_F(AppMainWindowTest, StatusBarShowsPromptsAndOtherwiseTheIdleText) {
    CStatusBar& bar = frame->m_wndStatusBar;
    // The pane loop and the two arrays rely on exactly five panes; pane 0 is the text area, which
    // carries ID_SEPARATOR as its id.
    ASSERT_EQ(bar.GetCount(), 5);
    const UINT ids[5] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                         ID_INDICATOR_SCRL};
    const char* texts[5] = {"ラベルづくりを、もっと手軽に。", "KANA", "CAP", "NUM", "SCRL"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.GetItemID(i), ids[i]);
        EXPECT_EQ(bar.GetPaneText(i), Sjis(texts[i]));
    }
    // The pointer over a menu item shows the command's prompt; leaving it brings the idle text.
    QAction* itemInput = window->menuBar()->actions().at(3);
    // Sends the window the same status tip event that hovering does; the result is true only when
    // something received it.
    ASSERT_TRUE(itemInput->showStatusText(window));
    EXPECT_EQ(bar.GetPaneText(0), Sjis("項目の入力をします"));
    // Qt reports the pointer leaving an item as a status tip event with an empty text, which must
    // restore the idle text rather than blank the pane.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(window, &leave);
    EXPECT_EQ(bar.GetPaneText(0), Sjis("ラベルづくりを、もっと手軽に。"));
    // A menu that closes with a prompt showing leaves the idle text too.
    QAction* newItem = Popup(window, 0)->actions().at(0);
    ASSERT_TRUE(newItem->showStatusText(window));
    EXPECT_EQ(bar.GetPaneText(0), Sjis("新規にﾌｧｲﾙを作成"));
    // No empty tip is sent this time, so closing the menu has to restore the idle text by itself.
    emit Popup(window, 0)->aboutToHide();
    EXPECT_EQ(bar.GetPaneText(0), Sjis("ラベルづくりを、もっと手軽に。"));
    EXPECT_EQ(newItem->statusTip(), U("新規にﾌｧｲﾙを作成"));
    auto* toolbar = window->findChild<QToolBar*>();
    EXPECT_EQ(toolbar->actions().at(12)->statusTip(), U("ﾌﾟﾛｸﾞﾗﾑ情報､ﾊﾞｰｼﾞｮﾝ､版権の表示"));
}

TEST_F(AppMainWindowTest, AboutBoxShowsItsTextsAndClosesWithOk) {
    bool ran = false;
    // Runs while the dialog is open, in place of a person. Checks inside it would pass unnoticed
    // if no dialog came up, which is why the flag is tested after the command.
    ui.OnModal([&](CDialog& dlg) {
        ran = true;
        EXPECT_NE(dynamic_cast<CAboutDlg*>(&dlg), nullptr) << "the about box opens";
        EXPECT_EQ(dlg.GetWindowText(), Sjis("VYL Raziza のバージョン情報"));
        CWnd* notice = dlg.GetDlgItem(IDC_ABOUT_NOTICE);
        ASSERT_NE(notice, nullptr);
        // What is true of this build: a Linux program on the old program's own file.
        EXPECT_EQ(
            notice->GetWindowText(),
            Sjis("この実行ファイルはLinux用です。Windows3.1版で作った設定ファイル(ZADAVIVI.INI)を"
                 "そのまま読み書きできますので、これまでのラベルも引き続きご利用いただけます。"
                 "一括印刷にはzadavivi-printをご利用ください。"));
        QWidget* w = WidgetOf(&dlg);
        QStringList labels;
        // Reads any child that has a "text" property, whatever its widget class; children without
        // one return an invalid variant and are skipped.
        for (auto* child : w->findChildren<QWidget*>())
            if (const QVariant text = child->property("text"); text.isValid())
                labels << text.toString();
        EXPECT_TRUE(labels.contains(U("VYL Raziza ﾌﾛｯﾋﾟｰﾗﾍﾞﾙ印刷ﾕｰﾃｨﾘﾃｨ")))
            << labels.join("|").toStdString();
        // The version line is the project's version, as the build was configured.
        EXPECT_TRUE(labels.contains(U("ver." ZADAVIVI_VERSION))) << labels.join("|").toStdString();
        EXPECT_TRUE(labels.contains(U("Linux 版 (Qt 6)")));
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 192));
        // OK comes last, as everything above needs the dialog and its widgets still open.
        dlg.OnCommand(IDOK, BN_CLICKED);
    });
    frame->OnCommand(ID_APP_ABOUT, CN_COMMAND);
    EXPECT_TRUE(ran);
}

TEST_F(AppMainWindowTest, ToolbarImagesStaySharpAtScaleFactorsOneToTwo) {
    auto* toolbar = window->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    int images = 0;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        ++images;
        // The image at scale 1 is the reference. Both sides are converted to ARGB32 so that their
        // pixel values can be compared directly.
        const QImage source = action->icon()
                                  .pixmap(QSize(16, 15), 1.0)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(source.size(), QSize(16, 15));
        // The colours include alpha, so a half-transparent edge made by smoothing counts as a new
        // colour too.
        std::set<QRgb> colours;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                colours.insert(source.pixel(x, y));
        for (const qreal scale : {1.5, 2.0}) {
            SCOPED_TRACE(scale);
            const QPixmap pixmap = action->icon().pixmap(QSize(16, 15), scale);
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            // Drawn for the device's pixels, and with no colour that blending would make.
            EXPECT_EQ(image.size(), QSize(16, 15) * scale);
            EXPECT_EQ(pixmap.devicePixelRatio(), scale);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_TRUE(colours.count(image.pixel(x, y))) << x << "," << y;
            // Only a whole factor gives every source pixel an equal block: at 2, pixels 4 and 5
            // both come from source pixel 2. At 1.5 the blocks differ in size, so there just the
            // colours are checked.
            if (scale == 2.0) {
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        ASSERT_EQ(image.pixel(x, y), source.pixel(x / 2, y / 2)) << x << "," << y;
            }
        }
    }
    // Also keeps the test from passing on a toolbar without buttons, where the loop would check
    // nothing.
    EXPECT_EQ(images, 9); // the tenth image of the strip is not used
}
