/*
 * Builds a page as SVG text in two growing buffers: drawing calls append their elements to m_body
 * in paint order, and a glyph's outline goes to m_defs when that glyph first appears. Coordinates
 * are device pixels, except inside a text's group, whose matrix maps the cell's own frame to the
 * page. m_ink is told, in device pixels, where something was drawn, which lets a white text
 * background be dropped over empty paper. Document() wraps both buffers without changing them.
 */
#include "platform/gdi/SvgDC.h"

#include "platform/gdi/DashPattern.h"
#include "platform/gdi/InkMap.h"
#include "platform/gdi/QtFont.h"
#include "platform/gdi/TextPlacement.h"

#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <cmath>
#include <cstdio>

namespace {

// A number as short as SVG allows at a tenth of a device pixel.
QByteArray Num(double v) {
    // Rounded before printing so that a small negative becomes zero and not "-0": -0.04 gives r ==
    // 0 and is written 0, while 12.04 prints as 12.0 and loses its .0.
    const double r = std::round(v * 10) / 10;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", r == 0 ? 0.0 : r);
    QByteArray s(buffer);
    if (s.endsWith(".0"))
        s.chop(2);
    return s;
}

QByteArray Escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8();
}

QByteArray PathData(const QPainterPath& path) {
    QByteArray d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += 'M' + Num(e.x) + ' ' + Num(e.y);
            break;
        case QPainterPath::LineToElement:
            d += 'L' + Num(e.x) + ' ' + Num(e.y);
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic as three elements: the first control point here, then the second
            // and the end point as data elements. Skipping those two keeps the loop on whole
            // segments.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += 'C' + Num(e.x) + ' ' + Num(e.y) + ' ' + Num(c2.x) + ' ' + Num(c2.y) + ' ' +
                 Num(end.x) + ' ' + Num(end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d + 'Z';
}

// Six significant digits where Num() keeps tenths: the sine of 2 degrees, 0.0348995, would be 0
// there. A residue such as 6e-17 is written as 0.
QByteArray Factor(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", std::abs(v) < 1e-9 ? 0.0 : v);
    return buffer;
}

// Qt's m11, m12, m21, m22 are in the order of SVG's a, b, c, d; only an affine transform survives,
// as the third column is not written.
QByteArray Matrix(const QTransform& t) {
    return "matrix(" + Factor(t.m11()) + ' ' + Factor(t.m12()) + ' ' + Factor(t.m21()) + ' ' +
           Factor(t.m22()) + ' ' + Num(t.dx()) + ' ' + Num(t.dy()) + ')';
}

} // namespace

QByteArray CSvgDC::Colour(COLORREF c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buffer;
}

CSvgDC::CSvgDC(int dpi, bool printing)
    : CQtTextDC(dpi, dpi, printing), m_ink(std::make_unique<CInkMap>(dpi / 25.0)) {}

// Defined here because deleting m_ink needs CInkMap complete, and the header only declares it.
CSvgDC::~CSvgDC() = default;

// A thin line lights whole pixels from one end to the other, both ends included, as on the
// painter surface: its path runs through the pixels' centres with square caps. A wider pen is
// round-ended, its width rounded to whole pixels, through the snapped points.
void CSvgDC::DoLine(CPoint from, CPoint to) {
    const CPen* pen = GetCurrentPen();
    double ax = SnapToPixel(LogicalToDeviceX(from.x)), ay = SnapToPixel(LogicalToDeviceY(from.y));
    double bx = SnapToPixel(LogicalToDeviceX(to.x)), by = SnapToPixel(LogicalToDeviceY(to.y));
    const double width = pen->Width() <= 0 ? 0.0 : std::round(LogicalToDeviceLength(pen->Width()));
    const bool thin = width <= 1.0;
    // Pixel 10 spans 10 to 11, so its centre is 10.5; a line from 10 to 12, with half a unit of
    // cap at each end, covers 10 to 13, that is pixels 10, 11 and 12.
    if (thin) {
        ax += 0.5;
        ay += 0.5;
        bx += 0.5;
        by += 0.5;
    }
    m_body += "<path d=\"M" + Num(ax) + ' ' + Num(ay) + 'L' + Num(bx) + ' ' + Num(by) +
              "\" stroke=\"" + Colour(pen->Color()) + '"';
    // A thin line writes no stroke-width and relies on the 1 set by the group Document() puts
    // round m_body. Only thin lines are dashed.
    if (thin) {
        m_body += " stroke-linecap=\"square\"";
        if (const std::span<const int> dashes = DashPattern(pen->Style()); !dashes.empty()) {
            m_body += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < dashes.size(); ++i)
                m_body += (i > 0 ? "," : "") + QByteArray::number(dashes[i]);
            m_body += '"';
        }
    } else {
        m_body += " stroke-width=\"" + Num(width) + "\" stroke-linecap=\"round\"";
    }
    m_body += "/>\n";
    // normalized() comes first, since a line may run left or up and a negative size would shrink
    // under adjusted().
    const double half = std::max(1.0, width) / 2 + 2;
    m_ink->Mark(
        QRectF(QPointF(ax, ay), QPointF(bx, by)).normalized().adjusted(-half, -half, half, half));
}

// The closing slash keeps the glyph number apart: without it weight 40 with glyph 12 and weight
// 401 with glyph 2 would both end in 4012.
QString CSvgDC::FontKey(const QRawFont& font) {
    return font.familyName() + QLatin1Char('/') + font.styleName() + QLatin1Char('/') +
           QString::number(font.pixelSize()) + QLatin1Char('/') + QString::number(font.weight()) +
           QLatin1Char('/');
}

QByteArray CSvgDC::GlyphId(const QString& fontKey, const QRawFont& font, quint32 glyph) {
    const QString key = fontKey + QString::number(glyph);
    auto found = m_glyphIds.constFind(key);
    if (found != m_glyphIds.constEnd())
        return *found;
    const QPainterPath outline = font.pathForGlyph(glyph);
    if (outline.isEmpty()) { // a space: nothing to place
        m_glyphIds.insert(key, QByteArray());
        return {};
    }
    // The map's size before the insert is the number; blank glyphs count too, so ids may skip but
    // do not repeat as long as nothing is removed: a space, then A, gives g1.
    const QByteArray id = 'g' + QByteArray::number(m_glyphIds.size());
    m_glyphIds.insert(key, id);
    m_defs += "<path id=\"" + id + "\" d=\"" + PathData(outline) + "\"/>\n";
    return id;
}

// As on the painter surface (QtDC.cpp), placed as TextPlacement.h says: an opaque background
// fills the cell first (left out where white would cover nothing drawn); a weight or slant the
// family lacks is made here.
void CSvgDC::DoText(int x, int y, const CString& text) {
    const QtFontEntry& font = QtFontForDC(*this);
    const ShapedText& shaped = font.Shape(text);
    const QTransform place = PlaceText(*this, font, x, y).ToDevice();
    const QRectF cell = TextCell(font, shaped);
    const QRectF onPage = place.mapRect(cell);
    const QByteArray colour = Colour(GetTextColor());

    m_body += "<g transform=\"" + Matrix(place) + "\">\n";
    if (GetBkMode() == OPAQUE) {
        // Touches() has to be asked before this text marks its own cell below, or a white
        // background would find ink under itself and be written needlessly.
        const bool white = (GetBkColor() & 0xffffff) == RGB(255, 255, 255);
        if (!white || m_ink->Touches(onPage.adjusted(-1, -1, 1, 1)))
            m_body += "<rect width=\"" + Num(cell.width()) + "\" height=\"" + Num(cell.height()) +
                      "\" fill=\"" + Colour(GetBkColor()) + "\"/>\n";
        if (!white)
            m_ink->Mark(onPage.adjusted(-1, -1, 1, 1));
    }
    m_ink->Mark(place.mapRect(cell | shaped.ink).adjusted(-2, -2, 2, 2));

    QByteArray glyphs = "<g fill=\"" + colour + '"';
    if (font.emboldenPixels > 0)
        glyphs += " stroke=\"" + colour + "\" stroke-width=\"" + Num(font.emboldenPixels) +
                  "\" stroke-linejoin=\"round\"";
    // The lean goes on the glyph group alone, so background and bars stay straight; inside the
    // text's group the cell's top-left corner is 0, 0.
    if (font.obliqueShear != 0) {
        QTransform lean;
        LeanGlyphs(lean, font, QPointF(0, 0));
        glyphs += " transform=\"" + Matrix(lean) + '"';
    }
    m_body += glyphs + ">\n";
    for (qsizetype r = 0; r < shaped.runs.size(); ++r) {
        const QGlyphRun& run = shaped.runs[r];
        // A run beyond the end of placements is drawn directly in the cell's frame.
        const bool placed = r < shaped.placements.size(); // a run of a column, turned in its cell
        if (placed)
            m_body += "<g transform=\"" + Matrix(shaped.placements[r]) + "\">";
        const QRawFont glyphFont = run.rawFont();
        const QString fontKey = FontKey(glyphFont);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            if (const QByteArray id = GlyphId(fontKey, glyphFont, indexes[i]); !id.isEmpty())
                m_body += "<use xlink:href=\"#" + id + "\" x=\"" + Num(positions[i].x()) +
                          "\" y=\"" + Num(positions[i].y()) + "\"/>";
        if (placed)
            m_body += "</g>";
    }
    m_body += "\n</g>\n";
    const auto bar = [&](const QRectF& r) {
        m_body += "<rect y=\"" + Num(r.y()) + "\" width=\"" + Num(r.width()) + "\" height=\"" +
                  Num(r.height()) + "\" fill=\"" + colour + "\"/>\n";
    };
    if (font.underline)
        bar(UnderlineBar(font, shaped));
    if (font.strikeOut)
        bar(StrikeOutBar(font, shaped));
    // The text itself, invisible, over its glyphs: what a viewer finds and copies.
    if (!shaped.text.trimmed().isEmpty())
        m_body += "<text y=\"" + Num(font.ascent) + "\" font-size=\"" + Num(font.font.pixelSize()) +
                  "\" textLength=\"" + Num(shaped.advance) + "\" fill-opacity=\"0\">" +
                  Escaped(shaped.text) + "</text>\n";
    m_body += "</g>\n";
}

void CSvgDC::SetPageSize(int widthHundredths, int heightHundredths) {
    m_pageWidth = widthHundredths * DpiX() / 100.0;
    m_pageHeight = heightHundredths * DpiY() / 100.0;
}

bool CSvgDC::DoDeviceClip(double& left, double& top, double& right, double& bottom) const {
    // Both sizes start at -1, so until SetPageSize() is called the arguments are left untouched
    // and false means no bound.
    if (m_pageWidth < 0 || m_pageHeight < 0)
        return false;
    left = top = 0;
    right = m_pageWidth;
    bottom = m_pageHeight;
    return true;
}

QByteArray CSvgDC::Document(int widthHundredths, int heightHundredths, const QString& title) const {
    // Widened before multiplying: 4000000 hundredths at 600 dpi is 2400000000, past a 32-bit int,
    // before the division brings it back to 24000000.
    const int w = static_cast<int>(static_cast<long long>(widthHundredths) * DpiX() / 100);
    const int h = static_cast<int>(static_cast<long long>(heightHundredths) * DpiY() / 100);
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "version=\"1.1\"";
    doc += " width=\"" + Factor(widthHundredths / 100.0) + "in\" height=\"" +
           Factor(heightHundredths / 100.0) + "in\"";
    doc += " viewBox=\"0 0 " + QByteArray::number(w) + ' ' + QByteArray::number(h) + "\">\n";
    doc += "<title>" + Escaped(title) + "</title>\n";
    doc += "<defs>\n" + m_defs + "</defs>\n";
    doc += "<g fill=\"none\" stroke-width=\"1\">\n" + m_body + "</g>\n</svg>\n";
    return doc;
}
