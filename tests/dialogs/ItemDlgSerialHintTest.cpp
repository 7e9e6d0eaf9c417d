// The line below the item dialog's controls that says how many labels of one printed run get a
// serial number when the range does not number all of them; it refuses and writes nothing.
#include "ItemDlgFixture.h"
#include "dialogs/ItemDlgIds.h"

#include <QLabel>

namespace {
constexpr int kSerialHint = ItemDlgIds::IDC_SERIAL_HINT;

class ItemDlgSerialHintTest : public ItemDlgFixture {
protected:
    QString Hint() const { return Control<QLabel>(*m_dlg, kSerialHint)->text(); }
};

const char* const kShort = "1回の印刷 %1 枚のうち、番号が付くのは %2 枚です";
const char* const kBelow = "最大値が初期値より小さく、番号が付くラベルは 0 枚です";

TEST_F(ItemDlgSerialHintTest, SaysHowManyLabelsOfARunGetANumber) {
    struct Case {
        const char* title; // the title's keys, UTF-8
        QString hint;
    };
    auto shortBy = [](int labels, int numbered) {
        return QString::fromUtf8(kShort).arg(labels).arg(numbered);
    };
    const Case cases[] = {
        {"シリアル=No.%i\r\nInitial=1\r\nMax=6\r\n", ""}, // 2 x 3 labels, all numbered
        {"シリアル=No.%i\r\nInitial=1\r\nMax=3\r\n", shortBy(6, 3)},
        {"シリアル=No.%i\r\nInitial=5\r\nMax=2\r\n", QString::fromUtf8(kBelow)},
        {"シリアル=No.\r\nInitial=5\r\nMax=2\r\n", ""},    // no number on any label anyway
        {"シリアル=%i\r\n", shortBy(6, 1)},                // printing reads a missing "Max" as 0
        {"シリアル=%i\r\nInitial=1\r\nMax=32767\r\n", ""}, // the counter wraps: never ends
        {"MaxPage=3\r\nシリアル=%i\r\nInitial=1\r\nMax=10\r\n", shortBy(18, 10)},
        {"Column=4\r\nLine=1\r\nシリアル=%i\r\nInitial=-5\r\nMax=-4\r\n", shortBy(4, 2)},
        {"MaxPage=0\r\nシリアル=%i\r\nInitial=1\r\nMax=1\r\n", ""}, // nothing is printed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        WriteFile(std::string("[Default]\r\n") + c.title);
        Open();
        EXPECT_EQ(Hint(), c.hint);
        EXPECT_EQ(FileBytes(), Bytes(std::string("[Default]\r\n") + c.title));
        m_dlg->DestroyWindow();
    }
}

TEST_F(ItemDlgSerialHintTest, FollowsTheRangeAndTheTextAsTheyAreTyped) {
    WriteFile("[Default]\r\nシリアル=No.\r\nInitial=1\r\nMax=6\r\n");
    CItemDlg& d = Open();
    DoubleClickItem("シリアル");
    EXPECT_EQ(Hint(), QString());
    QLineEdit* content = Control<QLineEdit>(d, kContent);
    content->setFocus();
    content->end(false);
    TypeText(content, "%i");
    EXPECT_EQ(Hint(), QString()) << "6 labels, 6 numbers";
    Retype(d, kMax, "2");
    EXPECT_EQ(Hint(), QString::fromUtf8(kShort).arg(6).arg(2));
    Retype(d, kMax, "0");
    EXPECT_EQ(Hint(), QString::fromUtf8(kBelow));
    Retype(d, kInitial, "0");
    EXPECT_EQ(Hint(), QString::fromUtf8(kShort).arg(6).arg(1));
    // Nothing is refused, and the range is stored as before: with the item, not by typing.
    EXPECT_TRUE(m_ui->Events().empty());
    EXPECT_EQ(Read("Default", "Max"), CString("6"));
    Click(d, IDOK);
    EXPECT_EQ(FileBytes(),
              Bytes("[Default]\r\nシリアル=No.%i\r\nInitial=0\r\nMax=0\r\n"
                    "タイトル1=\r\nタイトル1xpos=0\r\nタイトル1ypos=0\r\n"
                    "シリアルxpos=0\r\nシリアルypos=0\r\n[Option]\r\nCurTitle=Default\r\n"));
}

// The line is added below the template's controls; none of them moved for it.
TEST_F(ItemDlgSerialHintTest, TheLineSitsBelowTheTemplatesControls) {
    CItemDlg& d = Open();
    ExpectPlaces(d, {{IDOK, 165, 5, 50, 14},
                     {kMax, 170, 75, 40, 13},
                     {kContent, 75, 95, 140, 13},
                     {kLine3, 175, 170, 35, 14},
                     {kSerialHint, 5, 194, 210, 9}});
}
} // namespace
