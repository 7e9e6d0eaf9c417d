// A line drawn again over itself is left out only when that changes no pixel: the picture is
// the one every line drawn in full makes, with lines crossing in other colours, texts drawn over
// a line before it comes again, styled and wide pens; and the rule itself, case by case.
#include "platform/gdi/RepeatedLines.h"
#include "platform/gdi/QtDC.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Step = std::function<void(CDC&)>;

Step Line(int x0, int y0, int x1, int y1, int style, int width, COLORREF colour) {
    return [=](CDC& dc) {
        CPen pen(style, width, colour);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
        dc.SelectObject(old);
    };
}

Step Text(int x, int y) {
    return [=](CDC& dc) {
        LOGFONT lf{};
        lf.lfHeight = -30;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        std::strncpy(lf.lfFaceName, "IPAGothic", LF_FACESIZE - 1);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        dc.SetBkColor(RGB(250, 240, 200));
        dc.TextOut(x, y, Sjis("線の上"));
        dc.SelectObject(old);
    };
}

// The steps on one surface (repeats can be left out), or each on a surface of its own over the
// same picture (every line drawn in full).
QImage Draw(const std::vector<Step>& steps, bool oneSurface) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQtDC shared(&painter, 100, 100, false);
    for (const Step& step : steps) {
        if (oneSurface) {
            step(shared);
        } else {
            CQtDC own(&painter, 100, 100, false);
            step(own);
        }
    }
    return image;
}

TEST(RepeatedLines, PictureIsTheOneOfEveryLineDrawn) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const std::vector<Step> steps = {
        Line(10, 50, 290, 50, PS_SOLID, 0, red),
        Line(150, 10, 150, 190, PS_SOLID, 0, red),
        Line(10, 50, 290, 50, PS_SOLID, 0, red),    // again, nothing else between: left out
        Line(150, 10, 150, 190, PS_SOLID, 0, blue), // crosses in another colour
        Line(10, 50, 290, 50, PS_SOLID, 0, red),    // must cover the blue crossing
        Text(100, 40),                              // over the red line
        Line(10, 50, 290, 50, PS_SOLID, 0, red),    // must cover the text
        Line(-5000, 120, 5000, 120, PS_DOT, 0, blue),
        Line(-4997, 120, 5000, 120, PS_DOT, 0, blue), // same pixels? its pattern starts elsewhere
        Line(20, 150, 280, 150, PS_SOLID, 6, red),
        Line(20, 150, 280, 150, PS_SOLID, 0, red), // thinner over the wide one
        Line(20, 150, 280, 150, PS_SOLID, 6, red),
    };
    EXPECT_TRUE(Draw(steps, true) == Draw(steps, false));
}

TEST(RepeatedLines, ARepeatIsSeenOnlyWithTheSamePenAndPlace) {
    CRepeatedLines lines;
    const QTransform none;
    EXPECT_FALSE(lines.Seen({0, 0}, {10, 0}, 1, none));
    EXPECT_TRUE(lines.Seen({0, 0}, {10, 0}, 1, none));
    EXPECT_FALSE(lines.Seen({10, 0}, {0, 0}, 1, none)) << "the other way round is another line";
    EXPECT_FALSE(lines.Seen({0, 0}, {10, 0}, 2, none)) << "another pen";
    EXPECT_FALSE(lines.Seen({0, 0}, {10, 0}, 1, none)) << "the first pen's lines were forgotten";
    EXPECT_FALSE(lines.Seen({0, 0}, {10, 0}, 1, QTransform::fromTranslate(0, 1)));
    lines.Forget();
    EXPECT_FALSE(lines.Seen({0, 0}, {10, 0}, 1, QTransform::fromTranslate(0, 1)));
}

} // namespace
