// Characters typed or pasted into the item dialog's text, as Unicode text and Linux input methods
// give them: those that code page 932 holds at another code point are stored in its form; one
// that it cannot hold is refused with a word beside the field saying which and why, and the field
// keeps what it held. Asserted on the profile's bytes.
#include "ItemDlgFixture.h"
#include "platform/ui/ControlImpl.h"

#include <QApplication>
#include <QClipboard>
#include <QToolTip>

namespace {

struct InputCase {
    const char* name;
    QString given; // pasted over the whole field, or typed at its end
    bool paste;
    QString shown;      // the field afterwards
    std::string stored; // the bytes of "タイトル1" in the file afterwards
    QString refused;    // the character the word beside the field names; empty: none shown
};

class CodePageInput : public ItemDlgFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(CodePageInput, StoresTheCodePageFormOrSaysWhatItRefused) {
    const InputCase& c = GetParam();
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=前\r\n");
    CItemDlg& d = Open();
    QToolTip::hideText();
    QLineEdit* edit = Control<QLineEdit>(d, kContent);
    edit->setFocus();
    if (c.paste) {
        QApplication::clipboard()->setText(c.given);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        edit->end(false);
        TypeText(edit, c.given);
    }
    EXPECT_EQ(edit->text(), c.shown);
    const std::string bytes = FileBytes();
    const std::string line = Bytes("タイトル1=") + c.stored + "\r\n";
    EXPECT_NE(bytes.find(line), std::string::npos) << bytes;
    if (c.refused.isEmpty()) {
        EXPECT_EQ(m_ui->BeepCount(), 0);
        EXPECT_FALSE(QToolTip::isVisible());
    } else {
        EXPECT_EQ(m_ui->BeepCount(), 1);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains(c.refused)) << QToolTip::text().toStdString();
        EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("保存できません")))
            << QToolTip::text().toStdString();
    }
    EXPECT_TRUE(m_ui->MessageTexts().empty());
    QToolTip::hideText();
}

const std::string kBefore = Sjis("前").bytes();

INSTANTIATE_TEST_SUITE_P(
    Characters, CodePageInput,
    ::testing::Values(InputCase{"PastedWaveDash",
                                QString::fromUtf8("会計\u301Cデータ"),
                                true,
                                QString::fromUtf8("会計\uFF5Eデータ"),
                                Sjis("会計").bytes() + "\x81\x60" + Sjis("データ").bytes(),
                                {}},
                      InputCase{"TypedWaveDash",
                                QString::fromUtf8("\u301C"),
                                false,
                                QString::fromUtf8("前\uFF5E"),
                                kBefore + "\x81\x60",
                                {}},
                      InputCase{"TypedMinusSign",
                                QString::fromUtf8("\u2212"),
                                false,
                                QString::fromUtf8("前\uFF0D"),
                                kBefore + "\x81\x7C",
                                {}},
                      InputCase{"TypedDoubleVerticalLine",
                                QString::fromUtf8("\u2016"),
                                false,
                                QString::fromUtf8("前\u2225"),
                                kBefore + "\x81\x61",
                                {}},
                      InputCase{"TypedEmDash",
                                QString::fromUtf8("\u2014"),
                                false,
                                QString::fromUtf8("前\u2015"),
                                kBefore + "\x81\x5C",
                                {}},
                      InputCase{"PastedCentPoundNot",
                                QString::fromUtf8("\u00A2\u00A3\u00AC"),
                                true,
                                QString::fromUtf8("\uFFE0\uFFE1\uFFE2"),
                                "\x81\x91\x81\x92\x81\xCA",
                                {}},
                      InputCase{"CodePageFormsThemselves",
                                QString::fromUtf8("\uFF5E\uFF0D\u2225\u2015"),
                                true,
                                QString::fromUtf8("\uFF5E\uFF0D\u2225\u2015"),
                                "\x81\x60\x81\x7C\x81\x61\x81\x5C",
                                {}},
                      InputCase{"PastedEmoji", QString::fromUtf8("見出し😀"), true,
                                QString::fromUtf8("前"), kBefore, QString::fromUtf8("😀")},
                      InputCase{"TypedEmoji", QString::fromUtf8("😀"), false,
                                QString::fromUtf8("前"), kBefore, QString::fromUtf8("😀")},
                      InputCase{"PastedHangulAndWaveDash", QString::fromUtf8("\u301C한"), true,
                                QString::fromUtf8("前"), kBefore, QString::fromUtf8("한")}),
    [](const auto& info) { return std::string(info.param.name); });

// The word names the character and its code point, and says why it cannot be kept.
TEST(CodePageRefusal, TheWordNamesTheCharacterAndItsCodePoint) {
    struct Case {
        QString character;
        QString code;
    };
    for (const Case& c :
         {Case{QString::fromUtf8("😀"), "U+1F600"}, Case{QString::fromUtf8("한"), "U+D55C"}}) {
        const QString word = Cp932LineEdit::RefusalText(c.character);
        EXPECT_TRUE(word.contains(c.character)) << word.toStdString();
        EXPECT_TRUE(word.contains(c.code)) << word.toStdString();
        EXPECT_TRUE(word.contains(QString::fromUtf8("シフトJIS"))) << word.toStdString();
    }
}

} // namespace

namespace {
class LongInput : public ItemDlgFixture {};

// Past 259 bytes the field keeps the whole characters that fit and says so beside itself: how
// much it holds and how many characters were left out, for a paste and for a key typed at the
// limit.
TEST_F(LongInput, ACutPasteOrKeySaysSoAtTheField) {
    WriteFile("[Option]\r\nCurTitle=FD\r\n[FD]\r\nタイトル1=前\r\n");
    CItemDlg& d = Open();
    QToolTip::hideText();
    QLineEdit* edit = Control<QLineEdit>(d, kContent);
    edit->setFocus();
    QApplication::clipboard()->setText(QString(193, QChar(0x3042))); // あ × 193: 386 bytes
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString(129, QChar(0x3042)));
    const std::string stored = Cp932ToUtf8(Read("FD", "タイトル1", "?"));
    EXPECT_EQ(stored.size(), 129u * 3) << "258 bytes in code page 932, whole characters";
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("259 バイト")))
        << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("64 文字は入りませんでした")))
        << QToolTip::text().toStdString();
    EXPECT_EQ(m_ui->BeepCount(), 1);

    QToolTip::hideText();
    edit->end(false);
    TypeText(edit, QString::fromUtf8("い")); // 2 more bytes: 260, refused
    EXPECT_EQ(edit->text(), QString(129, QChar(0x3042)));
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("1 文字は入りませんでした")));
    TypeText(edit, "b"); // the 259th byte fits
    EXPECT_EQ(edit->text(), QString(129, QChar(0x3042)) + "b");
    EXPECT_TRUE(m_ui->MessageTexts().empty());
    QToolTip::hideText();
}
} // namespace
