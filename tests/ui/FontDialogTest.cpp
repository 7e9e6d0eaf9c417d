// The font dialog driven through its widgets: it opens on the LOGFONT and colour it is given,
// and OK gives back the chosen font in the old platform's screen units with the fields filled as
// the old platform filled them.
#include "platform/ui/FontDialog.h"
#include "platform/text/CodePage.h"
#include "platform/text/QtText.h"
#include "platform/ui/TestSeam.h"
#include "platform/ui/WndImpl.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The font record's default font: FixedSys of height -13.
LOGFONT DefaultRecordFont() {
    // The braces zero the whole record first, so width, escapement, orientation, italic, underline
    // and strikeout are 0 without being named. The tests that compare whole records count on those
    // zeros.
    LOGFONT lf{};
    // A negative height is the character height in pixels without the internal leading, the GDI
    // convention. The sign has to survive the round trip through points.
    lf.lfHeight = -13;
    lf.lfWeight = 400;
    lf.lfCharSet = 128;
    // Differs from the 3 that OK is expected to write, so a record filled by OK can be told from
    // one left alone.
    lf.lfOutPrecision = 1;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 1;
    std::strcpy(lf.lfFaceName, "FixedSys");
    return lf;
}

template <class W> W* Part(CDialog& d, const char* name) {
    // Looks through all descendants for a widget of type W with this object name, so both must
    // match. EXPECT is used because ASSERT can't return from a function with a result; after a
    // miss the failure is recorded and null is returned.
    W* w = WidgetOf(&d)->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void ChooseEntry(CDialog& d, const char* list, const QString& text) {
    QListWidget* w = Part<QListWidget>(d, list);
    const QList<QListWidgetItem*> found = w->findItems(text, Qt::MatchExactly);
    // Exactly one match is required, so a missing entry and a duplicate both fail. ASSERT leaves
    // only this helper; the calling hook goes on with its next step.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // An entry below the visible rows has a rectangle outside the viewport, so a click at its
    // centre would miss it. Scrolling comes first, and the rectangle is taken afterwards.
    w->scrollToItem(found.front());
    // Item views take mouse input on their viewport, and visualItemRect is in viewport
    // coordinates, so the click is sent there rather than to the list itself.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(found.front()).center());
}

void TypeInto(CDialog& d, const char* edit, const QString& text) {
    QLineEdit* w = Part<QLineEdit>(d, edit);
    // Select all and Delete empty the field before typing, so the old size isn't left in front of
    // the new one. With an empty text nothing is typed afterwards and the field stays empty, which
    // the bad size test uses. Real key events also raise the edit's textEdited signal, which
    // setText would not.
    w->selectAll();
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}

void ChooseColor(CDialog& d, COLORREF color) {
    QComboBox* box = Part<QComboBox>(d, "color");
    // Finds the entry by the colour stored as its data, not by its displayed name. findData gives
    // -1 for a colour that isn't listed, and the check below then stops before the selection is
    // touched.
    const int index = box->findData(static_cast<uint>(color));
    ASSERT_GE(index, 0);
    // Setting the index from code emits currentIndexChanged but not activated, so the dialog has
    // to listen to the former for this helper to work.
    box->setCurrentIndex(index);
}

class FontDialogTest : public ::testing::Test {
protected:
    // Runs the dialog on lf with the colour, driven by the hook from inside its loop.
    int Run(CFontDialog& dialog, std::function<void(CFontDialog&)> drive) {
        // The hook goes in before DoModal, which doesn't return until the dialog ends. So drive
        // must itself finish the dialog, by OK, Cancel or Escape, or the test would hang in the
        // loop.
        m_ui.OnModal([drive](CDialog& d) {
            auto* font = dynamic_cast<CFontDialog*>(&d);
            ASSERT_NE(font, nullptr);
            drive(*font);
        });
        return dialog.DoModal();
    }
    // Google Test builds a new fixture for each test, so hooks and beep counts aren't shared
    // between tests.
    CUiRecorder m_ui;
};

TEST_F(FontDialogTest, OpensOnTheGivenFontAndColourAndOkGivesThemBack) {
    LOGFONT lf = DefaultRecordFont();
    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS);
    // Passing a LOGFONT makes the constructor add the flag that says the dialog starts from it.
    EXPECT_EQ(dialog.m_cf.Flags, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT);
    // The starting colour isn't part of LOGFONT; it is set in m_cf between construction and
    // DoModal.
    dialog.m_cf.rgbColors = RGB(255, 0, 0);
    const int result = Run(dialog, [](CFontDialog& d) {
        QWidget* window = WidgetOf(&d);
        EXPECT_EQ(window->windowTitle(), QString("フォント"));
        EXPECT_EQ(Part<QLineEdit>(d, "face")->text(), QString("FixedSys"));
        EXPECT_EQ(Part<QLineEdit>(d, "style")->text(), QString("標準"));
        EXPECT_EQ(Part<QLineEdit>(d, "size")->text(), QString("10")); // 13 * 72 / 96 = 9.75
        EXPECT_EQ(Part<QComboBox>(d, "color")->currentText(), QString("赤"));
        // Red is one of the 16 listed colours, so no further entry is added for it.
        EXPECT_EQ(Part<QComboBox>(d, "color")->count(), 16);
        EXPECT_FALSE(Part<QCheckBox>(d, "underline")->isChecked());
        EXPECT_EQ(Part<QCheckBox>(d, "underline")->text(), QString("下線"));
        EXPECT_EQ(Part<QCheckBox>(d, "strikeOut")->text(), QString("取り消し線"));
        EXPECT_EQ(Part<QPushButton>(d, "cancel")->text(), QString("キャンセル"));
        QStringList labels;
        for (QLabel* l : window->findChildren<QLabel*>())
            labels << l->text();
        for (const char* text : {"フォント", "スタイル", "サイズ", "色"})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
        QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(dialog.GetSize(), 100);
    // The height stays -13 although the box shows a rounded size: 10 points are 10 * 96 / 72 =
    // 13.33 pixels, which rounds back to 13. Only the two fields below change.
    LOGFONT expected = DefaultRecordFont();
    expected.lfOutPrecision = 3;
    expected.lfPitchAndFamily = FIXED_PITCH | FF_MODERN; // drawn by IPAGothic
    EXPECT_EQ(lf, expected) << "OK writes into the caller's LOGFONT";
    EXPECT_EQ(dialog.m_lf, expected);
}

TEST_F(FontDialogTest, GivesTheChoiceInScreenUnitsWithTheOldPlatformsFields) {
    // The first members are what the test does in the dialog, the later ones what it must find
    // after OK; tenths is the size in tenths of a point.
    struct Case {
        const char* face;
        const char* style;
        const char* size;
        bool underline, strikeOut;
        COLORREF color;
        // expected
        int height, weight, italic, charset, pitchAndFamily, tenths;
    };
    // Heights are points * 96 / 72, rounded and negated: 10.5 gives 14 exactly, 8 gives 10.67 and
    // so 11. In the pitch byte the low digit is 1 for fixed and 2 for variable pitch, the high
    // digit 1 for roman, 2 for swiss and 3 for modern, so 0x32 is a variable pitch modern face.
    // The DejaVu rows also show the character set changing from the record's 128 to 0.
    const Case cases[] = {
        {"IPAMincho", "太字 斜体", "12", true, true, RGB(0, 0, 255), -16, 700, 1, 128, 0x11, 120},
        {"IPAPGothic", "太字", "10.5", false, false, RGB(0, 128, 128), -14, 700, 0, 128, 0x32, 105},
        {"IPAGothic", "斜体", "72", true, false, RGB(255, 255, 255), -96, 400, 1, 128, 0x31, 720},
        {"DejaVu Sans", "標準", "8", false, true, RGB(128, 128, 0), -11, 400, 0, 0, 0x22, 80},
        {"DejaVu Serif", "標準", "9", false, false, RGB(0, 0, 0), -12, 400, 0, 0, 0x12, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        LOGFONT lf = DefaultRecordFont();
        CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS);
        // Capturing by reference is sound here because the hook runs inside Run, while c is still
        // alive.
        const int result = Run(dialog, [&](CFontDialog& d) {
            ChooseEntry(d, "faceList", QString::fromUtf8(c.face));
            ChooseEntry(d, "styleList", QString::fromUtf8(c.style));
            TypeInto(d, "size", QString::fromUtf8(c.size));
            // Space toggles the box, and the default record has both effects off, so one press
            // turns an effect on and no press leaves it off.
            if (c.underline)
                QTest::keyClick(Part<QCheckBox>(d, "underline"), Qt::Key_Space);
            if (c.strikeOut)
                QTest::keyClick(Part<QCheckBox>(d, "strikeOut"), Qt::Key_Space);
            ChooseColor(d, c.color);
            // Read before OK is clicked: the sample must already follow the widgets while the
            // dialog is open.
            const QFont sample = Part<QLabel>(d, "sample")->font();
            EXPECT_EQ(sample.underline(), c.underline);
            EXPECT_EQ(sample.strikeOut(), c.strikeOut);
            EXPECT_EQ(sample.bold(), c.weight == 700);
            QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfEscapement, 0);
        EXPECT_EQ(lf.lfOrientation, 0);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline ? 1 : 0);
        EXPECT_EQ(lf.lfStrikeOut, c.strikeOut ? 1 : 0);
        EXPECT_EQ(lf.lfCharSet, c.charset);
        EXPECT_EQ(lf.lfOutPrecision, 3);
        EXPECT_EQ(lf.lfClipPrecision, 2);
        EXPECT_EQ(lf.lfQuality, 1);
        EXPECT_EQ(lf.lfPitchAndFamily, c.pitchAndFamily);
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(dialog.GetColor(), c.color);
        EXPECT_EQ(dialog.GetSize(), c.tenths);
        // GetCurrentFont fills a record of its own, so the weight is checked a second time apart
        // from the caller's lf. The cases use only 400 and 700, so the bold threshold separates
        // them.
        LOGFONT current{};
        dialog.GetCurrentFont(&current);
        EXPECT_EQ(current.lfWeight >= FW_BOLD, c.weight == 700);
    }
}

TEST_F(FontDialogTest, AnOldJapaneseFaceIsKeptInCodePage932) {
    struct Case {
        const char* face;
        BYTE pitchAndFamily; // as the face drawn for it is classed
    };
    const Case cases[] = {
        {"ＭＳ 明朝", FIXED_PITCH | FF_ROMAN},      // drawn by IPAMincho
        {"ＭＳ ゴシック", FIXED_PITCH | FF_MODERN}, // drawn by IPAGothic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        LOGFONT lf = DefaultRecordFont();
        // LOGFONT holds bytes in code page 932, while the test's literals are UTF-8. Each
        // full-width character takes two bytes, so "ＭＳ 明朝" is 2 + 2 + 1 + 2 + 2 = 9 bytes.
        const CString face = Sjis(c.face);
        // GetLength doesn't count the terminator and memcpy doesn't add one, so the zeros laid
        // here end the name. They also clear the rest of "FixedSys".
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::memcpy(lf.lfFaceName, face.c_str(), static_cast<size_t>(face.GetLength()));
        // 16 pixels are 16 * 72 / 96 = 12 points, the size expected in the box; weight 700 is
        // expected as the bold style.
        lf.lfHeight = -16;
        lf.lfWeight = 700;
        CFontDialog dialog(&lf);
        const int result = Run(dialog, [&](CFontDialog& d) {
            EXPECT_EQ(Part<QLineEdit>(d, "face")->text(), QString::fromUtf8(c.face));
            EXPECT_EQ(Part<QLineEdit>(d, "style")->text(), QString("太字"));
            EXPECT_EQ(Part<QLineEdit>(d, "size")->text(), QString("12"));
            QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
        });
        ASSERT_EQ(result, IDOK);
        // The name must come back byte for byte, not replaced by the name of the face that draws
        // it.
        EXPECT_EQ(CString(lf.lfFaceName), face);
        EXPECT_EQ(lf.lfHeight, -16);
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(lf.lfPitchAndFamily, c.pitchAndFamily);
    }
}

TEST_F(FontDialogTest, AColourOutsideTheListIsOfferedAndKept) {
    LOGFONT lf = DefaultRecordFont();
    CFontDialog dialog(&lf);
    dialog.m_cf.rgbColors = RGB(18, 52, 86);
    ASSERT_EQ(Run(dialog,
                  [](CFontDialog& d) {
                      // The 16 listed colours plus one entry for the given colour.
                      EXPECT_EQ(Part<QComboBox>(d, "color")->count(), 17);
                      QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(18, 52, 86));
}

TEST_F(FontDialogTest, CancelAndEscapeChangeNothing) {
    for (bool escape : {false, true}) {
        LOGFONT lf = DefaultRecordFont();
        CFontDialog dialog(&lf);
        dialog.m_cf.rgbColors = RGB(0, 128, 0);
        const int result = Run(dialog, [escape](CFontDialog& d) {
            // Size and colour are changed first, so leaving the dialog has something to discard.
            TypeInto(d, "size", "20");
            ChooseColor(d, RGB(255, 0, 0));
            // The key goes to the edit, which doesn't use Escape itself, so it passes up to the
            // dialog.
            if (escape)
                QTest::keyClick(Part<QLineEdit>(d, "size"), Qt::Key_Escape);
            else
                QTest::mouseClick(Part<QPushButton>(d, "cancel"), Qt::LeftButton);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(lf, DefaultRecordFont());
        EXPECT_EQ(dialog.GetColor(), RGB(0, 128, 0));
    }
}

TEST_F(FontDialogTest, ASizeThatIsNoNumberKeepsTheDialogOpenWithABeep) {
    LOGFONT lf = DefaultRecordFont();
    CFontDialog dialog(&lf);
    const int result = Run(dialog, [this](CFontDialog& d) {
        for (const char* bad : {"abc", "0", "2000", ""}) {
            SCOPED_TRACE(bad);
            // Resets the count before each try, so 1 means one beep for this entry and not a
            // running total.
            m_ui.Clear();
            TypeInto(d, "size", bad);
            QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
            // The click has returned and the window is still up, so OK was refused without ending
            // the loop.
            EXPECT_TRUE(WidgetOf(&d)->isVisible());
            EXPECT_EQ(m_ui.BeepCount(), 1);
        }
        // A valid size is needed at the end, since otherwise DoModal would never return.
        TypeInto(d, "size", "14");
        QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(lf.lfHeight, -19); // 14 * 96 / 72 = 18.67
}

TEST_F(FontDialogTest, WithoutEffectsTheColourAndDecorationsAreNotOffered) {
    LOGFONT lf = DefaultRecordFont();
    CFontDialog dialog(&lf, CF_SCREENFONTS);
    dialog.m_cf.rgbColors = RGB(0, 0, 255);
    ASSERT_EQ(Run(dialog,
                  [](CFontDialog& d) {
                      // isVisibleTo asks whether the box would show if the dialog did, so it
                      // reports the box's own hiding. The widget still exists and is found by
                      // name.
                      EXPECT_FALSE(Part<QComboBox>(d, "color")->isVisibleTo(WidgetOf(&d)));
                      QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 255));
}

// The vertical faces: each Japanese face also as "@" and its name, listed first; choosing one
// writes down the page (escapement 2700) and offers the digits standing upright, which OK gives
// back; a horizontal face does not offer it.
TEST_F(FontDialogTest, VerticalFacesAreListedFirstAndWriteDownThePage) {
    LOGFONT lf = DefaultRecordFont();
    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS);
    const int result = Run(dialog, [](CFontDialog& d) {
        QListWidget* faces = Part<QListWidget>(d, "faceList");
        QStringList names;
        for (int i = 0; i < faces->count(); ++i)
            names << faces->item(i)->text();
        for (const char* japanese : {"IPAMincho", "IPAGothic", "IPAPMincho", "IPAPGothic"}) {
            const QString face = QString::fromUtf8(japanese);
            ASSERT_TRUE(names.contains(face)) << japanese;
            EXPECT_TRUE(names.contains(QLatin1Char('@') + face)) << japanese;
            // indexOf gives the first position, so this compares each vertical face with its own
            // horizontal one.
            EXPECT_LT(names.indexOf(QLatin1Char('@') + face), names.indexOf(face)) << japanese;
        }
        EXPECT_FALSE(names.contains(QStringLiteral("@DejaVu Sans"))) << "no Japanese glyphs";
        QCheckBox* upright = Part<QCheckBox>(d, "uprightDigits");
        EXPECT_FALSE(upright->isEnabled()) << "FixedSys writes level lines";
        // The face must be chosen before the key press below, because a disabled check box ignores
        // Space.
        ChooseEntry(d, "faceList", QStringLiteral("@IPAMincho"));
        EXPECT_TRUE(upright->isEnabled());
        QTest::keyClick(upright, Qt::Key_Space);
        QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_STREQ(lf.lfFaceName, "@IPAMincho");
    // Angles are in tenths of a degree, so 2700 is 270 degrees. OK sets both angles from the face
    // alone; the record came in with 0.
    EXPECT_EQ(lf.lfEscapement, 2700);
    EXPECT_EQ(lf.lfOrientation, 2700);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH | FF_ROMAN); // drawn by IPAMincho
    // LOGFONT has no field for this choice, so it is read from the dialog.
    EXPECT_TRUE(dialog.m_bUprightDigits);

    // An old file's vertical face is offered under its own name and keeps writing down.
    LOGFONT old = DefaultRecordFont();
    const CString face = Sjis("@ＭＳ 明朝");
    std::memset(old.lfFaceName, 0, sizeof old.lfFaceName);
    std::memcpy(old.lfFaceName, face.c_str(), static_cast<size_t>(face.GetLength()));
    // Unlike the first record, this one already carries the angles, as a saved vertical font
    // would.
    old.lfEscapement = old.lfOrientation = 2700;
    CFontDialog again(&old, CF_SCREENFONTS | CF_EFFECTS);
    ASSERT_EQ(Run(again,
                  [](CFontDialog& d) {
                      EXPECT_EQ(Part<QLineEdit>(d, "face")->text(), QString("@ＭＳ 明朝"));
                      EXPECT_FALSE(Part<QCheckBox>(d, "uprightDigits")->isChecked());
                      QTest::mouseClick(Part<QPushButton>(d, "ok"), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(CString(old.lfFaceName), face);
    EXPECT_EQ(old.lfEscapement, 2700);
    EXPECT_FALSE(again.m_bUprightDigits);
}

} // namespace
