// Lines cut to what the surface shows light exactly the pixels the whole line lit: solid and
// styled (the pattern keeps its phase), thin and wide, along either axis and slanted, from far
// outside the picture, in either direction; the cut line is no longer than the box.
#include "platform/gdi/LineClip.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

namespace {

struct LineCase {
    const char* name;
    QPointF a, b;
    QList<qreal> pattern; // empty: solid
    double width;         // 0: one pixel
};

QImage Draw(QPointF a, QPointF b, const LineCase& c) {
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QPen pen(Qt::black);
    pen.setWidthF(c.width);
    pen.setCapStyle(c.width > 1 ? Qt::RoundCap : Qt::SquareCap);
    if (!c.pattern.isEmpty())
        pen.setDashPattern(c.pattern);
    p.setPen(pen);
    p.drawLine(a, b);
    return image;
}

class LineClipTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineClipTest, CutLineLightsTheWholeLinesPixels) {
    const LineCase& c = GetParam();
    const QImage whole = Draw(c.a, c.b, c);
    double pattern = 0;
    for (qreal piece : c.pattern)
        pattern += piece;
    QPointF a = c.a, b = c.b;
    const double reach = c.width / 2 + 2;
    const QRectF box = QRectF(0, 0, 200, 120).adjusted(-reach, -reach, reach, reach);
    const bool shown = CLineClip::Cut(a, b, box, pattern);
    const QImage cut = shown ? Draw(a, b, c) : Draw({-50, -50}, {-50, -50}, c);
    EXPECT_TRUE(whole == cut) << c.name;
    if (shown && (c.a.x() == c.b.x() || c.a.y() == c.b.y())) {
        EXPECT_LE(QLineF(a, b).length(), 200 + 2 * reach + pattern + 1) << c.name;
    }
}

const QList<qreal> kDot = {3, 3}, kDashDotDot = {9, 3, 3, 3, 3, 3}, kDash = {18, 6};

INSTANTIATE_TEST_SUITE_P(
    Lines, LineClipTest,
    ::testing::Values(LineCase{"SolidAcross", {-97000, 40}, {97000, 40}, {}, 0},
                      LineCase{"SolidBackwards", {97000, 41}, {-97000, 41}, {}, 0},
                      LineCase{"DottedFromFarLeft", {-97001, 50}, {150, 50}, kDot, 0},
                      LineCase{"DashDotDotBackwards", {90017, 60}, {-5, 60}, kDashDotDot, 0},
                      LineCase{"DashedDown", {70, -54321}, {70, 54321}, kDash, 0},
                      LineCase{"DashedUp", {71, 54321}, {71, -3}, kDash, 0},
                      LineCase{"WideAcross", {-97000, 80}, {97000, 80}, {}, 7},
                      LineCase{"InsideUntouched", {10, 10}, {190, 10}, kDot, 0},
                      LineCase{"AboveThePicture", {-97000, -30}, {97000, -30}, {}, 0},
                      LineCase{"RightOfThePicture", {400, -9000}, {400, 9000}, kDash, 0},
                      LineCase{"SlantedThrough", {-300, -100}, {500, 300}, {}, 0},
                      LineCase{"SlantedPast", {-300, 500}, {-100, 900}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
