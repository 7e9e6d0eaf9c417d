// The accelerator keys of the main window. New, Open, Save and Save As have handlers in the
// application, but the view keeps them disabled, so their keys do nothing; undo and redo are
// disabled while nothing has been done; cut, copy, paste and the pane keys have no handler at
// all and do nothing either.

#include "tests/app/AppFixture.h"

#include "app/Resource.h"
#include "platform/ui/CmdUI.h"

#include <fstream>
#include <vector>

namespace {
std::vector<UINT> g_spied;

// The program's application with every file command and the pane key watched.
class CSpyApp : public CVylcardApp {
    DECLARE_MESSAGE_MAP()
public:
    void OnNew() { g_spied.push_back(ID_FILE_NEW); }
    void OnOpen() { g_spied.push_back(ID_FILE_OPEN); }
    void OnSave() { g_spied.push_back(ID_FILE_SAVE); }
    void OnSaveAs() { g_spied.push_back(ID_FILE_SAVE_AS); }
    void OnNextPane() { g_spied.push_back(ID_NEXT_PANE); }
};
// clang-format off
BEGIN_MESSAGE_MAP(CSpyApp, CVylcardApp)
    ON_COMMAND(ID_FILE_NEW, OnNew)
    ON_COMMAND(ID_FILE_OPEN, OnOpen)
    ON_COMMAND(ID_FILE_SAVE, OnSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnSaveAs)
    ON_COMMAND(ID_NEXT_PANE, OnNextPane)
END_MESSAGE_MAP()
// clang-format on

struct Key {
    int key;
    Qt::KeyboardModifiers mods;
    UINT command;
};
const Key kKeys[] = {
    {Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
    {Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN},
    {Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE},
    {Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
    {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
    {Qt::Key_Y, Qt::ControlModifier, ID_EDIT_REDO},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, ID_EDIT_REDO},
    {Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
    {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
    {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
    {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
    {Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
    {Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
    {Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
    {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
};

using AppKeysTest = AppFixture;
using AppKeysSpyTest = AppFixtureT<CSpyApp>;
} // namespace

TEST_F(AppKeysTest, EveryKeyOfTheTableIsBoundAndItsCommandDisabled) {
    QWidget* viewport = WidgetOf(view);
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.command);
        EXPECT_EQ(frame->TranslateAccelerator(k.key, k.mods.toInt()), k.command);
        EXPECT_FALSE(AfxIsCommandEnabled(frame, k.command));
        // The key is the accelerator's, so nothing else sees it either.
        EXPECT_TRUE(PressKey(viewport, k.key, k.mods));
    }
}

TEST_F(AppKeysTest, F1OpensTheHelpAsTheContentsCommandDoes) {
    const std::string help = (dir.path() + "/zadavivi.html").toStdString();
    std::ofstream(help) << "<html></html>";
    app.m_pszHelpFilePath = CString(help);
    std::vector<std::string> opened;
    app.m_helpOpener = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    EXPECT_EQ(frame->TranslateAccelerator(Qt::Key_F1, 0), static_cast<UINT>(ID_HELP_INDEX));
    EXPECT_TRUE(PressKey(WidgetOf(view), Qt::Key_F1));
    frame->OnCommand(ID_HELP_INDEX, CN_COMMAND); // 目次 from the menu
    EXPECT_EQ(opened, (std::vector<std::string>{help, help}));
}

TEST_F(AppKeysSpyTest, FileKeysDoNothingAlthoughTheApplicationHandlesThem) {
    QWidget* viewport = WidgetOf(view);
    g_spied.clear();
    for (const Key& k : kKeys)
        if (k.command != ID_NEXT_PANE)
            PressKey(viewport, k.key, k.mods);
    frame->OnCommand(ID_FILE_SAVE_AS, CN_COMMAND); // the menu item, were it chosen
    EXPECT_TRUE(g_spied.empty());
    // The same path runs a command that is enabled: with a handler F6 reaches it.
    PressKey(viewport, Qt::Key_F6);
    EXPECT_EQ(g_spied, std::vector<UINT>{ID_NEXT_PANE});
}
