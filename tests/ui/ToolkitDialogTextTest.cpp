// The toolkit's stock dialogs that the program shows (here the colour dialog of the decoration
// line and guide colour buttons) speak Japanese like the rest of the program once the framework
// has started, whatever the system's locale.

#include "platform/ui/ColorDialog.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// The visible texts of a dialog: its caption and the captions of its push buttons.
QStringList TextsOf(QWidget* dialog) {
    QStringList texts{dialog->windowTitle()};
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        texts << b->text();
    return texts;
}
} // namespace

TEST(ToolkitDialogTextTest, ColourDialogIsInJapanese) {
    QTemporaryDir dir;
    CWinApp app;
    app.SetProfilePath((dir.path() + "/ZADAVIVI.INI").toStdString());
    app.InitFramework();

    // The colour dialog as the program opens it, through CColorDialog.
    QStringList colourTexts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            colourTexts = TextsOf(d);
            d->reject();
        }
    });
    poll.start(10);
    CColorDialog colour(0, 0, nullptr);
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
    poll.stop();
    ASSERT_FALSE(colourTexts.isEmpty());
    const std::string all = colourTexts.join('|').toStdString();
    EXPECT_EQ(colourTexts.value(0).toStdString(), "色を選択") << all;
    EXPECT_TRUE(colourTexts.contains(QStringLiteral("キャンセル"))) << all;
    EXPECT_FALSE(colourTexts.contains(QStringLiteral("Cancel"))) << all;
}
