// Another instance's writes and hand edits reach the program at its next handled message: the
// profile is checked against its file once per batch of messages, not at every read.

#include "tests/app/AppFixture.h"

#include <QMouseEvent>

namespace {
class AppRevalidateTest : public AppFixture {
protected:
    std::string InitialProfile() const override { return "[Option]\r\nCurTitle=Default\r\n"; }
};
} // namespace

TEST_F(AppRevalidateTest, HandEditIsSeenAtTheNextMessage) {
    ProcessEvents(); // a fresh batch
    WriteBytes(profilePath, "[Option]\r\nCurTitle=Edited by hand\r\n");
    // Reads come from the image in memory until a message is handled.
    EXPECT_EQ(app.GetProfileString("Option", "CurTitle", "?"), CString("Default"));
    QWidget* viewport = WidgetOf(view);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_EQ(app.GetProfileString("Option", "CurTitle", "?"), CString("Edited by hand"));
}
